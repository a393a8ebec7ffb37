/*
 * Gives the settings their start values and works out the step that snapping uses.
 * settings_default writes straight into four shared state records (interface layout, model,
 * settings and window), so these must exist before it runs. settings_startup calls it first and
 * then loads the settings file over the result, so a default stands where the file gives nothing
 * usable. The snap step is derived from two settings, so snap_value_update has to follow a change
 * to either.
 */
#include "settings/settings_defaults.h"

#include <cmath>

#include "bridge/window_state.h"
#include "settings/interface_layout.h"
#include "settings/model_state.h"
#include "settings/settings_state.h"
#include "settings/shortcut_settings.h"
#include "settings/theme_colors.h"

namespace {

// 255 in each of three channels: 255 * 65536 + 255 * 256 + 255 = 16777215.
constexpr double white_colour = 16777215;

}  // namespace

void settings_default() {
    InterfaceLayout& ui = *app_interface_layout();
    ModelState& model = *app_model();
    SettingsState& settings = *app_settings();
    WindowState& window = *app_window();
    window.program_mode = program_mode_modeling;
    ui.toolbar_line_x = ui.toolbar_line_width = ui.toolbar_line_x_goal = ui.toolbar_line_width_goal = 0;
    model.backup_next = 0;

    // Panels, tabs and the UV editor split
    settings.setting_panel_left_size = 300;
    settings.setting_panel_right_size = 300;
    settings.setting_panel_left_secondary_size = 300;
    settings.setting_panel_right_secondary_size = 300;
    // Locations are panel names. The settings file's loader accepts only left, left_secondary,
    // right and right_secondary, so a default must be one of these.
    settings.setting_assets_location = "right";
    settings.setting_element_editor_location = "right_secondary";
    settings.setting_preview_location = "right";
    settings.setting_uv_editor_size = 0.5;
    settings.setting_show_uv_editor = false;

    // Backups and shape generation
    settings.setting_backup = true;
    settings.setting_backup_time = 2;
    settings.setting_backup_amount = 3;
    settings.setting_slow_generation = false;
    settings.setting_refresh_textures = false;

    // Work camera
    settings.setting_move_speed = 0.7;
    settings.setting_look_sensitivity = 0.75;
    settings.setting_fast_modifier = 2.25;
    settings.setting_slow_modifier = 0.25;
    settings.setting_smooth_camera = false;

    // Interface
    settings.setting_theme = theme_light;
    settings.setting_accent = 6;
    // Blue sits in the high byte, so RGB 03A9F4 is stored as F4A903: 244 * 65536 + 169 * 256 + 3 =
    // 16034051.
    settings.setting_accent_custom = 16034051;  // 03A9F4
    settings.setting_language_filename = "english.kvlanguage";
    settings.setting_tip_show = true;
    settings.setting_z_is_up = false;
    settings.setting_shared_texture_uvs = true;
    settings.setting_hide_shapes = false;
    settings.setting_combine_scale = false;

    // Modelling view graphics
    settings.setting_blocky_bending = false;
    settings.setting_outline_opacity = 0.15;
    settings.setting_wind = true;
    settings.setting_wind_speed = 0.45;
    settings.setting_wind_strength = 0.5;
    settings.setting_modeling_ssao = true;
    settings.setting_lighting = true;

    // Preview render
    settings.setting_render_shadows = true;
    settings.setting_render_shadows_blur_quality = 64;
    settings.setting_render_shadows_blur_size = 0.1;
    settings.setting_render_shadows_sun_buffer_size = 2048;
    settings.setting_render_ssao = true;
    settings.setting_render_ssao_radius = 5;
    settings.setting_render_ssao_power = 1;
    settings.setting_render_ssao_color = 0;
    settings.setting_render_ssao_blur_passes = 2;
    settings.setting_render_aa = true;

    // Preview scene and export
    settings.setting_preview_overlay = false;
    // settings_startup turns noone into the first preset of the list, if there is one.
    settings.setting_preview_scenery = noone;
    settings.setting_preview_background_top = white_colour;
    settings.setting_preview_background_bottom = white_colour;
    // These colours and the light count below hold only until preview_scenery_choose writes both
    // together, the count taken from the lights that are not black.
    settings.setting_preview_light_color = {white_colour, white_colour, white_colour};
    settings.setting_preview_ambient_color = white_colour;
    settings.setting_preview_lights = 1;
    settings.setting_preview_light_rotation = 225;
    settings.setting_preview_light_range = 200;
    settings.setting_preview_export_size = 256;
    settings.setting_preview_background = true;

    // Collapsed option groups
    settings.setting_collapse_backup_models = true;
    settings.setting_collapse_wind = true;
    settings.setting_collapse_ssao = true;
    settings.setting_collapse_shadows = true;
    settings.setting_collapse_bend_axis = {true, true, true};

    // Snapping; the texture filtering level is set when it is applied
    settings.setting_snap = false;
    settings.setting_snap_size = 1;
    // Matches what snap_value_update gives while snapping is off.
    settings.snap_value = 0.0001;

    shortcut_settings_default();
}

void snap_value_update() {
    SettingsState& s = *app_settings();
    const double size = s.setting_snap_size;
    // The finite test stops infinity, which would pass the comparison. With snapping on, a size of
    // 0.5 gives 0.5 and 0.00002 gives 0.0001; with it off, the step is 0.0001 whatever the size.
    s.snap_value = s.setting_snap && std::isfinite(size) && size > 0.0001 ? size : 0.0001;
}
