#include "ui/widgets/buttons.h"

#include <cmath>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "runtime/control_trace.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/sprites.h"
#include "settings/theme_colors.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "ui/widgets/widget_drawing.h"

bool draw_button_icon(std::string_view name, double x, double y, double w, double h, bool active, int icon, int script,
                      bool disabled, [[maybe_unused]] std::string_view tip, int image) {
    if (widget_culled(x, y, w, h)) return false;
    control_trace(name, x, y, w, h);

    // Large buttons keep a dead border so neighbours in a toolbar do not both light up.
    const double inset = w < 28 || h < 28 ? 0 : 2;
    const double hx = x + inset, hy = y + inset, hw = w - inset * 2, hh = h - inset * 2;
    const bool over = !disabled && widget_mouse_over(hx, hy, hw, hh);
    if (over) widget_hand_cursor();
    const bool holding = over && widget_mouse_left();
    microani_set(name, script, over, holding, active);
    const double hover = mcroani_arr[0], held = mcroani_arr[2], value = mcroani_arr[3], off = mcroani_arr[4];

    draw_box_hover(x, y, w, h, hover);
    int colour = merge_color(c_accent_overlay, c_overlay, value);
    double alpha = lerp(0, a_overlay, value);
    alpha = lerp(alpha, 0, hover);
    for (int i = 0; i < 2; ++i) {
        colour = merge_color(colour, c_accent_overlay, held);
        alpha = lerp(alpha, a_accent_overlay, held);
    }

    const double kept_alpha = draw_get_alpha();
    draw_set_alpha(kept_alpha * lerp(1, 0.5, off));
    draw_box(x, y, w, h, false, colour, alpha);
    const double cx = x + w / 2, cy = y + h / 2;
    if (image != image_icons && image != noone) {
        const double frame = std::floor((sprite_get_number(data_image(image)) - 1) * mcroani_arr[8]);
        draw_image(image, frame, cx, cy, 1, 1, c_text_secondary, a_text_secondary);
    } else {
        draw_image(image_icons, icon, cx, cy, 1, 1, merge_color(c_text_secondary, c_accent, value),
                   lerp(a_text_secondary, 1, value));
    }
    draw_set_alpha(kept_alpha);
    microani_update(over, holding, active, disabled);

    if (over && widget_mouse_left_released()) {
        if (script != noone) script_execute(script, {!active});
        return true;
    }
    return false;
}
