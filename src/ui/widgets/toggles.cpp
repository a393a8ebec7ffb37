/*
 * Draws two on/off controls, a checkbox and a switch, and reports clicks on them. Each call
 * handles one frame: it stops early when culled, tests the mouse, loads the control's animation
 * levels with microani_set, draws with them, hands the new state to microani_update and ends in
 * toggle_click. Neither control stores its state: the caller passes active in, and a click only
 * runs the script or returns true, so a change shows once the caller passes the new value.
 */
#include "ui/widgets/toggles.h"

#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "view/icons.h"
#include "view/interface_fonts.h"

namespace {

// Serves as both the help icon's animation name and the key of its tooltip text; static so that
// its capacity is reused between frames.
std::string help_key;

// Acts only in the frame of the release. The script receives the opposite of active, so a control
// that is on passes false; with noone nothing runs and the caller must act on the true result.
bool toggle_click(bool armed, bool active, int script) {
    if (!armed || !widget_mouse_left_released()) return false;
    if (script != noone) script_execute(script, {!active});
    return true;
}

}  // namespace

bool draw_checkbox(std::string_view name, double x, double y, bool active, int script) {
    const std::string& label = text_get(name);
    const double dw = app_panels()->dw;
    if (widget_culled(x, y, dw, 28)) return false;
    control_trace(name, x, y, dw, 28);

    const bool over = widget_mouse_over(x, y, dw, 28);
    const bool holding = over && widget_mouse_left();
    const bool armed = over && (widget_mouse_left() || widget_mouse_left_released());
    if (over) widget_hand_cursor();
    microani_set(name, script, over, holding, active);
    const double hover = mcroani_arr[0], held = mcroani_arr[2], value = mcroani_arr[3];

    // Each blend starts from the last one's result, so later states win: with value 1, hover 1 and
    // held 0 the colour ends at c_accent_hover, and with value 0 the last three steps change
    // nothing.
    int colour = merge_color(c_text_secondary, c_accent, held);
    colour = merge_color(colour, c_accent, value);
    colour = merge_color(colour, c_accent_hover, value * hover);
    colour = merge_color(colour, c_accent_pressed, value * held);
    double alpha = lerp(a_text_secondary, 1, held);
    alpha = lerp(alpha, 1, value);
    alpha = lerp(alpha, a_accent_hover, value * hover);
    alpha = lerp(alpha, a_accent_pressed, value * held);
    const double bx = x + dw - 9, by = y + 14;
    // The images cross-fade by weight: at rest only image 0 shows, hovering while off leaves only
    // image 1, and image 2 comes in with value.
    draw_image(image_checkbox, 0, bx, by, 1, 1, colour, alpha * (1 - hover));
    draw_image(image_checkbox, 1, bx, by, 1, 1, colour, alpha * hover * (1 - value));
    draw_image(image_checkbox, 2, bx, by, 1, 1, colour, alpha * value);
    draw_box_hover(x + dw - 18, y + 5, 18, 18, hover);
    const int font = app_fonts()->font_emphasis;
    draw_label(label_fit(label, dw - 26, font), x, y + 14, fa_left, fa_middle, c_text_secondary, a_text_secondary,
               font);

    microani_update(over, holding, active);
    return toggle_click(armed, active, script);
}

// Only the 24 by 16 switch itself takes clicks, not the whole row as with the checkbox. When
// disabled, over stays false, so armed does too and the result is false.
bool draw_switch(std::string_view name, double x, double y, bool active, int script, const Value&,
                 std::string_view help, bool disabled) {
    const std::string& label = text_get(name);
    const std::string& help_text = text_get(help);
    const double dw = app_panels()->dw;
    const double sx = x + dw - 24, sy = y + 6;
    if (widget_culled(x, y, dw, 28)) return false;
    control_trace(name, sx, sy, 24, 16);

    const bool over = !disabled && widget_mouse_over(sx, sy, 24, 16);
    const bool holding = over && widget_mouse_left();
    const bool armed = over && (widget_mouse_left() || widget_mouse_left_released());
    if (over) widget_hand_cursor();
    microani_set(name, script, over, holding, active);
    const double hover = mcroani_arr[0], held = mcroani_arr[2], value = mcroani_arr[3], off = mcroani_arr[4];

    const bool light = app_settings()->setting_theme == theme_light;
    const int off_colour = light ? c_text_secondary : c_text_tertiary;
    const double off_alpha = light ? a_text_secondary : a_text_tertiary;
    draw_box(sx, sy, 24, 16, false, merge_color(off_colour, c_accent, value), lerp(off_alpha, 1, value));
    // The 10-pixel knob keeps a 2-pixel margin: it spans 2 to 12 when off and 12 to 22 when on,
    // within the width of 24.
    const double kx = sx + 2 + 10 * value, ky = sy + 2;
    draw_box(kx, ky, 10, 12, false, c_white, 1);
    draw_box(kx, ky, 10, 12, false, c_accent_overlay, lerp(0, a_accent_overlay, held));
    draw_box_bevel(kx, ky, 10, 12, 1, true);
    draw_box(sx, sy, 24, 16, false, c_background, 0.5 * off);
    draw_box_hover(sx, sy, 24, 16, hover * (1 - off));

    // The label, and the help icon after it, end 8 pixels before the switch.
    const int font = app_fonts()->font_emphasis;
    draw_set_font(font);
    // The help icon takes 28 pixels, a gap of 8 and its 20-pixel box: with dw 200 the label gets
    // 168 pixels, or 140 with the icon.
    const std::string_view shown = label_fit(label, sx - x - 8 - (help_text.empty() ? 0 : 28), font);
    draw_label(shown, x, y + 14, fa_left, fa_middle, merge_color(c_text_secondary, c_text_tertiary, off),
               lerp(a_text_secondary, a_text_tertiary, off));
    // Takes no name, so it must run before the help icon's microani_set makes another control
    // current.
    microani_update(over, holding, active, disabled);

    if (!help_text.empty()) {
        const double label_width = string_width(shown);
        const double hx = x + label_width + 8, hy = y + 4;
        const bool help_over = !disabled && widget_mouse_over(hx, hy, 20, 20);
        help_key.assign(name);
        help_key.append("help");
        microani_set(help_key, noone, help_over, false, false);
        const double help_hover = mcroani_arr[0], help_off = mcroani_arr[4];
        draw_image(image_icons, icon_help, x + label_width + 18, y + 14, 1, 1,
                   merge_color(c_text_tertiary, c_text_secondary, help_hover),
                   lerp(a_text_tertiary, a_text_secondary, help_hover) * lerp(1, 0.5, help_off));
        if (!disabled) tip_set(text_get(help_key), hx, hy, 20, 20);
        microani_update(help_over, false, false, disabled);
    }
    return toggle_click(armed, active, script);
}
