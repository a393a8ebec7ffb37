#include "interface/tabs/tab_assets_elements.h"

#include <algorithm>
#include <cmath>

#include "bridge/window_state.h"
#include "history/history_state.h"
#include "history/selection_actions.h"
#include "history/tree_move.h"
#include "model/model_root.h"
#include "runtime/containers.h"
#include "runtime/input.h"
#include "ui/panels/panel_state.h"
#include "ui/widgets/element_item.h"
#include "ui/widgets/element_list_state.h"

namespace {

// The drag record and its three lists, once the elements have dropped or gone back.
void drag_free() {
    HistoryState& h = *app_history();
    if (DragData* d = rec<DragData>(h.element_move_obj)) {
        ds_list_destroy(d->elements_list);
        ds_list_destroy(d->save_id_list);
        ds_list_destroy(d->index_list);
        instance_destroy(d->id);
    }
    h.element_move_obj = noone;
}

}  // namespace

void tab_assets_elements() {
    WindowState& w = *app_window();
    HistoryState& h = *app_history();
    ElementListState& band = *app_element_list();
    PanelState& p = *app_panels();

    // A target lasts one frame: the row under the pointer names it again.
    h.element_move_parent = noone;
    h.element_move_index = noone;
    // The band let go: this frame's rows gather what it touches.
    if (w.window_busy == "elementselection" && !w.mouse_left) {
        w.window_busy = "elementselectiondone";
        band.element_select_list = ds_list_create();
    }

    const int parts = app_root()->part_list;
    for (int i = 0; i < ds_list_size(parts); ++i) draw_element_item(int(ds_list_find_value(parts, i).real()), p.dy, 0);
    p.dy += 8;

    if (w.window_busy == "elementselectionstart") w.window_busy = "elementselection";
    if (w.window_busy == "elementselection") {
        const double start_y = band.element_select_start_y - element_list_scroll();
        band.element_select_x = std::min(band.element_select_start_x, mouse_x);
        band.element_select_y = std::min(start_y, mouse_y);
        band.element_select_width = std::abs(mouse_x - band.element_select_start_x);
        band.element_select_height = std::abs(mouse_y - start_y);
    }
    if (w.window_busy == "elementselectiondone") {
        action_el_select_list(band.element_select_list);
        ds_list_destroy(band.element_select_list);
        band.element_select_list = noone;
        w.window_busy = "";
    }
    if (w.window_busy == "elementmovestart") {
        w.window_busy = "elementmove";
        action_el_move_start();
    }
    if (w.window_busy == "elementmove" && !w.mouse_left) {
        w.window_busy = "";
        if (h.element_move_parent != noone) action_el_move();
        else action_el_move_restore();
        drag_free();
    }
}
