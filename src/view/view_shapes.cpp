/*
 * Projects points from frame or world space to view pixels and fills flat shapes on an overlay
 * twice that size, so each coordinate is doubled at the moment of drawing. The cone and the cube
 * carry their points through a frame matrix, project them and test view_shape_behind straight
 * after each projection, since that test reads shared state the next projection replaces. Colour
 * and alpha come from the draw state the caller has set.
 */
#include "view/view_shapes.h"

#include <cmath>

#include "bridge/window_state.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "util/maths_state.h"
#include "util/matrices.h"
#include "util/projection.h"

namespace {

constexpr double full_turn = 6.28318530717959;
// As doubles these make 1 / sides 0.25; integer operands would give 0 and the cone's loop would
// not end.
constexpr double line_width = 7, sides = 4;

// The order matters: local is turned about the shape's own origin, then moved to position, then
// carried by the frame, so rotation does not swing position itself.
point2D frame_point(const mat4& frame, const point3D& position, const mat4& turn, const point3D& local) {
    return view_shape_project(point3D_mul_matrix(point3D_add(point3D_mul_matrix(local, turn), position), frame));
}

}  // namespace

point2D view_shape_project(const point3D& point) {
    const WindowState& w = *app_window();
    return point3D_project(point, view_proj_matrix, w.content_width, w.content_height);
}

bool view_shape_behind() { return app_maths()->point3D_project_error > 0.5; }

void view_shape_line_draw(const point2D& a, const point2D& b) {
    render_set_culling(false);
    // A view point (100, 50) lands on overlay pixel (200, 100); line_width is already in overlay
    // pixels and is not doubled.
    draw_line_width(2 * a[0], 2 * a[1], 2 * b[0], 2 * b[1], line_width);
    render_set_culling(true);
}

void view_shape_triangle_draw(const point2D& a, const point2D& b, const point2D& c) {
    const int colour = draw_get_colour();
    const double alpha = draw_get_alpha();
    draw_vertex_color(2 * a[0], 2 * a[1], colour, alpha);
    draw_vertex_color(2 * b[0], 2 * b[1], colour, alpha);
    draw_vertex_color(2 * c[0], 2 * c[1], colour, alpha);
}

void view_shape_cone_draw(const mat4& frame, const point3D& position, const vec3& rotation, double radius) {
    const mat4 turn = matrix_create(vec3(0), rotation, vec3(1));
    const point2D tip = frame_point(frame, position, turn, point3D(0, 0, radius / 2));
    // Tested before culling and the primitive are touched, so this return leaves no state to
    // restore.
    if (view_shape_behind()) return;
    render_set_culling(false);
    draw_primitive_begin(pr_trianglelist);
    point2D previous;
    // t takes 0.125, 0.375, 0.625, 0.875 and 1.125 turns: corners at 45 degrees and so on, the
    // fifth repeating the first to close the last side. With radius 8 the tip is at local z 4 and
    // the base at -12.
    for (double t = 0.125; real_less_equal(t, 1.125); t += 1 / sides) {
        const point2D p = frame_point(frame, position, turn,
                                      point3D(std::cos(full_turn * t) * radius, std::sin(full_turn * t) * radius, -1.5 * radius));
        // Leaves only the loop: sides already emitted stay, and the primitive is still ended and
        // culling put back below.
        if (view_shape_behind()) break;
        // The first corner has no predecessor, so it is only remembered.
        if (real_greater(t, 0.125)) view_shape_triangle_draw(previous, p, tip);
        previous = p;
    }
    draw_primitive_end();
    render_set_culling(true);
}

void view_shape_cube_draw(const mat4& frame, const point3D& position, double size) {
    // Top 1 to 4, then bottom 1 to 4.
    static constexpr double corners[8][3] = {{-1, 1, 1},  {1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                                             {-1, 1, -1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
    point2D p[8];
    // All eight corners are projected before drawing begins, so a cube is drawn whole or not at
    // all. With position x 10 and size 2 the corners lie at x 8 and 12.
    for (int i = 0; i < 8; ++i) {
        const point3D corner(position[0] + corners[i][0] * size, position[1] + corners[i][1] * size,
                             position[2] + corners[i][2] * size);
        p[i] = view_shape_project(point3D_mul_matrix(corner, frame));
        if (view_shape_behind()) return;
    }
    // Two triangles to a face, sharing a diagonal: 0 1 2 and 1 2 3 make the top. The two wind in
    // opposite directions, so with culling on part of a face could vanish.
    static constexpr int faces[12][3] = {{0, 1, 2}, {1, 2, 3}, {4, 5, 6}, {5, 6, 7}, {0, 1, 4}, {1, 4, 5},
                                         {2, 3, 6}, {3, 6, 7}, {0, 2, 4}, {2, 4, 6}, {1, 3, 5}, {3, 5, 7}};
    render_set_culling(false);
    draw_primitive_begin(pr_trianglelist);
    for (const auto& f : faces) view_shape_triangle_draw(p[f[0]], p[f[1]], p[f[2]]);
    draw_primitive_end();
    render_set_culling(true);
}

mat4 view_edit_frame(const ModelElement& el) {
    mat4 m = el.is_part() ? el.matrix_edit : el.matrix_parent;
    // m is a copy, so the element's own matrix keeps its scale.
    matrix_remove_scale(m);
    return m;
}

mat4 view_pivot_frame(const ModelElement& shape, bool unscaled) {
    const ModelElement* part = element_get(shape.parent);
    // Matrices apply from left to right: the shape's own matrix first, then its part's frame, or
    // nothing more when the parent is not found.
    const mat4 carry = matrix_multiply(shape.matrix, part ? mat4(part->matrix_parent) : mat4_identity);
    mat4 m = matrix_multiply(
        matrix_multiply(matrix_create(shape.from, vec3(0), vec3(1)), matrix_create(vec3(0), shape.rotation, vec3(1))),
        carry);
    if (unscaled) matrix_remove_scale(m);
    return m;
}
