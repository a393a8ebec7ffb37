/*
 * Draws one number with its caption and turns typing and caption drags into calls of script. The
 * input box runs first, then presses are taken, and the drag step comes after them, so
 * textfield_caption_hold already sees a press made in this frame. Between frames the state lies in
 * window_busy, window_focus and the box's text, which follows value again once the field is
 * neither held nor focused.
 */
#include "ui/textbox/textfield_num.h"

#include <algorithm>
#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textfield_caption.h"
#include "ui/textbox/inputbox.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/number_text.h"
#include "util/scalars.h"
#include "util/strings.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"

namespace {

// The placeholder and the caption as shown, kept between frames so that writing them allocates
// only once.
std::string placeholder, caption;

}  // namespace

void draw_textfield_num(std::string_view name, double x, double y, double w, double value, double step, double min,
                        double max, double default_value, double snap_step, Textbox& tbx, int script, bool disabled,
                        double room) {
    WindowState& win = *app_window();
    const int font = app_fonts()->font_emphasis;
    const std::string& text = text_get(name);
    // A long caption would push the box out of its panel.
    caption.assign(room > 0 ? label_fit(text, room - w - 10, font) : std::string_view(text));
    // For room 200 and w 60 the caption may be 130 wide; with this gap of 10 the box still ends
    // within 200.
    const double label_w = string_width_font(caption, font) + 10;
    // Leaving here also skips textfield_caption_hold, so a drag on a field that has gone out of
    // view is not answered for and textfield_release_unanswered ends it.
    if (widget_culled(x, y, label_w + w, 28)) return;
    control_trace(name, x, y, label_w + w, 28);
    const TextboxIdText id(tbx.id);

    if (!disabled)
        context_menu_area(x, y, label_w + w, 28, "contextmenuvalue", value, context_menu_type_number, script,
                          default_value, min, max, snap_step);

    char digits[400];
    placeholder.assign(digits, string_write(default_value, digits, sizeof digits));
    // The box gets noone as its script because the text must first be read as a number, snapped
    // and clamped here.
    if (draw_inputbox(name, x + label_w, y, w, 28, placeholder, tbx, noone, disabled)) {
        const double typed = string_get_real(tbx.text, default_value).real();
        // With min 0 and max 10, a typed 25 reaches the script as 10, while the text itself is
        // left alone as long as the box has the focus.
        script_execute(script, {std::clamp(snap(typed, snap_step), min, max), false});
    }

    const double focus = mcroani_arr[3], off = mcroani_arr[4];
    const int colour = merge_color(merge_color(c_text_secondary, c_accent, focus), c_text_tertiary, off);
    const double alpha = lerp(lerp(a_text_secondary, 1.0, focus), a_text_tertiary, off);
    draw_box_hover(x + label_w, y, w, 28, std::max(mcroani_arr[0], focus) * (1 - off));
    draw_label(caption, x, y + 21, fa_left, fa_bottom, colour, alpha, font);

    // Worked out once, before the box press below changes window_focus. While the number is being
    // edited, a press on the caption starts no drag.
    const bool may_act = win.content_mouseon && !(id == win.window_focus) && !disabled;
    if (may_act && app_mouse_box(x, y, label_w, 28)) {
        win.mouse_cursor = cr_size_we;
        if (win.mouse_left_pressed) textfield_caption_press(name);
    }
    if (may_act && win.mouse_left_pressed && app_mouse_box(x + label_w, y, w, 28)) {
        // Written before the focus is given, so that editing starts from the current value.
        tbx.text = string_decimals(value);
        win.window_focus = id.view();
    }

    double difference = 0;
    // A drag step too small to change the snapped value gives a difference of 0 and runs no
    // script.
    if (textfield_caption_hold(name, value, step, min, max, snap_step, difference) &&
        real_not_equal(difference, 0)) {
        script_execute(script, {difference, true});
        // value is the caller's number from before the script ran, so the difference is added here
        // for the text.
        tbx.text = string_decimals(value + difference);
    }

    if (!textfield_busy_is(name, "drag") && !textfield_busy_is(name, "press") && !(id == win.window_focus)) {
        tbx.text = string_decimals(value);
    }
}
