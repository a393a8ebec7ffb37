/*
 * Turns widget shapes into runtime primitives and sprite draws. Rectangles, bevels and frames all
 * end in one routine that puts the colour and alpha on each vertex, so they never touch the draw
 * state. Circles and lines go through runtime calls that read the draw colour and alpha, so these
 * are set for the call and restored by a scope guard. Images and shadows are drawn from data
 * images with the colour and alpha passed as arguments.
 */
#include "render/widget_drawing.h"

#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/sprite_drawing.h"
#include "settings/theme_colors.h"

namespace {

// Takes the final alpha: the callers have already worked in the draw alpha, so it must not be
// multiplied in again here.
void box(double x, double y, double w, double h, bool outline, int colour, double alpha) {
    if (alpha == 0) return;
    if (outline) {
        draw_primitive_begin(pr_linestrip);
        draw_vertex_colour(x, y, colour, alpha);
        draw_vertex_colour(x + w, y, colour, alpha);
        draw_vertex_colour(x + w, y + h, colour, alpha);
        draw_vertex_colour(x, y + h, colour, alpha);
        // A line strip does not close itself; repeating the first corner draws the left edge.
        draw_vertex_colour(x, y, colour, alpha);
    } else {
        draw_primitive_begin(pr_trianglefan);
        draw_vertex_colour(x, y, colour, alpha);
        draw_vertex_colour(x + w, y, colour, alpha);
        draw_vertex_colour(x + w, y + h, colour, alpha);
        draw_vertex_colour(x, y + h, colour, alpha);
    }
    draw_primitive_end();
}

void outline(double x, double y, double w, double h, double t, int colour, double alpha, bool inside) {
    // Shrinks the rectangle by t on each side, so the bands placed around it below end flush with
    // the original edge: x 10, w 100, t 2 become x 12, w 96, and the top band again runs from 10
    // to 110.
    if (inside) {
        x += t;
        y += t;
        w -= 2 * t;
        h -= 2 * t;
    }
    // The top and bottom bands take in the corners and the side bands span only h, so no pixel is
    // covered twice and a translucent frame has even corners.
    draw_box(x - t, y - t, w + 2 * t, t, false, colour, alpha);
    draw_box(x - t, y + h, w + 2 * t, t, false, colour, alpha);
    draw_box(x - t, y, t, h, false, colour, alpha);
    draw_box(x + w, y, t, h, false, colour, alpha);
}

// Sets the draw colour and alpha for a runtime shape and puts them back afterwards.
struct DrawState {
    // Both values are read when the object is made, so it must be declared before the first
    // draw_set call of its scope.
    int colour = draw_get_colour();
    double alpha = draw_get_alpha();
    ~DrawState() {
        draw_set_colour(colour);
        draw_set_alpha(alpha);
    }
};

}  // namespace

void draw_box(double x, double y, double w, double h, bool outline) {
    box(x, y, w, h, outline, draw_get_colour(), draw_get_alpha());
}

void draw_box(double x, double y, double w, double h, bool outline, int colour, double alpha) {
    box(x, y, w, h, outline, colour, draw_get_alpha() * alpha);
}

void draw_box_bevel(double x, double y, double w, double h, double alpha, bool strong) {
    // The bands overlap in the corners and blend there, so their order shows: the white top band
    // goes last, over the ends of both side bands.
    draw_box(x, y, 3, h, false, c_white, (strong ? 0.6 : 0.15) * alpha);
    draw_box(x + w - 3, y, 3, h, false, c_black, (strong ? 0.05 : 0.1) * alpha);
    draw_box(x, y + h - 3, w, 3, false, c_black, (strong ? 0.1 : 0.2) * alpha);
    draw_box(x, y, w, 3, false, c_white, (strong ? 0.8 : 0.3) * alpha);
}

void draw_box_hover(double x, double y, double w, double h, double amount) {
    const double alpha = a_hover * amount;
    // Skips all four boxes while the hover amount is 0.
    if (alpha == 0) return;
    draw_box(x - 2, y - 2, w + 4, 2, false, c_hover, alpha);
    draw_box(x - 2, y + h, w + 4, 2, false, c_hover, alpha);
    draw_box(x - 2, y, 2, h, false, c_hover, alpha);
    draw_box(x + w, y, 2, h, false, c_hover, alpha);
}

void draw_outline(double x, double y, double w, double h, double thickness) {
    outline(x, y, w, h, thickness, draw_get_colour(), draw_get_alpha(), false);
}

void draw_outline(double x, double y, double w, double h, double thickness, int colour, double alpha, bool inside) {
    outline(x, y, w, h, thickness, colour, draw_get_alpha() * alpha, inside);
}

