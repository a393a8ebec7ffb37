// The UV editor's box, view and image: panning, wheel zoom about the pointer, the eased approach
// of zoom and offset, the image with its faint copies, guide lines, texel grid and corner texts.
// The nets and handles follow in the same call (uv_editor_nets.cpp).
#include "view/uv_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bridge/frame_clock.h"
#include "bridge/window_state.h"
#include "model/element_record.h"
#include "model/model_root.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "model/textures.h"
#include "render/data_assets.h"
#include "render/texture_drawing.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/sprites.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "util/scalars.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"
#include "view/uv_editor_nets.h"
#include "view/view.h"
#include "view/view_state.h"

// Null until a function is installed, so it has to be tested before a call.
void (*uv_editor_tip_hook)(std::string_view text, double x, double y, double w, double h, bool hover_test) = nullptr;

namespace {

// fit_margin is in screen pixels on each side of the image; wheel_step is the share of the zoom
// one wheel notch changes.
constexpr double fit_margin = 64, wheel_step = 0.25, ease_frames = 5;
// Counted in image tiles across the box, on whichever axis has more.
constexpr double copies_full = 10, copies_none = 15;
// The first two are screen pixels per texel, between which the grid fades in; grid_alpha is its
// strength at the end of that.
constexpr double grid_from = 5, grid_full = 7, grid_alpha = 0.075;
constexpr double corner_gap = 8;

// The image shown and the scale of its texture: the edited element's texture, else the main
// texture, else the image of shapes without a texture at scale 1.
void image_choice(int& image, double& scale) {
    const ModelElement* el = element_get(el_edit);
    // The root's texture stands in only when no element is edited. An element whose own texture
    // cannot be found gets the default shape image.
    const Texture* tex = rec<Texture>(el ? el->res : app_root()->res);
    if (tex && sprite_exists(tex->sprite)) {
        image = tex->sprite;
        scale = uv_editor_scale(tex->scale);
    } else {
        image = data_sprite(image_default_shape);
        scale = 1;
    }
}

// The panning and the wheel; the zoom and offset ease to their goals.
void view_input(double x, double y, double width, double height) {
    ViewState& v = *app_view();
    WindowState& w = *app_window();
    if (v.uv_editor_mouseon && w.content_mouseon && w.mouse_left_pressed) {
        w.window_busy = "uveditormove";
        w.window_focus = "uveditor";
        // The drag is measured from the offset at the press and not summed up frame by frame, so
        // rounding does not build up.
        v.uv_editor_click_x = v.uv_editor_x;
        v.uv_editor_click_y = v.uv_editor_y;
    }
    if (w.window_focus == "uveditor" && w.window_busy == "uveditormove") {
        w.mouse_cursor = cr_size_all;
        // Screen pixels divided by zoom are image pixels: at zoom 2, a pointer 40 to the right
        // lowers the offset by 20, which shifts the image by the same 40. The goal is set too, or
        // the easing would pull the image back.
        v.uv_editor_x = v.uv_editor_goal_x = v.uv_editor_click_x + (w.mouse_click_x - mouse_x) / v.uv_editor_zoom;
        v.uv_editor_y = v.uv_editor_goal_y = v.uv_editor_click_y + (w.mouse_click_y - mouse_y) / v.uv_editor_zoom;
        if (!w.mouse_left) {
            // Uses up the release, so controls drawn later in this frame do not take the end of a
            // pan for a click.
            app_mouse_clear();
            w.window_busy.clear();
        }
    }
    if (w.window_scroll_focus_prev == "uveditor" && w.mouse_wheel != 0)
        uv_editor_wheel(v, w.mouse_wheel, mouse_x - (x + width / 2), mouse_y - (y + height / 2));

    // A fifth of the way a frame at 60 frames a second; no time passed, no step.
    if (delta > 0) {
        // At delta 1 the divisor is 5. From delta 5 on it is held at 1, so a long frame lands on
        // the goal instead of shooting past it.
        const double divisor = std::max(1.0, ease_frames / delta);
        const double step = (v.uv_editor_goal_zoom - v.uv_editor_zoom) / divisor;
        if (real_not_equal(step, 0)) {
            v.uv_editor_zoom += step;
            v.uv_editor_x += (v.uv_editor_goal_x - v.uv_editor_x) / divisor;
            v.uv_editor_y += (v.uv_editor_goal_y - v.uv_editor_y) / divisor;
        }
    }
    if (v.uv_editor_mouseon) w.window_scroll_focus = "uveditor";
}

// Faint copies of the image on the grid of image-sized tiles around it, fading out as more
// tiles span the box; none over the image itself. Between draw_texture_start and _done.
void copies_draw(int image, double image_width, double image_height, const UvEditorFrame& f, double tile_width,
                 double tile_height, double zoom) {
    // The tile sizes are rounded down and can reach 0 for a small image at a low zoom; the
    // divisions below need them positive.
    if (tile_width <= 0 || tile_height <= 0) return;
    const double across = std::ceil(f.width / tile_width), down = std::ceil(f.height / tile_height);
    const double n = std::max(down, across);
    if (n >= copies_none) return;
    const double fade = uv_editor_copies_alpha(n);
    // Steps back from the image by whole tiles until at or just before the box's edge, giving a
    // value above -tile_width and at most 0. An image 100 in with tiles of 64 gives 100 - 128 =
    // -28, so columns start at -28, 36 and 100, the third being the image's own.
    const double fx = (f.tex_screen_x - f.x) - std::ceil((f.tex_screen_x - f.x) / tile_width) * tile_width;
    const double fy = (f.tex_screen_y - f.y) - std::ceil((f.tex_screen_y - f.y) / tile_height) * tile_height;
    // Runs to down inclusive: the first row may begin nearly a tile above the box, so one more is
    // needed to reach the bottom.
    for (double r = 0; r <= down; ++r) {
        const double ty = f.y + fy + r * tile_height;
        for (double c = 0; c <= across; ++c) {
            const double tx = f.x + fx + c * tile_width;
            // Comparing doubles exactly works because uv_editor_draw rounds the box, image
            // position and tile sizes to whole numbers. Without that the image would get a copy
            // drawn over itself.
            const bool column = tx == f.tex_screen_x, row = ty == f.tex_screen_y;
            if (column && row) continue;
            // Copies level with the image or straight above or below it are twice as strong as the
            // diagonal ones.
            draw_texture_part(image, tx, ty, 0, 0, image_width, image_height, zoom, zoom, c_white,
                              (column || row ? 0.25 : 0.125) * fade);
        }
    }
}

// Lines on the inner texel boundaries that fall strictly inside the box, from the first one
// past its left or top edge.
void grid_draw(const UvEditorFrame& f, double image_width, double image_height, double tile_width,
               double tile_height, double zoom) {
    const double texel = zoom * f.tex_scale;
    if (!(texel > grid_from)) return;
    const double alpha = grid_alpha * uv_editor_grid_alpha(texel);
    for (double k = std::max(1.0, std::floor((f.x - f.tex_screen_x) / texel) - 1); k * f.tex_scale < image_width;
         ++k) {
        // Worked out from k each time, so rounding to whole pixels does not add up along the
        // image.
        const double gx = f.tex_screen_x + std::floor(k * f.tex_scale * zoom);
        // Positions only grow with k, so nothing further can lie inside the box.
        if (gx >= f.x + f.width) break;
        if (gx > f.x) draw_line_ext(gx, f.tex_screen_y, gx, f.tex_screen_y + tile_height, c_border, alpha);
    }
    for (double k = std::max(1.0, std::floor((f.y - f.tex_screen_y) / texel) - 1); k * f.tex_scale < image_height;
         ++k) {
        const double gy = f.tex_screen_y + std::floor(k * f.tex_scale * zoom);
        if (gy >= f.y + f.height) break;
        if (gy > f.y) draw_line_ext(f.tex_screen_x, gy, f.tex_screen_x + tile_width, gy, c_border, alpha);
    }
}

// A text in the font and alignment, in the main text colour; alignment left and top afterwards.
void corner_label(std::string_view text, double x, double y, int halign, int valign) {
    const int colour = draw_get_colour();
    const double alpha = draw_get_alpha();
    draw_set_font(app_fonts()->font_emphasis);
    draw_set_halign(halign);
    draw_set_valign(valign);
    draw_set_colour(c_text_main);
    // Multiplied with the alpha in force, so a fade set by the caller carries over to the text;
    // colour and alpha are put back at the end, while the font stays changed.
    draw_set_alpha(alpha * a_text_main);
    draw_text(x, y, text);
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    draw_set_colour(colour);
    draw_set_alpha(alpha);
}

void corners_draw(const UvEditorFrame& f, int image_width, int image_height, double tile_width,
                  double tile_height) {
    // Shared by the four labels: a text has to be drawn before the next call overwrites it. Two
    // ints of the greatest length need 28 characters and the terminator.
    char text[48];
    const double left = f.tex_screen_x - corner_gap, right = f.tex_screen_x + tile_width + corner_gap;
    const double top = f.tex_screen_y - corner_gap, bottom = f.tex_screen_y + tile_height + corner_gap;
    // The alignments face away from the image, so each text grows outward from its corner and does
    // not cover the texture.
    corner_label(uv_editor_corner_text(text, sizeof text, 0, 0), left, top, fa_right, fa_bottom);
    corner_label(uv_editor_corner_text(text, sizeof text, image_width, 0), right, top, fa_left, fa_bottom);
    corner_label(uv_editor_corner_text(text, sizeof text, 0, image_height), left, bottom, fa_right, fa_top);
    corner_label(uv_editor_corner_text(text, sizeof text, image_width, image_height), right, bottom, fa_left,
                 fa_top);
}

}  // namespace

