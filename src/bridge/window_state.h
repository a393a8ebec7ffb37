// The application's window, mouse and interaction state: what the floors from the settings up
// read to know the window's size, where the mouse is, which interaction owns it and which
// program mode and tool are on.
#pragma once
#include <string>

#include "runtime/value.h"

// Values of WindowState::program_mode and WindowState::tool_selected.
constexpr int program_mode_modeling = 0, program_mode_preview = 1;
constexpr int tool_select = 0, tool_pivot = 1, tool_move = 2, tool_rotate = 3, tool_scale = 4, tool_transform = 5;

struct WindowState {
    // The start state app_startup_window sets
    std::string window_state = "startup";  // "startup" is the start screen
    bool window_in_focus = false;
    int window_width = 1, window_height = 1;  // as last applied; 1 makes the first Step apply
    std::string window_busy, window_focus, window_scroll_focus, window_scroll_focus_prev;
    int mouse_cursor = 0;
    double mouse_current_x = 0, mouse_current_y = 0, mouse_previous_x = 0, mouse_previous_y = 0;
    double mouse_dx = 0, mouse_dy = 0, mouse_click_x = 0, mouse_click_y = 0, mouse_move = 0;
    int mouse_wheel = 0, mouse_still = 0;
    bool mouse_left = false, mouse_left_pressed = false, mouse_left_released = false;
    bool mouse_right = false, mouse_right_pressed = false, mouse_right_released = false;
    bool mouse_middle = false, mouse_middle_pressed = false;
    int program_mode = 0;  // program_mode_modeling or program_mode_preview
    int tool_selected = 0;
    // The box of the content being drawn, in window pixels; the view drawing fills it for the
    // 3D view, and a render opened without a size takes its width and height.
    double content_x = 0, content_y = 0, content_width = 0, content_height = 0;
    // Whether the mouse is in that box while nothing else holds it, the tab whose content is
    // drawn there and the direction that content is laid out in
    bool content_mouseon = false;
    int content_tab = noone, content_direction = noone;
    // What the open context menu was opened on (the element of an element row's menu, a value
    // control's value, a key control's default key); its entries' actions read it.
    Value context_menu_value = noone;
    // The kind of that value (context_menu_type_*), the action the control runs with a new
    // value, its default, and for a key control the default Control flag (noone: none). A
    // number or colour control also gives its limits and step, which a pasted value is held to
    // as a typed one is (no step: 0). Opening a menu sets every one of them, so none is left over
    // from the control of an earlier menu.
    int context_menu_value_type = 0;
    int context_menu_value_script = noone;
    Value context_menu_value_default = 0;
    Value context_menu_value_control = noone;
    double context_menu_value_min = -1e300, context_menu_value_max = 1e300, context_menu_value_snap = 0;
    // The edited axis when the menu opened, put back while it is open.
    int context_menu_copy_axis_edit = 0;
    // The program's own one-value clipboard and the kind of what it holds; kept for the run.
    Value context_menu_copy = noone;
    int context_menu_copy_type = 0;
};

// Kinds of context_menu_value_type and context_menu_copy_type.
constexpr int context_menu_type_none = 0, context_menu_type_number = 1, context_menu_type_color = 4;
// The largest colour, the upper limit of a colour control.
constexpr double context_menu_color_max = 16777215;

// The application's window state; null until the application record exists.
WindowState* app_window();
