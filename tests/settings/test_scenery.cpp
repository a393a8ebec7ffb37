/*
 * Checks how scenery presets are read from scenery.kvdata into Scenery records and how a chosen
 * one fills the preview settings. Apart from the first test, which takes the list as the fixture
 * leaves it, each test writes a small file and calls preview_scenery_load, which replaces both
 * scenery_list and its records. A preset is then chosen by id, through action_preview_scenery or
 * by settings_startup, and its colours are copied into record. Ids and pointers last only until
 * the next load, so they have to be fetched again after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/preview_actions.h"
#include "settings/settings_defaults.h"
#include "settings/settings_file.h"
#include "settings_fixture.h"

namespace {

// The pointers go straight to the records in file order and dangle once preview_scenery_load runs
// again, so callers take a new list after each load.
std::vector<const Scenery*> presets() {
    std::vector<const Scenery*> out;
    for (int i = 0; i < ds_list_size(scenery_list); ++i) out.push_back(rec<Scenery>(ds_list_find_value(scenery_list, i)));
    return out;
}

// Full red, green and blue, one byte each: 255 + 255 * 256 + 255 * 65536.
constexpr double white = 16777215;

// The preview with no preset chosen: white, with one white light.
void expect_white_with_one_light(const App& record) {
    EXPECT_EQ(record.setting_preview_scenery, noone);
    EXPECT_EQ(record.setting_preview_background_top, white);
    EXPECT_EQ(record.setting_preview_background_bottom, white);
    EXPECT_EQ(record.setting_preview_ambient_color, white);
    // The second and third lights are black, which is what makes the count of 1 below agree with
    // the colours.
    EXPECT_EQ(record.setting_preview_light_color, (std::array<double, 3>{white, 0, 0}));
    EXPECT_EQ(record.setting_preview_lights, 1);
}

}  // namespace

using SceneryList = SettingsTest;

TEST_F(SceneryList, TheShippedPresetsStartWithTheDefaultAndUseUpToThreeLights) {
    const auto list = presets();
    ASSERT_GE(list.size(), 2u);
    int most_lights = 0;
    for (const Scenery* s : list) {
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->name, "???");
        // The search returns the last record of a name, so the earlier one of two equal names
        // would get the other's id here and fail.
        EXPECT_EQ(preview_scenery_find(s->name), s->id) << s->name;  // names are unique
        int lights = 0;
        // A light counts when its colour is not black, the same rule the count in the settings
        // follows.
        for (double c : s->light_color) lights += c != 0;
        most_lights = std::max(most_lights, lights);
    }
    EXPECT_GE(most_lights, 2);
    EXPECT_FALSE(logged("There was an issue loading the scenery file"));
}

TEST_F(SceneryList, PresetsAreReadWithTheirDefaults) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
        bool logged;
    } cases[] = {
        {R"({ "scenery": [] })", {}, false},
        {R"({ "scenery": {} })", {}, false},
        {R"({ "other": [ { "name": "a" } ] })", {}, false},
        {R"({ "scenery": [ 5, "b", [ { "name": "c" } ], { "name": "a" }, null ] })", {"a"}, false},
        {R"({ "scenery": [ {}, { "name": 7 }, { "name": "" } ] })", {"???", "???", ""}, false},
        {R"({ "scenery": [ )", {}, true},
        {R"([ { "name": "a" } ])", {}, true},
    };
    for (const auto& c : cases) {
        write("scenery.kvdata", c.text);
        // The log would otherwise still hold the message of an earlier case, and a case that
        // expects none would fail.
        file_delete(game_save_id + "log.txt");
        preview_scenery_load();
        std::vector<std::string> names;
        for (const Scenery* s : presets()) names.push_back(s->name);
        EXPECT_EQ(names, c.names) << c.text;
        // Also shows that the load destroyed the records of the case before: the fourth case
        // leaves one, and the fifth must end with 3, not 4.
        EXPECT_EQ(instance_number(obj_scenery), int(c.names.size())) << c.text;
        EXPECT_EQ(logged("There was an issue loading the scenery file: " + data("scenery.kvdata")), c.logged)
            << c.text;
        EXPECT_EQ(ds_map_count(), 2u) << c.text;  // only the language maps: the tree is gone
    }

    file_delete(data("scenery.kvdata"));
    preview_scenery_load();
    EXPECT_TRUE(presets().empty());
    EXPECT_TRUE(logged("There was an issue loading the scenery file"));
}

// Colours are hexadecimal red, green, blue text in either letter case, with or without a leading
// #. Any other type counts as missing: white for the backgrounds, the ambient colour and the first
// light, black for the other two lights.
TEST_F(SceneryList, MissingOrMistypedColoursTakeTheirDefaults) {
    write("scenery.kvdata", R"({ "scenery": [
        { "name": "bare" },
        { "name": "full", "backgroundtop": "#FF0000", "backgroundbottom": "00ff00", "ambientcolor": "0000FF",
          "lightcolor": "010203", "lightcolor2": "#040506", "lightcolor3": "070809", "extra": 1 },
        { "name": "numbers", "backgroundtop": 255, "lightcolor": 0, "lightcolor2": true } ] })");
    preview_scenery_load();
    const auto list = presets();
    ASSERT_EQ(list.size(), 3u);
    // Red is the lowest byte, so "#FF0000" is 255 and "00ff00" is 65280. In "numbers", the 255 and
    // the 0 are not taken as colours: both fields come out white.
    const struct { double top, bottom, ambient; std::array<double, 3> lights; } want[] = {
        {white, white, white, {white, 0, 0}},
        {255, 255 * 256, 255 * 65536, {1 + 2 * 256 + 3 * 65536, 4 + 5 * 256 + 6 * 65536, 7 + 8 * 256 + 9 * 65536}},
        {white, white, white, {white, 0, 0}},
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->background_top, want[i].top) << list[i]->name;
        EXPECT_EQ(list[i]->background_bottom, want[i].bottom) << list[i]->name;
        EXPECT_EQ(list[i]->ambient_color, want[i].ambient) << list[i]->name;
        EXPECT_EQ(list[i]->light_color, want[i].lights) << list[i]->name;
    }
}

TEST_F(SceneryList, FindingIsExactAndTakesTheLastOfEqualNames) {
    write("scenery.kvdata", R"({ "scenery": [ { "lightcolor": "111111" }, { "name": "Dusk" },
                                              { "lightcolor": "222222" } ] })");
    preview_scenery_load();
    const auto list = presets();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(preview_scenery_find("???"), list[2]->id);
    EXPECT_EQ(preview_scenery_find("Dusk"), list[1]->id);
    EXPECT_EQ(preview_scenery_find("dusk"), noone);
    EXPECT_EQ(preview_scenery_find(""), noone);
}

TEST_F(SceneryList, AReloadWithoutPresetsLeavesNoChosenScenery) {
    settings_startup();
    // Start-up must have chosen a preset, or the check after the reload would pass without
    // anything being reset.
    ASSERT_NE(record.setting_preview_scenery, noone);
    // An empty file does not parse, yet the load still clears the old presets and the choice that
    // pointed at them.
    write("scenery.kvdata", "");
    preview_scenery_load();
    EXPECT_EQ(record.setting_preview_scenery, noone);
    settings_save();
    EXPECT_NE(read("settings.kvdata").find("\"scenery\": \"\","), std::string::npos);

    // A reload that keeps presets still drops the old record, which names nothing now.
    write("scenery.kvdata", R"({ "scenery": [ { "name": "a" } ] })");
    preview_scenery_load();
    const int a = preview_scenery_find("a");
    record.setting_preview_scenery = a;
    // The same file is read again, so a preset named "a" exists afterwards, but under a new
    // record. The choice is held by id and is not carried over by name.
    preview_scenery_load();
    EXPECT_FALSE(instance_exists(a));
    EXPECT_EQ(record.setting_preview_scenery, noone);
}

TEST_F(SceneryList, ChoosingASceneryCopiesItsColoursAndCountsItsLights) {
    write("scenery.kvdata", R"({ "scenery": [
        { "name": "one", "backgroundtop": "010101", "backgroundbottom": "020202", "ambientcolor": "030303",
          "lightcolor": "040404" },
        { "name": "three", "lightcolor": "100000", "lightcolor2": "001000", "lightcolor3": "000010" },
        { "name": "dark", "lightcolor": "000000" } ] })");
    preview_scenery_load();
    settings_default();
    // The order makes the count fall from 3 to 1 to 0 and rise again, so lights left over from the
    // preset before would show. "dark" has an explicit black first light, which is kept and not
    // replaced by the white default.
    const struct { const char* name; int lights; } cases[] = {{"three", 3}, {"one", 1}, {"dark", 0}, {"one", 1}};
    for (const auto& c : cases) {
        const int id = preview_scenery_find(c.name);
        const Scenery& s = *rec<Scenery>(id);
        action_preview_scenery(id);
        EXPECT_EQ(record.setting_preview_scenery, id);
        EXPECT_EQ(record.setting_preview_background_top, s.background_top) << c.name;
        EXPECT_EQ(record.setting_preview_background_bottom, s.background_bottom) << c.name;
        EXPECT_EQ(record.setting_preview_ambient_color, s.ambient_color) << c.name;
        EXPECT_EQ(record.setting_preview_light_color, s.light_color) << c.name;
        EXPECT_EQ(record.setting_preview_lights, c.lights) << c.name;
    }

    // No scenery to copy from: white, with one white light, as counted so drawn.
    for (int none : {noone, 999999}) {
        // The loop above ended on "one", whose colours are not white, so the white found here was
        // set by this call. An id without a record is handled like noone.
        action_preview_scenery(none);
        expect_white_with_one_light(record);
    }
}

TEST_F(SceneryList, StartUpWithoutPresetsShowsWhiteWithOneLight) {
    // The list type is spelled out because nullptr and the string literals have no common type to
    // deduce. nullptr stands for a file that does not exist.
    for (const char* text : std::initializer_list<const char*>{"", R"({ "scenery": [] })", "not json {", nullptr}) {
        SCOPED_TRACE(text ? text : "(no file)");
        if (text)
            write("scenery.kvdata", text);
        else
            file_delete(data("scenery.kvdata"));
        // The presets have to be loaded before settings_startup, which makes its choice from the
        // list; with none there it falls back to white.
        preview_scenery_load();
        settings_startup();
        EXPECT_EQ(ds_list_size(scenery_list), 0);
        expect_white_with_one_light(record);
    }
}
