/*
 * Turns the alpha of a texture region into a relief in which each solid pixel becomes a box. The
 * generator works out the size of a pixel in the shape and in the texture, then a matrix for each
 * grid line across the bend, then two grids of moved corners, one for each y side. The box loop
 * only looks corners up in those grids, so neighbouring boxes meet exactly however the shape
 * bends. The face count repeats the same solid and neighbour tests without any geometry, so the
 * two must change together.
 */
#include "model/plane_3d_generator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/bend_matrix.h"
#include "model/block_generator.h"
#include "model/shape_bending.h"
#include "model/triangles.h"
#include "model/vbuffers.h"
#include "util/matrices.h"

namespace {

// The matrix for the grid line at distance d along the bend axis: d becomes a progress t from 0 to
// 1, and t gives both the angle and the scale.
mat4 plane_bend_matrix(const ModelElement& shape, const ShapeBend& b, const vec3& angle, double d) {
    // Kept within the bend, also for a length just above the tolerance.
    double t = std::clamp(shape_bend_progress(b, d), 0.0, 1.0);
    vec3 point_angle = model_shape_get_bend(angle, t);
    vec3 blocky_scale(0);
    if (b.blocky) {
        // Blocky bending has three states: t below a half becomes 0, above it 1, and a half stays
        // as it is. With an angle of 90 a grid line is turned by 0, 45 or 90, because the angle
        // below is simply multiplied by t.
        if (!real_equal(t, 0.5)) t = round_even(t);
        blocky_scale = model_shape_get_bend_scale(shape, b.start, b.end, t, d, angle);
        point_angle = vec3_mul(angle, t);
    }
    // Grows with the progress, from 1 at t = 0 to 1.005 at t = 1, on top of what blocky bending
    // adds.
    const vec3 scale = vec3_add(vec3_add(vec3(1), blocky_scale), vec3(t * 0.005));
    return model_part_get_bend_matrix(shape, point_angle, point3D(0), scale);
}

}  // namespace

