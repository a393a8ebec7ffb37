// The settings file through the start-up's path (defaults, the file over them, then theme,
// scenery and snap step applied). Whatever the file holds, the program is left with settings it
// can run with and nothing made but the language texts it names; the file saved from them reads
// back into settings that save alike.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/app.h"
#include "bridge/texts.h"
#include "harness.h"
#include "settings/theme_colors.h"
#include "runtime/clock.h"
#include "settings/scenery.h"
#include "settings/settings_file.h"

namespace {

std::string settings_file;
Census before;

bool panel_location(const std::string& location) {
    return location == "left" || location == "left_secondary" || location == "right" ||
           location == "right_secondary";
}

void check_usable() {
    const SettingsState& s = *app;
    FUZZ_REQUIRE(room_speed >= 1);
    FUZZ_REQUIRE(rec<Theme>(s.setting_theme) != nullptr);
    FUZZ_REQUIRE(s.setting_accent >= 0 && s.setting_accent <= 9);
    FUZZ_REQUIRE(language_filename_valid(s.setting_language_filename));
    FUZZ_REQUIRE(s.setting_backup_time > 0);
    FUZZ_REQUIRE(s.setting_panel_left_size > 0 && s.setting_panel_right_size > 0 &&
                 s.setting_panel_left_secondary_size > 0 && s.setting_panel_right_secondary_size > 0);
    FUZZ_REQUIRE(panel_location(s.setting_assets_location) && panel_location(s.setting_element_editor_location));
    const double size = s.setting_preview_export_size;
    FUZZ_REQUIRE(size == 256 || size == 512 || size == 1024);
    FUZZ_REQUIRE(s.setting_preview_scenery == noone || rec<Scenery>(s.setting_preview_scenery) != nullptr);
    FUZZ_REQUIRE(s.snap_value >= 0.0001 && std::isfinite(s.snap_value));
}

// The file as the settings save it; empty when the load kept the file from being written over
// (a file of a later format), which must then still hold what it held.
std::string saved(const std::string& held) {
    if (!settings_save()) {
        FUZZ_REQUIRE(fuzz_read(settings_file) == held);
        return {};
    }
    return fuzz_read(settings_file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string home = fuzz_interface_startup();
    settings_file = home + "Data/settings.kvdata";
    // A second language, for the files that choose it.
    fuzz_write(home + "Data/Languages/test.kvlanguage", R"({"menusave": "Sichern"})");
    before = census();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input_start();
    fuzz_write(settings_file, data, size);
    settings_startup();
    check_usable();
    FUZZ_REQUIRE_CENSUS(before);

    const std::string first = saved(std::string(reinterpret_cast<const char*>(data), size));
    if (first.empty()) return 0;
    settings_startup();
    check_usable();
    FUZZ_REQUIRE(same_written(first, saved(first)));
    FUZZ_REQUIRE_CENSUS(before);
    return 0;
}
