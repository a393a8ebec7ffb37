#include "ui/panels/tooltip.h"

#include <algorithm>
#include <cmath>

#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/render_frame.h"
#include "render/widget_drawing.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "util/strings.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"

namespace {

// Whether the tip shows the layout made last: the same text at the same place, with the same
// shortcut line and wrapping (a shortcut line makes tip_text differ from the text given).
bool tip_laid_out(const PanelState& s, std::string_view text, double x, double y) {
    return !s.tip_text.empty() && real_equal(s.tip_box_x, x) && real_equal(s.tip_box_y, y) && s.tip_source == text &&
           s.tip_source_shortcut_key == s.tip_shortcut_key &&
           s.tip_source_shortcut_control == s.tip_shortcut_control && s.tip_source_wrap == s.tip_wrap;
}

void tip_layout(PanelState& s, std::string_view text) {
    s.tip_source = text;
    s.tip_source_shortcut_key = s.tip_shortcut_key;
    s.tip_source_shortcut_control = s.tip_shortcut_control;
    s.tip_source_wrap = s.tip_wrap;
    s.tip_text = text;
    s.tip_shortcut_draw = s.tip_shortcut_key != -1;
    if (s.tip_shortcut_draw) {
        s.tip_text += '\n';
        s.tip_text += text_get("tooltipshortcut", text_control_name(s.tip_shortcut_key, s.tip_shortcut_control));
    }
    draw_set_font(app_fonts()->font_caption);
    s.tip_text_wrap = s.tip_wrap ? string_wrap(s.tip_text, 200) : s.tip_text;
    s.tip_text_array = string_line_array(s.tip_text_wrap);
    const double lines = double(s.tip_text_array.size());
    s.tip_h = 7 * (lines - 1) + 8 * lines + 16;
    s.tip_w = string_width(s.tip_text_wrap) + 16;
}

// Below the control and centred on it, shifted at the window's left and right edges, above it
// near the bottom edge; or right of it when the caller forces that.
void tip_place(PanelState& s, double x, double y, double w, double h) {
    const WindowState& win = *app_window();
    if (!s.tip_force_right) {
        s.tip_right = false;
        s.tip_x = x + w / 2 - std::ceil(s.tip_w / 2);
        s.tip_y = y + h + 6;
        s.tip_arrow_x = x + w / 2;
        s.tip_arrow_y = s.tip_y;
        s.tip_arrow_yscale = 1;
        if (s.tip_x < 0) s.tip_x += s.tip_w / 2 - 8;
        if (s.tip_x + s.tip_w > win.window_width) s.tip_x -= s.tip_w / 2 - 8;
        if (s.tip_y + s.tip_h > win.window_height) {
            s.tip_y = y - 6 - s.tip_h;
            s.tip_arrow_y = y - 6;
            s.tip_arrow_yscale = -1;
        }
        const double gap = s.tip_arrow_yscale == 1 ? 8 : -8;
        s.tip_y += gap;
        s.tip_arrow_y += gap;
    } else {
        s.tip_right = true;
        s.tip_arrow_x = x + w + 14;
        s.tip_arrow_y = y + std::floor(h / 2);
        s.tip_arrow_yscale = 1;
        s.tip_x = x + w + 14;
        s.tip_y = y + std::floor(h / 2 - s.tip_h / 2);
    }
    s.tip_x = std::floor(s.tip_x);
    s.tip_y = std::floor(s.tip_y);
    s.tip_w = std::floor(s.tip_w);
    s.tip_h = std::floor(s.tip_h);
}

}  // namespace

void tip_set(std::string_view text, double x, double y, double w, double h, bool hover_test) {
    if (text.empty()) return;
    PanelState& s = *app_panels();
    const bool counts = app_settings()->setting_tip_show &&
                        (!hover_test || (app_mouse_box(x, y, w, h) && app_window()->content_mouseon));
    if (counts) {
        if (!tip_laid_out(s, text, x, y)) {
            tip_layout(s, text);
            tip_place(s, x, y, w, h);
        }
        s.tip_show = true;
        s.tip_box_x = x;
        s.tip_box_y = y;
    }
    s.tip_wrap = true;
}

void tip_set_shortcut(double key, bool control) {
    PanelState& s = *app_panels();
    s.tip_shortcut_key = key;
    s.tip_shortcut_control = control;
}

void tip_draw() {
    PanelState& s = *app_panels();
    WindowState& w = *app_window();
    s.tip_alpha = s.tip_show ? std::min(1.0, s.tip_alpha + 0.1 * delta) : std::max(0.0, s.tip_alpha - 0.1 * delta);
    if (real_equal(s.tip_alpha, 0)) {
        s.tip_alpha = 0;
        s.tip_box_x = s.tip_box_y = -4;
        return;
    }
    w.content_x = s.tip_x;
    w.content_y = s.tip_y;
    w.content_width = s.tip_w;
    w.content_height = s.tip_h;
    draw_set_alpha(s.tip_alpha);

    draw_box(s.tip_x, s.tip_y, s.tip_w, s.tip_h, false, c_background, 1);
    draw_outline(s.tip_x, s.tip_y, s.tip_w, s.tip_h, 1, c_border, a_border);
    // Mirrored and turned, the arrow's triangles face away.
    render_set_culling(false);
    const double angle = s.tip_right ? 90 : 0;
    draw_image(image_pointer, 0, s.tip_arrow_x, s.tip_arrow_y, 1, s.tip_arrow_yscale, c_background, 1, angle);
    draw_image(image_pointer, 1, s.tip_arrow_x, s.tip_arrow_y, 1, s.tip_arrow_yscale, c_border, a_border, angle);
    render_set_culling(true);

    const int font = app_fonts()->font_caption;
    double line_y = s.tip_y + s.tip_h - 4;
    for (std::size_t i = 0; i < s.tip_text_array.size(); ++i) {
        const std::string& line = s.tip_text_array[i];
        if (!s.tip_shortcut_draw)
            draw_label(line, s.tip_x + s.tip_w / 2, line_y - 1, fa_center, fa_bottom, c_text_main, a_text_main, font);
        else if (i == 0)
            draw_label(line, s.tip_x + 8, line_y - 1, fa_left, fa_bottom, c_text_secondary, a_text_secondary, font);
        else
            draw_label(line, s.tip_x + 8, line_y - 1, fa_left, fa_bottom, c_text_main, a_text_main, font);
        line_y -= 15;
    }
    draw_set_alpha(1);
    s.tip_show = false;
}
