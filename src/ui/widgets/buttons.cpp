/*
 * Draws the button kinds and reports their clicks, with one sequence in common: measure, hit-test,
 * set the micro animation, draw from its values, update it, then run the script on a release. The
 * animation values sit in one shared array that the next widget overwrites, so they are used
 * between a button's own set and update. Text buttons share helpers for size, label and click,
 * while the collapse arrow is an icon button that also narrows the current tab row.
 */
#include "ui/widgets/buttons.h"

#include <cmath>
#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/text_drawing.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/sprites.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/colors.h"
#include "view/icons.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"

namespace {

// A widget name with a suffix, built without allocating once its capacity suffices.
std::string name_buffer;
// The view points into the one shared buffer, so it holds only until the next call; use it at once
// and do not store it.
std::string_view suffixed(std::string_view name, std::string_view suffix) {
    name_buffer.assign(name);
    name_buffer.append(suffix);
    return name_buffer;
}

// The size of a text button and the label's width.
struct TextButton {
    // text_width includes 28 pixels of padding: a label 50 wide gives 78, and with an icon the
    // whole width is 106.
    double text_width, width, height;
};

TextButton text_button_size(std::string_view label, int icon) {
    // The width is measured in the current font, so the button font has to be selected first; it
    // stays selected afterwards.
    draw_set_font(app_fonts()->font_button);
    TextButton b;
    b.text_width = string_width(label) + 28;
    b.width = b.text_width + (icon != noone ? 28 : 0);
    b.height = icon != noone ? 36 : 28;
    return b;
}

void text_button_label(std::string_view label, double x, double y, const TextButton& b, int icon, int colour,
                       double alpha, double icon_alpha) {
    // The label is centred in the part right of the icon, and the icon's centre at 18 is the
    // middle of the 36-pixel height.
    const double text_x = x + (icon != noone ? 28 : 0);
    draw_label(label, text_x + b.text_width / 2, y + b.height / 2, fa_center, fa_middle, colour, alpha);
    if (icon != noone) draw_image(image_icons, icon, x + 18, y + 18, 1, 1, colour, icon_alpha);
}

// A click counts even when script is noone, so a caller can act on the result alone.
bool text_button_click(bool over, int script) {
    if (!over || !widget_mouse_left_released()) return false;
    if (script != noone) script_execute(script);
    return true;
}

}  // namespace

void draw_accent_fill(double x, double y, double w, double h, double hover, double holding) {
    // The hover share shrinks as the press grows, so a full press shows the pressed colour and
    // alpha alone, however far the hover has come.
    int colour = merge_color(c_accent, c_accent_hover, hover * (1 - holding));
    colour = merge_color(colour, c_accent_pressed, holding);
    double alpha = lerp(1, a_accent_hover, hover * (1 - holding));
    alpha = lerp(alpha, a_accent_pressed, holding);
    draw_box(x, y, w, h, false, colour, alpha);
    draw_box_hover(x, y, w, h, hover);
    draw_box_bevel(x, y, w, h, 1);
}


bool draw_button_icon(std::string_view name, double x, double y, double w, double h, bool active, int icon, int script,
                      bool disabled, std::string_view tip, int image) {
    const std::string& tip_text = text_get(tip);
    if (widget_culled(x, y, w, h)) return false;
    control_trace(name, x, y, w, h);

    // Large buttons keep a dead border so neighbours in a toolbar do not both light up.
    const double inset = w < 28 || h < 28 ? 0 : 2;
    // A 36-pixel button reacts over its inner 32 pixels, while a 24-pixel one reacts over its
    // whole area. Drawing still uses the full size.
    const double hx = x + inset, hy = y + inset, hw = w - inset * 2, hh = h - inset * 2;
    // Everything the mouse does hangs on over, so a disabled button gets no tooltip, hand cursor,
    // press or click.
    const bool over = !disabled && widget_mouse_over(hx, hy, hw, hh);
    if (over) {
        tip_set(tip_text, hx, hy, hw, hh);
        widget_hand_cursor();
    }
    const bool holding = over && widget_mouse_left();
    microani_set(name, script, over, holding, active);
    const double hover = mcroani_arr[0], held = mcroani_arr[2], value = mcroani_arr[3], off = mcroani_arr[4];

    draw_box_hover(x, y, w, h, hover);
    int colour = merge_color(c_accent_overlay, c_overlay, value);
    // An active button rests on the overlay colour, which fades out under the mouse and leaves the
    // hover frame to show.
    double alpha = lerp(0, a_overlay, value);
    alpha = lerp(alpha, 0, hover);
    // Blending twice makes the press come in faster without changing its ends: at held 0.5 the
    // first pass goes half way and the second reaches 0.75, while 0 and 1 stay as they are.
    for (int i = 0; i < 2; ++i) {
        colour = merge_color(colour, c_accent_overlay, held);
        alpha = lerp(alpha, a_accent_overlay, held);
    }

    // The dimming multiplies the alpha already in force, so a button inside a faded area fades
    // with it. The old value must be put back before returning, or whatever is drawn next would be
    // dimmed too.
    const double kept_alpha = draw_get_alpha();
    draw_set_alpha(kept_alpha * lerp(1, 0.5, off));
    draw_box(x, y, w, h, false, colour, alpha);
    const double cx = x + w / 2, cy = y + h / 2;
    if (image != image_icons && image != noone) {
        // The animation value picks the frame: with 16 frames, 0.5 gives floor(15 * 0.5) = 7 and 1
        // gives 15, the last. The shared array is read here again, so no other animation may be
        // set since this button's own.
        const double frame = std::floor((sprite_get_number(data_image(image)) - 1) * mcroani_arr[8]);
        draw_image(image, frame, cx, cy, 1, 1, c_text_secondary, a_text_secondary);
    } else {
        draw_image(image_icons, icon, cx, cy, 1, 1, merge_color(c_text_secondary, c_accent, value),
                   lerp(a_text_secondary, 1, value));
    }
    draw_set_alpha(kept_alpha);
    microani_update(over, holding, active, disabled);

    if (over && widget_mouse_left_released()) {
        // The script receives the state to change to, false for a button that is now active; the
        // button itself stores nothing.
        if (script != noone) script_execute(script, {!active});
        return true;
    }
    return false;
}

