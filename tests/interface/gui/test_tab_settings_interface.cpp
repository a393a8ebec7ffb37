// The settings tab's interface and graphics categories: the accent swatches with the colour
// picker, the theme buttons, the language menu over the language folder, the percent meters and
// the wind group, and pictures of both categories in the light and dark themes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actions/action_scripts.h"
#include "bridge/texts.h"
#include "interface/interface_startup.h"
#include "interface/tabs/popup_colorpicker.h"
#include "interface/tabs/tab_bodies.h"
#include "interface/themes.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "settings/settings_defaults.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/gui/widget_test.h"
#include "ui/lists/menu.h"
#include "ui/panels/popup.h"
#include "ui/textbox/textbox.h"

namespace {

// The content column is 400 wide; the picker is moved right of it, so it covers no row.
constexpr double column = 400, meter_track_from = 6, meter_track_less = 54, meter_centre = 33;

// Fixture for the settings tab's interface and graphics categories. Tests draw a category through
// body, find a control's box by its traced name, act on it with the mouse, and then read the
// settings on record and the derived colours such as c_accent. The constructor sets the window
// size ahead of SetUp, which copies it to record.
struct SettingsCategories : WidgetTest {
    SettingsCategories() {
        width = 800;
        height = 720;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        // Registered first because the picker tests look up action_setting_accent_custom by name
        // through script_get_index.
        actions_scripts_register();
        settings_default();
        record.setting_theme = theme_light;
        // Recomputes the interface colours from the theme and accent just set. Writing to record
        // alone leaves c_accent as it was, so a test that changes these settings directly calls
        // this again.
        interface_update();
        record.window_width = width;
        record.window_height = height;
        app_startup_interface_popups();
        // record.popup_colorpicker is used here as an id, so this has to follow the call that
        // creates the popups.
        rec<Popup>(record.popup_colorpicker)->offset_x = 190;
        auto& tab = record.settings_tab;
        // The meters and the wind group read these textbox ids from the tab's state, so the boxes
        // are made here by hand. Opacity and wind speed are edited in percent and carry the
        // suffix; wind strength is a plain decimal number.
        tab.interface.tbx_outline_opacity = new_textbox_integer();
        rec<Textbox>(tab.interface.tbx_outline_opacity)->suffix = "%";
        tab.graphics.tbx_wind_speed = new_textbox_integer();
        rec<Textbox>(tab.graphics.tbx_wind_speed)->suffix = "%";
        tab.graphics.tbx_wind_strength = new_textbox_decimals();
    }
    // A body from y as the panel runs it, then the popup and menu drawn over everything.
    double body(int script, double y = 10) {
        const double h = run_tab_body(script, y, column);
        popup_draw();
        menu_draw();
        return h;
    }
    void interface_body() { body(script_tab_settings_interface); }
    void graphics_body() { body(script_tab_settings_graphics); }
    // A click on a traced control, then frames until everything it opened or closed has slid.
    void click_on(const std::string& name, const std::function<void()>& draw) {
        const TracedBox b = traced_box(name, draw);
        ASSERT_TRUE(b.drawn()) << name;
        click(b.cx(), b.cy(), [&] { draw(); return false; });
        settle(draw);
    }
    // A closing popup can still be record.popup while it slides away, so the animation type is
    // checked as well.
    bool picker_open() const {
        return record.popup == record.popup_colorpicker && record.popup_ani_type != "hide";
    }
    // The x of a meter's value on its track.
    static double track_x(double value, double min, double max) {
        const double w = column - 24 - meter_track_less;
        return 12 + meter_track_from + (value - min) / (max - min) * w;
    }
    // A press on a meter's track at from, held through a move to to, released there.
    void drag(const std::string& name, double from, double to, const std::function<void()>& draw) {
        const TracedBox m = traced_box(name, draw);
        ASSERT_TRUE(m.drawn()) << name;
        const double y = m.y + meter_centre;
        mouse_at(from, y);
        mouse_down();
        frame(draw);
        mouse_at(to, y);
        frame(draw);
        mouse_up();
        frame(draw);
    }
};

}  // namespace

