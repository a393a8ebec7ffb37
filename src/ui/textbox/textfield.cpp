/*
 * Places a caption above or beside an input box and leaves the editing to draw_inputbox, whose
 * result it returns. The caption's colour and the hover frame come from mcroani_arr, which is read
 * only after the box has been drawn.
 */
#include "ui/textbox/textfield.h"

#include <algorithm>

#include "bridge/texts.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "ui/textbox/inputbox.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/strings.h"
#include "view/interface_fonts.h"

bool draw_textfield(std::string_view name, double x, double y, double w, double h, const Value&, Textbox& tbx,
                    int script,
                    std::string_view placeholder, std::string_view label_position, bool error) {
    const InterfaceFonts& fonts = *app_fonts();
    const std::string& caption = text_get(name);
    const bool top = label_position == "top";
    const double field_y = y;
    double label_w = 0;
    if (top) y += 20;
    else label_w = string_width_font(caption, fonts.font_emphasis) + 10;
    // With the caption above, y is already the top of the box, so the test ignores the caption; at
    // the left, x and w include it.
    if (widget_culled(x, y, w, h)) return false;
    // field_y is the top before the shift: for y 100 and h 28 with the caption above, the traced
    // height is 120 + 28 - 100 = 48.
    control_trace(name, x, field_y, w, y + h - field_y);

    const bool changed = draw_inputbox(name, x + label_w, y, w - label_w, h, placeholder, tbx, script, false, error);

    const double focus = mcroani_arr[3];
    int colour = merge_color(c_text_secondary, c_accent, focus);
    double alpha = lerp(a_text_secondary, 1.0, focus);
    // An error replaces the focus blend, so the caption is fully opaque whether or not the box has
    // the focus.
    if (error) {
        colour = c_error;
        alpha = 1;
    }
    draw_box_hover(x + label_w, y, w - label_w, h, std::max(mcroani_arr[0], focus));
    if (top)
        draw_label(label_fit(caption, w, fonts.font_label), x, y - 8, fa_left, fa_bottom, colour, alpha, fonts.font_label);
    else
        draw_label(caption, x, y + 21, fa_left, fa_bottom, colour, alpha, fonts.font_emphasis);
    return changed;
}