void uv_editor_startup() {
    ViewState& v = *app_view();
    v.uv_editor_zoom = v.uv_editor_goal_zoom = 1;
    v.uv_editor_x = v.uv_editor_y = v.uv_editor_goal_x = v.uv_editor_goal_y = 0;
    v.uv_editor_click_x = v.uv_editor_click_y = 0;
    // Marks that no image has been shown yet, which makes the first uv_editor_draw fit the zoom to
    // the box.
    v.uv_editor_tex = noone;
    v.uv_editor_mouseon = v.uv_editor_xy_mouseon = v.uv_editor_wh_mouseon = v.uv_editor_length_mouseon = false;
    v.uv_editor_edit_x = v.uv_editor_edit_y = 0;
    v.uv_editor_resize = 0.5;
}

// Sets the goals alone, leaving the current zoom and offset for view_input to ease.
void uv_editor_reset_view() {
    ViewState& v = *app_view();
    v.uv_editor_goal_zoom = 1;
    v.uv_editor_goal_x = v.uv_editor_goal_y = 0;
}

// The shorter side of the box, less both margins, over the longer side of the image: a 512 by 400
// box and a 64 by 64 image give (400 - 128) / 64 = 4.25, before the limits.
double uv_editor_fit_zoom(double width, double height, double image_width, double image_height) {
    const double fit = (std::min(width, height) - 2 * fit_margin) / std::max(image_width, image_height);
    // Also a box of 128 pixels or less.
    if (!(fit >= uv_editor_zoom_min)) return uv_editor_zoom_min;
    return std::min(fit, uv_editor_zoom_max);
}

