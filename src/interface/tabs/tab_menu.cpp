#include "interface/tabs/tab_menu.h"

#include "bridge/window_state.h"
#include "interface/interface_state.h"
#include "render/widget_drawing.h"
#include "runtime/scripts.h"
#include "settings/panel_state.h"
#include "ui/lists/list.h"
#include "ui/lists/list_item_draw.h"

namespace {

constexpr double menu_row_height = 36, divide_gap = 8;

// The actions live above the interface; the rows are told apart by the script they run.
const ScriptByName action_open_settings{"action_open_settings"};

bool highlighted(const ListItem& item, const PanelState& ps) {
    if (item.name == "menuabout") return ps.popup != noone && ps.popup == ps.popup_about;
    return ps.menu_panel_ext != noone && item.value == Value(ps.menu_panel_ext);
}

}  // namespace

void tab_menu() {
    PanelState& ps = *app_panels();
    const int list = app_interface()->menu_panel_list;
    // A row's action may change the list, so its size is asked again for every row.
    for (int i = 0; i < list_size(list); ++i) {
        const ListItem* item = list_row(list, i);
        if (!item) break;
        const int row = item->id;
        const bool released = app_window()->mouse_left_released;
        draw_list_item(row, ps.dx, ps.dy, ps.dw, menu_row_height, highlighted(*item, ps));
        // A model command is done once its row has run (its dialogs answered): the menu slides
        // away as any other menu does once a row is chosen. Rows with the arrow open something
        // beside or over the menu and keep it.
        item = rec<ListItem>(row);
        if (item && released && item->hover && item->script >= 1 && !item->disabled && item->icon_right == noone) {
            ps.menu_open = false;
            ps.menu_panel_ani_type = "hide";
        }
        ps.dy += menu_row_height;
        const ListItem* next = list_row(list, i + 1);
        if (next && next->script != noone && next->script == action_open_settings.id()) {
            ps.dy += divide_gap;
            draw_divide(ps.dx, ps.dy, ps.dw);
            ps.dy += divide_gap;
        }
    }
}