bool draw_button_primary(std::string_view name, double x, double y, double, int script, int icon, int align) {
    const WindowState& win = *app_window();
    if (y > win.content_y + win.content_height || y + 28 < win.content_y) return false;
    std::string_view label = text_get(name);
    TextButton b = text_button_size(label, icon);
    const double dw = app_panels()->dw;
    // A button as wide as its text keeps to its panel: a longer text is cut short.
    if (b.width > dw) {
        // The icon's share and the padding come off first: with a row of 200 and an icon, 200 - 28
        // - 28 leaves 144 for the text. The size is then measured again, as the shorter label
        // gives a narrower button.
        label = label_fit(label, dw - (b.width - b.text_width) - 28, app_fonts()->font_button);
        b = text_button_size(label, icon);
    }
    // In a row of 200 a button of 120 moves right by 40 when centred and by 80 when right-aligned.
    // This comes before the hit test, so the mouse area moves with the drawing.
    if (align == 1) x += dw / 2 - b.width / 2;
    else if (align == 2) x += dw - b.width;
    control_trace(name, x, y, b.width, b.height);

    const bool over = widget_mouse_over(x, y, b.width, b.height);
    const bool holding = over && widget_mouse_left();
    if (over) widget_hand_cursor();
    microani_set(name, script, over, holding, false);
    draw_accent_fill(x, y, b.width, b.height, mcroani_arr[0], mcroani_arr[2]);

    // The label stands out from the accent: the theme's button text for its own accents; for a
    // custom one the darker or lighter of the two text colours by the accent's luminance.
    int colour = c_button_text;
    double alpha = a_button_text;
    if (app_settings()->setting_accent >= 9) {
        // Which of the two text colours is darker depends on the theme, so it is worked out here
        // rather than assumed.
        const bool main_darker = color_get_lum(c_text_main) < color_get_lum(c_button_text);
        const int darker = main_darker ? c_text_main : c_button_text, lighter = main_darker ? c_button_text : c_text_main;
        if (color_get_lum(c_accent) > 135) {
            colour = darker;
        } else {
            colour = lighter;
            alpha = a_text_main;
        }
    }
    text_button_label(label, x, y, b, icon, colour, alpha, 1);
    microani_update(over, holding, false);
    return text_button_click(over, script);
}

bool draw_button_secondary(std::string_view name, double x, double y, double, int script, int icon) {
    const std::string& label = text_get(name);
    const TextButton b = text_button_size(label, icon);
    control_trace(name, x, y, b.width, b.height);

    const bool over = widget_mouse_over(x, y, b.width, b.height);
    const bool holding = over && widget_mouse_left();
    if (over) widget_hand_cursor();
    microani_set(name, script, over, holding, false);
    const double hover = mcroani_arr[0], held = mcroani_arr[2];
    draw_box_hover(x, y, b.width, b.height, hover);
    const int border = merge_color(c_border, c_accent, held);
    const double border_alpha = lerp(a_border, 1, held);
    // Hover is blended first and the press over it, so a full press hides the hover colour. Label
    // and icon share the resulting colour and alpha.
    const int colour = merge_color(merge_color(c_accent, c_accent_hover, hover), c_accent_pressed, held);
    const double alpha = lerp(lerp(1, a_accent_hover, hover), a_accent_pressed, held);
    // The fill's alpha scales with the press, so at rest only the outline and label are seen.
    draw_box(x, y, b.width, b.height, false, c_accent_overlay, a_accent_overlay * held);
    draw_outline(x + 1, y + 1, b.width - 2, b.height - 2, 1, border, border_alpha);
    text_button_label(label, x, y, b, icon, colour, alpha, alpha);
    microani_update(over, holding, false);
    return text_button_click(over, script);
}

void draw_button_collapse(std::string_view name, bool shown, int script, bool disabled) {
    PanelState& p = *app_panels();
    // The arrow is centred on the row's height and begins 4 pixels left of it. It ends at dx + 20,
    // which leaves 16 pixels before the rest of the row.
    draw_button_icon(suffixed(name, "collapse"), p.dx - 4, p.dy + p.tab_control_h / 2 - 12, 24, 24, shown,
                     icon_collapse, script, disabled, shown ? "tooltiphideoptions" : "tooltipshowoptions");
    // The row is narrowed only after the arrow is drawn from the old dx. Position and width change
    // by the same 36, so the right edge stays put; nothing here restores them, and a second call
    // in the same row would shift it again.
    p.dx += 36;
    p.dw -= 36;
    p.tab_collapse = true;
}
