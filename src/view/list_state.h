// The application's list and menu state: the open drop-down menu, the open button menu, the open
// context menu with its levels and what it tells the controls below it. What the context menu
// acts on and the program's value clipboard are in the window state (bridge/window_state.h), the
// text-box requests in the text box's. The view reads it to leave a press over the context menu
// alone, so it lies on the view's floor.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "runtime/value.h"

struct ListState {
    // The open drop-down: its list's catalogue name (empty while none is shown), its kind (0, a
    // list of rows, is the only one), its list and row count, the current value and the script
    // a choice runs with it.
    std::string menu_name;
    int menu_type = 0;
    int menu_list = noone;
    int menu_amount = 0;
    Value menu_value = noone;
    int menu_script = noone;
    // The menu button's box (kept up to date by the button while the drop-down is open), the
    // size of a row, whether it opens upward and how many rows show at once.
    double menu_x = 0, menu_y = 0, menu_w = 0, menu_button_h = 0, menu_item_w = 0, menu_item_h = 0;
    int menu_flip = 0;
    int menu_show_amount = 0;
    // Opening progress (above 1 holds it open while it counts down) and direction: "show",
    // "hide" or empty at rest.
    double menu_ani = 0;
    std::string menu_ani_type;
    // The drop-down's scrollbar, shared by every opening; noone until the interface starts.
    int menu_scroll = noone;

    // The open button menu: its list's name (empty while none is shown), its list, row count
    // and width, the centre of its top edge's pointer, the options button's bottom edge, and
    // its slide.
    std::string button_menu_name;
    int button_menu_list = noone;
    int button_menu_amount = 0;
    double button_menu_w = 0, button_menu_x = 0, button_menu_y = 0;
    double button_menu_ani = 0;
    std::string button_menu_ani_type;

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
    // The open levels' boxes (x, y, width, height) as last drawn: a control drawn before the menu
    // judges a press by them, where the pointer is now rather than where it was a frame before.
    std::array<std::array<double, 4>, 2> context_menu_boxes{};
    int context_menu_box_count = 0;
    // A right click opened the menu at this point, in this category (context_menu_copy_category
    // then); its first level is built when the menu is next drawn.
    bool context_menu_opening = false;
    double context_menu_open_x = 0, context_menu_open_y = 0;
    int context_menu_open_category = noone;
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
