/*
 * Collects number fields in parallel lists and draws them as equal cells of one framed row.
 * textfield_group_add fills the next slot, draw_textfield_group divides the width and hands each
 * cell to draw_field, and the count then returns to zero, so the fields have to be added again
 * before the next draw. A new value from typing, dragging or a right click goes to the field's
 * script or, without one, into its text box, whose id travels back to the caller in Row.
 */
#include "ui/textbox/textfield_group.h"

#include <algorithm>
#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "model/selection.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textbox_draw.h"
#include "ui/textbox/textbox_keys.h"
#include "ui/textbox/textfield_caption.h"
#include "ui/textbox/textfield_state.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/number_text.h"
#include "util/scalars.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"
#include "view/mouse_box.h"

namespace {

// The animation key of a field: its text box's id then its name; kept between frames so that
// building it allocates only for a longer key than any before.
std::string key_buffer;

// Reuses the slot left by an earlier row or appends a new one. Fields are added in order, so at is
// never beyond the end of the list.
template <class T, class V>
void put(std::vector<T>& list, int at, const V& value) {
    if (std::size_t(at) < list.size()) list[std::size_t(at)] = value;
    else list.emplace_back(value);
}

// What the cells of one row share. changed is common to them: a later cell's report replaces an
// earlier one's.
struct Row {
    double y, step, min, max, snap_step;
    int changed = noone;
};

// One field of the row: cell i with its left edge fx, share s and drawn width fw.
void draw_field(Row& row, int i, double fx, double s, double fw) {
    TextfieldState& fields = *app_textfields();
    WindowState& win = *app_window();
    const std::string& name = fields.textfield_name[std::size_t(i)];
    const double value = fields.textfield_value[std::size_t(i)];
    const double default_value = fields.textfield_default[std::size_t(i)];
    const int script = fields.textfield_script[std::size_t(i)];
    Textbox* tbx = rec<Textbox>(fields.textfield_textbox[std::size_t(i)]);
    // Without its text box the field is skipped, but its cell stays blank, because the widths were
    // worked out from the number of fields.
    if (!tbx) return;
    const double y = row.y;
    const TextboxIdText id(tbx->id);
    auto focused = [&] { return id == win.window_focus; };
    auto held = [&](double v) { return std::clamp(snap(v, row.snap_step), row.min, row.max); };
    control_trace(name, fx, y, fw, 28);

    // Set before the scripts below run, so that they find the axis of the field they act for.
    axis_edit = fields.textfield_axis[std::size_t(i)];
    const bool mouse_on = app_mouse_box(fx, y + 2, s, 24) && win.content_mouseon;
    if (app_lists()->context_menu_copy_category != noone)
        context_menu_area(fx, y, s, 28, "contextmenuvalue", value, context_menu_type_number, script, default_value,
                          row.min, row.max, row.snap_step);

    key_buffer.assign(id.view());
    key_buffer.append(name);
    microani_set(key_buffer, script, mouse_on || focused(), false, (mouse_on && win.mouse_left) || focused());
    // Copied into locals because mcroani_arr is shared with the other widgets and these values are
    // still needed after further calls.
    const double hover = mcroani_arr[0], active = mcroani_arr[3], off = mcroani_arr[4];
    const int colour = merge_color(merge_color(c_text_secondary, c_accent, active), c_text_tertiary, off);
    const double alpha = lerp(lerp(a_text_secondary, 1.0, active), a_text_tertiary, off);
    const InterfaceFonts& fonts = *app_fonts();
    // The number keeps the cell less its margins (a longer one scrolls in its box); the label
    // takes what is left beside it, cut short in a narrow panel rather than drawn under the number.
    // The box is as wide as the text it will hold after this frame's typing.
    draw_set_font(fonts.font_value);
    const double typing = focused() ? textbox_typing_growth(*tbx) : 0;
    const double tw = std::min<double>(string_width(tbx->text) + typing, std::max(fw - 17, 0.0));
    // With fw 100 and a number 30 wide, the label may take 100 - 30 - 21 = 49. It starts at fx + 8
    // and ends by fx + 57, four pixels before the number at fx + 61.
    draw_label(label_fit(text_get(name), fw - tw - 21, fonts.font_emphasis), fx + 8, y + 14, fa_left, fa_middle, colour,
               alpha, fonts.font_emphasis);
    draw_outline(fx - 1, y + 1, fw + 2, 26, 1, c_accent, active);
    draw_box_hover(fx - 2, y, fw + 4, 28, std::max(hover, active) * (1 - off));
    microani_update(mouse_on || focused(), false, focused(), false);

    // The label was drawn with font_emphasis, so the value font is chosen again for the box.
    draw_set_font(fonts.font_value);
    const bool typed = textbox_draw(*tbx, fx + fw - tw - 9, y + 6, tw, 18);

    // The first 28 pixels are left out because presses there belong to the label. The focus is set
    // after textbox_draw, so the box is drawn with it from the next frame on.
    if (app_mouse_box(fx + 28, y, fw - 28, 28) && win.content_mouseon && !focused() && win.mouse_left_pressed)
        win.window_focus = id.view();

    if (app_mouse_box(fx + 2, y, 24, 24) && win.content_mouseon && !focused()) {
        win.mouse_cursor = cr_size_we;
        if (win.mouse_left_pressed) textfield_caption_press(name);
        // Resets directly only where no copy category is set, which is also when no value menu
        // area was made above. A default equal to textfield_no_default rules the reset out.
        if (app_lists()->context_menu_copy_category == noone && win.mouse_right_pressed &&
            real_not_equal(default_value, textfield_no_default)) {
            // The focus goes to the field's name, not to its text box id, so the box does not
            // start editing.
            win.window_focus = name;
            if (script != noone) {
                script_execute(script, {held(default_value), false});
            } else {
                tbx->text = string_decimals(default_value);
                row.changed = tbx->id;
            }
        }
    }

    double difference = 0;
    // The difference counts from the value the field was added with: for a drag from 5 to 7 the
    // script gets 2 with true, while a field without a script gets the text of 7.
    if (textfield_caption_hold(name, value, row.step, row.min, row.max, row.snap_step, difference)) {
        if (script != noone && real_not_equal(difference, 0)) {
            script_execute(script, {difference, true});
        } else {
            tbx->text = string_decimals(value + difference);
            row.changed = tbx->id;
        }
    }

    // For the script, text that is no number counts as the default, and the result is snapped and
    // clamped. Without a script the text stays as typed and only the box is reported.
    if (typed) {
        if (script != noone) script_execute(script, {held(string_get_real(tbx->text, default_value).real()), false});
        else row.changed = tbx->id;
    }

    // At rest the text follows the value again. After a report it has to stay, since the caller
    // reads the new value from it; as row.changed is shared, an earlier cell's report also holds
    // back the later cells in this frame.
    if (!textfield_busy_is(name, "press") && !focused() && row.changed == noone) tbx->text = string_decimals(value);
}

}  // namespace

