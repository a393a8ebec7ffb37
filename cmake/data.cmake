# Copies data/ and the shaders into the build's Data/ folder, and the interface fonts into Data/Fonts.
set(KELVORA_FONT_SOURCES
  "noto_regular.ttf|/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
  "noto_semibold.ttf|/usr/share/fonts/truetype/noto/NotoSans-SemiBold.ttf"
  "noto_bold.ttf|/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
  "icons.ttf|/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf"
  # Fallbacks for the characters the interface fonts lack: Chinese, Japanese, Korean; symbols, emoji.
  "fallback_cjk.ttc|/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
  "fallback_symbols.ttf|/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf")

set(data_outputs)
foreach(entry ${KELVORA_FONT_SOURCES})
  string(REPLACE "|" ";" pair ${entry})
  list(GET pair 0 font_name)
  list(GET pair 1 font_path)
  if(NOT EXISTS ${font_path})
    message(FATAL_ERROR "Font ${font_path} is missing (for Data/Fonts/${font_name}); "
      "install fonts-noto-core, fonts-noto-extra, fonts-noto-cjk, fonts-symbola and "
      "fonts-materialdesignicons-webfont (./test.sh does).")
  endif()
  add_custom_command(OUTPUT ${KELVORA_DATA}/Fonts/${font_name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_path} ${KELVORA_DATA}/Fonts/${font_name}
    DEPENDS ${font_path} VERBATIM)
  list(APPEND data_outputs ${KELVORA_DATA}/Fonts/${font_name})
endforeach()

file(GLOB_RECURSE data_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
foreach(f ${data_files})
  add_custom_command(OUTPUT ${KELVORA_DATA}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${f} ${KELVORA_DATA}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${f} VERBATIM)
  list(APPEND data_outputs ${KELVORA_DATA}/${f})
endforeach()

file(GLOB shader_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/shaders ${CMAKE_SOURCE_DIR}/shaders/*)
foreach(f ${shader_files})
  add_custom_command(OUTPUT ${KELVORA_DATA}/Shaders/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/shaders/${f} ${KELVORA_DATA}/Shaders/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/shaders/${f} VERBATIM)
  list(APPEND data_outputs ${KELVORA_DATA}/Shaders/${f})
endforeach()

add_custom_target(kelvora_data ALL DEPENDS ${data_outputs})
add_dependencies(kelvora kelvora_data)
