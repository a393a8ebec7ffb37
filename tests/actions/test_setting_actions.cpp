/*
 * Runs the setting actions and checks the stored value together with its side effect: the backup
 * timer, the frame rate, the snap step, rebuilt shapes, interface colours or the loaded language.
 * Numeric actions take a value and a flag that says whether to add it or to set it, and then hold
 * the result within a range. Several settings live in globals that outlast a test, such as the
 * clock, room_speed and language_map, so a test sets or restores the ones it depends on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "actions/actions_fixture.h"
#include "actions/interface_setting_actions.h"
#include "actions/key_binding_actions.h"
#include "actions/setting_actions.h"
#include "bridge/texts.h"
#include "interface/themes.h"
#include "model/vertex_format.h"
#include "runtime/clock.h"
#include "runtime/scripts.h"
#include "settings/settings_file.h"
#include "settings/theme_colors.h"

namespace fs = std::filesystem;

using SettingActions = ActionsTest;

TEST_F(SettingActions, KeyBindingsStoreTheKeyAndACommandsControlFlag) {
    const auto scripts = key_binding_action_scripts();
    ASSERT_EQ(scripts.size(), 25u);
    // Each binding gets 100 plus its place in the list, so a stored key tells which script wrote
    // it: open is 0, snap 15, forward 16 and slow 24. Reordering the list breaks these numbers.
    for (std::size_t i = 0; i < scripts.size(); ++i) script_execute(scripts[i], {100.0 + double(i), true});
    const SettingsState& s = *app;
    EXPECT_EQ(script_get_index("action_setting_key_tool_transform"), scripts[13].id());
    EXPECT_EQ(s.setting_key_open, 100);
    EXPECT_TRUE(s.setting_key_open_control);
    EXPECT_EQ(s.setting_key_edit_snap, 115);
    EXPECT_TRUE(s.setting_key_edit_snap_control);
    EXPECT_EQ(s.setting_key_forward, 116);
    EXPECT_EQ(s.setting_key_slow, 124);
    // A camera binding is a key alone: the reset entry's false flag changes nothing else.
    script_execute(ScriptByName{"action_setting_key_slow"}, {160, false});
    EXPECT_EQ(s.setting_key_slow, 160);
    script_execute(ScriptByName{"action_setting_key_save"}, {83, false});
    EXPECT_EQ(s.setting_key_save, 83);
    EXPECT_FALSE(s.setting_key_save_control);
    script_execute(ScriptByName{"action_setting_key_tool_move"}, {71, false});
    EXPECT_EQ(s.setting_key_tool_move, 71);
    EXPECT_FALSE(s.setting_key_tool_move_control);
}

TEST_F(SettingActions, BackupsRestartTheTimerAndStayWithinTheirRanges) {
    // The first argument is the time in milliseconds that backup_next counts from.
    clock_set(60000, 16666);
    app->setting_backup_time = 2;
    app->setting_backup_amount = 3;
    for (int i = 0; i < 3; ++i) action_setting_backup_time(1, true);
    EXPECT_EQ(app->setting_backup_time, 5);
    // Three drags of 1 take 2 minutes to 5, so the next backup is due at 60000 + 300000 = 360000.
    EXPECT_EQ(app->backup_next, 60000 + 5 * 60000);
    clock_set(70000, 16666);
    script_execute(ScriptByName{"action_setting_backup_amount"}, {7, false});
    EXPECT_EQ(app->setting_backup_amount, 7);
    EXPECT_EQ(app->backup_next, 70000 + 5 * 60000);
    clock_set(80000, 16666);
    action_setting_backup(false);
    EXPECT_FALSE(app->setting_backup);
    // Switching backups off restarts the countdown as well.
    EXPECT_EQ(app->backup_next, 80000 + 5 * 60000);

    // Minutes and files are whole numbers from 1 to 10, so 2.6 becomes 3. The sensitivity keeps
    // its fraction and is held between 0.25 and 3.
    const struct {
        double pasted, minutes, files, sensitivity;
    } rows[] = {{0, 1, 1, 0.25}, {-3, 1, 1, 0.25}, {1e8, 10, 10, 3}, {2.6, 3, 3, 2.6}};
    for (const auto& r : rows) {
        action_setting_backup_time(r.pasted, false);
        action_setting_backup_amount(r.pasted, false);
        action_setting_look_sensitivity(r.pasted, false);
        EXPECT_EQ(app->setting_backup_time, r.minutes) << r.pasted;
        EXPECT_EQ(app->setting_backup_amount, r.files) << r.pasted;
        EXPECT_EQ(app->setting_look_sensitivity, r.sensitivity) << r.pasted;
    }
}

TEST_F(SettingActions, FrameRateAndSwitches) {
    // The frame rate is a global shared with other tests, so it is put back once checked.
    const int speed = room_speed;
    action_setting_fps(30);
    EXPECT_EQ(room_speed, 30);
    // A rate of 0 is ignored and the earlier 30 stays.
    action_setting_fps(0);
    EXPECT_EQ(room_speed, 30);
    room_speed = speed;
    for (const char* name : {"action_setting_slow_generation", "action_setting_refresh_textures",
                             "action_setting_smooth_camera", "action_setting_modeling_ssao", "action_setting_lighting",
                             "action_setting_wind", "action_setting_z_is_up", "action_setting_shared_texture_uvs"})
        script_execute(ScriptByName{name}, {true});
    const SettingsState& s = *app;
    EXPECT_TRUE(s.setting_slow_generation && s.setting_refresh_textures && s.setting_smooth_camera &&
                s.setting_modeling_ssao && s.setting_lighting && s.setting_wind && s.setting_z_is_up &&
                s.setting_shared_texture_uvs);
    EXPECT_EQ(entries(), 0);
    EXPECT_FALSE(app->model_changed);
}

TEST_F(SettingActions, PercentSettingsDivideByAHundredAndStayInRange) {
    app->setting_outline_opacity = 0.15;
    app->setting_wind_speed = 0.45;
    // The action takes percent and the setting holds a fraction: 0.15 + 3 / 100 = 0.18. A typed
    // 200 would be 2 and is held at 1.
    action_setting_shape_outline_opacity(3, true);
    EXPECT_DOUBLE_EQ(app->setting_outline_opacity, 0.18);
    action_setting_shape_outline_opacity(200, false);
    EXPECT_EQ(app->setting_outline_opacity, 1);
    action_setting_wind_speed(5, true);
    EXPECT_DOUBLE_EQ(app->setting_wind_speed, 0.5);
    // Wind speed has a higher ceiling than the opacity: 250 percent would be 2.5 and is held at 2.
    action_setting_wind_speed(250, false);
    EXPECT_EQ(app->setting_wind_speed, 2);
    action_setting_wind_speed(0, false);
    EXPECT_EQ(app->setting_wind_speed, 0);
    // The strength is not in percent; 0.05 is added as it is.
    action_setting_wind_strength(0.05, true);
    EXPECT_DOUBLE_EQ(app->setting_wind_strength, 0.05);
    action_setting_wind_strength(-1, false);
    EXPECT_EQ(app->setting_wind_strength, 0);
}

TEST_F(SettingActions, TheSnapStepIsTheSizeWhileOnAndNeverBelowTheLeastStep) {
    app->setting_snap = false;
    app->setting_snap_size = 1;
    // The rows build on one another, so their order matters. While snapping is off the step is
    // 0.0001 whatever the size, and while it is on the step equals the size. A pasted 0 or a drag
    // of -1 is held at 0.0001, so the step cannot reach zero.
    const struct {
        const char* what;
        void (*act)();
        bool snap;
        double size, step;
    } rows[] = {
        {"off", [] { action_setting_snap(false); }, false, 1, 0.0001},
        {"on", [] { action_setting_snap(true); }, true, 1, 1},
        {"the shortcut twice", [] { for (int i = 0; i < 2; ++i) action_setting_snap(!app->setting_snap); }, true, 1, 1},
        {"half", [] { action_setting_snap_size(0.5, false); }, true, 0.5, 0.5},
        {"pasted 0", [] { action_setting_snap_size(0, false); }, true, 0.0001, 0.0001},
        {"dragged below", [] { action_setting_snap_size(-1, true); }, true, 0.0001, 0.0001},
        {"off again", [] { action_setting_snap(false); }, false, 0.0001, 0.0001},
    };
    for (const auto& r : rows) {
        r.act();
        EXPECT_EQ(app->setting_snap, r.snap) << r.what;
        EXPECT_EQ(app->setting_snap_size, r.size) << r.what;
        EXPECT_EQ(app->snap_value, r.step) << r.what;
    }
}

TEST_F(SettingActions, BlockyBendingRebuildsTheShapesItReshapesAtOnce) {
    // Building a shape needs the vertex format, which another test in the same program may already
    // have made.
    if (vertex_format < 0) vertex_format_startup();
    ModelElement& p = part(root());
    p.value[BEND_AXIS_X] = 1;
    p.value[BEND_ANGLE_X] = 30;
    ModelElement& follows = block(p.id);
    ModelElement& own = block(p.id);
    // This block opts out of its part's bend, so the setting cannot change its form.
    own.value[BEND_SHAPE] = 0;
    ModelElement& straight = shape();  // its part does not bend
    ModelElement& custom_part = part(root());
    custom_part.value[BEND_AXIS_X] = 1;
    custom_part.value[BEND_ANGLE_X] = 30;
    // A bend size of its own also takes the part out of the blocky setting's reach.
    custom_part.value[BEND_SIZE_CUSTOM] = 1;
    ModelElement& custom = block(custom_part.id);
    ModelElement& rest_part = part(root());
    // The axis is on but the angle stays at 0, so there is no bend to reshape yet.
    rest_part.value[BEND_AXIS_X] = 1;
    ModelElement& at_rest = block(rest_part.id);
    settle();
    EXPECT_TRUE(blocky_bending_reshapes(follows));
    for (const ModelElement* el : {&own, &straight, &custom, &at_rest, &p})
        EXPECT_FALSE(blocky_bending_reshapes(*el)) << el->id;

    with_all<ModelElement>([](ModelElement& el) { el.update_vbuffer = false; });
    action_setting_blocky_bending(true);
    EXPECT_TRUE(app->setting_blocky_bending);
    // No shape had a buffer before the action, so holding one now marks exactly the shapes it
    // rebuilt.
    EXPECT_NE(follows.shape_vbuffer, noone);
    EXPECT_EQ(own.shape_vbuffer, noone);
    EXPECT_EQ(straight.shape_vbuffer, noone);
    EXPECT_EQ(custom.shape_vbuffer, noone);
    EXPECT_EQ(at_rest.shape_vbuffer, noone);
    EXPECT_FALSE(follows.update_vbuffer);  // built now, not queued
}

TEST_F(SettingActions, ThemeAndAccentRecolourTheInterface) {
    app_startup_themes();
    const int dark = instance_ids(obj_theme)[1];
    app->setting_accent = 3;
    action_setting_theme(dark);
    EXPECT_EQ(app->setting_theme, dark);
    // Changing the theme leaves the chosen accent in place.
    EXPECT_EQ(app->setting_accent, 3);
    // The root's id belongs to an instance that is not a theme, so the call is ignored.
    action_setting_theme(root());  // no theme
    EXPECT_EQ(app->setting_theme, dark);
    script_execute(ScriptByName{"action_setting_accent_custom"}, {0x123456});
    // Picking a custom colour also moves the accent choice to 9, and c_accent follows at once.
    EXPECT_EQ(app->setting_accent, 9);
    EXPECT_EQ(app->setting_accent_custom, 0x123456);
    EXPECT_EQ(c_accent, 0x123456);
}

TEST_F(SettingActions, ALanguageIsLoadedAndSavedEvenWhenItCannotBeRead) {
    if (!ds_map_exists_id(language_map)) language_map = ds_map_create();
    const std::string folder = language_folder();
    file_write_text(folder + "broken.kvlanguage", "{\"a\": ");
    // Removed first, so that whatever is found there later was written by the language action.
    fs::remove(working_directory + "Data/settings.kvdata");
    action_setting_language("broken.kvlanguage");
    EXPECT_EQ(app->setting_language_filename, "broken.kvlanguage");
    // The old texts are cleared although the new file cannot be decoded, and the choice is stored
    // all the same.
    EXPECT_EQ(ds_map_size(language_map), 0);
    std::string saved;
    file_read_text(working_directory + "Data/settings.kvdata", saved);
    EXPECT_NE(saved.find("broken.kvlanguage"), std::string::npos);

    action_setting_language("english.kvlanguage");
    EXPECT_GT(ds_map_size(language_map), 300);
    // A name that leads out of the language folder is turned down, and the language loaded before
    // stays chosen.
    action_setting_language("../settings.kvdata");
    EXPECT_EQ(app->setting_language_filename, "english.kvlanguage");
    // The other tests of this program read the language keys themselves.
    ds_map_clear(language_map);
}
