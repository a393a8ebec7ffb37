/*
 * Draws rectangles and a textured quad, each as one begun and ended primitive. The two draw_box
 * forms settle colour and alpha, then share one routine that gives them per vertex.
 */
#include "ui/widgets/widget_drawing.h"

#include "runtime/draw.h"
#include "runtime/draw_primitives.h"

namespace {

void box(double x, double y, double w, double h, bool outline, int colour, double alpha) {
    if (alpha == 0) return;
    if (outline) {
        draw_primitive_begin(pr_linestrip);
        draw_vertex_colour(x, y, colour, alpha);
        draw_vertex_colour(x + w, y, colour, alpha);
        draw_vertex_colour(x + w, y + h, colour, alpha);
        draw_vertex_colour(x, y + h, colour, alpha);
        // The first corner again: a line strip does not close itself, so the left edge would be
        // missing.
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

}  // namespace

void draw_box(double x, double y, double w, double h, bool outline) {
    box(x, y, w, h, outline, draw_get_colour(), draw_get_alpha());
}

void draw_box(double x, double y, double w, double h, bool outline, int colour, double alpha) {
    box(x, y, w, h, outline, colour, draw_get_alpha() * alpha);
}

void draw_blank(double x, double y, double w, double h) {
    draw_primitive_begin(pr_trianglestrip);
    // Corners go left to right, top row first: a strip's two triangles share its middle two
    // vertices.
    draw_vertex_texture(x, y, 0, 0);
    draw_vertex_texture(x + w, y, 1, 0);
    draw_vertex_texture(x, y + h, 0, 1);
    draw_vertex_texture(x + w, y + h, 1, 1);
    draw_primitive_end();
}
