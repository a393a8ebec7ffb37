/*
 * Draws one swatch of the accent list and handles its click in the same call. The stored accent
 * setting is read to decide whether the swatch looks chosen, and is written on a left release over
 * it. The micro animation is set first, its shared result array is copied into locals that fade
 * the check mark, fill and shading, and it is updated at the end with the state just seen.
 */
#include "ui/widgets/accent_item.h"

#include <cmath>
#include <cstring>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/records.h"
#include "runtime/value_text.h"
#include "settings/panel_records.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "view/icons.h"

bool draw_accent_item(double x, double y, double w, double h, int index) {
    w = std::floor(w);
    h = std::floor(h);
    if (widget_culled(x, y, w, h)) return false;
    // The index is written straight behind the prefix, so swatch 3 is traced as "accentlistitem3"
    // without a string being allocated.
    char name[48] = "accentlistitem";
    const std::size_t prefix = std::strlen(name);
    const std::size_t length = prefix + string_write(index, name + prefix, sizeof name - prefix);
    control_trace({name, length}, x, y, w, h);

    SettingsState& settings = *app_settings();
    const bool over = widget_mouse_over(x, y, w, h);
    const bool holding = over && widget_mouse_left();
    if (over) widget_hand_cursor();
    const bool chosen_now = settings.setting_accent == index;
    microani_set("accentlistitem", index, over, holding, chosen_now, 0.5);
    const double hover = mcroani_arr[0], held = mcroani_arr[2], chosen = mcroani_arr[3];

    if (index < 9) {
        const Theme* theme = rec<Theme>(settings.setting_theme);
        // With no theme record or a negative index the swatch falls back to black instead of
        // reading outside the accent list.
        const int colour = theme && index >= 0 ? theme->accent_list[std::size_t(index)] : c_black;
        draw_box(x, y, w, h, false, colour, 1);
        draw_image(image_icons, icon_success, x + w / 2, y + h / 2, 1, 1, c_background, chosen);
    } else {
        draw_outline(x + 1, y + 1, w - 2, h - 2, 1, c_border, a_border);
        // The fill's alpha is the chosen value: at 0 only the outline shows, at 1 the custom
        // colour covers the swatch.
        draw_box(x, y, w, h, false, int(settings.setting_accent_custom), chosen);
        draw_image(image_icons, icon_colorpicker, x + w / 2, y + h / 2, 1, 1,
                   merge_color(c_text_secondary, c_background, chosen), lerp(a_text_secondary, 1, chosen));
        tip_set(text_get("tooltipcustomaccentcolor"), x, y, w, h);
    }
    // Hovering lightens the swatch, holding darkens it.
    draw_box(x, y, w, h, false, merge_color(c_white, c_black, held), lerp(lerp(0, 0.17, hover * (1 - held)), 0.2, held));
    draw_box_hover(x, y, w, h, hover);

    if (over && widget_mouse_left_released()) {
        settings.setting_accent = index;
        if (index < 9) {
            // A theme accent replaces the custom one the picker may be editing.
            const PanelState& panels = *app_panels();
            // The picker may be open for another value, so both the popup and the name of the
            // value it edits are compared before it is closed.
            const Popup* open = rec<Popup>(panels.popup);
            if (open && panels.popup == panels.popup_colorpicker && open->value_name == "settingsaccentcolor")
                popup_close();
            interface_update_call();
        }
        return true;
    }
    microani_update(over, holding, settings.setting_accent == index);
    return false;
}
