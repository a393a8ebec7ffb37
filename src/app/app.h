// The application record: the one instance the host makes at start, holding the program's
// state. Each subsystem keeps its variables of the application in its own section below.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/element_derived.h"
#include "model/element_values.h"
#include "model/save_ids.h"
#include "runtime/records.h"

constexpr int obj_camera = 0, obj_category = 1, obj_micro_animation = 2, obj_history = 3,
              obj_history_save = 4, obj_recent = 5, obj_theme = 6, obj_view = 7, obj_panel = 8,
              obj_popup = 9, obj_preview = 10, obj_scrollbar = 11, obj_tab = 12, obj_textbox = 13,
              obj_snackbar = 14, obj_list = 15, obj_listitem = 16, obj_context_menu_level = 17,
              obj_app = 18, obj_shader = 19, obj_data = 20, obj_scenery = 21, obj_model = 22,
              obj_model_element = 23, obj_texture = 24;

// Values of App::program_mode and App::tool_selected.
constexpr int program_mode_modeling = 0, program_mode_preview = 1;
constexpr int tool_select = 0, tool_pivot = 1, tool_move = 2, tool_rotate = 3, tool_scale = 4, tool_transform = 5;

// As the model root it also carries the derived values that el_update_part gives every part.
struct App : Record, PartDerived {
    static constexpr int object_index = obj_app;

    // Application shell
    bool startup_error = false;
    bool startup_last_crash = false;
    bool debug_info = false;
    std::string textbox_input;
    bool model_create_wait = false;
    bool model_temporary = false;
    bool model_temporary_backup = false;  // set only while a backup of a temporary model is written
    bool model_changed = false;
    double backup_next = 0;  // current_time at which the next automatic backup is due; 0: none
    std::string model_name;
    std::string model_folder;  // the open model's folder; "" when none is open
    int update_vbuffer_list = noone;  // ids of the shapes waiting for a new vertex buffer, oldest first
    int font_label = -1;
    // Parts without a name, or sharing one: warned about after a save
    bool warning_empty_part_names = false, warning_same_part_names = false;
    // Notifications: the open ones, newest first (a runtime list; -1 until the interface starts)
    int snackbar_list = -1;

    // Window and input: the start state app_startup_window sets
    std::string window_state = "startup";  // "startup" is the start screen
    bool window_in_focus = false;
    int window_width = 1, window_height = 1;  // as last applied; 1 makes the first Step apply
    std::string window_busy, window_focus, window_scroll_focus, window_scroll_focus_prev, popup_ani_type;
    int mouse_cursor = 0;
    double mouse_current_x = 0, mouse_current_y = 0, mouse_previous_x = 0, mouse_previous_y = 0;
    double mouse_dx = 0, mouse_dy = 0, mouse_click_x = 0, mouse_click_y = 0, mouse_move = 0;
    int mouse_wheel = 0, mouse_still = 0;
    bool mouse_left = false, mouse_left_pressed = false, mouse_left_released = false;
    bool mouse_right = false, mouse_right_pressed = false, mouse_right_released = false;
    bool mouse_middle = false, mouse_middle_pressed = false;
    bool textbox_isediting = false, textbox_isediting_respond = false;
    int textbox_lastfocus = -1;
    int tbx_snap_size = noone;
    int program_mode = 0;  // program_mode_modeling or program_mode_preview
    int tool_selected = 0;
    std::string model_file;

