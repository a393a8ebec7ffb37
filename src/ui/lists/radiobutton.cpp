/*
 * Draws one option of a radio group and reports its click, blending the mark from eased values in
 * the shared array mcroani_arr. radiobutton_group_set loads the group's values into that array and
 * clears its hover flag; each draw_radiobutton may then raise the flag again through
 * radiobutton_group_update. So the group has to be set before its buttons are drawn.
 */
#include "ui/lists/radiobutton.h"

#include <cmath>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/records.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"

void radiobutton_group_set(int group) {
    app_lists()->radiobutton_group = group;
    MicroAnimation* g = rec<MicroAnimation>(group);
    // Without a record, slots 1 and 6 keep what they held before.
    if (!g) return;
    g->hover = 0;
    g->steps_hidden = 0;
    mcroani_arr[1] = g->hover_ani_ease;
    mcroani_arr[6] = g->hover_ani;
}

void radiobutton_group_update(bool hover) {
    if (!hover) return;
    // The flag is only raised here, so a later button that is not hovered cannot undo an earlier
    // one.
    if (MicroAnimation* g = rec<MicroAnimation>(app_lists()->radiobutton_group)) g->hover = 1;
}

bool draw_radiobutton(std::string_view name, double x, double y, bool active, const Value& value, int script) {
    const WindowState& win = *app_window();
    const double w = app_panels()->dw, h = 28;
    const bool hover = widget_mouse_over(x, y, w, h), pressed = hover && win.mouse_left;
    if (hover) widget_hand_cursor();
    microani_set(name, script, hover, pressed, active);
    const double over = mcroani_arr[0], press = mcroani_arr[2], on = mcroani_arr[3];

    const double cx = x + w - 10, cy = y + h / 2;
    const int colour = merge_color(merge_color(c_text_secondary, c_accent, press), c_accent, on);
    const double alpha = lerp(lerp(a_text_secondary, 1.0, press), 1.0, on);
    // Images 0 and 1 cross-fade with the hover while the option is off: at on 0 and over 0.25 they
    // get 0.75 and 0.25 of alpha. At on 1 both vanish and image 3 has the full alpha.
    draw_image(image_radio, 0, cx, cy, 1, 1, colour, alpha * (1 - on) * (1 - over));
    draw_image(image_radio, 1, cx, cy, 1, 1, colour, alpha * (1 - on) * over);
    draw_image(image_radio, 2, cx, cy, 1, 1, colour, alpha * on * (1 - mcroani_arr[1]));
    draw_image(image_radio, 3, cx, cy, 1, 1, colour, alpha * on);
    draw_image(image_radio_hover, 0, cx, cy, 1, 1, c_accent_hover, a_accent_hover * over);
    draw_label(text_get(name), x, cy, fa_left, fa_middle, c_text_secondary, a_text_secondary,
               app_fonts()->font_emphasis);

    microani_update(hover, pressed, active);
    radiobutton_group_update(hover && !active);
    control_trace(name, x, y, w, h);

    // A click on the option already chosen also runs the script and returns true.
    if (!hover || !widget_mouse_left_released()) return false;
    if (script != noone) script_execute(script, {value});
    return true;
}
