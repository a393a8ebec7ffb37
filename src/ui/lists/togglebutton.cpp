/*
 * Collects segments into parallel lists in ListState, then draws them as one row and runs at most
 * one script. togglebutton_add fills the entry at togglebutton_amount, and draw_togglebutton reads
 * that many entries, so the additions come first. Drawing takes two passes, the segments and then
 * their hover frames, and the clicked script waits until both are done. Each way out of
 * draw_togglebutton leaves the amount at 0 for the next row.
 */
#include "ui/lists/togglebutton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "model/selection.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/scalars.h"
#include "util/strings.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"

// Only the count goes back; the lists keep their entries and memory.
void togglebutton_reset() { app_lists()->togglebutton_amount = 0; }

void togglebutton_add(std::string_view name, int icon, const Value& value, bool active, int script, double axis) {
    ListState& s = *app_lists();
    const std::size_t i = std::size_t(s.togglebutton_amount++);
    // Entries past the amount are spare: reusing them keeps a row from allocating every frame.
    if (i == s.togglebutton_name.size()) {
        s.togglebutton_name.emplace_back();
        s.togglebutton_icon.emplace_back();
        s.togglebutton_value.emplace_back();
        s.togglebutton_active.emplace_back();
        s.togglebutton_script.emplace_back();
        s.togglebutton_axis.emplace_back();
    }
    s.togglebutton_name[i].assign(name);
    s.togglebutton_icon[i] = icon;
    s.togglebutton_value[i] = value;
    s.togglebutton_active[i] = active;
    s.togglebutton_script[i] = script;
    s.togglebutton_axis[i] = axis;
}

namespace {

constexpr double caption_height = 24, button_height = 28;

// Each segment's animation is filed under the row's caption key followed by its own key.
void segment_animation(std::string_view row, const std::string& segment, bool hovered, bool held, bool active) {
    // The string is static so that its memory serves every segment. Joining the keys gives a
    // segment key used in two rows an animation in each.
    static std::string key;
    key.assign(row);
    key.append(segment);
    microani_set(key, noone, hovered, held, active);
}

}  // namespace

void draw_togglebutton(std::string_view name, double x, double y) {
    ListState& s = *app_lists();
    const WindowState& win = *app_window();
    const double width = app_panels()->dw;
    if (widget_culled(x, y, width, caption_height + button_height)) {
        // The segments are dropped even when nothing is drawn, or they would join the next row.
        togglebutton_reset();
        return;
    }
    const InterfaceFonts& fonts = *app_fonts();
    const int amount = s.togglebutton_amount;
    const double top = y + caption_height;

    draw_label(label_fit(text_get(name), width, fonts.font_label), x, y + 16, fa_left, fa_bottom, c_text_secondary,
               a_text_secondary, fonts.font_label);
    draw_outline(x, top, width, button_height, 1, c_border, a_border, true);
    // An empty row shows just its caption and outline, and leaves before the division by amount.
    if (amount == 0) return;
    // Whole pixels keep the edges sharp: three segments in a width of 200 are 67 wide and start at
    // 0, 67 and 134.
    const double segment_w = round_even(width / amount);

    int clicked = -1;
    for (int i = 0; i < amount; ++i) {
        const std::size_t n = std::size_t(i);
        const double sx = x + i * segment_w;
        const bool hovered = widget_mouse_over(sx, top, segment_w, button_height);
        if (hovered) widget_hand_cursor();
        const bool held = hovered && win.mouse_left, active = s.togglebutton_active[n];
        segment_animation(name, s.togglebutton_name[n], hovered, held, active);
        // The values are copied because the next segment's microani_set fills the same array.
        const double hover = mcroani_arr[0], press = mcroani_arr[2], value = mcroani_arr[3];

        draw_box(sx, top, segment_w, button_height, false, merge_color(c_overlay, c_accent_overlay, press),
                 lerp(lerp(0.0, a_overlay, std::min(1.0, hover + value)), a_accent_overlay, press));

        const bool has_icon = s.togglebutton_icon[n] != noone;
        const std::string_view text =
            label_fit(text_get(s.togglebutton_name[n]), segment_w - 8 - (has_icon ? 32 : 0), fonts.font_button);
        double content_w, left, alpha;
        int colour;
        if (!text.empty()) {
            content_w = string_width_font(text, fonts.font_button) + (has_icon ? 32 : 0);
            left = snap(sx + segment_w / 2 - content_w / 2, 2);
            const double shade = std::min(1.0, press + value);
            colour = merge_color(merge_color(c_accent, c_accent_hover, hover), c_accent_pressed, shade);
            alpha = lerp(lerp(1.0, a_accent_hover, hover), a_accent_pressed, shade);
        } else {
            // With no text to show, the icon is centred: it is drawn at left + 10, which cancels
            // the 10 taken off here, apart from the snapping.
            left = snap(sx + segment_w / 2 - 10, 2);
            colour = merge_color(c_text_secondary, c_accent, value);
            alpha = lerp(a_text_secondary, 1.0, value);
        }
        if (has_icon) {
            draw_image(image_icons, s.togglebutton_icon[n], left + 10, top + 14, 1, 1, colour, alpha);
            left += 28;
        }
        draw_label(text, left, top + 14, fa_left, fa_middle, colour, alpha, fonts.font_button);
        if (i > 0) draw_box(sx, top + 4, 1, 20, false, c_border, a_border);

        microani_update(hovered, held, active);
        // The click is only noted, since a script run here could change the lists while the loop
        // still reads them.
        if (hovered && widget_mouse_left_released() && s.togglebutton_script[n] != noone) clicked = i;
        control_trace(s.togglebutton_name[n], sx, top, segment_w, button_height);
    }
    // The hover frames lie over every segment's background and divider.
    for (int i = 0; i < amount; ++i) {
        const std::size_t n = std::size_t(i);
        const double sx = x + i * segment_w;
        const bool hovered = widget_mouse_over(sx, top, segment_w, button_height);
        if (hovered) widget_hand_cursor();
        // The array now holds the last segment's values, so each segment's are fetched again.
        // microani_update is not repeated, as the first pass has already called it for this frame.
        segment_animation(name, s.togglebutton_name[n], hovered, hovered && win.mouse_left, s.togglebutton_active[n]);
        draw_box_hover(sx, top, segment_w, button_height, mcroani_arr[0]);
    }

    if (clicked >= 0) {
        const std::size_t n = std::size_t(clicked);
        // The script and value are copied out first, because the script may itself reset or refill
        // the segments.
        const int script = s.togglebutton_script[n];
        const Value value = s.togglebutton_value[n];
        axis_edit = int(s.togglebutton_axis[n]);
        if (value.is_number() && value.num == noone)
            script_execute(script);
        else
            script_execute(script, {value});
        // axis_edit holds the segment's axis only during the script, and returns to 0 for whatever
        // runs next.
        axis_edit = 0;
    }
    togglebutton_reset();
}
