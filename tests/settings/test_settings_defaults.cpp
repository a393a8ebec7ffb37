/*
 * Checks the values settings_default puts into the App record. The fields are first set to values
 * that differ from their defaults where a reset could go unseen, then settings_default runs once,
 * and the results are compared through one table of numbers, one of texts and a few single checks.
 * The table sizes are added up at the end, so a setting dropped from a table makes the test fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/theme_colors.h"
#include "settings/settings_defaults.h"
#include "settings_fixture.h"

using SettingsDefaults = SettingsTest;

TEST_F(SettingsDefaults, EverySettingGetsItsDefault) {
    App& a = record;
    // Start from values no default has, so a setting the defaults miss shows.
    a.program_mode = program_mode_preview;
    // Each of the four gets 9, so their sum is 36 before the reset and the check for 0 at the end
    // means something.
    a.toolbar_line_x = a.toolbar_line_width = a.toolbar_line_x_goal = a.toolbar_line_width_goal = 9;
    a.backup_next = 9;
    a.snap_value = 9;
    // An arbitrary id that differs from noone, so the reset to no chosen scenery can be seen.
    a.setting_preview_scenery = 12345;
    settings_default();

// Turns a field into a row of its name, its value and the expected value. Both values become
// double, so that bool, integer, key code and fractional settings fit one table: 'O' is compared
// as 79.
#define S(name, value) {#name, double(a.name), double(value)}
    // The rows copy the values when the table is built, so it has to come after settings_default.
    // A shortcut needs both its key and its _control row, since a letter can serve twice: 'F'
    // without control is snap, with control it is edit snap.
    const struct { const char* name; double got, want; } numbers[] = {
        S(setting_panel_left_size, 300), S(setting_panel_right_size, 300), S(setting_panel_left_secondary_size, 300),
        S(setting_panel_right_secondary_size, 300), S(setting_uv_editor_size, 0.5), S(setting_show_uv_editor, 0),
        S(setting_backup, 1), S(setting_backup_time, 2), S(setting_backup_amount, 3), S(setting_slow_generation, 0),
        S(setting_refresh_textures, 0), S(setting_move_speed, 0.7), S(setting_look_sensitivity, 0.75),
        S(setting_fast_modifier, 2.25), S(setting_slow_modifier, 0.25), S(setting_smooth_camera, 0),
        S(setting_theme, theme_light), S(setting_accent, 6), S(setting_accent_custom, 16034051),
        S(setting_tip_show, 1), S(setting_z_is_up, 0), S(setting_shared_texture_uvs, 1), S(setting_hide_shapes, 0),
        S(setting_combine_scale, 0), S(setting_blocky_bending, 0), S(setting_outline_opacity, 0.15),
        S(setting_wind, 1), S(setting_wind_speed, 0.45), S(setting_wind_strength, 0.5), S(setting_modeling_ssao, 1),
        S(setting_lighting, 1), S(setting_render_shadows, 1), S(setting_render_shadows_blur_quality, 64),
        S(setting_render_shadows_blur_size, 0.1), S(setting_render_shadows_sun_buffer_size, 2048),
        S(setting_render_ssao, 1), S(setting_render_ssao_radius, 5), S(setting_render_ssao_power, 1),
        S(setting_render_ssao_color, 0), S(setting_render_ssao_blur_passes, 2), S(setting_render_aa, 1),
        S(setting_preview_overlay, 0), S(setting_preview_scenery, noone),
        S(setting_preview_background_top, 16777215), S(setting_preview_background_bottom, 16777215),
        S(setting_preview_ambient_color, 16777215), S(setting_preview_lights, 1),
        S(setting_preview_light_rotation, 225), S(setting_preview_light_range, 200),
        S(setting_preview_export_size, 256), S(setting_preview_background, 1), S(setting_collapse_backup_models, 1),
        S(setting_collapse_wind, 1), S(setting_collapse_ssao, 1), S(setting_collapse_shadows, 1),
        S(setting_snap, 0), S(setting_snap_size, 1),
        S(setting_key_open, 'O'), S(setting_key_open_control, 1), S(setting_key_save, 'S'),
        S(setting_key_save_control, 1), S(setting_key_undo, 'Z'), S(setting_key_undo_control, 1),
        S(setting_key_redo, 'Y'), S(setting_key_redo_control, 1), S(setting_key_remove_elements, 'R'),
        S(setting_key_remove_elements_control, 1), S(setting_key_duplicate_elements, 'D'),
        S(setting_key_duplicate_elements_control, 1), S(setting_key_select_elements, 'A'),
        S(setting_key_select_elements_control, 1), S(setting_key_uv_editor, 'E'), S(setting_key_uv_editor_control, 1),
        S(setting_key_tool_select, 'W'), S(setting_key_tool_select_control, 0), S(setting_key_tool_pivot, 'Q'),
        S(setting_key_tool_pivot_control, 0), S(setting_key_tool_move, 'G'), S(setting_key_tool_move_control, 0),
        S(setting_key_tool_rotate, 'R'), S(setting_key_tool_rotate_control, 0), S(setting_key_tool_scale, 'S'),
        S(setting_key_tool_scale_control, 0), S(setting_key_tool_transform, 'T'),
        S(setting_key_tool_transform_control, 0), S(setting_key_snap, 'F'), S(setting_key_snap_control, 0),
        S(setting_key_edit_snap, 'F'), S(setting_key_edit_snap_control, 1), S(setting_key_forward, 'W'),
        S(setting_key_back, 'S'), S(setting_key_left, 'A'), S(setting_key_right, 'D'), S(setting_key_ascend, 'E'),
        S(setting_key_descend, 'Q'), S(setting_key_reset, 'R'), S(setting_key_fast, 32), S(setting_key_slow, 160),
    };
#undef S
    // The comparison allows for rounding in the last digits, and a mismatch does not stop the
    // loop, so one run names every wrong default.
    for (const auto& n : numbers) EXPECT_DOUBLE_EQ(n.got, n.want) << n.name;

    // Text settings need a table of their own because they cannot be converted to double.
    const struct { const char* name; std::string got, want; } texts[] = {
        {"setting_assets_location", a.setting_assets_location, "right"},
        {"setting_element_editor_location", a.setting_element_editor_location, "right_secondary"},
        {"setting_preview_location", a.setting_preview_location, "right"},
        {"setting_language_filename", a.setting_language_filename, "english.kvlanguage"},
    };
    for (const auto& t : texts) EXPECT_EQ(t.got, t.want) << t.name;

    // All three lights are white here although the light count is 1, unlike choosing no scenery,
    // which blackens the second and third. This array and the next are the 2 in the sum below: 98
    // numbers, 4 texts, 2 arrays and the filtering level make 105. A new default needs a row here
    // and a higher total.
    EXPECT_EQ(a.setting_preview_light_color, (std::array<double, 3>{16777215, 16777215, 16777215}));
    EXPECT_EQ(a.setting_collapse_bend_axis, (std::array<bool, 3>{true, true, true}));
    // With the texture filtering level, which start-up sets when it applies it: all 105.
    EXPECT_EQ(std::size(numbers) + std::size(texts) + 2 + 1, 105u);

    // From here on come fields that are not settings but are reset by the same call; they are left
    // out of the total.
    EXPECT_EQ(a.program_mode, program_mode_modeling);
    EXPECT_EQ(a.toolbar_line_x + a.toolbar_line_width + a.toolbar_line_x_goal + a.toolbar_line_width_goal, 0);
    EXPECT_EQ(a.backup_next, 0);
    // Exact equality is enough, as the value is a plain constant and not the result of a
    // calculation.
    EXPECT_EQ(a.snap_value, 0.0001);
}
