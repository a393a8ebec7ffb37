#include "ui/widgets/element_item.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "history/selection_actions.h"
#include "history/toggle_actions.h"
#include "model/element_values.h"
#include "model/history_state.h"
#include "model/model_edits.h"
#include "model/selection.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/text_drawing.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "settings/model_state.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/widgets/scrollbar.h"
#include "settings/panel_records.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/element_drop.h"
#include "ui/widgets/element_list_state.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "util/scalars.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"
#include "view/mouse_box.h"

namespace {

constexpr double element_row_h = 28, indent = 24, button = 20;

// A row button's widget key, the key's base followed by the element's id, made without
// allocating.
class RowKey {
public:
    RowKey(std::string_view base, int id) {
        size_ = std::min(base.size(), chars_.size() - 24);
        base.copy(chars_.data(), size_);
        size_ += string_write(id, chars_.data() + size_, chars_.size() - size_);
    }
    std::string_view view() const { return {chars_.data(), size_}; }

private:
    std::array<char, 64> chars_{};
    std::size_t size_ = 0;
};

// The least width a row keeps, however deep: the open button and its gap, the icon and its gap,
// a name cut down to "..." and the two buttons with the right margin. Measured once per font.
double row_min_width(int font) {
    static int measured_font = -2;
    static double width = 0;
    if (font != measured_font) {
        measured_font = font;
        width = 108 + string_width_font("...", font);
    }
    return width;
}

bool has_children(const ModelElement& el, bool hide_shapes) {
    return el.is_part() && (ds_list_size(el.part_list) > 0 || (!hide_shapes && ds_list_size(el.shape_list) > 0));
}

int kind_icon(const ModelElement& el) {
    if (el.is_part()) return icon_part;
    if (el.type != "plane") return icon_block;
    return el.value[EXTRUDE] > 0.5 ? icon_plane_3d : icon_plane;
}

// Names cut to their rooms, so that a frame cuts nothing that it cut before. Only the rows in view
// are drawn, so a small table placed by element id holds them, not every record of a large model;
// rows that land on one place only cut again.
struct RowShownName {
    int element = noone;
    int font = -1;
    double room = -1;
    std::string of, shown;
};

const std::string& row_shown_name(const ModelElement& el, const std::string& name, double room, int font) {
    static std::array<RowShownName, 256> table;
    RowShownName& kept = table[std::size_t(el.id) % table.size()];
    if (kept.element != el.id || kept.room != room || kept.font != font || kept.of != name) {
        kept.element = el.id;
        kept.of = name;
        kept.room = room;
        kept.font = font;
        kept.shown = string_limit_line_font(name, room, font);
    }
    return kept.shown;
}

// The element is what the open context menu acts on.
bool context_menu_on(const ModelElement& el) {
    const Value& v = app_window()->context_menu_value;
    return !app_lists()->context_menu_name.empty() && v.is_number() && int(v.real()) == el.id;
}

// The hide or lock button at x, shown while the row is hovered or the flag is set; a click
// toggles the flag, passes it down the tree and marks the model changed, with no undo step (as
// hiding is a view of the model, not an edit of it). Otherwise the marker of a flag set on an
// ancestor. True while the mouse is over the shown button.
struct FlagButton {
    std::string_view key;
    bool ModelElement::*flag;
    bool ModelElement::*inherited;
    int icon;
    std::string_view tip_set, tip_clear;
    void (*tree_update)(bool);
};

const FlagButton hide_button{"assetselementhidden", &ModelElement::hidden, &ModelElement::tree_hidden, icon_shown,
                             "tooltipshow", "tooltiphide", el_update_hidden_tree};
const FlagButton lock_button{"assetselementlock", &ModelElement::locked, &ModelElement::tree_locked, icon_unlocked,
                             "tooltipunlock", "tooltiplock", el_update_lock_tree};

bool flag_button(const FlagButton& b, ModelElement& el, double x, double y, bool hover, bool disabled) {
    const bool set = el.*b.flag;
    if (hover || set) {
        const RowKey key(b.key, el.id);
        if (draw_button_icon(key.view(), x, y + 4, button, button, set, b.icon + int(set), noone, disabled,
                             set ? b.tip_set : b.tip_clear)) {
            el.*b.flag = !set;
            b.tree_update(false);
            model_mark_changed();
        }
        return app_mouse_box(x, y + 4, button, button);
    }
    if (el.*b.inherited)
        draw_image(image_icons, icon_hidden_inherited, x + button / 2, y + element_row_h / 2, 1, 1, c_text_secondary,
                   a_text_secondary);
    return false;
}

// The vertical guide line from below the part's row to the middle of its last shape row, and
// the tick of each shape row in view; none when 120 pixels or less remain right of the line.
void guide_line(double x, double y, int shapes) {
    const WindowState& w = *app_window();
    if (w.content_x + w.content_width - x <= 120) return;
    // Only the length inside the content area: the rest would fall on other controls. A part
    // without shapes has no line, not one running back up into its own row.
    const double top = std::max(y + element_row_h, w.content_y);
    const double bottom = std::min(y + element_row_h + element_row_h * shapes - 13, w.content_y + w.content_height);
    if (bottom > top) draw_box(x, top, 1, bottom - top, false, c_border, a_border);
}

void guide_tick(double x, double part_y, int i, double row_y) {
    const WindowState& w = *app_window();
    if (w.content_x + w.content_width - x <= 120) return;
    if (part_y + element_row_h + element_row_h * i > w.content_y && part_y + element_row_h * i < w.content_y + w.content_height)
        draw_box(x + 1, row_y + element_row_h / 2, 9, 1, false, c_border, a_border);
}

// Draws the rows of the list's elements one after the other from dy. Each is found again by
// index, so a list that an action shortens while its rows run is never read past its end.
template <class Before>
void draw_rows(int list, int depth, Before before) {
    PanelState& p = *app_panels();
    for (int i = 0; i < ds_list_size(list); ++i) {
        const int id = int(ds_list_find_value(list, i).real());
        before(i);
        draw_element_item(id, p.dy, depth);
    }
}

}  // namespace

