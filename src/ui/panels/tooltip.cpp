#include "ui/panels/tooltip.h"

#include <algorithm>
#include <cmath>

#include "bridge/frame_clock.h"
#include "bridge/window_state.h"
#include "render/render_frame.h"
#include "render/widget_drawing.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "view/interface_fonts.h"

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
        // The lines are laid out already, and a name in them is the user's: drawn as they stand.
        // With a shortcut line (line 0, the last) the lines stand at the left, that one grey.
        const bool shortcut = s.tip_shortcut_draw && i == 0;
        draw_label_literal(line, s.tip_shortcut_draw ? s.tip_x + 8 : s.tip_x + s.tip_w / 2, line_y - 1,
                           s.tip_shortcut_draw ? fa_left : fa_center, fa_bottom,
                           shortcut ? c_text_secondary : c_text_main, shortcut ? a_text_secondary : a_text_main,
                           font);
        line_y -= 15;
    }
    draw_set_alpha(1);
    s.tip_show = false;
}