// With the default settings the interface category adds up to 64 + 138 + 56 + 72 + 56 = 386.
// Graphics comes to 4 * 36 = 144, because the wind group starts collapsed and its two meters take
// no room.
TEST_F(SettingsCategories, TheRowsTakeTheirHeights) {
    double interface = 0, graphics = 0;
    frame([&] { interface = body(script_tab_settings_interface); });
    // Theme, accent (+5), language, two switches, the meter.
    EXPECT_EQ(interface, (56 + 8) + (125 + 8 + 5) + (48 + 8) + 2 * (28 + 8) + (48 + 8));
    frame([&] { graphics = body(script_tab_settings_graphics); });
    EXPECT_EQ(graphics, 4 * (28 + 8));

    const TracedBox menu = traced_box("settingslanguage", [&] { interface_body(); });
    const TracedBox folder = traced_box("settingsopenlanguagefolder", [&] { interface_body(); });
    // The language menu is 400 - 24 - 28 = 348 wide, which leaves the folder button its place at
    // the right. The button spans x = 368 to 392, so it reaches 4 pixels past the row's right end
    // at 388. Its y of 234 is the start, the theme and accent rows, and 22 for the caption.
    EXPECT_EQ(menu.w, column - 24 - 28);
    EXPECT_EQ(folder.x, 12 + column - 24 - 20);
    EXPECT_EQ(folder.y, 10 + 64 + 138 + 22);
    EXPECT_EQ(folder.w, 24);
}

TEST_F(SettingsCategories, AccentSwatchesChooseTheAccentAndTheCustomOneOpensThePicker) {
    const auto draw = [&] { interface_body(); };
    // Five swatches share a row with four gaps of 7, hence the 28: 348 / 5 = 69.6, floored to 69
    // for the drawn width. Positions advance by the unrounded 76.6, so the fifth stands near 12 +
    // 306.4 = 318.4 and is compared with a tolerance of one pixel.
    const double w = std::floor((column - 24 - 28) / 5);
    const TracedBox first = traced_box("accentlistitem0", draw), sixth = traced_box("accentlistitem5", draw),
                    fifth = traced_box("accentlistitem4", draw);
    EXPECT_EQ(first.x, 12);
    EXPECT_EQ(first.y, 10 + 64 + 22);
    EXPECT_EQ(first.w, w);
    EXPECT_EQ(first.h, 48);
    EXPECT_EQ(sixth.x, 12);
    // The sixth swatch begins the second row, one height of 48 and one gap of 7 further down.
    EXPECT_EQ(sixth.y, first.y + 55);
    EXPECT_NEAR(fifth.x, 12 + 4 * ((column - 24 - 28) / 5 + 7), 1);

    const Theme& light = *rec<Theme>(theme_light);
    // Indices 0 to 8 come from the theme's accent list and 9 is the custom colour. Each theme
    // swatch is tried with the picker closed and with it open, since choosing a theme accent must
    // also close the picker.
    for (int i = 0; i < 9; ++i) {
        for (bool open_first : {false, true}) {
            SCOPED_TRACE(testing::Message() << "swatch " << i << (open_first ? ", picker open" : ""));
            if (open_first) {
                click_on("accentlistitem9", draw);
                ASSERT_TRUE(picker_open());
                ASSERT_EQ(record.setting_accent, 9);
            }
            click_on("accentlistitem" + std::to_string(i), draw);
            EXPECT_EQ(record.setting_accent, i);
            EXPECT_EQ(c_accent, light.accent_list[std::size_t(i)]);
            EXPECT_FALSE(picker_open());
        }
    }

    // The custom swatch twice: opened on the custom colour, then closed; the accent stays custom.
    record.setting_accent_custom = 0x3366CC;
    // The loop left accent 8 in use and the custom colour was written straight to record, so it is
    // this click that brings 0x3366CC into c_accent and into the picker.
    click_on("accentlistitem9", draw);
    EXPECT_TRUE(picker_open());
    EXPECT_EQ(record.setting_accent, 9);
    EXPECT_EQ(c_accent, 0x3366CC);
    EXPECT_EQ(rec<Popup>(record.popup_colorpicker)->color, 0x3366CC);
    click_on("accentlistitem9", draw);
    EXPECT_FALSE(picker_open());
    EXPECT_EQ(record.setting_accent, 9);

    // A colour picked while a theme accent is in use makes the custom colour the accent.
    click_on("accentlistitem9", draw);
    click_on("accentlistitem2", draw);
    // The picker is opened by a direct call because a click on swatch 9 would itself make the
    // custom accent current. This way accent 2 is still in use when the colour arrives, and the
    // change to 9 can come from the picker's action alone.
    popup_colorpicker_show("settingsaccentcolor", 0x3366CC, 0x3366CC, script_get_index("action_setting_accent_custom"));
    settle(draw);
    EXPECT_EQ(record.setting_accent, 2);
    popup_colorpicker_update(noone, 0x00AA44, true);
    EXPECT_EQ(record.setting_accent, 9);
    EXPECT_EQ(record.setting_accent_custom, 0x00AA44);
    EXPECT_EQ(c_accent, 0x00AA44);
}

