/*
 * Draws and runs a framed one-line text field for one frame and reports whether its text changed.
 * Mouse and keyboard focus feed a keyed animation whose values tint the outline; the text box then
 * runs inside it, with the placeholder and the disabled overlay drawn on top. A change reaches the
 * script after the drawing. The two string buffers are shared by all boxes, so each call refills
 * them before use.
 */
#include "ui/textbox/inputbox.h"

#include <algorithm>
#include <string>

#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/fonts.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textbox_draw.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"

namespace {

// The animation key (the box's id then the field's name) and a text cut to its room; kept
// between frames so that making them allocates only for a longer text than any before.
std::string inputbox_key_buffer, inputbox_cut_buffer;

// A text shown in the tertiary colour, cut to the room with "...".
void draw_faint(std::string_view text, double x, double y, double room, int font) {
    draw_label(string_limit(text, room, inputbox_cut_buffer), x, y, fa_left, fa_bottom, c_text_tertiary, a_text_tertiary,
               font);
}

}  // namespace

bool draw_inputbox(std::string_view name, double x, double y, double w, double h, std::string_view placeholder,
                   Textbox& textbox, int script, bool disabled, bool error) {
    // A culled box returns before textbox_draw, so it takes no typing, runs no script and leaves
    // its animation where it was.
    if (widget_culled(x, y, w, h)) return false;
    control_trace(name, x, y, w, h);
    WindowState& win = *app_window();
    const TextboxIdText id(textbox.id);
    const bool focused = id == win.window_focus;

    const bool over = !disabled && widget_mouse_over(x, y, w, h);
    inputbox_key_buffer.assign(id.view());
    inputbox_key_buffer.append(name);
    microani_set(inputbox_key_buffer, script, over || focused, false, (over && widget_mouse_left()) || focused);
    const double hover = mcroani_arr[0], holding = mcroani_arr[2], value = mcroani_arr[3], off = mcroani_arr[4];

    // Each blend works on the result of the one before, so the later wins: with off at 1 the
    // outline is plain border whatever hover and focus say, and error then replaces it all.
    int colour = merge_color(c_border, c_text_secondary, hover);
    double alpha = lerp(a_border, a_text_secondary, hover);
    colour = merge_color(colour, c_accent, std::max(holding, value));
    alpha = lerp(alpha, a_accent, std::max(holding, value));
    colour = merge_color(colour, c_border, off);
    alpha = lerp(alpha, a_border, off);
    if (error) {
        colour = c_error;
        alpha = 1;
    }
    draw_outline(x + 1, y + 1, w - 2, h - 2, 1, colour, alpha);
    // A press anywhere in the outline, the error icon's room too, edits the text.
    const TextboxFrame frame{x, y, w, h};
    if (error) {
        draw_image(image_icons, icon_error, x + w - 14, y + h - 14, 1, 1, c_error, 1);
        // Narrowed only after frame took the full width. At w = 200 the text gets 152 pixels
        // instead of 180, and the menu area and overlay end at x + 172.
        w -= 28;
    }

    const int font = app_fonts()->font_value;
    draw_set_font(font);
    bool changed = false;
    if (disabled) draw_faint(textbox.text, x + 10, y + h - 6, w - 6, font);
    else changed = textbox_draw(textbox, x + 10, y + 6, w - 20, h - 9, false, frame);

    if (focused) context_menu_area(x, y, w, h, "contextmenutextbox", textbox.id, 0, noone, noone);
    // Tested after textbox_draw, so the first typed character hides the placeholder in the same
    // frame.
    if (textbox.text.empty() && !placeholder.empty()) draw_faint(placeholder, x + 10, y + 22, w - 6, font);
    draw_box(x, y, w, h, false, c_overlay, a_overlay * off);

    if (changed && script != noone) script_execute(script, {Value(textbox.text)});
    microani_update(over || focused, false, focused, disabled);
    return changed;
}
