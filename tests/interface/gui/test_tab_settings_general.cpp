// The settings tab's general and controls categories: the backup rows by the switch and the
// collapse button, the frame-rate buttons, typed values held to the meters' ranges, capturing and
// resetting shortcuts, and pictures of both categories.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/action_scripts.h"
#include "bridge/texts.h"
#include "interface/panel_startup.h"
#include "interface/menu_startup.h"
#include "interface/tabs/tab_bodies.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/input.h"
#include "settings/settings_defaults.h"
#include "settings/shortcut_settings.h"
#include "ui/gui/widget_test.h"
#include "ui/lists/context_menu.h"
#include "ui/textbox/textbox.h"
#include "ui/widgets/micro_animation.h"

namespace {

using S = SettingsState;

// Where a body starts on the canvas. The expected heights of rows below are counted from here, and
// the strip above it stays plain background.
constexpr double top = 10;

// Runs the bodies of the two categories alone, without the tab around them. Clicks and typing go
// through the same body that is being measured, and the results are read from the settings in the
// record.
struct GeneralAndControls : WidgetTest {
    GeneralAndControls() {
        width = 400;
        height = 900;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        record.window_width = width;
        record.window_height = height;
        actions_scripts_register();
        app_startup_interface_context_menu();
        app_startup_interface_menus();
        auto& tab = record.settings_tab;
        // The two backup boxes take whole numbers and the sensitivity takes decimals. They have to
        // exist before a body is drawn, because the bodies refer to them by id.
        tab.general.tbx_backup_time = new_textbox_integer();
        tab.general.tbx_backup_amount = new_textbox_integer();
        tab.controls.tbx_look_sensitivity = new_textbox_decimals();
        shortcut_settings_default();
        // The tests start with backups on and expanded, and with values inside the meters' ranges,
        // so a value at a limit later on can only come from typing.
        record.setting_backup = true;
        record.setting_collapse_backup_models = false;
        record.setting_backup_time = 2;
        record.setting_backup_amount = 3;
        record.setting_look_sensitivity = 0.75;
        room_speed = 60;
    }
    void TearDown() override {
        // The frame rate is a global and not part of the record, so a rate left by one test would
        // carry over into the next.
        room_speed = 60;
        WidgetTest::TearDown();
    }
    // Runs a body from the top of a tab's content; the height it took.
    double body(int script) { return run_tab_body(script, top, width); }
    void general() { body(script_tab_settings_general); }
    void controls() { body(script_tab_settings_controls); }
    // The eased active look of a frame-rate button.
    static double active(const char* button) {
        // The animation's name contains the settings key twice, then the rate and a suffix, as in
        // settingsfpssettingsfps30-4. When there is no such animation the result is -1, which
        // differs from both 0 and 1, so a changed name fails the test and isn't taken for an
        // inactive button.
        const MicroAnimation* m = microani_find(std::string("settingsfpssettingsfps") + button + "-4");
        return m ? m->value_ani_ease : -1;
    }
};

}  // namespace