int model_shape_generate_plane_3d(const ModelElement& shape, const vec3& angle, const AlphaArray* alpha) {
    if (!alpha) return noone;
    const int columns = alpha->columns, rows = alpha->rows;

    const vec3 size = point3D_sub(shape.to_noscale, shape.from_noscale);
    const vec2 origin = vec2_div(shape.uv, shape.texture_size);
    // The size is rounded up so that a partial pixel counts as a whole one here: a width of 15.5
    // over 16 columns gives 1, not 0.96875. An empty region gives 0.
    const vec2 pixel(columns > 0 ? std::ceil(size[0]) / columns : 0, rows > 0 ? std::ceil(size[2]) / rows : 0);
    const vec2 texels = vec2_div(shape.texture_size, pixel);
    // Just under one pixel in texture coordinates, so the far corners of a face stay inside its
    // own pixel and do not touch the next one.
    const vec2 extent(0.99609375 / texels[0], 0.99609375 / texels[1]);

    // A part with no bend side leaves the plane unbent with its own rotation, as blocks and flat
    // planes are; the bend runs along x for a right or left side, else along z.
    const bool bend_x =
        shape_bends(shape, angle) && (shape.bend_part == bend_part_right || shape.bend_part == bend_part_left);
    const int inner_axis = bend_x ? 0 : 2, outer_axis = bend_x ? 2 : 0;
    const int inner_count = bend_x ? columns : rows, outer_count = bend_x ? rows : columns;
    const ShapeBend bend = shape_bend_get(shape, angle, inner_axis);

    // The width of the box at index along an axis: the partial column or row takes the size's
    // fraction, and the inflation is shared evenly.
    auto step = [&](int axis, int index, int count) {
        const std::size_t i = std::size_t(axis);
        const double fraction = size[i] - std::trunc(size[i]);
        // The partial column is the region's last, which a mirrored shape has at x index 0. The
        // partial row is the region's top one, found at the last z index because z runs up while
        // rows run down. For a width of 15.5 over 16 columns that box is 0.5 wide and the others
        // 1, before inflation and scale.
        const int partial = axis == 0 ? (shape.texture_mirror ? 0 : columns - 1) : rows - 1;
        const double s = index == partial && real_greater(fraction, 0) ? fraction : 1;
        // Adds up to twice the inflation in pixels, once for each end: an inflation of 1 over 16
        // columns widens each box by 0.125 pixels.
        const double share = count > 0 ? shape.inflate[0] / count * 2 : 0;
        return (s + share) * shape.scale[i] * (axis == 0 ? pixel[0] : pixel[1]);
    };

    // The bend depends on the inner position alone: one matrix per grid line, each grid point
    // moved once and shared by every box that meets there.
    const std::size_t stride = std::size_t(inner_count) + 1;
    std::vector<mat4> matrices(stride);
    std::vector<double> inner_at(stride);
    const mat4 still = matrix_build(0, 0, 0, shape.rotation[0], shape.rotation[1], shape.rotation[2], 1, 1, 1);
    double d = 0;
    // There is one line more than there are boxes, for the far side of the last box; the width
    // added after that line is never read.
    for (int b = 0; b <= inner_count; ++b) {
        inner_at[std::size_t(b)] = d;
        matrices[std::size_t(b)] = bend.bends ? plane_bend_matrix(shape, bend, angle, d) : still;
        d += step(inner_axis, b, inner_count);
    }
    std::vector<point3D> from_grid(stride * (std::size_t(outer_count) + 1)), to_grid(from_grid.size());
    double o = 0;
    for (int a = 0; a <= outer_count; ++a) {
        for (int b = 0; b <= inner_count; ++b) {
            const double in = inner_at[std::size_t(b)];
            const double x = shape.from[0] + (bend_x ? in : o), z = shape.from[2] + (bend_x ? o : in);
            const mat4& m = matrices[std::size_t(b)];
            const std::size_t at = std::size_t(a) * stride + std::size_t(b);
            from_grid[at] = point3D_mul_matrix(point3D(x, shape.from[1], z), m);
            to_grid[at] = point3D_mul_matrix(point3D(x, shape.to[1], z), m);
        }
        o += step(outer_axis, a, outer_count);
    }
    // Corners by x and z index.
    auto grid_at = [&](const std::vector<point3D>& grid, int xi, int zi) -> const point3D& {
        // The grids are stored with the outer axis first, and the bend decides which axis that is,
        // so x and z trade places here.
        return bend_x ? grid[std::size_t(zi) * stride + std::size_t(xi)] : grid[std::size_t(xi) * stride + std::size_t(zi)];
    };
    // A partly transparent pixel gets no box, and its solid neighbours show their sides towards
    // it.
    auto solid = [&](int c, int r) { return !real_less(alpha->at(c, r), 1); };

    vbuffer_start();
    shape_vertex_state_set(shape);

    const std::optional<vec3> computed;
    for (int a = 0; a < outer_count; ++a) {
        for (int b = 0; b < inner_count; ++b) {
            int c = bend_x ? b : a;
            const int r = rows - 1 - (bend_x ? a : b);
            if (shape.texture_mirror) c = columns - 1 - c;
            if (!solid(c, r)) continue;
            // The sides are judged in image columns and swapped afterwards when mirrored, as the
            // box's x then runs the other way: of 16 columns, x index 0 shows column 15, whose
            // open right edge is the box's left side. The border tests come first, so that at() is
            // not asked for a column or row outside the region.
            bool left = c == 0 || !solid(c - 1, r);
            bool right = c == columns - 1 || !solid(c + 1, r);
            const bool top = r == 0 || !solid(c, r - 1);
            const bool bottom = r == rows - 1 || !solid(c, r + 1);
            if (shape.texture_mirror) std::swap(left, right);

            const vec2 t1 = vec2_add(origin, vec2(c / texels[0], r / texels[1]));
            const vec2 t2 = vec2_add(t1, vec2(extent[0], 0)), t3 = vec2_add(t1, extent),
                       t4 = vec2_add(t1, vec2(0, extent[1]));
            const int x0 = bend_x ? b : a, z0 = bend_x ? a : b, x1 = x0 + 1, z1 = z0 + 1;
            auto F = [&](int xi, int zi) -> const point3D& { return grid_at(from_grid, xi, zi); };
            auto T = [&](int xi, int zi) -> const point3D& { return grid_at(to_grid, xi, zi); };
            // The six corners form two triangles sharing the diagonal from t1 to t3, so p4 repeats
            // p3 and p6 repeats p1. The sides show the same pixel as the front.
            auto face = [&](const point3D& p1, const point3D& p2, const point3D& p3, const point3D& p4,
                            const point3D& p5, const point3D& p6) {
                vbuffer_add_triangle(p1, p2, p3, t1, t2, t3, computed, computed, computed, 16777215, 1, shape.invert);
                vbuffer_add_triangle(p4, p5, p6, t3, t4, t1, computed, computed, computed, 16777215, 1, shape.invert);
            };
            if (right) face(T(x1, z1), F(x1, z1), F(x1, z0), F(x1, z0), T(x1, z0), T(x1, z1));
            if (left) face(F(x0, z1), T(x0, z1), T(x0, z0), T(x0, z0), F(x0, z0), F(x0, z1));
            if (!shape.hide_front) face(T(x0, z1), T(x1, z1), T(x1, z0), T(x1, z0), T(x0, z0), T(x0, z1));
            if (!shape.hide_back) face(F(x1, z1), F(x0, z1), F(x0, z0), F(x0, z0), F(x1, z0), F(x1, z1));
            if (top) face(F(x0, z1), F(x1, z1), T(x1, z1), T(x1, z1), T(x0, z1), F(x0, z1));
            if (bottom) face(T(x0, z0), T(x1, z0), F(x1, z0), F(x1, z0), F(x0, z0), T(x0, z0));
        }
    }

    shape_vertex_state_reset();
    return vbuffer_done();
}

// One solid pixel with front and back shown counts 6; two side by side count 10, as the two faces
// between them are left out.
std::int64_t plane_3d_face_count(const AlphaArray& alpha, bool hide_front, bool hide_back) {
    auto solid = [&](int c, int r) { return !real_less(alpha.at(c, r), 1); };
    const int columns = alpha.columns, rows = alpha.rows;
    std::int64_t faces = 0;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            if (!solid(c, r)) continue;
            // Mirroring swaps the left and right faces, which leaves their number.
            faces += int(!hide_front) + int(!hide_back) + int(c == 0 || !solid(c - 1, r)) +
                     int(c == columns - 1 || !solid(c + 1, r)) + int(r == 0 || !solid(c, r - 1)) +
                     int(r == rows - 1 || !solid(c, r + 1));
        }
    return faces;
}
