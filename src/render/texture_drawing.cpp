/*
 * Draws a rectangle of a texture as a four-vertex strip. The program is set up once, parts are
 * drawn with it, then it is ended; draw_texture runs that whole sequence for a single image.
 */
#include "render/texture_drawing.h"

#include <cmath>

#include "model/textures.h"
#include "render/render.h"
#include "render/shader_registry.h"
#include "runtime/draw_primitives.h"
#include "runtime/gpu_state.h"

void draw_texture_start() {
    render_shader_obj = shader_map_record(shader_index_draw_texture);
    shader_use();
}

void draw_texture_done() {
    texture_set_stage(0, 0);
    shader_clear();
}

void draw_texture(int texture, double x, double y, double xscale, double yscale, int colour, double alpha) {
    draw_texture_start();
    draw_texture_part(texture, x, y, 0, 0, texture_width(texture), texture_height(texture), xscale, yscale, colour,
                      alpha);
    draw_texture_done();
}

void draw_texture_part(int texture, double x, double y, double left, double top, double width, double height,
                       double xscale, double yscale, int colour, double alpha) {
    alpha *= draw_get_alpha();
    const double tw = texture_width(texture), th = texture_height(texture);
    render_set_texture(texture);
    // Only the size is rounded, not the corner: width 15 at scale 0.5 draws 7 wide, and a
    // fractional x stays fractional.
    const double right = x + std::floor(width * xscale), bottom = y + std::floor(height * yscale);
    // Image pixels become fractions of the texture: left 16 and width 16 of 64 give 0.25 to 0.5.
    const double u0 = left / tw, v0 = top / th, u1 = (left + width) / tw, v1 = (top + height) / th;
    draw_primitive_begin(pr_trianglestrip);
    draw_vertex_texture_colour(x, y, u0, v0, colour, alpha);
    draw_vertex_texture_colour(right, y, u1, v0, colour, alpha);
    draw_vertex_texture_colour(x, bottom, u0, v1, colour, alpha);
    // The strip's two triangles share the top right and bottom left corners, so the vertex order
    // matters.
    draw_vertex_texture_colour(right, bottom, u1, v1, colour, alpha);
    draw_primitive_end();
}