void draw_circle_ext(double x, double y, double radius, bool outline) {
    // Passes 1 because the overload below multiplies by the draw alpha itself.
    draw_circle_ext(x, y, radius, outline, draw_get_colour(), 1);
}

void draw_circle_ext(double x, double y, double radius, bool outline, int colour, double alpha) {
    DrawState kept;
    draw_set_colour(colour);
    // Uses the saved alpha as the factor: a draw alpha of 0.5 and an alpha of 0.5 draw at 0.25,
    // and the 0.5 comes back on return.
    draw_set_alpha(kept.alpha * alpha);
    draw_set_circle_precision(64);
    draw_circle(x, y, radius, outline);
}

void draw_line_ext(double x1, double y1, double x2, double y2, int colour, double alpha) {
    DrawState kept;
    draw_set_colour(colour);
    draw_set_alpha(kept.alpha * alpha);
    draw_line(x1, y1, x2, y2);
}

void draw_divide(double x, double y, double w) { draw_line_ext(x, y, x + w, y, c_border, a_border); }

void draw_gradient(double x, double y, double w, double h, int colour, double alpha_top_left, double alpha_top_right,
                   double alpha_bottom_right, double alpha_bottom_left) {
    const double a = draw_get_alpha();
    draw_primitive_begin(pr_trianglestrip);
    draw_vertex_colour(x, y, colour, alpha_top_left * a);
    draw_vertex_colour(x + w, y, colour, alpha_top_right * a);
    // The strip needs bottom left before bottom right, while the parameters run clockwise, so the
    // last two alphas are used in swapped order.
    draw_vertex_colour(x, y + h, colour, alpha_bottom_left * a);
    draw_vertex_colour(x + w, y + h, colour, alpha_bottom_right * a);
    draw_primitive_end();
}

void draw_image(int image, double frame, double x, double y) {
    draw_sprite_ext(data_image(image), frame, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_image(int image, double frame, double x, double y, double xscale, double yscale) {
    draw_sprite_ext(data_image(image), frame, x, y, xscale, yscale, 0, c_white, draw_get_alpha());
}

void draw_image(int image, double frame, double x, double y, double xscale, double yscale, int colour, double alpha) {
    draw_sprite_ext(data_image(image), frame, x, y, xscale, yscale, 0, colour, alpha * draw_get_alpha());
}

void draw_image(int image, double frame, double x, double y, double xscale, double yscale, int colour, double alpha,
                double angle) {
    draw_sprite_ext(data_image(image), frame, x, y, xscale, yscale, angle, colour, alpha * draw_get_alpha());
}

void draw_dropshadow(double x, double y, double w, double h, int colour, double alpha) {
    const int shadow = data_image(image_shadow);
    // The nine-patch has 27-pixel corners and one-pixel strips stretched by sw and sh between
    // them. Across, 27 + (w - 22) + 27 makes w + 32, which is 16 pixels beyond the box on each
    // side. With w 100, sw is 78 and the right corners run from x + 89 to x + 116. Below 22, w or
    // h would make a stretch negative.
    const double dx = x - 16, dy = y - 16, sw = w - 22, sh = h - 22;
    struct Part {
        double left, top, width, height, at_x, at_y, xscale, yscale;
    };
    // Source column 27 and row 27 are the stretched strips, so the far corners start at 28.
    const Part parts[] = {
        {0, 0, 27, 27, dx, dy, 1, 1},                          // top left
        {27, 0, 1, 27, dx + 27, dy, sw, 1},                    // top
        {28, 0, 27, 27, dx + 27 + sw, dy, 1, 1},               // top right
        {0, 27, 27, 1, dx, dy + 27, 1, sh},                    // left
        {28, 27, 27, 1, dx + 27 + sw, dy + 27, 1, sh},         // right
        {0, 28, 27, 27, dx, dy + 27 + sh, 1, 1},               // bottom left
        {27, 28, 1, 27, dx + 27, dy + 27 + sh, sw, 1},         // bottom
        {28, 28, 27, 27, dx + 27 + sw, dy + 27 + sh, 1, 1},    // bottom right
    };
    for (const Part& p : parts)
        draw_sprite_part_ext(shadow, 0, p.left, p.top, p.width, p.height, p.at_x, p.at_y, p.xscale, p.yscale, colour,
                             alpha);
}

void draw_blank(double x, double y, double w, double h) {
    draw_primitive_begin(pr_trianglestrip);
    draw_vertex_texture(x, y, 0, 0);
    draw_vertex_texture(x + w, y, 1, 0);
    // Bottom left comes third so that the strip's two triangles share a diagonal and cover the
    // whole rectangle.
    draw_vertex_texture(x, y + h, 0, 1);
    draw_vertex_texture(x + w, y + h, 1, 1);
    draw_primitive_end();
}
