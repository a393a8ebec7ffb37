#include "ui/widgets/element_drop.h"

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "model/history_state.h"
#include "render/widget_drawing.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/input.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/element_list_state.h"
#include "ui/widgets/overlay_requests.h"

namespace {

constexpr double row_h = 28;
// Frames at 60 a second that the pointer rests on a closed part before it opens.
constexpr double open_delay = 15;

// The indicator and its tooltip, shown at (x, y) without a hover test.
void indicate(double x, double y, double w, double h, double tip_x, double tip_y, const std::string& tip) {
    draw_box(x, y, w, h, false, c_hover, a_hover);
    tip_set(tip, tip_x, tip_y, noone, noone, false);
}

}  // namespace

void element_drop_auto_open(ModelElement& row, bool children) {
    const WindowState& w = *app_window();
    if (w.window_busy != "elementmove") return;
    ElementListState& list = *app_element_list();
    if (list.element_rest != row.id || w.mouse_still < list.element_rest_still) {
        list.element_rest = row.id;
        list.element_rest_still = w.mouse_still;
    }
    if (!children || row.extend) return;
    if (w.mouse_still - list.element_rest_still <= open_delay * 60 / room_speed) return;
    HistoryState& h = *app_history();
    row.extend = true;
    h.element_move_extend.resize(std::size_t(h.element_move_extend_amount));
    h.element_move_extend.push_back(row.save_id);
    h.element_move_extend_amount += 1;
}

void element_drop_target(const ModelElement& el, double y, double width) {
    HistoryState& h = *app_history();
    const PanelState& p = *app_panels();
    const double x0 = p.dx + p.dw - width, mid = x0 + width / 2;
    const int list = element_get_list(el.parent, el);
    const int index = ds_list_find_index(list, el.id);
    if (index < 0) return;  // not where its parent says: offer no place rather than a wrong one

    // Dragging only shapes, a part's row takes them in whole; the root holds no shapes, so while
    // any are dragged a top-level part can only take them in.
    const bool zones = (h.element_move_parts != 0 || !el.is_part()) &&
                       !(h.element_move_shapes > 0 && is_model_root(el.parent));
    const double zone = h.element_move_parts != 0 ? 6 : 10;
    if (zones && mouse_y < y + zone) {
        const ModelElement* before = index > 0 ? element_get(int(ds_list_find_value(list, index - 1).real())) : nullptr;
        indicate(x0, y - 3, width, 6, mid, y,
                 before ? text_get("assetsmovebelow", element_name_get(*before))
                        : text_get("assetsmoveabove", element_name_get(el)));
        h.element_move_parent = el.parent;
        h.element_move_index = index;
    } else if (zones && mouse_y > y + row_h - zone) {
        indicate(x0, y + row_h - 3, width, 6, mid, y + row_h, text_get("assetsmovebelow", element_name_get(el)));
        h.element_move_parent = el.parent;
        h.element_move_index = index + 1;
    } else if (el.is_part()) {
        indicate(x0, y, width, row_h, mid, y + row_h, text_get("assetsparentto", element_name_get(el)));
        h.element_move_parent = el.id;
    }
}
