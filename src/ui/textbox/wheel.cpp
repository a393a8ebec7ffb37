/*
 * Draws a wheel with its label and number below, and changes the value by turning it with the
 * mouse or by typing. A press stores the name in window_busy and wheel_drag_name; each later draw
 * adds the angle moved since the previous frame to wheel_drag_value and sends the script the
 * difference. The number is a plain label until its box has the focus, when textbox_draw takes its
 * place. draw_wheel raises wheel_drag_drawn during a drag, and wheel_drag_release_unseen reads and
 * lowers it to end a drag whose wheel is no longer drawn.
 */
#include "ui/textbox/wheel.h"

#include <algorithm>
#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "runtime/value_text.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textbox_draw.h"
#include "ui/textbox/textbox_state.h"
#include "ui/widgets/label.h"
#include "ui/widgets/widget_behaviour.h"
#include "ui/widgets/widget_state.h"
#include "util/number_text.h"
#include "util/scalars.h"
#include "util/strings.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"

namespace {

// The label and value texts, kept between frames so that building them allocates only for a
// longer text than any before.
std::string label_buffer, value_buffer;

// Clamping comes last, so the limits hold even when they are no multiple of step: a value snapped
// to 12 still comes out as 10 for max 10.
double held(double raw, double step, double min, double max) { return std::clamp(snap(raw, step), min, max); }

}  // namespace

void draw_wheel(std::string_view name, double x, double y, int colour, double value, double min, double max,
                double default_value, double step, bool wrapped, Textbox& textbox, int script, double r, int sprite,
                double room) {
    if (widget_culled(x - r, y - r, r * 2, r * 2)) return;
    WindowState& win = *app_window();
    WidgetState& widgets = *app_widgets();
    const InterfaceFonts& fonts = *app_fonts();
    control_trace(name, x - r - 10, y - r - 10, r * 2 + 20, r * 2 + 20);
    context_menu_area(x - r, y - r, r * 2, r * 2, "contextmenuvalue", value, context_menu_type_number, script,
                      default_value, min, max, step);

    char digits[32];
    // Only the shown text is wrapped: 370 reads as 10, while the pointer and the script calls go
    // on working with 370.
    value_buffer.assign(digits, string_write(wrapped ? mod_fix(value, 360) : value, digits, sizeof digits));
    value_buffer += textbox.suffix;
    const double value_width = string_width_font(value_buffer, fonts.font_value);
    label_buffer.assign(text_get(name));
    label_buffer += ':';
    if (room > 0) {
        const std::string_view cut = label_fit(label_buffer, room - value_width - 5, fonts.font_emphasis);
        // An unchanged pointer is taken to mean that the label was left whole, so there is nothing
        // to copy.
        if (cut.data() != label_buffer.data()) label_buffer.assign(cut);
    }
    const double label_width = string_width_font(label_buffer, fonts.font_emphasis) + 5;
    const double total = label_width + value_width;
    // Centres label and number as one line: with widths 50 and 30 the label starts at x - 40 and
    // the number at x + 10.
    const double label_x = x - total / 2, value_x = label_x + label_width;

    draw_image(sprite, 0, x, y, 1, 1, c_text_secondary, a_text_secondary);
    draw_image(image_wheel_pointer, 0, x, y, 1, 1, colour, 1, value);

    // Stands before the press code, so the frame of the press only jumps to the mouse and dragging
    // begins with the next draw.
    if (win.window_busy == name) {
        widgets.wheel_drag_drawn = true;
        widget_hand_cursor();
        const double now = point_direction(x, y, mouse_x, mouse_y);
        const double before = point_direction(x, y, win.mouse_previous_x, win.mouse_previous_y);
        // Adding up small signed turns carries the drag across the 0/360 seam: from 350 to 10
        // degrees counts as 20, and whole turns add up. The sum stays unsnapped, so slow movement
        // is not lost.
        widgets.wheel_drag_value += angle_difference_fix(now, before);
        script_execute(script, {held(widgets.wheel_drag_value, step, min, max) - value, true});
        // Checked after the script has run, so the movement of the release frame still counts.
        if (!win.mouse_left) {
            win.window_busy.clear();
            app_mouse_clear();
        }
    }

    const TextboxIdText id(textbox.id);
    if (app_mouse_box(value_x, y + 28, r, 16) && win.mouse_left_pressed) win.window_focus = id.view();

    if (app_mouse_box(x - r - 10, y - r - 10, r * 2 + 20, r * 2 + 20) && win.content_mouseon) {
        widget_hand_cursor();
        if (win.mouse_left_pressed) {
            // Turns the value by the signed angle to the mouse instead of replacing it, which
            // keeps whole turns: a value of 730 with the mouse at 20 degrees becomes 740, before
            // snapping and clamping.
            const double turned =
                held(value + angle_difference_fix(point_direction(x, y, mouse_x, mouse_y), value), step, min, max);
            script_execute(script, {turned - value, true});
            win.window_focus = name;
            win.window_busy = name;
            // The drag goes on from the snapped and clamped value that the script was just led to.
            widgets.wheel_drag_value = turned;
            widgets.wheel_drag_name = name;
            widgets.wheel_drag_drawn = true;
        }
    }

    draw_label(label_buffer, label_x, y + 36, fa_left, fa_middle, c_text_secondary, a_text_secondary,
               fonts.font_emphasis);
    draw_set_font(fonts.font_value);
    if (id == win.window_focus) {
        // Entered by Tab as well as by the click: the box starts from the value shown, not from
        // an earlier element's edit.
        if (app_textbox()->textbox_lastfocus != textbox.id) textbox.text = string_decimals(value);
        // Typing gives the value itself, hence false, where the mouse passes differences with
        // true.
        if (textbox_draw(textbox, value_x, y + 28, r + 24, 18))
            script_execute(script, {held(string_get_real(textbox.text, 0).real(), step, min, max), false});
    } else {
        textbox_shown(textbox);
        draw_label(value_buffer, value_x, y + 36, fa_left, fa_middle, c_text_main, a_text_main, fonts.font_value);
    }
}

void wheel_drag_release_unseen() {
    WindowState& win = *app_window();
    WidgetState& widgets = *app_widgets();
    // The name stays stored after a drag, so it is compared with window_busy to see whether that
    // wheel still holds the mouse; an empty name would match an idle window. With the button still
    // down the hold is kept, and the wheel can go on turning if it is drawn again.
    if (!widgets.wheel_drag_name.empty() && win.window_busy == widgets.wheel_drag_name && !widgets.wheel_drag_drawn &&
        !win.mouse_left) {
        win.window_busy.clear();
        app_mouse_clear();
    }
    // Lowered on each call, so a wheel being dragged has to raise it again by being drawn before
    // the next one.
    widgets.wheel_drag_drawn = false;
}
