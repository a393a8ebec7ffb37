#include "settings/settings_defaults.h"

#include "app/app.h"
#include "interface/themes.h"
#include "settings/shortcut_settings.h"

namespace {

constexpr double white = 16777215;

}  // namespace

void settings_default() {
    App& a = *app;
    a.program_mode = program_mode_modeling;
    a.toolbar_line_x = a.toolbar_line_width = a.toolbar_line_x_goal = a.toolbar_line_width_goal = 0;
    a.backup_next = 0;

    // Panels, tabs and the UV editor split
    a.setting_panel_left_size = 300;
    a.setting_panel_right_size = 300;
    a.setting_panel_left_secondary_size = 300;
    a.setting_panel_right_secondary_size = 300;
    a.setting_assets_location = "right";
    a.setting_element_editor_location = "right_secondary";
    a.setting_preview_location = "right";
    a.setting_uv_editor_size = 0.5;
    a.setting_show_uv_editor = false;

    // Backups and shape generation
    a.setting_backup = true;
    a.setting_backup_time = 2;
    a.setting_backup_amount = 3;
    a.setting_slow_generation = false;
    a.setting_refresh_textures = false;

    // Work camera
    a.setting_move_speed = 0.7;
    a.setting_look_sensitivity = 0.75;
    a.setting_fast_modifier = 2.25;
    a.setting_slow_modifier = 0.25;
    a.setting_smooth_camera = false;

    // Interface
    a.setting_theme = theme_light;
    a.setting_accent = 6;
    a.setting_accent_custom = 16034051;  // 03A9F4
    a.setting_language_filename = "english.kvlanguage";
    a.setting_tip_show = true;
    a.setting_z_is_up = false;
    a.setting_shared_texture_uvs = true;
    a.setting_hide_shapes = false;
    a.setting_combine_scale = false;

    // Modelling view graphics
    a.setting_blocky_bending = false;
    a.setting_outline_opacity = 0.15;
    a.setting_wind = true;
    a.setting_wind_speed = 0.45;
    a.setting_wind_strength = 0.5;
    a.setting_modeling_ssao = true;
    a.setting_lighting = true;

    // Preview render
    a.setting_render_shadows = true;
    a.setting_render_shadows_blur_quality = 64;
    a.setting_render_shadows_blur_size = 0.1;
    a.setting_render_shadows_sun_buffer_size = 2048;
    a.setting_render_ssao = true;
    a.setting_render_ssao_radius = 5;
    a.setting_render_ssao_power = 1;
    a.setting_render_ssao_color = 0;
    a.setting_render_ssao_blur_passes = 2;
    a.setting_render_aa = true;

    // Preview scene and export
    a.setting_preview_overlay = false;
    a.setting_preview_scenery = noone;
    a.setting_preview_background_top = white;
    a.setting_preview_background_bottom = white;
    a.setting_preview_light_color = {white, white, white};
    a.setting_preview_ambient_color = white;
    a.setting_preview_lights = 1;
    a.setting_preview_light_rotation = 225;
    a.setting_preview_light_range = 200;
    a.setting_preview_export_size = 256;
    a.setting_preview_background = true;

    // Collapsed option groups
    a.setting_collapse_backup_models = true;
    a.setting_collapse_wind = true;
    a.setting_collapse_ssao = true;
    a.setting_collapse_shadows = true;
    a.setting_collapse_bend_axis = {true, true, true};

    // Snapping; the texture filtering level is set when it is applied
    a.setting_snap = false;
    a.setting_snap_size = 1;
    a.snap_value = 0.0001;

    shortcut_settings_default();
}
