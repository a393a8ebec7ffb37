#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "actions/action_scripts.h"
#include "runtime/files.h"
#include "runtime/scripts.h"
#include "settings/shortcut_settings.h"
#include "support/test_support.h"

namespace {

// The names the source tree runs an action by: the string of each {"name"} in a ScriptByName
// declaration, up to its semicolon, in every file of src/; and the key binding actions, which the
// shortcut table names "action_setting_key_" + each row's name.
std::vector<std::string> names_in_source() {
    std::vector<std::string> names;
    std::string table;
    if (file_read_text(test_source_dir() + "src/settings/shortcut_settings.cpp", table)) {
        const std::regex row(R"re(\n\s+(?:COMMAND|CAMERA)\(([a-z_0-9]+),)re");  // the rows, not the macros
        for (std::sregex_iterator m(table.begin(), table.end(), row), none; m != none; ++m)
            names.push_back("action_setting_key_" + (*m)[1].str());
    }
    const std::regex quoted(R"re(\{"([a-z_0-9]+)"\})re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test_source_dir() + "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text;
        if (!file_read_text(entry.path().string(), text)) continue;
        for (std::size_t at = text.find("ScriptByName"); at != std::string::npos; at = text.find("ScriptByName", at)) {
            const std::size_t end = std::min(text.find(';', at), text.size());
            const std::string declaration = text.substr(at, end - at);
            for (std::sregex_iterator m(declaration.begin(), declaration.end(), quoted), none; m != none; ++m)
                names.push_back((*m)[1].str());
            at = end;
        }
    }
    return names;
}

}  // namespace

// The interface finds every action by the name its controls, lists and menus know it by.
TEST(ActionScripts, EveryActionIsInTheScriptTableUnderItsName) {
    actions_scripts_register();
    const char* names[] = {
        "action_toolbar_undo", "action_toolbar_redo", "action_element_create", "action_element_create_menu",
        "action_model_name", "action_model_scale", "action_player_skin", "action_texture_scale",
        "action_setting_hide_shapes", "action_collapse_all", "action_expand_all", "action_texture_add",
        "action_texture_remove", "action_texture_select", "action_texture_set_main", "action_texture_refresh",
        "action_texture_replace", "action_preview_scenery", "action_preview_light_rotation",
        "action_preview_light_range", "action_setting_render_ssao", "action_setting_render_shadows",
        "action_setting_render_aa", "action_setting_export_size", "action_setting_background",
        "action_preview_exportimage_save", "action_toolbar_program_mode", "action_toolbar_show_uv_editor",
        "action_toolbar_preview_overlay", "action_setting_key_open", "action_setting_key_slow", "action_setting_fps",
        "action_setting_backup", "action_setting_backup_time", "action_setting_backup_amount",
        "action_setting_slow_generation", "action_setting_refresh_textures", "action_setting_look_sensitivity",
        "action_setting_smooth_camera", "action_setting_theme", "action_setting_accent_custom",
        "action_setting_language", "action_setting_z_is_up", "action_setting_shared_texture_uvs",
        "action_setting_shape_outline_opacity", "action_setting_blocky_bending", "action_setting_modeling_ssao",
        "action_setting_lighting", "action_setting_wind", "action_setting_wind_speed", "action_setting_wind_strength",
        "action_setting_snap", "action_setting_snap_size", "action_textbox_cut", "action_textbox_copy",
        "action_textbox_paste", "action_textbox_select_all", "action_value_cut", "action_value_copy",
        "action_value_paste", "action_value_reset", "action_keycontrol", "action_copy_text", "action_category_copy",
        "action_category_paste", "action_category_reset", "action_category_combine_scale",
        "action_collapse_backup_models", "action_collapse_wind", "action_collapse_bend_axis",
        "action_recent_sort_filename", "action_recent_sort_date", "action_recent_pin", "action_recent_remove",
        "action_model_import",
    };
    for (const char* name : names) {
        const int id = ScriptByName{name};
        EXPECT_GT(id, 0) << name;
        EXPECT_EQ(script_get_name(id), name);
    }
}

// Every name the code runs an action by, as written in src/, names a registered action; so does
// every name the linked code noted, which the start-up checks. A misspelling is reported.
TEST(ActionScripts, EveryNameTheCodeRunsAnActionByNamesOne) {
    actions_scripts_register();
    const std::vector<std::string> used = names_in_source();
    ASSERT_GE(used.size(), 70u) << "the scan finds the lookups";
    EXPECT_EQ(script_names_unknown(used), std::vector<std::string>{});
    EXPECT_GE(script_names_referred().size(), 40u);
    EXPECT_TRUE(actions_scripts_check());
    EXPECT_EQ(script_names_unknown({"action_toolbar_undo", "action_toolbar_udno"}),
              std::vector<std::string>{"action_toolbar_udno"});
}

// The key binding rows run their actions by names the shortcut table makes: the start-up's check
// and the scan of the source both see every one of them.
TEST(ActionScripts, TheKeyBindingActionNamesAreCheckedWithTheRest) {
    actions_scripts_register();
    const std::vector<std::string> scanned = names_in_source(), referred = script_names_referred();
    ASSERT_EQ(shortcut_settings().size(), 25u);
    for (const ShortcutSetting& binding : shortcut_settings()) {
        EXPECT_NE(std::find(scanned.begin(), scanned.end(), binding.action), scanned.end()) << binding.action;
        EXPECT_NE(std::find(referred.begin(), referred.end(), binding.action), referred.end()) << binding.action;
    }
}