void uv_editor_wheel(ViewState& v, int wheel, double dx, double dy) {
    // A positive wheel zooms out: 1 gives 0.75, -1 gives 1.25. Four or more at once make the
    // factor zero or negative, which the clamp turns into the minimum zoom.
    const double factor = 1 - wheel_step * wheel;
    if (factor == 1) return;
    v.uv_editor_goal_zoom = std::clamp(v.uv_editor_goal_zoom * factor, uv_editor_zoom_min, uv_editor_zoom_max);
    // Solves for the offset that keeps the image point under the pointer in place: with offset 0,
    // zoom 1, dx = 100 and a goal of 1.25, it is 100 - 80 = 20. dx and dy count from the box's
    // centre.
    v.uv_editor_goal_x = v.uv_editor_x + dx / v.uv_editor_zoom - dx / v.uv_editor_goal_zoom;
    v.uv_editor_goal_y = v.uv_editor_y + dy / v.uv_editor_zoom - dy / v.uv_editor_goal_zoom;
}

// Zero, negative, infinite and NaN scales become 1, since grid_draw divides by the texel size made
// from this.
double uv_editor_scale(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1; }

double uv_editor_grid_alpha(double texel_pixels) { return percent(texel_pixels, grid_from, grid_full); }

// The ends are given in falling order, so more tiles mean less alpha.
double uv_editor_copies_alpha(double tiles) { return percent(tiles, copies_none, copies_full); }

