// The application's settings: settings_default gives them their defaults, the settings file
// keeps most of them. Flags are on above 0.5 when read; colours are red + green * 256 + blue *
// 65536.
#pragma once
#include <array>
#include <string>

#include "runtime/value.h"

// Holds the settings as one plain value that can be copied and compared as a whole. The starting
// values here are a known blank state; the defaults are written over them, and then the settings
// file over those. Code reaches the shared instance through app_settings(), so the application
// record has to exist first. The defaulted comparison covers every member, so a new one joins it
// just by being declared, and drawing that compares a kept copy then notices when it changes.
struct SettingsState {
    double setting_panel_left_size = 0, setting_panel_right_size = 0, setting_panel_left_secondary_size = 0,
           setting_panel_right_secondary_size = 0;
    std::string setting_assets_location, setting_element_editor_location, setting_preview_location;
    double setting_uv_editor_size = 0;
    bool setting_backup = false, setting_slow_generation = false, setting_refresh_textures = false;
    double setting_backup_time = 0, setting_backup_amount = 0;
    double setting_move_speed = 0, setting_look_sensitivity = 0, setting_fast_modifier = 0,
           setting_slow_modifier = 0;
    bool setting_smooth_camera = false;
    // Only the record id is kept and compared, so a change inside the Theme record leaves two
    // states equal.
    int setting_theme = noone;  // an obj_theme record
    int setting_accent = 0;     // 0 to 8 pick the theme's accent, 9 the custom colour
    // A packed colour fits a double exactly: red 255, green 128, blue 0 is 255 + 128 * 256 =
    // 33023.
    double setting_accent_custom = 0;
    std::string setting_language_filename;
    bool setting_tip_show = false, setting_z_is_up = false, setting_shared_texture_uvs = false,
         setting_hide_shapes = false, setting_combine_scale = false;
    bool setting_blocky_bending = false, setting_wind = false, setting_modeling_ssao = false,
         setting_lighting = false;
    double setting_outline_opacity = 0, setting_wind_speed = 0, setting_wind_strength = 0;
    bool setting_render_shadows = false, setting_render_ssao = false, setting_render_aa = false;
    double setting_render_shadows_blur_quality = 0, setting_render_shadows_blur_size = 0,
           setting_render_shadows_sun_buffer_size = 0, setting_render_ssao_radius = 0,
           setting_render_ssao_power = 0, setting_render_ssao_color = 0, setting_render_ssao_blur_passes = 0;
    bool setting_preview_overlay = false, setting_preview_background = false;
    double setting_preview_background_top = 0, setting_preview_background_bottom = 0,
           setting_preview_ambient_color = 0;
    std::array<double, 3> setting_preview_light_color{};
    int setting_preview_lights = 0;
    double setting_preview_light_rotation = 0, setting_preview_light_range = 0, setting_preview_export_size = 0;
    bool setting_collapse_backup_models = false, setting_collapse_wind = false, setting_collapse_ssao = false,
         setting_collapse_shadows = false;
    std::array<bool, 3> setting_collapse_bend_axis{};
    double setting_texture_filtering_level = 0;
    bool setting_snap = false, setting_show_uv_editor = false;
    // Unlike the other doubles here, these two start above zero, so a read before the defaults are
    // set does not meet a 0.
    double setting_snap_size = 1, snap_value = 0.0001;
    int setting_preview_scenery = noone;  // an obj_scenery record
    // The shortcut table pastes its row names onto setting_key_, so renaming a member means
    // changing its row too. A key added here without a row gets no default from
    // shortcut_settings_default and stays 0.
    double setting_key_open = 0, setting_key_save = 0, setting_key_undo = 0, setting_key_redo = 0,
           setting_key_remove_elements = 0, setting_key_duplicate_elements = 0, setting_key_select_elements = 0,
           setting_key_uv_editor = 0, setting_key_tool_select = 0, setting_key_tool_pivot = 0,
           setting_key_tool_move = 0, setting_key_tool_rotate = 0, setting_key_tool_scale = 0,
           setting_key_tool_transform = 0, setting_key_snap = 0, setting_key_edit_snap = 0;
    // Each flag pairs with the key of the same name. It is what separates snap from edit_snap,
    // which both default to F.
    bool setting_key_open_control = false, setting_key_save_control = false, setting_key_undo_control = false,
         setting_key_redo_control = false, setting_key_remove_elements_control = false,
         setting_key_duplicate_elements_control = false, setting_key_select_elements_control = false,
         setting_key_uv_editor_control = false, setting_key_tool_select_control = false,
         setting_key_tool_pivot_control = false, setting_key_tool_move_control = false,
         setting_key_tool_rotate_control = false, setting_key_tool_scale_control = false,
         setting_key_tool_transform_control = false, setting_key_snap_control = false,
         setting_key_edit_snap_control = false;
    // The camera keys have no Control flags, so their table rows carry a null member pointer
    // instead.
    double setting_key_forward = 0, setting_key_back = 0, setting_key_left = 0, setting_key_right = 0,
           setting_key_ascend = 0, setting_key_descend = 0, setting_key_reset = 0, setting_key_fast = 0,
           setting_key_slow = 0;

    // Drawing that depends on the settings keeps the ones it drew and compares.
    bool operator==(const SettingsState&) const = default;
};

// The application's settings; null until the application record exists.
SettingsState* app_settings();
