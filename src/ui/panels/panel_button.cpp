/*
 * Draws one panel side button and handles its click within the same call. The mouse is read first,
 * microani_set takes that state, and the eased amounts it leaves in the shared mcroani_arr are
 * copied to locals before they blend the colours. The script runs last, once everything is drawn.
 */
#include "ui/panels/panel_button.h"

#include <algorithm>
#include <cmath>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "view/icons.h"
#include "view/interface_fonts.h"

bool draw_panel_buttton(std::string_view name, double x, double y, double w, double h, bool active, int icon,
                        bool arrow, int script, bool disabled) {
    const WindowState& win = *app_window();
    const bool mouseon = !disabled && widget_mouse_over(x, y, w, h);
    if (mouseon) widget_hand_cursor();
    const bool released = mouseon && widget_mouse_left_released();
    microani_set(name, script, mouseon, mouseon && win.mouse_left, active || (mouseon && (win.mouse_left || released)));
    const double hover = mcroani_arr[0], press = mcroani_arr[2], value = mcroani_arr[3], off = mcroani_arr[4];

    // The label and the icon go to the accent as the button turns active or is pressed, and to
    // the tertiary look as it is disabled.
    auto shade = [&](int colour, double alpha, int& out_colour, double& out_alpha) {
        // Later blends win: with off at 1 the result is the tertiary look whatever value and press
        // are. With off and press at 0 and value at 0.5, an alpha of 0.6 becomes 0.8.
        out_colour = merge_color(merge_color(merge_color(colour, c_accent, value), c_accent, press), c_text_tertiary, off);
        out_alpha = lerp(lerp(lerp(alpha, 1.0, value), 1.0, press), a_text_tertiary, off);
    };
    int text_colour, icon_colour;
    double text_alpha, icon_alpha;
    shade(c_text_main, a_text_main, text_colour, text_alpha);
    shade(c_text_tertiary, a_text_tertiary, icon_colour, icon_alpha);

    // Hovering an active button would sum to 2; the clamp keeps the overlay at its normal
    // strength.
    draw_box(x, y, w, h, false, c_overlay, a_overlay * std::clamp(hover + value, 0.0, 1.0));
    draw_box(x, y, w, h, false, c_accent_overlay, a_accent_overlay * press);
    draw_label(text_get(name), x + 44, y + h / 2, fa_left, fa_middle, text_colour, text_alpha, app_fonts()->font_value);
    draw_image(image_icons, icon, x + 22, y + h / 2, 1, 1, icon_colour, icon_alpha);
    if (arrow) draw_image(image_icons, icon_arrow, x + w - 22, y + h / 2, 1, 1, icon_colour, icon_alpha);

    microani_update(mouseon, mouseon && win.mouse_left, active || released, disabled);
    control_trace(name, x, y, w, h);

    // True is returned even when script is noone, so a caller can act on the click itself.
    if (!released) return false;
    if (script != noone) script_execute(script);
    return true;
}