TEST_F(GeneralAndControls, TheBackupOptionsShowOnlyWhileBackupsAreOnAndExpanded) {
    const auto draw = [&] { general(); };
    const struct {
        const char* what;
        bool backup, collapsed, meters;
    } rows[] = {
        {"off, expanded", false, false, false},
        {"off, collapsed", false, true, false},
        {"on, collapsed", true, true, false},
        {"on, expanded", true, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        record.setting_backup = r.backup;
        record.setting_collapse_backup_models = r.collapsed;
        double h = 0;
        frame([&] { h = body(script_tab_settings_general); });
        // Frame rate 56, backups 28, the two meters 48 each, two switches 28, each row and 8.
        EXPECT_EQ(h, 64 + 36 + (r.meters ? 2 * 56 : 0) + 2 * 36);
        const TracedBox minutes = traced_box("settingsbackupmodelsminutes", draw);
        const TracedBox amount = traced_box("settingsbackupmodelsamount", draw);
        // A box that wasn't drawn has a negative x, so this tells whether the meter is there at
        // all.
        EXPECT_EQ(minutes.x >= 0, r.meters);
        EXPECT_EQ(amount.x >= 0, r.meters);
        if (r.meters) {
            // Frame rate and backups take 100 pixels, so the minutes start at 110 and the amount
            // at 166.
            EXPECT_EQ(minutes.y, top + 64 + 36);
            EXPECT_EQ(amount.y, minutes.y + 56);
            EXPECT_EQ(minutes.x, 12);  // the collapse button's shift ended with its row
        }
        // The switch's box starts 6 pixels below the top of its row, at 116 without the meters and
        // at 228 with them.
        EXPECT_EQ(traced_box("settingsslowgeneration", draw).y, top + 64 + 36 + (r.meters ? 112 : 0) + 6);

        // The collapse button flips the options while backups are on and ignores the mouse otherwise.
        const TracedBox collapse = traced_box("settingsbackupmodelscollapse", draw);
        // The button is drawn in all four cases, even with backups off. It sits at x 8, 4 pixels
        // left of the rows, and has to be found before it can be clicked.
        ASSERT_EQ(collapse.x, 12 - 4);
        EXPECT_EQ(collapse.y, top + 64 + 2);
        click(collapse.cx(), collapse.cy(), [&] { general(); return false; });
        // With backups on, the click turns the value round. With backups off the old value has to
        // remain, whichever it was.
        EXPECT_EQ(record.setting_collapse_backup_models, r.backup ? !r.collapsed : r.collapsed);
    }
    // The switch stops the backups and leaves the options as they were.
    record.setting_collapse_backup_models = false;
    const TracedBox backup = traced_box("settingsbackupmodels", draw);
    click(backup.cx(), backup.cy(), [&] { general(); return false; });
    EXPECT_FALSE(record.setting_backup);
    EXPECT_FALSE(record.setting_collapse_backup_models);
    // Every start hides the options again.
    settings_default();
    EXPECT_TRUE(record.setting_collapse_backup_models);
}

TEST_F(GeneralAndControls, AFrameRateButtonIsActiveOnlyForItsRateAndAlwaysRuns) {
    const auto draw = [&] { general(); };
    const struct {
        int speed;
        double on30, on60;
    } rows[] = {{30, 1, 0}, {60, 0, 1}, {45, 0, 0}};
    for (const auto& r : rows) {
        room_speed = r.speed;
        // The look eases towards its target, so the frames have to run until it rests before it
        // can be compared with exactly 0 or 1.
        settle(draw);
        EXPECT_NEAR(active("30"), r.on30, 1e-6) << r.speed;
        EXPECT_NEAR(active("60"), r.on60, 1e-6) << r.speed;
    }
    // The rate is still 45 from the loop above, so the first click has a real change to make. The
    // second click on 30 shows that an active button keeps its rate and doesn't switch off.
    for (int speed : {30, 30, 60}) {
        const TracedBox b = traced_box("settingsfps" + std::to_string(speed), draw);
        ASSERT_GE(b.x, 0);
        click(b.cx(), b.cy(), [&] { general(); return false; });
        EXPECT_EQ(room_speed, speed);
    }
}

TEST_F(GeneralAndControls, TypedValuesAreHeldToTheMetersRanges) {
    const auto& tab = record.settings_tab;
    const struct {
        int tbx;
        int script;
        const char* typed;
        double S::*setting;
        double want;
    } rows[] = {
        {tab.general.tbx_backup_time, script_tab_settings_general, "0", &S::setting_backup_time, 1},
        {tab.general.tbx_backup_time, script_tab_settings_general, "25", &S::setting_backup_time, 10},
        {tab.general.tbx_backup_amount, script_tab_settings_general, "7", &S::setting_backup_amount, 7},
        {tab.general.tbx_backup_amount, script_tab_settings_general, "0", &S::setting_backup_amount, 1},
        {tab.controls.tbx_look_sensitivity, script_tab_settings_controls, "5", &S::setting_look_sensitivity, 3},
        {tab.controls.tbx_look_sensitivity, script_tab_settings_controls, "0.1", &S::setting_look_sensitivity, 0.25},
        {tab.controls.tbx_look_sensitivity, script_tab_settings_controls, "0.4", &S::setting_look_sensitivity, 0.5},
    };
    for (const auto& r : rows) {
        // The body drawn while typing is the one that holds the box, since the sensitivity belongs
        // to the other category.
        type_into(r.tbx, r.typed, [&] { body(r.script); });
        // The setting is reached through a pointer to member, so one loop can check different
        // settings.
        EXPECT_EQ(record.*r.setting, r.want) << r.typed;
    }
}

TEST_F(GeneralAndControls, TheShortcutRowsFollowTheirHeadingsWithoutGaps) {
    const auto draw = [&] { controls(); };
    double h = 0;
    frame([&] { h = body(script_tab_settings_controls); });
    // 20, 16 rows, 20, 9 rows and 8, the meter 48 + 8, the switch 28 + 8.
    EXPECT_EQ(h, 20 + 16 * 28 + 20 + 9 * 28 + 8 + 56 + 36);
    const auto rows = shortcut_settings();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows from shortcut_command_count on stand below the second heading and move down by its
        // 20 pixels. Row 0 is at 30, and row 16, the first of the second group, is at 10 + 20 +
        // 448 + 20 = 498.
        const double y = top + 20 + double(i) * 28 + (i >= shortcut_command_count ? 20 : 0);
        EXPECT_EQ(traced_box(rows[i].caption, draw).y, y) << rows[i].caption;
    }
    EXPECT_EQ(traced_box("settingslooksensitivity", draw).y, top + 20 + 16 * 28 + 20 + 9 * 28 + 8);
}