void textfield_group_reset() {
    TextfieldState& fields = *app_textfields();
    fields.textfield_amount = 0;
}

void textfield_group_add(std::string_view name, double value, double default_value, int script, int axis, int tbx) {
    TextfieldState& fields = *app_textfields();
    const int at = fields.textfield_amount;
    if (std::size_t(at) < fields.textfield_name.size()) fields.textfield_name[std::size_t(at)].assign(name);
    else fields.textfield_name.emplace_back(name);
    put(fields.textfield_value, at, value);
    put(fields.textfield_default, at, default_value);
    put(fields.textfield_script, at, script);
    put(fields.textfield_axis, at, axis);
    put(fields.textfield_textbox, at, tbx);
    // Raised last, because at is the index of the same field in all six lists.
    fields.textfield_amount = at + 1;
}

int draw_textfield_group(std::string_view name, double x, double y, double w, double step, double min, double max,
                         double snap_step) {
    // A row out of view must be emptied too, or its fields would still stand at the front of the
    // next row.
    if (widget_culled(x, y, w, 28)) {
        textfield_group_reset();
        return 0;
    }
    control_trace(name, x, y, w, 28);
    const int n = app_textfields()->textfield_amount;
    draw_outline(x + 1, y + 1, w - 2, 26, 1, c_border, a_border);
    Row row{y, step, min, max, snap_step};
    if (n > 0) {
        // Two pixels are kept at each end and between cells. For w 200 and three fields, s is (200
        // - 4 - 4) / 3 = 64: the cells start at x + 2, x + 68 and x + 134, the last ends at x +
        // 198, and the dividers at x + 66 and x + 132 fall in the gaps.
        const double s = (w - 4 - 2 * (n - 1)) / n;
        for (int i = 1; i < n; ++i) draw_box(x + i * (s + 2), y + 1, 1, 26, false, c_border, a_border);
        for (int i = 0; i < n; ++i) draw_field(row, i, x + 2 + i * (s + 2), s, s - 1);
    }
    textfield_group_reset();
    return row.changed;
}
