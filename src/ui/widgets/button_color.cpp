/*
 * Draws a colour swatch with its caption and turns a left release on it into a request to the
 * colour picker. The panel state tells whether the picker is already open for this value, and
 * that, with hover and press, drives the animation that reveals the icon. The chosen colour does
 * not come back through this call: the script is only handed on to the value menu and the picker
 * hook.
 */
#include "ui/widgets/button_color.h"

#include <algorithm>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/hook.h"
#include "runtime/maths.h"
#include "runtime/text_drawing.h"
#include "settings/panel_records.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/colors.h"
#include "view/icons.h"
#include "view/interface_fonts.h"

void (*popup_colorpicker_show_hook)(std::string_view, int, int, int) = nullptr;

namespace {

constexpr double side = 28;

// True only if the picker's record exists, it is the popup now showing, and it edits the value of
// this name, so other colour buttons do not light up with it.
bool picker_open_for(std::string_view name) {
    const PanelState& panels = *app_panels();
    const Popup* picker = rec<Popup>(panels.popup_colorpicker);
    return picker && panels.popup == picker->id && picker->value_name == name;
}

}  // namespace

void draw_button_color(std::string_view name, double x, double y, int colour, int default_colour, int script) {
    const bool over = widget_mouse_over(x, y, side, side);
    const bool pressed = over && widget_mouse_left();
    if (widget_culled(x, y, app_panels()->dw, side)) return;
    control_trace(name, x, y, side, side);
    if (over) widget_hand_cursor();
    context_menu_area(x, y, side, side, "contextmenuvalue", colour, context_menu_type_color, script, default_colour, 0,
                      context_menu_color_max, 1);

    const bool open = picker_open_for(name);
    microani_set(name, script, over, pressed, open);
    const double hover = mcroani_arr[0], holding = mcroani_arr[2], value = mcroani_arr[3];

    draw_box(x, y, side, side, false, colour, 1);
    // Pressing takes the lightening away as it brings in the darkening: full hover alone gives
    // white at 0.17, a full press gives black at 0.2.
    const double lighten = lerp(0, 0.17, hover * (1 - holding));
    draw_box(x, y, side, side, false, merge_color(c_white, c_black, holding), lerp(lighten, 0.2, holding));
    // The outline and icon must show on any colour: above luminance 150 they are black, with the
    // icon at half strength, otherwise white.
    const bool light = color_get_lum(colour) > 150;
    const int contrast = light ? c_black : c_white;
    draw_outline(x + 2, y + 2, side - 4, side - 4, 2, contrast, a_border);
    draw_image(image_icons, icon_color, x + side / 2, y + side / 2, 1, 1, contrast,
               (light ? 0.5 : 1) * std::max({hover, holding, value}));
    draw_box_hover(x, y, side, side, hover);
    const int font = app_fonts()->font_emphasis;
    // The caption starts 12 pixels after the 28-pixel swatch; the same 40 pixels come off the row
    // width, so a row of 200 leaves 160 for the text.
    draw_label(label_fit(text_get(name), app_panels()->dw - 40, font), x + 40, y + side / 2, fa_left, fa_middle,
               c_text_secondary, a_text_secondary, font);
    microani_update(over, pressed, open);

    if (over && widget_mouse_left_released())
        hook_call(popup_colorpicker_show_hook, "popup_colorpicker_show_hook", name, colour, default_colour, script);
}
