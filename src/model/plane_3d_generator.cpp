#include "model/plane_3d_generator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/bend_matrix.h"
#include "model/triangles.h"
#include "model/vbuffers.h"
#include "model/vertex_format.h"
#include "util/matrices.h"

namespace {

// The bend as the 3D plane samples it along its inner axis.
struct PlaneBend {
    bool on = false;
    bool blocky = false;
    bool negative = false;
    double length = 4, start = 0, end = 0;
};

PlaneBend plane_bend(const ModelElement& shape, const vec3& angle, int inner_axis) {
    PlaneBend b;
    // A part with no bend side has nothing to bend about: the plane keeps its own rotation, as
    // blocks and flat planes do.
    b.on = !vec3_equals(angle, vec3(0)) && shape.bend_shape && bend_part_axis(shape.bend_part) >= 0;
    const auto& axis = shape.bend_axis;
    const bool one_axis = (axis[0] && !axis[1] && !axis[2]) || (!axis[0] && axis[1] && !axis[2]);
    b.blocky = app && app->setting_blocky_bending && one_axis && !shape.bend_size;
    b.length = shape.bend_size ? *shape.bend_size : b.blocky ? 1 : 4;
    b.negative = shape.bend_part == bend_part_left || shape.bend_part == bend_part_back ||
                 shape.bend_part == bend_part_lower;
    const std::size_t a = std::size_t(inner_axis);
    const double middle = shape.bend_offset - (shape.position[a] + shape.from[a]);
    b.start = middle - b.length / 2;
    b.end = middle + b.length / 2;
    return b;
}

// Progress at d along the inner axis. A bend of no length is passed at once; the clamp keeps a
// length within the tolerance from running off the ends.
double plane_bend_progress(const PlaneBend& b, double d) {
    double t = 1;
    if (real_less(d, b.start)) t = 0;
    else if (real_less(d, b.end) && b.length > 0) t = std::clamp(1 - (b.end - d) / b.length, 0.0, 1.0);
    return b.negative ? 1 - t : t;
}

mat4 plane_bend_matrix(const ModelElement& shape, const PlaneBend& b, const vec3& angle, double d) {
    double t = plane_bend_progress(b, d);
    vec3 point_angle = model_shape_get_bend(angle, t);
    vec3 blocky_scale(0);
    if (b.blocky) {
        if (!real_equal(t, 0.5)) t = round_even(t);
        blocky_scale = model_shape_get_bend_scale(shape, b.start, b.end, t, d, angle);
        point_angle = vec3_mul(angle, t);
    }
    const vec3 scale = vec3_add(vec3_add(vec3(1), blocky_scale), vec3(t * 0.005));
    return model_part_get_bend_matrix(shape, point_angle, point3D(0), scale);
}

}  // namespace

int model_shape_generate_plane_3d(const ModelElement& shape, const vec3& angle, const AlphaArray* alpha) {
    if (!alpha) return noone;
    const int columns = alpha->columns, rows = alpha->rows;

    const vec3 size = point3D_sub(shape.to_noscale, shape.from_noscale);
    const vec2 origin = vec2_div(shape.uv, shape.texture_size);
    const vec2 pixel(columns > 0 ? std::ceil(size[0]) / columns : 0, rows > 0 ? std::ceil(size[2]) / rows : 0);
    const vec2 texels = vec2_div(shape.texture_size, pixel);
    const vec2 extent(0.99609375 / texels[0], 0.99609375 / texels[1]);

    const bool bend_x = !vec3_equals(angle, vec3(0)) && shape.bend_shape &&
                        (shape.bend_part == bend_part_right || shape.bend_part == bend_part_left);
    const int inner_axis = bend_x ? 0 : 2, outer_axis = bend_x ? 2 : 0;
    const int inner_count = bend_x ? columns : rows, outer_count = bend_x ? rows : columns;
    const PlaneBend bend = plane_bend(shape, angle, inner_axis);

    // The width of the box at index along an axis: the partial column or row takes the size's
    // fraction, and the inflation is shared evenly.
    auto step = [&](int axis, int index, int count) {
        const std::size_t i = std::size_t(axis);
        const double fraction = size[i] - std::trunc(size[i]);
        const int partial = axis == 0 ? (shape.texture_mirror ? 0 : columns - 1) : rows - 1;
        const double s = index == partial && real_greater(fraction, 0) ? fraction : 1;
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
    for (int b = 0; b <= inner_count; ++b) {
        inner_at[std::size_t(b)] = d;
        matrices[std::size_t(b)] = bend.on ? plane_bend_matrix(shape, bend, angle, d) : still;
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
        return bend_x ? grid[std::size_t(zi) * stride + std::size_t(xi)] : grid[std::size_t(xi) * stride + std::size_t(zi)];
    };
    auto solid = [&](int c, int r) { return !real_less(alpha->at(c, r), 1); };

    vbuffer_start();
    vertex_brightness = shape.color_brightness;
    vertex_wave = shape.wind_wave;
    vertex_wave_zmin = shape.wind_wave_zmin.value_or(noone);
    vertex_wave_zmax = shape.wind_wave_zmax.value_or(noone);

    const std::optional<vec3> computed;
    for (int a = 0; a < outer_count; ++a) {
        for (int b = 0; b < inner_count; ++b) {
            int c = bend_x ? b : a;
            const int r = rows - 1 - (bend_x ? a : b);
            if (shape.texture_mirror) c = columns - 1 - c;
            if (!solid(c, r)) continue;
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

    vertex_brightness = 0;
    vertex_wave = wind_axis_none;
    vertex_wave_zmin = noone;
    vertex_wave_zmax = noone;
    return vbuffer_done();
}