double element_list_scroll() {
    const Tab* tab = rec<Tab>(app_panels()->tab);
    const Scrollbar* bar = tab ? rec<Scrollbar>(tab->scroll) : nullptr;
    return bar ? bar->value : 0;
}

void draw_element_item(int element, double y, int depth) {
    ModelElement* found = element_get(element);
    if (!found) return;
    ModelElement& el = *found;
    WindowState& w = *app_window();
    PanelState& p = *app_panels();
    const HistoryState& h = *app_history();
    ElementListState& band = *app_element_list();
    const bool hide_shapes = app_settings()->setting_hide_shapes;
    const int font = app_fonts()->font_value;

    // 1. Layout and hover. While parts are dragged, shapes can go nowhere: their rows are inert.
    const double indent_x = p.dx + indent * depth, indent_w = p.dw - indent * depth;
    const bool moving = w.window_busy == "elementmove";
    const bool inert = !el.is_part() && (hide_shapes || (moving && h.element_move_parts > 0));
    const bool visible = y + element_row_h > w.content_y && y < w.content_y + w.content_height;
    const bool drag_hover = visible && !inert && app_mouse_box_busy(p.dx, y, p.dw, element_row_h, "elementmove");
    const bool hover = visible && !inert && app_mouse_box(p.dx, y, p.dw, element_row_h) && w.content_mouseon;
    const std::string& name =
        el.name.empty() ? text_get(el.is_part() ? "assetsnewpart" : "assetsnewshape") : el.name;

    // 2. Background: pressed while held on a row the mouse was already on.
    if (visible) {
        control_trace(name, p.dx, y, p.dw, element_row_h);
        if (hover) w.mouse_cursor = cr_handpoint;
        if (hover && w.mouse_left && el.list_mouseon)
            draw_box(p.dx, y, p.dw, element_row_h, false, c_accent_overlay, a_accent_overlay);
        else if (el.selected || hover || context_menu_on(el))
            draw_box(p.dx, y, p.dw, element_row_h, false, c_overlay, a_overlay);
        draw_set_font(font);
    }

    // 3. The rubber band reaches rows out of view too.
    if ((w.window_busy == "elementselection" || w.window_busy == "elementselectiondone") &&
        box_intersect(p.dx, y, p.dw, element_row_h, band.element_select_x, band.element_select_y, band.element_select_width,
                      band.element_select_height)) {
        if (visible) draw_box(p.dx, y, p.dw, element_row_h, false, c_accent_overlay, a_accent_overlay);
        if (band.element_select_list != noone) ds_list_add(band.element_select_list, el.id);
    }

    // 4 to 7. The buttons. The open button keeps its place out of the row body even when a row
    // has none to show, so a click there never selects.
    const double m = row_min_width(font);
    const double e = std::min(p.dx + p.dw - m + 4, indent_x + 4);
    const bool children = has_children(el, hide_shapes);
    bool over_buttons = false;
    if (visible) {
        const bool disabled = w.window_busy == "elementselection";
        over_buttons |= flag_button(hide_button, el, p.dx + p.dw - 24, y, hover, disabled);
        over_buttons |= flag_button(lock_button, el, p.dx + p.dw - 48, y, hover, disabled);
        if (children) {
            const RowKey key("assetspartshowchildren", el.id);
            if (draw_button_icon(key.view(), e, y + 4, button, button, el.extend, noone, noone, disabled,
                                 el.extend ? "tooltipcollapse" : "tooltipexpand", image_arrow_element))
                action_el_extend(el.id);
        }
        over_buttons |= app_mouse_box(e, y + 4, button, button);
    }

    // 8, 9. The kind icon; pressed and selected rows take the accent, a part with an empty or
    // shared name the error colour whatever else holds.
    const bool body = hover && !over_buttons;
    const bool error = el.is_part() && (el.name_duplicate || el.name_empty);
    const bool accent = el.selected || (body && (w.mouse_left || w.mouse_left_released));
    if (visible) {
        int colour = c_text_tertiary;
        double alpha = a_text_tertiary;
        if (accent) colour = c_accent, alpha = 1;
        if (error) colour = c_error, alpha = 1;
        draw_image(image_icons, kind_icon(el), e + 34, y + element_row_h / 2, 1, 1, colour, alpha);
    }

    // 10. A closed part under the resting pointer of a drag opens.
    if (drag_hover) element_drop_auto_open(el, children);

    // 11. The name, cut to its room, whole in a tooltip when cut.
    if (visible) {
        int colour = c_text_main;
        double alpha = a_text_main;
        if (el.name.empty() || el.hidden || el.tree_hidden) colour = c_text_secondary, alpha = a_text_secondary;
        if (accent) colour = c_accent, alpha = 1;
        if (error) colour = c_error, alpha = 1;
        const double room = p.dx + p.dw - (e + 52) - 52;
        const std::string& shown = row_shown_name(el, name, room, font);
        draw_label_literal(shown, e + 52, y + element_row_h / 2, fa_left, fa_middle, colour, alpha, font);
        if (shown != name) tip_set(name, e + 52, y, string_width_font(shown, font), element_row_h);
    }

    // 12. Clicks and the start of a drag on the row body.
    if (!w.mouse_left) band.element_press = noone;
    if (body) {
        el.list_mouseon = true;
        context_menu_area(p.dx, y, p.dw, element_row_h, "contextmenuelement", el.id, context_menu_type_none, noone, noone);
        if (w.mouse_left_pressed) band.element_press = el.id;
        if (w.mouse_move > 5) {
            // A quick flick reaches the next row in the frame it passes the 5 pixels: the row
            // pressed decides.
            const ModelElement* pressed = element_get(band.element_press);
            if (pressed ? pressed->selected : el.selected) {
                w.window_busy = "elementmovestart";
            } else {
                w.window_busy = "elementselectionstart";
                band.element_select_start_x = mouse_x;
                band.element_select_start_y = mouse_y + element_list_scroll();
            }
        }
        if (w.mouse_left_released && w.window_busy.empty()) {
            if (keyboard_check(vk_control)) action_el_deselect(el.id);
            else action_el_select(el.id);
        }
    } else {
        el.list_mouseon = false;
    }

    // 13, 14. Inert shape rows dim; the row under a drag names the drop place.
    if (inert && visible) draw_box(p.dx, y, p.dw, element_row_h, false, c_background, 0.5);
    if (drag_hover) element_drop_target(el, y, std::max(m, indent_w));
    p.dy += element_row_h;

    // 15. The children of an open part: its shapes, with the guide line, then its child parts.
    if (!el.is_part() || !el.extend) return;
    const double guide_x = e + 34;
    if (ds_list_exists(el.shape_list) && !hide_shapes) {
        guide_line(guide_x, y, ds_list_size(el.shape_list));
        draw_rows(el.shape_list, depth + 1, [&](int i) { guide_tick(guide_x, y, i, p.dy); });
    }
    draw_rows(el.part_list, depth + 1, [](int) {});
}
