// The application's list and menu state: the open context menu, its levels and what it tells
// the controls below it. What the menu acts on and the program's value clipboard are in the
// window state (bridge/window_state.h), the text-box requests in the text box's.
#pragma once
#include <string>
#include <vector>

#include "runtime/value.h"

struct ListState {
    // The catalogue name of the open menu's first level; empty while no menu is open.
    std::string context_menu_name;
    // The open levels (a runtime list of their records, -1 until the interface starts) and their
    // number.
    int context_menu_level = -1;
    int context_menu_level_amount = 0;
    // The mouse is over the open context menu, so a press there belongs to the menu; the row
    // under it, the deepest level it was found on, and a request to start again from level 0.
    bool context_menu_mouseon = false;
    int context_menu_mouseon_item = noone;
    int context_menu_mouseon_level = 0;
    bool context_menu_mouseon_reset = false;
    // The category whose body a tab's content is drawing; noone at all other times.
    int context_menu_copy_category = noone;

    // The texture preview of the textures category (obj_preview), made at start-up.
    int tex_preview = noone;

    // The segments of the toggle-button row being built, one entry of each list per segment in
    // the order added. Only the first togglebutton_amount entries are the row's: the others are
    // kept so that the next rows reuse their memory.
    std::vector<std::string> togglebutton_name;
    std::vector<int> togglebutton_icon;
    std::vector<Value> togglebutton_value;
    std::vector<bool> togglebutton_active;
    std::vector<int> togglebutton_script;
    std::vector<double> togglebutton_axis;
    int togglebutton_amount = 0;
    // The micro animation record of the radio-button group being drawn; noone when none is set.
    int radiobutton_group = noone;
};

// The application's list and menu state; null until the application record exists.
ListState* app_lists();