// A heading longer than the tab is cut to its width, as every other label is, and draws nothing
// into what lies to its right.
TEST_F(GeneralAndControls, AHeadingLongerThanTheTabIsCutToItsWidth) {
    // The texts are shared by the tests, so the English one is kept here and put back before the
    // first expectation.
    const Value english = ds_map_find_value(language_map, "settingsinterfaceshortcuts");
    ds_map_replace(language_map, "settingsinterfaceshortcuts", std::string(80, 'W'));
    // The tab is only 200 wide on a canvas of 400, which leaves room on the right where an uncut
    // heading would show.
    frame([&] { run_tab_body(script_tab_settings_controls, top, 200); });
    ds_map_replace(language_map, "settingsinterfaceshortcuts", english);  // the later tests read the English text
    // Taken in the top right corner, above the body's start and outside its width, so it is a
    // pixel the tab doesn't draw on.
    const int background = colour_at(width - 1, 2);
    int drawn = 0;
    for (int y = int(top); y < int(top) + 20; ++y)
        for (int x = 190; x < width; ++x) drawn += colour_at(x, y) != background;
    EXPECT_EQ(drawn, 0);
    int heading = 0;
    for (int y = int(top); y < int(top) + 20; ++y)
        for (int x = 12; x < 188; ++x) heading += colour_at(x, y) != background;
    // Without this check, a heading that wasn't drawn at all would pass the one above.
    EXPECT_GT(heading, 0);
}

