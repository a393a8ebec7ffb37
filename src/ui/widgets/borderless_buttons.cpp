#include "ui/widgets/borderless_buttons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/texts.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/strings.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"

namespace {

// Only a whole number naming a registered script is run: the notification bar keys its buttons
// by a record id given as text, which must never be taken for a script.
int action_script(const Value& action) {
    if (!action.is_number() || action.real() != std::floor(action.real())) return noone;
    const double id = action.real();
    if (id == noone || id < 0 || id > 2147483647.0 || !script_exists(int(id))) return noone;
    return int(id);
}

}  // namespace

bool draw_button_borderless(std::string_view name, double x, double y, double w, const Value& action, int icon,
                            bool as_text) {
    static std::string cut;  // keeps its capacity, so a caption cut in every frame makes no string
    draw_set_font(app_fonts()->font_button);
    std::string_view label = !as_text && text_exists(name) ? std::string_view(text_get(name)) : name;
    double tw = string_width(label) + 28;
    if (w > 0) {
        const double most = std::max(0.0, icon != noone ? w - 28 : w);
        if (real_greater(tw, most)) {
            tw = most;
            label = string_limit(label, tw - 28, cut);
        }
    }
    const double width = icon != noone ? tw + 28 : tw, height = icon != noone ? 36 : 28;
    control_trace(name, x, y, width, height);

    const bool over = widget_mouse_over(x, y, width, height);
    const bool pressed = over && widget_mouse_left();
    if (over) widget_hand_cursor();
    if (action.is_text())
        microani_set(name, action.str(), over, pressed, false);
    else
        microani_set(name, action.real(), over, pressed, false);
    const double hover = mcroani_arr[0], holding = mcroani_arr[2];

    draw_box_hover(x, y, width, height, hover);
    const int background = merge_color(c_overlay, c_accent_overlay, holding);
    draw_box(x, y, width, height, false, background, lerp(lerp(0, a_overlay, hover), a_accent_overlay, holding));

    const int colour = merge_color(merge_color(c_accent, c_accent_hover, hover), c_accent_pressed, holding);
    const double alpha = lerp(lerp(1, a_accent_hover, hover), a_accent_pressed, holding);
    const double left = icon != noone ? x + 28 : x;
    // A caption taken as it stands (from outside the program) is one line: its "#" is a "#".
    if (as_text)
        draw_label_literal(label, left + tw / 2, y + height / 2, fa_center, fa_middle, colour, alpha,
                           app_fonts()->font_button);
    else
        draw_label(label, left + tw / 2, y + height / 2, fa_center, fa_middle, colour, alpha);
    if (icon != noone) draw_image(image_icons, icon, x + 18, y + 18, 1, 1, colour, alpha);
    microani_update(over, pressed, false);

    if (!(over && widget_mouse_left_released())) return false;
    if (const int script = action_script(action); script != noone) script_execute(script);
    return true;
}

void draw_button_text(std::string_view text, double x, double y, int script, const Value& value, std::string_view tip,
                      int font) {
    if (font == noone) font = app_fonts()->font_value;
    draw_set_font(font);
    const double w = string_width(text), h = string_height(text);
    control_trace(text, x, y - h, w, h);
    // The text's own box: a link lies in running text, so the content area is not asked.
    const bool over = app_mouse_box(x, y - h, w, h);

    draw_label(text, x, y, fa_left, fa_bottom, c_accent, a_accent, font);
    if (!over) return;
    if (!widget_mouse_left()) {
        widget_hand_cursor();
        if (!tip.empty()) tip_set(tip, x, y - h, w, h);
    }
    draw_line_ext(x, y, x + w, y, c_accent, a_accent);
    if (widget_mouse_left_released()) script_execute(script, {value});
}
