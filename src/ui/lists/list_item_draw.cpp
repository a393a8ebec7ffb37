#include "ui/lists/list_item_draw.h"

#include <string>
#include <string_view>
#include <vector>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/scripts.h"
#include "runtime/sprite_drawing.h"
#include "runtime/sprites.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "ui/lists/list.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/strings.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"

namespace {

// The cut text of the row being drawn; keeps its capacity between frames.
std::string limit_buffer;

// The row's text: its name, or the name's text in the current language.
const std::string& row_text(const ListItem& item) {
    const List* list = rec<List>(item.list);
    return list && list->get_name ? text_get(item.name) : item.name;
}

// Which end of the row a group of action buttons stands at.
enum class Side { left, right };

// Draws the row's action buttons of one side from the used-up width at that end, running a
// clicked button's script; a button under the mouse takes the mouse from the row. False when
// the row went away while a script ran.
bool draw_actions(int item_id, Side side, double x, double w, double mid, double& used, int& count, bool& mouse_on) {
    for (std::size_t k = 0;; ++k) {
        const ListItem* item = rec<ListItem>(item_id);
        if (!item) return false;
        const std::vector<Value>* a = ds_list_values(side == Side::left ? item->actions_left : item->actions_right);
        const std::size_t at = k * listitem_action_size;
        if (!a || at + listitem_action_size > a->size()) return true;
        const Value* e = a->data() + at;
        if (count > 0) used += 4;
        const double bx = side == Side::left ? x + used : x + w - used - 20;
        if (draw_button_icon(e[listitem_action_name].str(), bx, mid - 10, 20, 20, e[listitem_action_active].real() > 0.5,
                             int(e[listitem_action_icon].real()), noone, false, e[listitem_action_tip].str(),
                             int(e[listitem_action_sprite].real()))) {
            // The script may change the row's lists: take what it needs first.
            const int script = int(e[listitem_action_script].real());
            const Value value = e[listitem_action_value];
            script_execute(script, {value});
        }
        if (mouse_on && app_mouse_box(bx, mid - 10, 20, 20)) mouse_on = false;
        used += 20;
        ++count;
    }
}

}  // namespace

void draw_list_item(int item_id, double x, double y, double w, double h, bool highlight, double inset) {
    // Long lists hand every row over each frame: a row out of view costs these comparisons only.
    if (widget_culled(x, y, w, h)) return;
    ListItem* item = rec<ListItem>(item_id);
    if (!item) return;
    const List* list = rec<List>(item->list);
    if (list && list->update) return;
    WindowState& win = *app_window();
    const InterfaceFonts& fonts = *app_fonts();
    // A row of a language key traces under the key, so a test finds it in any language.
    control_trace(item->trace_name.empty() ? item->name : item->trace_name, x, y, w, h);

    listitem_value = item->value;
    item->draw_x = x;
    item->draw_y = y;
    if (item->divider) draw_divide(x, y - 4, w);

    // The look follows the mouse as the previous frame found it.
    const bool pressed = item->hover && win.mouse_left;
    int text_colour = c_text_main, icon_colour = c_text_tertiary;
    double text_alpha = a_text_main, icon_alpha = a_text_tertiary;
    if (item->disabled) {
        text_colour = c_text_tertiary;
        text_alpha = a_text_tertiary;
    } else if (highlight || pressed || (item->hover && win.mouse_left_released)) {
        text_colour = icon_colour = c_accent;
        text_alpha = icon_alpha = a_accent;
    }
    if (pressed) {
        draw_box(x, y, w, h, false, c_accent_overlay, a_accent_overlay);
    } else if (item->hover || highlight ||
               (item->value != Value(noone) && item->value == win.context_menu_value)) {
        draw_box(x, y, w, h, false, c_overlay, a_overlay);
    }

    const double mid = y + h / 2;
    bool mouse_on = !item->disabled && widget_mouse_over(x, y, w, h);
    double left = inset, right = inset;
    int count = 0;

    if (item->thumbnail >= 1) {
        const double size = h - 8;
        const int sw = sprite_get_width(item->thumbnail), sh = sprite_get_height(item->thumbnail);
        if (sw > 0 && sh > 0)
            draw_sprite_part_ext(item->thumbnail, 0, 0, 0, sw, sh, x + left, mid - size / 2, size / sw, size / sh,
                                 c_white, draw_get_alpha());
        left += size;
        ++count;
    }
    if (!draw_actions(item_id, Side::left, x, w, mid, left, count, mouse_on)) return;
    item = rec<ListItem>(item_id);
    if (item->icon_left >= 1) {
        if (count > 0) left += 4;
        draw_image(image_icons, item->icon_left, x + left + 10, mid, 1, 1, icon_colour, icon_alpha);
        left += 20;
    }

    count = 0;
    if (!draw_actions(item_id, Side::right, x, w, mid, right, count, mouse_on)) return;
    item = rec<ListItem>(item_id);
    if (item->icon_right >= 1) {
        if (count > 0) right += 4;
        draw_image(image_icons, item->icon_right, x + w - right - 10, mid, 1, 1, icon_colour, icon_alpha);
        right += 20;
        ++count;
    }
    if (!item->caption.empty()) {
        right += 4;
        // The caption takes at most half the room between the icons, so the row's own text shows.
        const std::string_view caption =
            label_fit(item->caption, (w - left - right - 12) / 2, fonts.font_caption);
        draw_label(caption, x + w - right, mid, fa_right, fa_middle, c_text_tertiary, a_text_tertiary,
                   fonts.font_caption);
        right += string_width_font(caption, fonts.font_caption);
    }

    if (left > inset) left += 12;
    // An action button's script may have changed the row or the language: look the text up now.
    const std::string_view shown =
        string_limit_line_font(row_text(*item), w - (left + right) - 8, fonts.font_value, limit_buffer);
    draw_label_literal(shown, x + left, mid, fa_left, fa_middle, text_colour, text_alpha, fonts.font_value);

    item->hover = mouse_on;
    if (mouse_on) widget_hand_cursor();
    if (item->script >= 1 && mouse_on && win.mouse_left_released) {
        const Value value = item->value;
        if (value == Value(noone)) script_execute(item->script);
        else script_execute(item->script, {value});
    }
}