TEST_F(GeneralAndControls, ACaptureBindsTheNextKeyAndTheMenuRestoresTheDefault) {
    const auto draw = [&] { controls(); };
    constexpr int ctrl = vk_lcontrol;
    // One shortcut to capture: the row to edit, the keys held beforehand, the keys pressed next,
    // or a left press in their place, and the binding expected afterwards.
    struct Case {
        const char* what;
        const char* row;
        std::vector<int> held, pressed;
        bool left_press;
        double S::*key;
        bool S::*control;  // null on a camera row
        double want_key;
        bool want_control;
    } cases[] = {
        {"Ctrl+W on undo", "settingskeyundo", {ctrl}, {'W'}, false, &S::setting_key_undo, &S::setting_key_undo_control,
         87, true},
        {"W on undo", "settingskeyundo", {}, {'W'}, false, &S::setting_key_undo, &S::setting_key_undo_control, 87,
         false},
        {"Ctrl+W on forward", "settingskeyforward", {ctrl}, {'W'}, false, &S::setting_key_forward, nullptr, 87, false},
        {"Escape", "settingskeyredo", {}, {vk_escape}, false, &S::setting_key_redo, &S::setting_key_redo_control, 89,
         true},
        {"a left press", "settingskeyredo", {}, {}, true, &S::setting_key_redo, &S::setting_key_redo_control, 89, true},
        {"right Shift", "settingskeyfast", {}, {vk_rshift}, false, &S::setting_key_fast, nullptr, 161, false},
        {"Pause", "settingskeyopen", {}, {19}, false, &S::setting_key_open, &S::setting_key_open_control, 19, false},
        {"Print Screen", "settingskeyreset", {}, {44}, false, &S::setting_key_reset, nullptr, 44, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The defaults return before a case starts, so a binding captured earlier can't pass for
        // this one. The unchanged redo binding also depends on it.
        shortcut_settings_default();
        const TracedBox edit = traced_box(std::string(c.row) + "editbutton", draw);
        ASSERT_GE(edit.x, 0);
        click(edit.cx(), edit.cy(), [&] { controls(); return false; });
        // While a capture runs, window_busy holds the key of its row. It is empty again once the
        // capture has ended.
        ASSERT_EQ(record.window_busy, c.row);
        // The held keys get a frame of their own before the others go down. Ctrl alone must not
        // end the capture, or the W that follows would never be bound.
        for (int k : c.held) key_down(k);
        frame(draw);
        for (int k : c.pressed) key_down(k);
        if (c.left_press) {
            // The body ends at 10 + 840 = 850, so a press at height 880 hits none of its controls
            // and can only act on the capture.
            mouse_at(200, 880);
            mouse_down();
        }
        frame(draw);
        EXPECT_EQ(record.window_busy, "");
        EXPECT_EQ(record.*c.key, c.want_key);
        if (c.control) {
            EXPECT_EQ(record.*c.control, c.want_control);
        }
        // Keys and button are released and one more frame is drawn, so that the next case doesn't
        // begin with input left from this one.
        for (int k : c.held) key_up(k);
        for (int k : c.pressed) key_up(k);
        mouse_up();
        frame(draw);
    }
    // Every key a binding can hold is named.
    EXPECT_EQ(text_control_name(19, 0), "Pause");
    EXPECT_EQ(text_control_name(44, 1), "Ctrl + Print Screen");

    // The reset entry of a row's menu restores the table's default.
    const struct {
        const char* row;
        double S::*key;
        bool S::*control;
        double want_key;
        bool want_control;
    } resets[] = {
        {"settingskeyslow", &S::setting_key_slow, nullptr, 160, false},
        {"settingskeyeditsnap", &S::setting_key_edit_snap, &S::setting_key_edit_snap_control, 70, true},
    };
    // The menu is drawn after the body in the same frame. Both are needed, because the row opens
    // the menu and the menu's entry does the reset.
    const auto with_menu = [&] {
        controls();
        context_menu_draw();
    };
    for (const auto& r : resets) {
        SCOPED_TRACE(r.row);
        // The binding is first set to values that differ from the defaults, 1 and no Ctrl, so the
        // expected ones can only come from the reset.
        record.*r.key = 1;
        if (r.control) record.*r.control = false;
        const TracedBox row = traced_box(r.row, draw);
        mouse_at(row.x + 40, row.cy());
        // Button 2 is the right one. It is pressed on the row itself, 40 pixels in from its left
        // end, and not on the edit button.
        mouse_down(2);
        frame(with_menu);
        mouse_up(2);
        frame(with_menu);
        // The right menu has to be open before its reset entry is looked for.
        ASSERT_EQ(record.context_menu_name, "contextmenukeycontrol");
        const TracedBox entry = traced_box("contextmenukeycontrolreset", with_menu);
        ASSERT_GE(entry.x, 0);
        click(entry.cx(), entry.cy(), [&] { with_menu(); return false; });
        EXPECT_EQ(record.*r.key, r.want_key);
        if (r.control) {
            EXPECT_EQ(record.*r.control, r.want_control);
        }
    }
}

TEST_F(GeneralAndControls, BothCategoriesMatchTheirPictures) {
    settle([&] { general(); });
    EXPECT_TRUE(picture_matches("settings_general", 0, 0, 400, 300));
    // The capture is set directly, without a click on the edit button, and Ctrl is held so that
    // the picture shows a capture with a modifier down. The key is released afterwards.
    record.window_busy = "settingskeyundo";
    key_down(vk_lcontrol);
    settle([&] { controls(); });
    EXPECT_TRUE(picture_matches("settings_controls_capture", 0, 0, 400, 850));
    key_up(vk_lcontrol);
}