// The returned view points into buffer and lasts only as long as its contents; size has to be at
// least 1.
std::string_view uv_editor_corner_text(char* buffer, std::size_t size, int x, int y) {
    const int n = std::snprintf(buffer, size, "[ %d, %d ]", x, y);
    // snprintf reports the length the whole text would have had. With size 8, "[ 16, 32 ]" reports
    // 10, but only 7 characters were stored.
    return n < 0 ? std::string_view() : std::string_view(buffer, std::min(std::size_t(n), size - 1));
}

// Input comes first, so the frame is drawn with the zoom and offset it has just changed; the
// image's place is then fixed once in f, which the copies, grid, corner texts and nets share.
void uv_editor_draw(double x, double y, double width, double height) {
    x = std::floor(x);
    y = std::floor(y);
    width = std::floor(width);
    height = std::floor(height);
    // Also turns away NaN sizes, for which both comparisons are false.
    if (!(width >= 1 && height >= 1)) return;

    ViewState& v = *app_view();
    WindowState& w = *app_window();
    control_trace("uveditor", x, y, width, height);
    w.content_x = x;
    w.content_y = y;
    w.content_width = width;
    w.content_height = height;
    // Has to be set before view_input, which reads it to accept a press.
    w.content_mouseon = app_mouse_box(x, y, width, height) && view_pointer_free();

    view_input(x, y, width, height);

    draw_box(x, y, width, height, false, c_background, 1);
    view_draw_pattern(x, y, width, height);

    int image = noone;
    UvEditorFrame f{x, y, width, height};
    image_choice(image, f.tex_scale);
    const double image_width = texture_width(image), image_height = texture_height(image);
    if (v.uv_editor_tex != image) {
        // Only the first image is fitted; a later change of image keeps the user's zoom and
        // offset. The fit sets the goal, so the view eases into it from the next draw on.
        if (v.uv_editor_tex == noone) {
            uv_editor_reset_view();
            v.uv_editor_goal_zoom = uv_editor_fit_zoom(width, height, image_width, image_height);
        }
        v.uv_editor_tex = image;
    }

    const double zoom = v.uv_editor_zoom;
    // The offset is the image point, counted from the image's centre, that lies at the box's
    // centre. A 400 wide box at x = 0, a 64 wide image, offset 0 and zoom 2 give 200 - 64 = 136.
    f.tex_screen_x = std::floor(x + width / 2 - (image_width / 2 + v.uv_editor_x) * zoom);
    f.tex_screen_y = std::floor(y + height / 2 - (image_height / 2 + v.uv_editor_y) * zoom);
    const double tile_width = std::floor(image_width * zoom), tile_height = std::floor(image_height * zoom);

    draw_texture_start();
    draw_texture_part(image, f.tex_screen_x, f.tex_screen_y, 0, 0, image_width, image_height, zoom, zoom);
    copies_draw(image, image_width, image_height, f, tile_width, tile_height, zoom);
    draw_texture_done();

    draw_line_ext(f.tex_screen_x, y, f.tex_screen_x, y + height, c_border, a_border);
    // One less puts the line on the image's last pixel column rather than beside it.
    draw_line_ext(f.tex_screen_x + tile_width - 1, y, f.tex_screen_x + tile_width - 1, y + height, c_border,
                  a_border);
    draw_line_ext(x, f.tex_screen_y, x + width, f.tex_screen_y, c_border, a_border);
    draw_line_ext(x, f.tex_screen_y + tile_height - 1, x + width, f.tex_screen_y + tile_height - 1, c_border,
                  a_border);
    grid_draw(f, image_width, image_height, tile_width, tile_height, zoom);
    corners_draw(f, int(image_width), int(image_height), tile_width, tile_height);

    // Drawn last, so the nets and handles lie over the image, grid and corner texts.
    uv_editor_nets_draw(f);
}