// The accent is kept as an index, not as a colour: index 4 survives the theme change, while
// c_accent becomes the fifth colour of the new theme's list. The test starts in the light theme,
// so light comes last among the cases to make its click a real change.
TEST_F(SettingsCategories, ADifferentThemeKeepsTheAccentIndexAndRecoloursItsSwatch) {
    const auto draw = [&] { interface_body(); };
    record.setting_accent = 4;
    interface_update();
    // Traced once before the loop, since the swatch keeps its place in the three themes.
    const TracedBox swatch = traced_box("accentlistitem4", draw);
    const struct {
        const char* button;
        int theme;
    } cases[] = {{"settingsthemedark", theme_dark}, {"settingsthemedarker", theme_darker},
                 {"settingsthemelight", theme_light}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        click_on(c.button, draw);
        EXPECT_EQ(record.setting_theme, c.theme);
        EXPECT_EQ(record.setting_accent, 4);
        const int accent = rec<Theme>(c.theme)->accent_list[4];
        EXPECT_EQ(c_accent, accent);
        // The mouse is parked in the far corner so that no hover effect tints the pixels read
        // below.
        mouse_at(width - 1, height - 1);
        settle(draw);
        // A corner of the swatch, clear of its check mark.
        EXPECT_TRUE(colour_near(colour_at(int(swatch.x + 4), int(swatch.y + 4)), accent))
            << std::hex << colour_at(int(swatch.x + 4), int(swatch.y + 4));
        // A point to the right of the 400 wide column shows the bare window, which must have taken
        // the new theme's background too.
        EXPECT_EQ(colour_at(int(column + 50), 5), c_background);
    }
}

