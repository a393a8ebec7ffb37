// The application's panel state: the docking panels by location ("left", "left_secondary",
// "right", "right_secondary"), the open notifications, the layout cursor of tab contents, the
// tooltip and the popup; none until the interface is built.
#pragma once
#include <string>
#include <vector>

#include "runtime/value.h"

struct PanelState {
    // The four docking panels by location (a runtime map; -1 until the interface starts), the
    // area they share with the view, and the panel being resized with its width at the press
    int panel_map = -1;
    double panel_area_x = 0, panel_area_y = 0, panel_area_width = 0, panel_area_height = 0;
    int panel_resize = noone;
    double panel_resize_size = 0;
    // Notifications: the open ones, newest first (a runtime list; -1 until the interface starts)
    int snackbar_list = -1;

    // The layout cursor of tab contents, with its copies at the start of the content, the tab
    // being drawn, the height of the current control row and whether a collapse button shifted it
    double dx = 0, dy = 0, dw = 0, dh = 0, dx_start = 0, dy_start = 0, dw_start = 0, dh_start = 0;
    int tab = noone;
    double tab_control_h = 0;
    bool tab_collapse = false;
    // The tab pressed or dragged between panels; noone while none is
    int tab_move = noone;
    // The dragged tab's picture as its drag began: its shortened title, place and width in its
    // strip, and the box of the panel it came from, relative to the mouse
    std::string tab_move_name;
    double tab_move_x = 0, tab_move_width = 0;
    int tab_move_direction = 0;
    double tab_move_box_x = 0, tab_move_box_y = 0, tab_move_box_width = 0, tab_move_box_height = 0;
    // Where the dragged tab would drop now: a panel (noone: none yet this frame) and a place in
    // its strip
    int tab_move_mouseon_panel = noone;
    int tab_move_mouseon_position = 0;

    // The slide-out main menu: open or not, its slide ("show", "hide" or empty at rest), and the
    // tab its extension shows (noone for none) with its own slide
    bool menu_open = false;
    double menu_panel_ani = 0;
    std::string menu_panel_ani_type;
    int menu_panel_ext = noone;
    double menu_panel_ext_ani = 0;
    std::string menu_panel_ext_ani_type;
    // The extension's tab as the menu panel last saw it shown, not sliding out
    int menu_panel_ext_shown = noone;

    // The one tooltip of the frame
    bool tip_show = false;
    double tip_alpha = 0, tip_x = 0, tip_y = 0, tip_w = 0, tip_h = 0, tip_box_x = 0, tip_box_y = 0, tip_arrow_x = 0,
           tip_arrow_y = 0;
    std::string tip_text, tip_text_wrap;
    // What the tip was laid out from: the text given and the shortcut it named; "" in tip_text
    // means none laid out.
    std::string tip_source;
    double tip_source_shortcut_key = -1;
    bool tip_source_shortcut_control = false, tip_source_wrap = true;
    bool tip_wrap = true;
    double tip_shortcut_key = -1;  // -1: no shortcut line
    bool tip_shortcut_control = false, tip_shortcut_draw = false, tip_force_right = false, tip_right = false;
    double tip_arrow_yscale = 1;
    std::vector<std::string> tip_text_array;  // the wrapped lines; none yet

    // The open popup (noone for none), its slide animation ("show", "hide" or empty), the popup
    // to open once the open one has closed, and whether the mouse is over it
    int popup = noone;
    double popup_ani = 0;
    std::string popup_ani_type;
    int popup_switch_to = noone;
    // The colour picker popup; noone until it is made.
    int popup_colorpicker = noone;
    bool popup_mouseon = false;
    int popup_about = noone;  // made at start-up
    bool snackbar_mouseon = false;  // the mouse is over a notification
    // The open popup's offsets when the current drag started
    double popup_move_offset_x = 0, popup_move_offset_y = 0;
};

// The application's panel state; null until the application record exists.
PanelState* app_panels();
