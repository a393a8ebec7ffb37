#include "interface/tabs/tab_assets_elements.h"

#include <algorithm>

#include "bridge/window_state.h"
#include "history/selection_actions.h"
#include "history/tree_move.h"
#include "interface/tabs/tab_rows.h"
#include "model/history_state.h"
#include "model/model_root.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "runtime/input.h"
#include "runtime/scripts.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/scrollbar.h"
#include "ui/panels/panels.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/element_item.h"
#include "ui/widgets/element_list_state.h"
#include "view/mouse_box.h"

namespace {

const ScriptByName script_hide_shapes{"action_setting_hide_shapes"};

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

// The band between its start, kept in content coordinates, and the pointer, in window pixels
// with a width and height never negative.
void band_place(ElementListState& band) {
    const double start_y = band.element_select_start_y - element_list_scroll();
    if (mouse_x < band.element_select_start_x) {
        band.element_select_x = mouse_x;
        band.element_select_width = band.element_select_start_x - mouse_x;
    } else {
        band.element_select_x = band.element_select_start_x;
        band.element_select_width = mouse_x - band.element_select_start_x;
    }
    if (mouse_y < start_y) {
        band.element_select_y = mouse_y;
        band.element_select_height = start_y - mouse_y;
    } else {
        band.element_select_y = start_y;
        band.element_select_height = mouse_y - start_y;
    }
}

void band_update(ElementListState& band) {
    band_place(band);
    draw_box(band.element_select_x, band.element_select_y, band.element_select_width, band.element_select_height,
             false, c_accent_overlay, a_accent_overlay);
    draw_outline(band.element_select_x, band.element_select_y, band.element_select_width,
                 band.element_select_height, 2, c_accent, 1);
}

// Near an edge of the content area the tab scrolls towards it by a fixed step a frame, faster
// at the very edge or beyond it; the scrollbar clamps and eases.
// The scrollbar of the tab being drawn, if it has one.
Scrollbar* tab_scrollbar() {
    const Tab* tab = rec<Tab>(app_panels()->tab);
    return tab ? rec<Scrollbar>(tab->scroll) : nullptr;
}

void edge_scroll(const WindowState& w) {
    Scrollbar* bar = tab_scrollbar();
    if (!bar || bar->needed == 0) return;
    const double from_top = mouse_y - w.content_y, to_bottom = w.content_y + w.content_height - mouse_y;
    if (from_top < 48) bar->value_goal -= 8;
    if (from_top < 8) bar->value_goal -= 16;
    if (to_bottom < 48) bar->value_goal += 8;
    if (to_bottom < 8) bar->value_goal += 16;
}

// A band or drag let go stops the scrolling it drove where it is, so the rows it reached stay
// under the pointer rather than gliding on the steps it had run ahead.
void edge_scroll_stop() {
    if (Scrollbar* bar = tab_scrollbar()) bar->value_goal = bar->value;
}

}  // namespace

void tab_assets_elements() {
    WindowState& w = *app_window();
    HistoryState& h = *app_history();
    ElementListState& band = *app_element_list();
    PanelState& p = *app_panels();
    SettingsState& s = *app_settings();

    tab_switch_row("assetshideshapes", s.setting_hide_shapes, script_hide_shapes);

    // The band let go: this frame's rows gather what it touches, at this frame's scroll.
    if (w.window_busy == "elementselection" && !w.mouse_left) {
        w.window_busy = "elementselectiondone";
        band.element_select_list = ds_list_create();
        band_place(band);
        edge_scroll_stop();
        app_mouse_clear();  // the release is the band's alone, wherever it came
    }
    // A target lasts one frame: the row under the pointer names it again.
    h.element_move_parent = noone;
    h.element_move_index = noone;

    const int parts = app_root()->part_list;
    if (parts != noone)
        for (int i = 0; i < ds_list_size(parts); ++i)
            draw_element_item(int(ds_list_find_value(parts, i).real()), p.dy, 0);
    p.dy += 8;

    if (w.window_busy == "elementselectionstart") w.window_busy = "elementselection";
    if (w.window_busy == "elementselection") band_update(band);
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
        app_drag_end();
        edge_scroll_stop();
        if (h.element_move_parent != noone) action_el_move();
        else action_el_move_restore();
        drag_free();
    }
    if (w.window_busy == "elementselection" || w.window_busy == "elementmove") edge_scroll(w);
}