// Writes language files beside the real ones, picks them from the menu, and checks the texts in
// use, the message boxes, the saved setting and the log. The folder and the language map outlive
// the test, so both are put back at the end.
TEST_F(SettingsCategories, TheLanguageMenuListsTheLanguageFilesAndLoadsTheChosenOne) {
    const std::string folder = language_folder();
    std::string english;
    ASSERT_TRUE(file_read_text(folder + language_english_filename, english));
    // Three keys fewer than English.
    std::string lacking = english;
    // Whole lines are removed, comma and newline included, so the file still parses and differs
    // from English just by the absent keys. If the English file changes its wording or
    // indentation, the search fails with the line named.
    for (const char* line : {"\t\t\"zisup\": \"Z is up\",\n", "\t\t\"fps30\": \"30 FPS\",\n",
                             "\t\t\"theme\": \"Theme\",\n"}) {
        const std::size_t at = lacking.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        lacking.erase(at, std::string(line).size());
    }
    std::string copy = english;
    // The length of 16 covers both quoted words, the colon and the space. The loop above has
    // already found this pair in the English text, so the search cannot come back empty here.
    copy.replace(copy.find("\"theme\": \"Theme\""), 16, "\"theme\": \"Thema\"");
    file_write_text(folder + "copy.kvlanguage", copy);
    file_write_text(folder + "lacking.kvlanguage", lacking);
    file_write_text(folder + "broken.kvlanguage", "{\n  \"settingstheme\": \"Thema\"\n  \"x\": 1\n}");
    file_write_text(folder + "notes.txt", "{}");
    // This name contains the language extension without ending in it, so it shows that the menu
    // matches the end of a file name.
    file_write_text(folder + "old.kvlanguage.bak", "{}");
    const std::string settings_file = working_directory + "Data/settings.kvdata";
    const auto draw = [&] { interface_body(); };

    const struct {
        const char* file;
        int boxes;
        const char* shown;  // in the box's text
        const char* theme;  // the theme row's caption afterwards
    } cases[] = {
        {"lacking.kvlanguage", 1, "Some texts are missing in the translation", "Theme"},
        {"copy.kvlanguage", 0, "", "Thema"},
        {"broken.kvlanguage", 1, "on line 3, column 3", "Theme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Both files are removed before each case, so what is read afterwards was written by this
        // case's click.
        file_delete(settings_file);
        file_delete(game_save_id + "log.txt");
        click_on("settingslanguage", draw);
        ASSERT_EQ(record.menu_name, "settingslanguage");
        for (const char* unlisted : {"notes.txt", "old.kvlanguage.bak"})
            EXPECT_FALSE(traced_box(unlisted, draw).drawn()) << unlisted;
        EXPECT_TRUE(traced_box("english.kvlanguage", draw).drawn());
        // Answers are queued ahead of the click, so a message box finds its reply waiting. Two are
        // queued though a case expects one box at the most; the leftovers are dropped after the
        // click so they cannot answer a later dialog.
        dialog_answers_queue({"ok", "ok"});
        testing::internal::CaptureStderr();
        click_on(c.file, draw);
        const std::string shown = testing::internal::GetCapturedStderr();
        dialog_answers_forget();

        EXPECT_EQ(record.setting_language_filename, c.file);
        int boxes = 0;
        // Message boxes leave a marker on the captured stderr, so counting the markers counts the
        // boxes.
        for (std::size_t at = shown.find("[message]"); at != std::string::npos; at = shown.find("[message]", at + 1))
            ++boxes;
        EXPECT_EQ(boxes, c.boxes) << shown;
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        EXPECT_EQ(text_get("settingstheme"), c.theme);
        std::string saved;
        // The choice is written to the settings file by the click itself, without a separate save.
        EXPECT_TRUE(file_read_text(settings_file, saved));
        EXPECT_NE(saved.find(std::string("\"") + c.file + "\""), std::string::npos);
        if (c.boxes && std::string(c.file) == "lacking.kvlanguage") {
            std::string log;
            file_read_text(game_save_id + "log.txt", log);
            // The log gives the absent keys sorted by name and not in the order they were erased,
            // with the English text that stands in for each.
            EXPECT_NE(log.find("will display as English:\nsettingsfps30: 30 FPS\nsettingstheme: Theme\n"
                               "settingszisup: Z is up\n"),
                      std::string::npos)
                << log;
        }
    }
    // Later tests in the same process read texts from this map, so the English entries are copied
    // back.
    ds_map_clear(language_map);
    ds_map_copy(language_map, language_english_map);
    for (const char* f : {"copy.kvlanguage", "lacking.kvlanguage", "broken.kvlanguage", "notes.txt",
                          "old.kvlanguage.bak"})
        file_delete(folder + f);
}

// Opacity and wind speed are stored as fractions while their boxes and tracks work in percent:
// typing 40 stores 0.4. Wind strength is stored as typed.
TEST_F(SettingsCategories, PercentMetersWorkInPercentAndKeepTheirLimits) {
    const auto interface = [&] { interface_body(); };
    const int outline_box = record.settings_tab.interface.tbx_outline_opacity;
    const TracedBox meter = traced_box("settingsshapeoutlineopacity", interface);
    // Shown in percent: the value box opens on 15.
    mouse_at(meter.x + meter.w - 10, meter.y + meter_centre);
    mouse_down();
    frame(interface);
    EXPECT_EQ(rec<Textbox>(outline_box)->text, "15");
    mouse_up();
    frame(interface);
    // The press on the value left its box open, so the focus is dropped before type_into starts
    // its own edit.
    record.window_focus.clear();

    type_into(outline_box, "40", interface);
    EXPECT_DOUBLE_EQ(record.setting_outline_opacity, 0.4);
    type_into(outline_box, "150", interface);
    EXPECT_DOUBLE_EQ(record.setting_outline_opacity, 1.0);
    // Put back to 15 percent so that the drag begins where the meter's value stands. From x = 66.3
    // to 82.4 is 16.1 pixels, or 5 percent at 3.22 pixels each, giving 0.2.
    record.setting_outline_opacity = 0.15;
    drag("settingsshapeoutlineopacity", track_x(15, 0, 100), track_x(20, 0, 100), interface);
    EXPECT_NEAR(record.setting_outline_opacity, 0.2, 1e-9);

    const auto graphics = [&] { graphics_body(); };
    // The wind meters are drawn only with the group open, and it starts collapsed.
    record.setting_collapse_wind = false;
    const int speed_box = record.settings_tab.graphics.tbx_wind_speed;
    // Wind speed goes up to 200 percent, so 250 is cut to 2.0.
    type_into(speed_box, "250", graphics);
    EXPECT_DOUBLE_EQ(record.setting_wind_speed, 2.0);
    type_into(speed_box, "100", graphics);
    EXPECT_DOUBLE_EQ(record.setting_wind_speed, 1.0);
    type_into(record.settings_tab.graphics.tbx_wind_strength, "3", graphics);
    EXPECT_DOUBLE_EQ(record.setting_wind_strength, 3);
    for (double to : {0.13, 0.52, 0.871}) {
        // Strength runs from 0 to 8 in steps of 0.05. For 0.13 the mouse ends at 1.04, so the
        // result must be a whole number of steps and within one step of that: 1.00 or 1.05.
        drag("settingsgraphicswindstrength", track_x(0, 0, 8) + 1, track_x(8 * to, 0, 8), graphics);
        const double v = record.setting_wind_strength / 0.05;
        EXPECT_NEAR(v, std::round(v), 1e-6) << to;
        EXPECT_NEAR(record.setting_wind_strength, 8 * to, 0.05) << to;
    }
    // These are settings of the program, so changing them must not mark the model as changed.
    EXPECT_FALSE(record.model_changed);
}

// Two settings decide whether the wind meters appear: wind must be on and the group not collapsed.
// Switching wind off leaves the collapse setting alone, so the group comes back open when wind
// returns.
TEST_F(SettingsCategories, TheWindGroupStartsCollapsedAndHidesWhileWindIsOff) {
    const auto draw = [&] { graphics_body(); };
    const auto meters_shown = [&] {
        return traced_box("settingsgraphicswindspeed", draw).drawn() &&
               traced_box("settingsgraphicswindstrength", draw).drawn();
    };
    EXPECT_TRUE(record.setting_wind);
    EXPECT_TRUE(record.setting_collapse_wind);
    EXPECT_FALSE(traced_box("settingsgraphicswindspeed", draw).drawn());
    const TracedBox collapse = traced_box("settinggraphicswindcollapse", draw);
    EXPECT_EQ(collapse.x, 12 - 4);
    EXPECT_EQ(collapse.y, 10 + 36 + 2);
    // The switch keeps to the row's right end beside the shifted label.
    EXPECT_EQ(traced_box("settingsgraphicswind", draw).x, 12 + column - 24 - 24);

    click_on("settinggraphicswindcollapse", draw);
    EXPECT_FALSE(record.setting_collapse_wind);
    EXPECT_TRUE(meters_shown());
    double h = 0;
    frame([&] { h = body(script_tab_settings_graphics); });
    // Open, the group adds two meters of 56 to the four rows of 36: 144 + 112 = 256.
    EXPECT_EQ(h, 4 * (28 + 8) + 2 * (48 + 8));

    click_on("settingsgraphicswind", draw);
    EXPECT_FALSE(record.setting_wind);
    EXPECT_FALSE(traced_box("settingsgraphicswindspeed", draw).drawn());
    click_on("settinggraphicswindcollapse", draw);
    EXPECT_FALSE(record.setting_collapse_wind);  // inert while wind is off
    click_on("settingsgraphicswind", draw);
    EXPECT_TRUE(meters_shown());

    // The other switches run their actions with the negation of what they show.
    for (const char* name : {"settingsgraphicsblockybending", "settingsgraphicsmodelingssao", "settingsgraphicslighting"})
        click_on(name, draw);
    EXPECT_TRUE(record.setting_blocky_bending);
    EXPECT_FALSE(record.setting_modeling_ssao);
    EXPECT_FALSE(record.setting_lighting);
    const auto interface = [&] { interface_body(); };
    for (const char* name : {"settingszisup", "settingssharedtextureuvs"}) click_on(name, interface);
    EXPECT_TRUE(record.setting_z_is_up);
    EXPECT_FALSE(record.setting_shared_texture_uvs);
}

TEST_F(SettingsCategories, InterfaceAndGraphicsWithThePickerMatchTheirPicture) {
    record.setting_collapse_wind = false;
    const auto both = [&] {
        const double h = body(script_tab_settings_interface);
        // The second category starts 20 below the end of the first, using the height the first one
        // returned, so both fit in one picture.
        body(script_tab_settings_graphics, 10 + h + 20);
    };
    PictureSheet sheet(2);
    for (int theme : {theme_light, theme_dark}) {
        record.setting_theme = theme;
        record.setting_accent = 9;
        record.setting_accent_custom = 0x2277EE;
        interface_update();
        popup_colorpicker_show("settingsaccentcolor", 0x2277EE, 0x2277EE,
                               script_get_index("action_setting_accent_custom"));
        mouse_at(width - 1, height - 1);
        settle(both);
        sheet.add(image_crop(pixels(), 0, 0, width, 660));
        // The picker is closed and slid out before the theme changes, so the next picture shows it
        // opened afresh with the new colours.
        popup_close();
        settle(both);
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "settings_interface_graphics"));
}
