/*
 * Runs the settings code against real files in the test's data folder and checks the three things
 * it leaves behind: the application record, the text of the saved file, and the notices and log
 * lines. Most tests write a settings.kvdata, load it through settings_load or settings_startup,
 * then look at the record or save and read the file back. A stored golden file holds what a save
 * from the defaults must give, character for character. The record, room_speed, the log and the
 * language maps outlive a single load, so the loops over cases put back whichever of them the next
 * case depends on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/notices.h"
#include "runtime/gpu_state.h"
#include "settings/recent_models.h"
#include "settings/settings_defaults.h"
#include "settings/settings_file.h"
#include "settings/theme_colors.h"
#include "settings_fixture.h"
#include "ui/panels/panels.h"
#include "util/number_text.h"

namespace {

// This text must equal what settings_save writes from the defaults, so a new member or a changed
// default has to be made in the stored file too.
std::string golden() {
    std::string text;
    file_read_text(test_source_dir() + "tests/settings/settings_default.kvdata", text);
    return text;
}

// Both arguments go in unescaped, so members has to be ready file text with its own quotes: "snap"
// with the member text "snap": true would give a group named snap. Format 0 is one the loader
// accepts, which leaves the member as the only thing under test.
std::string file_with(const std::string& group, const std::string& members) {
    return "{ \"format\": 0, \"" + group + "\": { " + members + " } }";
}

// The golden file with every stored value changed to another one within its control's limits.
std::string changed_settings(int& changed) {
    // Works line by line and relies on the golden file keeping one member to a line. The format
    // line and the lines that open a group pass through as they are, so the result differs from
    // the golden file in values only.
    std::istringstream in(golden());
    std::string out, line;
    changed = 0;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find("\": ");
        if (colon != std::string::npos && line.find("\"format\"") == std::string::npos &&
            line.find('{') == std::string::npos) {
            // For a line holding "fps": 60, the key is what stands between the first quote and the
            // colon's quote, fps, and the value starts three characters on, past the quote, colon
            // and space, as 60 with its comma.
            const std::string key = line.substr(line.find('"') + 1, colon - line.find('"') - 1);
            std::string value = line.substr(colon + 3);
            std::string tail;
            // The comma and a carriage return are taken off so that the value can be compared and
            // parsed alone. Each goes to the front of tail, which keeps their order: from 60,\r
            // first \r and then the comma are removed, and tail ends as ,\r again.
            while (!value.empty() && (value.back() == '\r' || value.back() == ',')) {
                tail.insert(tail.begin(), value.back());
                value.pop_back();
            }
            // Settings with a fixed set of choices need a replacement by name, since a plain step
            // would leave the set: an fps of 61 would be loaded as 60 and the saved file would no
            // longer match. Other numbers move by 0.1 below 1 and by 1 from there on, so 0.25
            // becomes 0.35 and 2 becomes 3. A text without a branch of its own stays as it is.
            std::string now = value;
            if (value == "true") now = "false";
            else if (value == "false") now = "true";
            else if (key == "theme") now = "\"dark\"";
            else if (key == "accent_custom") now = "\"#123456\"";
            else if (key == "assets_location") now = "\"left\"";
            else if (key == "element_editor_location") now = "\"left_secondary\"";
            else if (key == "scenery") now = "\"night\"";
            else if (key == "export_size") now = "1024";
            else if (key == "fps") now = "30";
            else if (key == "slow_generation") now = "1";
            else if (value[0] != '"') now = string_decimals(std::stod(value) + (std::stod(value) < 1 ? 0.1 : 1));
            if (now != value) ++changed;
            line = line.substr(0, colon + 3) + now + tail;
        }
        out += line + "\n";
    }
    // The loop ends every line with a newline, the last one too, while the saved file this is
    // compared with has none at its end.
    out.pop_back();
    return out;
}

}  // namespace

using SettingsFile = SettingsTest;

TEST_F(SettingsFile, StartWithoutAFileKeepsTheDefaultsAndSavesTheExpectedFile) {
    settings_startup();
    const Scenery* first = rec<Scenery>(ds_list_find_value(scenery_list, 0));
    ASSERT_NE(first, nullptr);
    // With nothing stored, the first scenery of the list is chosen and its colours are copied into
    // the preview settings, so they are compared with the scenery and not with fixed numbers.
    EXPECT_EQ(record.setting_preview_scenery, first->id);
    EXPECT_EQ(record.setting_preview_background_top, first->background_top);
    EXPECT_EQ(record.setting_preview_light_color, first->light_color);
    EXPECT_EQ(record.snap_value, 0.0001);
    EXPECT_EQ(record.setting_texture_filtering_level, 1);
    EXPECT_EQ(gpu_get_tex_mip_bias(), -1);
    // A missing file is an ordinary first start: the load leaves no trace in the log.
    EXPECT_FALSE(logged("Loading settings"));
    EXPECT_FALSE(logged("load_format"));

    EXPECT_TRUE(settings_save());
    EXPECT_EQ(read("settings.kvdata"), golden());
    EXPECT_TRUE(logged("Saving settings: " + data("settings.kvdata")));
}

TEST_F(SettingsFile, EveryStoredSettingComesBackAsSaved) {
    int changed = 0;
    const std::string file = changed_settings(changed);
    // The count guards the helper as much as the settings: a new member of the golden file raises
    // it, and a member whose replacement equals its stored value lowers it. Either way the test
    // stops here and does not pass over a setting that was never changed.
    EXPECT_EQ(changed, 80);  // every member but the language file
    write("settings.kvdata", file);
    settings_startup();
    EXPECT_EQ(record.setting_theme, theme_dark);
    EXPECT_EQ(record.setting_preview_scenery, preview_scenery_find("night"));
    EXPECT_EQ(room_speed, 30);
    EXPECT_TRUE(logged("Loading settings: " + data("settings.kvdata")));
    EXPECT_TRUE(logged("load_format: 0"));

    // Without the delete, a save that wrote nothing would leave the test's own file in place and
    // the comparison would still hold.
    file_delete(data("settings.kvdata"));
    settings_save();
    EXPECT_EQ(read("settings.kvdata"), file);
}

TEST_F(SettingsFile, OnlyFilesOfThisFormatAreRead) {
    // The limit lies below 1 and not at 0: 0.5 and -3 are read, 1 and 1.5 are not. A format given
    // as text, no format, a missing closing brace and a list at the top are refused as well.
    const struct { const char* text; bool read; } cases[] = {
        {R"({ "format": 0.5, "general": { "backup_time": 7 } })", true},
        {R"({ "format": -3, "general": { "backup_time": 7 } })", true},
        {R"({ "format": 1, "general": { "backup_time": 7 } })", false},
        {R"({ "format": 1.5, "general": { "backup_time": 7 } })", false},
        {R"({ "format": "0", "general": { "backup_time": 7 } })", false},
        {R"({ "general": { "backup_time": 7 } })", false},
        {R"({ "format": 0, "general": { "backup_time": 7 } )", false},
        {R"([ 0 ])", false},
    };
    for (const auto& c : cases) {
        write("settings.kvdata", c.text);
        // Log lines and settings both carry over from case to case. An old load_format line would
        // answer for a refused file, and a backup time of 7 from an accepted one would hide that
        // the default of 2 was kept.
        file_delete(game_save_id + "log.txt");
        settings_default();
        settings_load();
        EXPECT_EQ(record.setting_backup_time, c.read ? 7 : 2) << c.text;
        // The load is announced before the file is judged, so Loading settings appears for refused
        // files too, while load_format appears for accepted ones alone.
        EXPECT_EQ(logged("load_format"), c.read) << c.text;
        EXPECT_TRUE(logged("Loading settings")) << c.text;
    }
    EXPECT_EQ(ds_map_count(), 2u);  // the two language maps: every decoded tree is gone
    EXPECT_EQ(ds_list_count(), 1u);  // the scenery list
}

// A file that cannot be read is copied aside before the defaults are written over it; a file of
// a later format is never written over. Either is told once; a readable file is not.
TEST_F(SettingsFile, UnreadableAndLaterFilesAreKeptAndTold) {
    // The two fields together give three outcomes: told and replaced is an unreadable file, told
    // and not replaced is a later format, and no notice is a file read normally. An empty file
    // counts as unreadable, not as missing.
    const struct { const char* text; const char* told; bool replaced; } cases[] = {
        {R"({ "format": 0, "general": { "backup_time": 7 } )", "snackbarsettingsunreadable", true},
        {"", "snackbarsettingsunreadable", true},
        {R"([ 0 ])", "snackbarsettingsunreadable", true},
        {R"({ "general": { "backup_time": 7 } })", "snackbarsettingsunreadable", true},
        {R"({ "format": "0", "general": { "backup_time": 7 } })", "snackbarsettingsunreadable", true},
        {R"({ "format": 1, "general": { "backup_time": 7 } })", "snackbarsettingsnewer", false},
        {R"({ "format": 2.5 })", "snackbarsettingsnewer", false},
        {R"({ "format": 0, "general": { "backup_time": 7 } })", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        notices_reset();
        // The name has to be free again, or the next copy would go to settings.kvdata.unreadable2
        // and the checks below would look at an old one.
        file_delete(data("settings.kvdata.unreadable"));
        write("settings.kvdata", c.text);
        settings_default();
        settings_load();
        const bool unreadable = c.told && c.replaced;
        EXPECT_EQ(file_exists(data("settings.kvdata.unreadable")), unreadable);
        if (unreadable) {
            EXPECT_EQ(read("settings.kvdata.unreadable"), c.text);
        }
        // For a later format the save itself reports failure and leaves the text alone. In the
        // other cases the short text gives way to a full settings file, so finding it unchanged
        // would mean that no save took place.
        EXPECT_EQ(settings_save(), c.replaced);
        EXPECT_EQ(read("settings.kvdata") == c.text, !c.replaced);
        const std::vector<Notice> told = notices_take();
        ASSERT_EQ(told.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(told[0].key, c.told);
            // The notice points to where the user's data now is: the copy for an unreadable file,
            // the file itself for a later format.
            EXPECT_EQ(told[0].value, data(unreadable ? "settings.kvdata.unreadable" : "settings.kvdata"));
        }
    }
}

// A file damaged again is kept beside the copies of earlier starts, which may hold the user's
// only settings or list, and the notice names the new copy. With every name taken, the file
// itself is neither copied nor written over.
TEST_F(SettingsFile, EachUnreadableFileIsKeptUnderANameOfItsOwn) {
    // The settings and the recent list keep their damaged files by the same naming rule, so both
    // run through the same steps with their own load and save.
    const struct { std::string name; void (*load)(); bool (*save)(); } files[] = {
        {"settings.kvdata", settings_load, settings_save},
        {"recent.kvdata", recent_startup, recent_save},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // The closing brace is left out to make the file unreadable, and the number tells the
        // copies of the different starts apart.
        const auto damaged = [](int start) { return "{ \"start\": " + std::to_string(start); };
        const std::string kept[] = {f.name + ".unreadable", f.name + ".unreadable2", f.name + ".unreadable3"};
        for (int start = 0; start < 3; ++start) {
            // The file has to be damaged anew in each round, because the save at the end of the
            // round before replaced it with a readable one.
            write(f.name, damaged(start));
            f.load();
            EXPECT_TRUE(f.save());
            const std::vector<Notice> told = notices_take();
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].value, data(kept[start]));
            // Looks at the older copies again as well: after the third start, .unreadable,
            // .unreadable2 and .unreadable3 must hold starts 0, 1 and 2, none written over by a
            // later one.
            for (int earlier = 0; earlier <= start; ++earlier) EXPECT_EQ(read(kept[earlier]), damaged(earlier));
        }
        // The rounds above used the plain name, 2 and 3, so filling 4 to 100 takes all hundred
        // names. The search must stop there and not go on to 101.
        for (int n = 4; n <= 100; ++n) write(f.name + ".unreadable" + std::to_string(n), "taken");
        write(f.name, damaged(3));
        f.load();
        // With no copy made, the damaged file is the only one of its content, so the save has to
        // refuse, and the notice names the file itself.
        EXPECT_FALSE(f.save());
        EXPECT_EQ(read(f.name), damaged(3));
        EXPECT_EQ(read(f.name + ".unreadable100"), "taken");
        EXPECT_FALSE(file_exists(data(f.name + ".unreadable101")));
        const std::vector<Notice> told = notices_take();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].value, data(f.name));
    }
}

// A settings file that cannot be written is told once, however often the settings are saved.
TEST_F(SettingsFile, AFailedWriteIsToldOnce) {
    // A directory of that name makes every write fail, and the load has to pass over it without a
    // notice, since the single one expected below is about saving.
    std::filesystem::create_directory(data("settings.kvdata"));  // no file can take its place
    settings_load();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(settings_save());
    const std::vector<Notice> told = notices_take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].key, "snackbarsettingssavefailed");
    EXPECT_EQ(told[0].value, data("settings.kvdata"));
}

TEST_F(SettingsFile, MembersAreReadByKindAndGroup) {
    App& a = record;
    // A member of the wrong kind keeps its default: the text "5" leaves the backup amount at 3.
    // Booleans also take 0 and 1. A group that is a number or a list is skipped while the groups
    // after it are still read. Theme names must match in case, so "Dark" gives the light theme.
    struct Case {
        // Colours hold red in the lowest byte, so ff0000, with or without its #, is 255, and the
        // default 16034051 is 3 + 169 * 256 + 244 * 65536, or #03A9F4. One case puts a two-byte
        // letter among the digits; its literal is split before F4 because a hex escape would
        // otherwise take those characters in as further digits.
        std::string text;
        bool (*holds)(const App&);
    } cases[] = {
        {file_with("general", R"("slow_generation": true, "backup": 0, "refresh_textures": 1)"),
         [](const App& a) { return a.setting_slow_generation && !a.setting_backup && a.setting_refresh_textures; }},
        // null reads as -4, which the backup time's limits take up to 1.
        {file_with("general", R"("backup": "no", "backup_amount": "5", "backup_time": null)"),
         [](const App& a) { return a.setting_backup && a.setting_backup_amount == 3 && a.setting_backup_time == 1; }},
        {R"({ "format": 0, "general": 5, "controls": { "key_open": 80 } })",
         [](const App& a) { return a.setting_key_open == 80 && a.setting_backup_time == 2; }},
        {R"({ "format": 0, "general": [ { "backup_time": 9 } ], "render": { "render_aa": false } })",
         [](const App& a) { return !a.setting_render_aa && a.setting_backup_time == 2; }},
        {file_with("interface", R"("theme": "Dark")"), [](const App& a) { return a.setting_theme == theme_light; }},
        {file_with("interface", R"("theme": "darker")"), [](const App& a) { return a.setting_theme == theme_darker; }},
        {file_with("interface", R"("accent_custom": "ff0000")"),
         [](const App& a) { return a.setting_accent_custom == 255; }},
        {file_with("interface", R"("accent_custom": 255)"),
         [](const App& a) { return a.setting_accent_custom == 16034051; }},
        {file_with("interface", R"("accent_custom": "#ZZZZZZ")"),
         [](const App& a) { return a.setting_accent_custom == 16034051; }},
        {file_with("interface", "\"accent_custom\": \"#03\xC3\xA9" "F4\""),
         [](const App& a) { return a.setting_accent_custom == 16034051; }},
        {file_with("preview", R"("scenery": "no such scenery")"),
         [](const App& a) { return a.setting_preview_scenery == noone; }},
        {file_with("controls", R"("snap": true, "snap_size": 0.5)"),
         [](const App& a) { return a.setting_snap && a.setting_snap_size == 0.5; }},
    };
    for (const auto& c : cases) {
        write("settings.kvdata", c.text);
        // The defaults come back before each load because a member the file lacks, or one that is
        // refused, keeps whatever the record held from the case before.
        settings_default();
        settings_load();
        EXPECT_TRUE(c.holds(a)) << c.text;
    }
}

TEST_F(SettingsFile, StartUpAppliesWhatWasRead) {
    write("settings.kvdata", R"({ "format": 0, "controls": { "snap": true, "snap_size": 0.5 },
                                  "preview": { "scenery": "no such scenery" } })");
    settings_startup();
    EXPECT_EQ(record.snap_value, 0.5);
    // settings_load alone leaves an unknown scenery at noone, as the case in the test above shows;
    // it is the start-up that then falls back to the first scenery.
    EXPECT_EQ(record.setting_preview_scenery, ds_list_find_value(scenery_list, 0).id());
    EXPECT_EQ(record.setting_texture_filtering_level, 1);

    // A size of 0 is taken up to the least step.
    write("settings.kvdata", R"({ "format": 0, "controls": { "snap": true, "snap_size": 0 } })");
    settings_startup();
    EXPECT_EQ(record.setting_snap_size, 0.0001);
    EXPECT_EQ(record.snap_value, 0.0001);

    // A stored name is enough to bring the scenery's own light settings along, although the file
    // holds none of them.
    write("settings.kvdata", file_with("preview", R"("scenery": "sunset")"));
    settings_startup();
    const Scenery* sunset = rec<Scenery>(preview_scenery_find("sunset"));
    ASSERT_NE(sunset, nullptr);
    EXPECT_EQ(record.setting_preview_scenery, sunset->id);
    EXPECT_EQ(record.setting_preview_ambient_color, sunset->ambient_color);
    EXPECT_EQ(record.setting_preview_lights, 2);
}

TEST_F(SettingsFile, AFileOfOnlyTheFrameRateLeavesEverythingElseAtItsDefault) {
    // The rate is set away from 60 first, so that the 60 below can only have come from the file.
    // As 60 is also the default, the save must then equal the golden file.
    room_speed = 30;
    write("settings.kvdata", R"({ "format": 0, "general": { "fps": 60 } })");
    settings_startup();
    EXPECT_EQ(room_speed, 60);
    settings_save();
    EXPECT_EQ(read("settings.kvdata"), golden());
}

// Every number of the file is brought within the limits of its control, clamped and rounded where
// the control keeps whole numbers, and is written back so; a key code no key control can store,
// or a number that is not finite, keeps the current value.
TEST_F(SettingsFile, HostileNumbersAreBroughtWithinTheirControlsLimits) {
    // Clamping shows in a backup time of 1e308 saved as 10, rounding in 2.6 saved as 3 and an
    // accent index of 2.5 saved as 3. Settings with fixed choices go to one of them: an export
    // size of 300 becomes 256 and 512.5 becomes 512. Key code 250 and infinities such as 1e999
    // change nothing, so key_open stays 79.
    struct Case {
        const char* group;
        const char* member;  // the key and its value in the file
        const char* key;     // how the saved file then holds it
        const char* saved;
    } cases[] = {
        {"general", R"("fps": 59.94)", "fps", "60"},
        {"general", R"("fps": 0)", "fps", "30"},
        {"general", R"("fps": -60)", "fps", "30"},
        {"general", R"("fps": 1e12)", "fps", "60"},
        {"general", R"("fps": 1e999)", "fps", "60"},
        {"general", R"("backup_time": 1e-9)", "backup_time", "1"},
        {"general", R"("backup_time": 2.6)", "backup_time", "3"},
        {"general", R"("backup_time": 1e308)", "backup_time", "10"},
        {"general", R"("backup_amount": -2)", "backup_amount", "1"},
        {"general", R"("backup_amount": 500.4)", "backup_amount", "10"},
        {"controls", R"("key_open": -1e999)", "key_open", "79"},
        {"controls", R"("key_open": 1e308)", "key_open", "79"},
        {"controls", R"("key_open": 250)", "key_open", "79"},
        {"controls", R"("key_open": 186.2)", "key_open", "186"},
        {"controls", R"("key_slow": 161)", "key_slow", "161"},
        {"controls", R"("look_sensitivity": 0)", "look_sensitivity", "0.25"},
        {"controls", R"("look_sensitivity": 99)", "look_sensitivity", "3"},
        {"controls", R"("snap_size": -1)", "snap_size", "0.0001"},
        {"controls", R"("snap_size": 1e300)", "snap_size", "100000000"},
        {"interface", R"("accent_index": 2.5)", "accent_index", "3"},
        {"interface", R"("accent_index": 10)", "accent_index", "9"},
        {"interface", R"("accent_index": -1)", "accent_index", "0"},
        {"interface", R"("outline_opacity": 7)", "outline_opacity", "1"},
        {"interface", R"("outline_opacity": -0.5)", "outline_opacity", "0"},
        {"interface", R"("panel_left_size": 0)", "panel_left_size", "288"},
        {"interface", R"("panel_right_secondary_size": 1e308)", "panel_right_secondary_size", "16384"},
        {"interface", R"("uv_editor_size": -1e308)", "uv_editor_size", "0.25"},
        {"interface", R"("uv_editor_size": 3)", "uv_editor_size", "0.75"},
        {"graphics", R"("wind_speed": -3)", "wind_speed", "0"},
        {"graphics", R"("wind_strength": 1e9)", "wind_strength", "8"},
        {"preview", R"("light_rotation": 720)", "light_rotation", "360"},
        {"preview", R"("light_range": 1e999)", "light_range", "200"},
        {"preview", R"("light_range": 3)", "light_range", "100"},
        {"preview", R"("export_size": 300)", "export_size", "256"},
        {"preview", R"("export_size": 512.5)", "export_size", "512"},
        {"preview", R"("export_size": 0)", "export_size", "256"},
        {"preview", R"("export_size": 1e9)", "export_size", "1024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        write("settings.kvdata", file_with(c.group, c.member));
        // The frame rate lives in this global and not in the record. The case of 1e999 keeps the
        // current rate, so a known one has to be there.
        room_speed = 60;
        settings_startup();
        settings_save();
        const std::string saved = read("settings.kvdata"), line = "\"" + std::string(c.key) + "\": ";
        const std::size_t at = saved.find(line);
        ASSERT_NE(at, std::string::npos);
        // Cuts out the value from behind the key up to the comma or the line end, as the last
        // member of a group has no comma. From "fps": 60, this leaves 60.
        EXPECT_EQ(saved.substr(at + line.size(), saved.find_first_of(",\r\n", at) - at - line.size()), c.saved);
    }
    EXPECT_EQ(record.setting_preview_export_size, 1024);  // the last case, as the program holds it

    // Names that are no choice of their control keep the current one.
    for (const auto& member : {R"("assets_location": "top")", R"("element_editor_location": "Left")",
                               R"("assets_location": "")"}) {
        // A refused name must leave no trace at all, so the whole file is compared and not one
        // member. This also needs settings_startup to go back to the defaults, as the cases above
        // left other values in the record.
        write("settings.kvdata", file_with("interface", member));
        settings_startup();
        settings_save();
        EXPECT_EQ(read("settings.kvdata"), golden()) << member;
    }
    // Values that are within the limits must pass unchanged: 9 is the highest accent index, and
    // 5000 lies between the panel's 288 and 16384.
    write("settings.kvdata", file_with("interface", R"("accent_index": 9, "assets_location": "left_secondary",
                                                       "panel_left_size": 5000)"));
    settings_load();
    EXPECT_EQ(record.setting_accent, 9);
    EXPECT_EQ(record.setting_assets_location, "left_secondary");
    EXPECT_EQ(record.setting_panel_left_size, 5000);
}

TEST_F(SettingsFile, AnotherLanguageIsLoadedOnlyWhenItsFileExists) {
    write("settings.kvdata", file_with("interface", R"("language_filename": "missing.kvlanguage")"));
    settings_default();
    settings_load();
    // The chosen name is kept even though its file is missing, while the texts stay English and no
    // load is tried or logged.
    EXPECT_EQ(record.setting_language_filename, "missing.kvlanguage");
    EXPECT_EQ(text_get("recentlastopenednever"), "Never opened");
    EXPECT_FALSE(logged("missing.kvlanguage"));

    std::string english = read("Languages/english.kvlanguage");
    const std::string from = "\"Never opened\"", to = "\"Nie geöffnet\"";
    // Makes a second language out of the English file by changing a single text. If the English
    // text were ever reworded, find would give npos and replace would throw, which ends the test
    // here.
    english.replace(english.find(from), from.size(), to);
    write("Languages/other.kvlanguage", english);
    write("settings.kvdata", file_with("interface", R"("language_filename": "other.kvlanguage")"));
    settings_load();
    EXPECT_EQ(text_get("recentlastopenednever"), "Nie geöffnet");
    // The English map is separate from the one in use and must not take on the translation.
    EXPECT_EQ(ds_map_find_value(language_english_map, "recentlastopenednever").str(), "Never opened");
}

TEST_F(SettingsFile, OnlyAPlainLanguageFileNameIsRead) {
    std::string english = read("Languages/english.kvlanguage");
    const std::string from = "\"Never opened\"", to = "\"Nie geöffnet\"";
    english.replace(english.find(from), from.size(), to);
    write("Languages/other.kvlanguage", english);
    // This file does exist and holds the translation, so the case with ../ can only pass if the
    // name itself is refused, not because nothing was found.
    write("x.kvlanguage", english);  // beside the language folder, not in it
    struct Case {
        const char* name;
        const char* kept;  // the setting afterwards
        const char* text;  // what the translated key then shows
    } cases[] = {
        {"other.kvlanguage", "other.kvlanguage", "Nie geöffnet"},
        {"english.kvlanguage", "english.kvlanguage", "Never opened"},
        {"../x.kvlanguage", "english.kvlanguage", "Never opened"},
        {"/etc/passwd", "english.kvlanguage", "Never opened"},
        {"a/b", "english.kvlanguage", "Never opened"},
    };
    for (const Case& c : cases) {
        // Puts the English texts back, or the translation loaded by the first case would still
        // show in those after it.
        ds_map_clear(language_map);
        ds_map_copy(language_map, language_english_map);
        file_delete(game_save_id + "log.txt");
        write("settings.kvdata", file_with("interface", "\"language_filename\": \"" + std::string(c.name) + "\""));
        settings_load();
        EXPECT_EQ(record.setting_language_filename, c.kept) << c.name;
        EXPECT_EQ(text_get("recentlastopenednever"), c.text) << c.name;
        // A refused name is replaced by the English one, so a setting that differs from the name
        // in the file marks the refusal.
        const bool refused = std::string(c.kept) != c.name;
        const std::string log = log_text();
        const std::string refusal = "Language file name refused, using English: " + std::string(c.name) + "\n";
        EXPECT_EQ(log.find(refusal) != std::string::npos, refused) << c.name << "\n" << log;
        if (refused) {
            // The first and the last place of the line are the same only if it was logged exactly
            // once.
            EXPECT_EQ(log.find(refusal), log.rfind(refusal)) << c.name;
            EXPECT_EQ(log.find("Loading language file"), std::string::npos) << c.name;
        }
    }
}

TEST_F(SettingsFile, PanelsAndTabsAreSavedAsTheInterfaceHasThem) {
    App& a = record;
    settings_default();
    // Saving follows the ids of the live interface: panel_map leads to the panel and its size, and
    // the record's assets tab leads through its panel to a location. The left panel's 350 and
    // "left" therefore have to win over the stored settings, while a panel or tab that was not
    // made falls back to them.
    a.panel_map = ds_map_create();
    Panel* left = rec<Panel>(instance_create(obj_panel));
    left->location = "left";
    left->size = 350;
    ds_map_add(a.panel_map, "left", left->id);
    Tab* assets = rec<Tab>(instance_create(obj_tab));
    assets->panel = left->id;
    a.assets = assets->id;

    settings_save();
    const std::string file = read("settings.kvdata");
    EXPECT_NE(file.find("\"panel_left_size\": 350,"), std::string::npos);
    EXPECT_NE(file.find("\"panel_right_size\": 300,"), std::string::npos);  // no such panel yet
    EXPECT_NE(file.find("\"assets_location\": \"left\","), std::string::npos);
    EXPECT_NE(file.find("\"element_editor_location\": \"right_secondary\","), std::string::npos);
    // The live size goes into the file alone; the setting in the record keeps its 300.
    EXPECT_EQ(a.setting_panel_left_size, 300);
}
