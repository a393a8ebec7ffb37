#include "ui/lists/texture_preview.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "bridge/frame_clock.h"
#include "bridge/window_state.h"
#include "model/texture_record.h"
#include "model/textures.h"
#include "render/render_targets.h"
#include "render/texture_drawing.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/gpu_state.h"
#include "runtime/input.h"
#include "runtime/surfaces.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/widgets/widget_behaviour.h"
#include "view/mouse_box.h"

void preview_event_create(Record& r) {
    auto& p = static_cast<Preview&>(r);
    p.select = p.surface = p.last_select = noone;
    p.reset_view = false;
    preview_reset_view(p);
}

void preview_reset_view(Preview& p) {
    p.zoom = p.goalzoom = 1;
    p.xoff = p.yoff = p.goalxoff = p.goalyoff = 0;
}

namespace {

constexpr std::string_view busy_move = "previewmove";
// Room left around a fitted image on every side.
constexpr double fit_margin = 16;

// A drag of this preview ends on the release, also in frames in which it shows nothing: left
// running, it would keep every control from the mouse.
void drag_release(WindowState& w, std::string_view id) {
    if (w.window_focus == id && w.window_busy == busy_move && !w.mouse_left) {
        w.window_busy.clear();
        app_mouse_clear();
    }
}

// Draws the image into the target: fitted and centred first when a reset waits.
void redraw(Preview& p, const Texture& tex, double w, double h) {
    surface_set_target(p.surface);
    draw_clear_alpha(c_black, 0);
    gpu_set_blendmode_ext(bm_one, bm_inv_src_alpha);
    const int image = tex.sprite;
    const int tw = image != noone ? texture_width(image) : 0, th = image != noone ? texture_height(image) : 0;
    if (tw > 0 && th > 0) {
        if (p.reset_view) {
            preview_reset_view(p);
            // A box too small for the margins still gets a positive scale: a zero would divide
            // the drag and the wheel by nothing, a negative one mirror the image.
            p.zoom = std::max(1.0, std::min(w, h) - 2 * fit_margin) / std::max(tw, th);
            p.goalzoom = p.zoom;
            p.reset_view = false;
        }
        draw_texture(image, w / 2 - (tw / 2.0 + p.xoff) * p.zoom, h / 2 - (th / 2.0 + p.yoff) * p.zoom, p.zoom,
                     p.zoom);
    }
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
    p.update = false;
}

}  // namespace

void preview_draw(int preview, double x, double y, double w, double h) {
    Preview* p = rec<Preview>(preview);
    if (!p) return;
    WindowState& win = *app_window();
    char id_chars[24];
    const std::string_view id(id_chars, string_write(p->id, id_chars, sizeof id_chars));

    if (w < 1 || h < 1 || widget_culled(x, y, w, h)) {
        drag_release(win, id);
        return;
    }
    const bool hovered = widget_mouse_over(x, y, w, h);
    draw_box(x, y, w, h, false, c_background_secondary, 1);
    control_trace("preview", x, y, w, h);

    const Texture* tex = rec<Texture>(p->select);
    if (!tex) {
        drag_release(win, id);
        return;
    }

    if (hovered) {
        win.mouse_cursor = cr_size_all;
        if (win.mouse_left_pressed) {
            win.window_busy = busy_move;
            win.window_focus = id;
            p->clickxoff = p->xoff;
            p->clickyoff = p->yoff;
        }
    }

    if (win.window_focus == id && win.window_busy == busy_move) {
        win.mouse_cursor = cr_size_all;
        p->xoff = p->clickxoff + (win.mouse_click_x - mouse_x) / p->zoom;
        p->yoff = p->clickyoff + (win.mouse_click_y - mouse_y) / p->zoom;
        p->goalxoff = p->xoff;
        p->goalyoff = p->yoff;
        p->update = true;
        drag_release(win, id);
    }

    const double factor = win.window_scroll_focus_prev == id ? 1 - 0.25 * win.mouse_wheel : 1;
    if (factor != 1) {
        // The image point under the mouse stays there once the zoom has settled.
        p->goalzoom = std::clamp(p->goalzoom * factor, 0.1, 100.0);
        const double cx = x + w / 2, cy = y + h / 2;
        p->goalxoff = p->xoff + (mouse_x - cx) / p->zoom - (mouse_x - cx) / p->goalzoom;
        p->goalyoff = p->yoff + (mouse_y - cy) / p->zoom - (mouse_y - cy) / p->goalzoom;
    }

    const double divisor = std::max(1.0, 5 / delta);
    const double step = (p->goalzoom - p->zoom) / divisor;
    if (std::abs(step) > 0.00001) {
        p->update = true;
        p->zoom += step;
        p->xoff += (p->goalxoff - p->xoff) / divisor;
        p->yoff += (p->goalyoff - p->yoff) / divisor;
    }

    const bool outside = mouse_x < x || mouse_y < y || mouse_x >= x + w || mouse_y >= y + h;
    if (outside && win.content_mouseon && win.window_busy != busy_move && win.window_focus == id)
        win.window_focus.clear();
    // Claimed after the tab has claimed the wheel for its scrollbar, so this claim wins.
    if (hovered && win.window_focus == id) win.window_scroll_focus = id;

    const int sw = int(w), sh = int(h);
    if (surface_get_width(p->surface) < 0 || surface_get_width(p->surface) != sw ||
        surface_get_height(p->surface) != sh)
        p->update = true;
    p->surface = surface_require(p->surface, sw, sh);
    if (p->update) redraw(*p, *tex, w, h);
    draw_surface_exists(p->surface, x, y);
}