    // Settings: settings_default gives them their defaults, the settings file keeps most of them.
    // Flags are on above 0.5 when read; colours are red + green * 256 + blue * 65536.
    double setting_panel_left_size = 0, setting_panel_right_size = 0, setting_panel_left_secondary_size = 0,
           setting_panel_right_secondary_size = 0;
    std::string setting_assets_location, setting_element_editor_location, setting_preview_location;
    double setting_uv_editor_size = 0;
    bool setting_backup = false, setting_slow_generation = false, setting_refresh_textures = false;
    double setting_backup_time = 0, setting_backup_amount = 0;
    double setting_move_speed = 0, setting_look_sensitivity = 0, setting_fast_modifier = 0,
           setting_slow_modifier = 0;
    bool setting_smooth_camera = false;
    int setting_theme = noone;  // an obj_theme record
    int setting_accent = 0;     // 0 to 8 pick the theme's accent, 9 the custom colour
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
    double setting_snap_size = 1, snap_value = 0.0001;
    int setting_preview_scenery = noone;  // an obj_scenery record
    double setting_key_open = 0, setting_key_save = 0, setting_key_undo = 0, setting_key_redo = 0,
           setting_key_remove_elements = 0, setting_key_duplicate_elements = 0, setting_key_select_elements = 0,
           setting_key_uv_editor = 0, setting_key_tool_select = 0, setting_key_tool_pivot = 0,
           setting_key_tool_move = 0, setting_key_tool_rotate = 0, setting_key_tool_scale = 0,
           setting_key_tool_transform = 0, setting_key_snap = 0, setting_key_edit_snap = 0;
    bool setting_key_open_control = false, setting_key_save_control = false, setting_key_undo_control = false,
         setting_key_redo_control = false, setting_key_remove_elements_control = false,
         setting_key_duplicate_elements_control = false, setting_key_select_elements_control = false,
         setting_key_uv_editor_control = false, setting_key_tool_select_control = false,
         setting_key_tool_pivot_control = false, setting_key_tool_move_control = false,
         setting_key_tool_rotate_control = false, setting_key_tool_scale_control = false,
         setting_key_tool_transform_control = false, setting_key_snap_control = false,
         setting_key_edit_snap_control = false;
    double setting_key_forward = 0, setting_key_back = 0, setting_key_left = 0, setting_key_right = 0,
           setting_key_ascend = 0, setting_key_descend = 0, setting_key_reset = 0, setting_key_fast = 0,
           setting_key_slow = 0;

    // Interface: the docking panels by location ("left", "left_secondary", "right",
    // "right_secondary") and the two tabs whose panels the settings file keeps; none until the
    // interface is built.
    int panel_map = -1;
    int assets = noone, element_editor = noone;
    double toolbar_line_x = 0, toolbar_line_width = 0, toolbar_line_x_goal = 0, toolbar_line_width_goal = 0;

    // Recent models: every obj_recent, newest first, and the same entries as shown
    int recent_list = -1, recent_list_display = -1;
    int recent_list_amount = 0;
    int recent_sort_mode = 3;  // recent_sort_date_reverse
    bool recent_add_wait = false;  // a user open or save waits to be listed
    bool recent_list_update = false;  // a pin or removal waits for recent_update
    std::string recent_display_mode = "list";

    // Maths
    double point3D_project_error = 0;

    // Work cameras (obj_camera records): the active one, and the modelling and preview cameras
    int view_cam = noone, view_cam_viewport = noone, view_cam_preview = noone;
    // The box of the content being drawn, in window pixels; the view drawing fills it for the
    // 3D view, and a render opened without a size takes its width and height.
    double content_x = 0, content_y = 0, content_width = 0, content_height = 0;

    // Element model: the application record is the root of the model tree
    SaveId save_id{this};  // "root" once the model starts up
    int part_list = noone;  // top-level parts, in tree order
    int shape_list = noone;  // the root holds no shapes
    int res = noone;  // the model's main texture
    double root_scale = 1;
    bool player_skin = false;  // the model is a player skin
    bool extend = false;  // the root's row is expanded in the element list
    // What the model reader found: the main texture's file name (none when the file names none)
    // and its size in texture pixels; and the log text of the first part or shape it refused.
    std::optional<std::string> texture_name;
    vec2 texture_size{16};
    std::string model_load_error;
    ValueTable value_default{}, value_inherit{}, value{};

    // Undo history: entry ids, [0] the newest; history[0 .. history_pos - 1] are undone
    std::vector<int> history;
    int history_amount = 0, history_pos = 0;
    bool history_undo = false, history_redo = false;  // set only while a replay runs
};

// The application record; null until the host has made it.
extern App* app;
