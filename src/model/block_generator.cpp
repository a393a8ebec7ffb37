#include "model/block_generator.h"

#include <array>
#include <optional>
#include <utility>

#include "model/bend_matrix.h"
#include "model/shape_bending.h"
#include "model/vbuffers.h"
#include "model/vertex_format.h"
#include "model/vertex_writer.h"
#include "runtime/draw.h"
#include "util/matrices.h"

void shape_vertex_state_set(const ModelElement& shape) {
    vertex_brightness = shape.color_brightness;
    vertex_wave = shape.wind_wave;
    vertex_wave_zmin = shape.wind_wave_zmin.value_or(noone);
    vertex_wave_zmax = shape.wind_wave_zmax.value_or(noone);
}

void shape_vertex_state_reset() {
    vertex_brightness = 0;
    vertex_wave = wind_axis_none;
    vertex_wave_zmin = noone;
    vertex_wave_zmax = noone;
}

namespace {

using Normal = std::optional<vec3>;

// A texture rectangle by its corners: top left, top right, bottom right, bottom left.
using Rect = std::array<vec2, 4>;
enum Face { face_px, face_nx, face_py, face_ny, face_top, face_bottom };

Rect rect(double u, double v, double w, double h) {
    return {vec2(u, v), vec2(u + w, v), vec2(u + w, v + h), vec2(u, v + h)};
}

// The box net at the UV position: the side row -X, +Y, +X, -Y with the top over +Y and the
// bottom over +X. Each rectangle stops 1/256 pixel short on its right and bottom, so sampling
// at a face's edge does not reach into its neighbour.
struct Net {
    std::array<Rect, 6> r;
    vec3 f;  // the shortened extents
    double k = 1;  // -1 when mirrored
};

Net net_of(const ModelElement& shape) {
    const vec3 sn = point3D_sub(shape.to_noscale, shape.from_noscale);
    const double tw = shape.texture_size[0], th = shape.texture_size[1];
    const vec3 e(sn[0] / tw, sn[1] / th, sn[2] / th);
    constexpr double inset = 1.0 / 256;
    Net n;
    n.f = vec3((sn[0] - inset) / tw, (sn[1] - inset) / th, (sn[2] - inset) / th);
    const vec3& f = n.f;
    const double u = shape.uv[0] / tw, v = shape.uv[1] / th;
    n.r[face_px] = rect(u + e[0], v, f[1], f[2]);
    n.r[face_nx] = rect(u - e[1], v, f[1], f[2]);
    n.r[face_py] = rect(u, v, f[0], f[2]);
    n.r[face_ny] = rect(u + e[0] + e[1], v, f[0], f[2]);
    n.r[face_top] = rect(u, v - e[1], f[0], f[1]);
    n.r[face_bottom] = rect(u + e[0], v - e[1], f[0], f[1]);
    if (shape.texture_mirror) {
        std::swap(n.r[face_px], n.r[face_nx]);
        for (Rect& r : n.r) {
            std::swap(r[0], r[1]);
            std::swap(r[2], r[3]);
        }
        n.k = -1;
    }
    return n;
}

// The box's cross-section at a cut: four corners, the normals of the four side faces, and the
// texture values that run along the axis (z: v; x: u of +Y, -Y and bottom; y: u of +X and -X,
// v of top and bottom).
struct Ring {
    std::array<point3D, 4> p;
    std::array<Normal, 4> n;
    std::array<double, 3> tex;
};

struct Block {
    const ModelElement& shape;
    const vec3& angle;
    const ShapeBend& bend;
    Net net;
    point3D from, to;
    vec3 size;
    mat4 rotation;  // an unbent block's only matrix
    bool invert;

    mat4 ring_matrix(double s, bool first) const {
        if (!bend.bends) return rotation;
        const double t = first ? shape_bend_progress_first(bend) : shape_bend_progress(bend, s);
        vec3 turn = model_shape_get_bend(angle, t);
        vec3 scale(1);
        if (bend.blocky) {
            scale = vec3_add(scale, model_shape_get_bend_scale(shape, bend.start, bend.end, t, first ? 0 : s, angle));
            // The two halves meet at a straight joint, not an eased curve.
            if (!first) turn = vec3_mul(angle, t);
        }
        // Each ring a touch larger than the one before, so the faces of a bend never meet flush.
        if (!first) scale = vec3_add(scale, vec3(0.005 * t));
        return model_part_get_bend_matrix(shape, turn, point3D(0), scale);
    }

    Ring ring(double s, bool first) const {
        const double x1 = from[0], y1 = from[1], z1 = from[2], x2 = to[0], y2 = to[1], z2 = to[2];
        std::array<point3D, 4> c;
        std::array<vec3, 4> dir;
        Ring r;
        const std::array<Rect, 6>& R = net.r;
        switch (bend.axis) {
            case 0: {
                c = {point3D(x1 + s, y1, z2), point3D(x1 + s, y2, z2), point3D(x1 + s, y2, z1), point3D(x1 + s, y1, z1)};
                dir = {vec3(0, 1, 0), vec3(0, -1, 0), vec3(0, 0, 1), vec3(0, 0, -1)};
                const double d = first ? 0 : s / size[0] * net.f[0] * net.k;
                r.tex = {R[face_py][0][0] + d, R[face_ny][1][0] - d, R[face_bottom][0][0] + d};
                break;
            }
            case 1: {
                c = {point3D(x2, y1 + s, z2), point3D(x1, y1 + s, z2), point3D(x1, y1 + s, z1), point3D(x2, y1 + s, z1)};
                dir = {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 0, 1), vec3(0, 0, -1)};
                const double d = first ? 0 : s / size[1] * net.f[1];
                r.tex = {R[face_px][1][0] - d * net.k, R[face_nx][0][0] + d * net.k, R[face_top][0][1] + d};
                break;
            }
            default: {
                c = {point3D(x1, y2, z1 + s), point3D(x2, y2, z1 + s), point3D(x2, y1, z1 + s), point3D(x1, y1, z1 + s)};
                dir = {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 1, 0), vec3(0, -1, 0)};
                const double d = first ? 0 : s / size[2] * net.f[2];
                r.tex = {R[face_py][2][1] - d, 0, 0};
                break;
            }
        }
        const mat4 m = ring_matrix(s, first);
        for (std::size_t i = 0; i < 4; ++i) {
            r.p[i] = point3D_mul_matrix(c[i], m);
            // Blocky halves are shaded flat: each triangle takes its own face normal.
            if (!bend.blocky) r.n[i] = vec3_unit(vec3_mul_matrix(dir[i], m));
        }
        return r;
    }

    // The quad a, b, c, d as the triangles (a, b, c) and (c, d, a), white and opaque. A triangle
    // without a normal at its first corner takes its face normal at all three; one without a
    // normal at another corner takes its first corner's there. Inverted, each triangle's first
    // two corners trade places and the normals turn round.
    void quad(const point3D& a, const point3D& b, const point3D& c, const point3D& d, const vec2& ta,
              const vec2& tb, const vec2& tc, const vec2& td, const Normal& na = std::nullopt,
              const Normal& nb = std::nullopt, const Normal& nc = std::nullopt,
              const Normal& nd = std::nullopt) const {
        const vec3 f1 = na ? *na : vec3_cross(point3D_sub(a, b), point3D_sub(b, c));
        const VertexWhole va = corner(a, f1, ta), vc = corner(c, na && nc ? *nc : f1, tc);
        triangle(va, corner(b, na && nb ? *nb : f1, tb), vc);
        // With the normals given, the second triangle's a and c are the first's: made once.
        if (na && nc) return triangle(vc, corner(d, nd ? *nd : *nc, td), va);
        const vec3 f2 = nc ? *nc : vec3_cross(point3D_sub(c, d), point3D_sub(d, a));
        triangle(corner(c, f2, tc), corner(d, nc && nd ? *nd : f2, td), corner(a, f2, ta));
    }

    VertexWhole corner(const point3D& p, const vec3& n, const vec2& t) const {
        return vertex_make(p, invert ? vec3_mul(n, -1) : n, t, c_white, 1);
    }

    void triangle(const VertexWhole& a, const VertexWhole& b, const VertexWhole& c) const {
        vertex_whole(vbuffer_current, invert ? b : a);
        vertex_whole(vbuffer_current, invert ? a : b);
        vertex_whole(vbuffer_current, c);
    }

    void start_cap(const Ring& p) const {
        const std::array<Rect, 6>& R = net.r;
        switch (bend.axis) {
            case 0: {
                const Rect& r = R[face_nx];
                quad(p.p[0], p.p[1], p.p[2], p.p[3], r[0], r[1], r[2], r[3]);
                break;
            }
            case 1: {
                const Rect& r = R[face_ny];
                quad(p.p[0], p.p[1], p.p[2], p.p[3], r[0], r[1], r[2], r[3]);
                break;
            }
            default: {
                const Rect& r = R[face_bottom];
                quad(p.p[0], p.p[1], p.p[2], p.p[3], r[3], r[2], r[1], r[0]);
                break;
            }
        }
    }

    void end_cap(const Ring& p) const {
        const std::array<Rect, 6>& R = net.r;
        switch (bend.axis) {
            case 0: {
                const Rect& r = R[face_px];
                quad(p.p[1], p.p[0], p.p[3], p.p[2], r[0], r[1], r[2], r[3]);
                break;
            }
            case 1: {
                const Rect& r = R[face_py];
                quad(p.p[1], p.p[0], p.p[3], p.p[2], r[0], r[1], r[2], r[3]);
                break;
            }
            default: {
                const Rect& r = R[face_top];
                quad(p.p[3], p.p[2], p.p[1], p.p[0], r[0], r[1], r[2], r[3]);
                break;
            }
        }
    }

    // The four side faces between the ring p and the next ring q.
    void sides(const Ring& p, const Ring& q) const {
        const std::array<Rect, 6>& R = net.r;
        auto uv = [](double u, double v) { return vec2(u, v); };
        switch (bend.axis) {
            case 0: {
                const double vy1 = R[face_py][0][1], vy3 = R[face_py][2][1];
                quad(p.p[1], q.p[1], q.p[2], p.p[2], uv(p.tex[0], vy1), uv(q.tex[0], vy1), uv(q.tex[0], vy3),
                     uv(p.tex[0], vy3), p.n[0], q.n[0], q.n[0], p.n[0]);
                const double vn1 = R[face_ny][0][1], vn3 = R[face_ny][2][1];
                quad(q.p[0], p.p[0], p.p[3], q.p[3], uv(q.tex[1], vn1), uv(p.tex[1], vn1), uv(p.tex[1], vn3),
                     uv(q.tex[1], vn3), q.n[1], p.n[1], p.n[1], q.n[1]);
                const double vt1 = R[face_top][0][1], vt3 = R[face_top][2][1];
                quad(p.p[0], q.p[0], q.p[1], p.p[1], uv(p.tex[0], vt1), uv(q.tex[0], vt1), uv(q.tex[0], vt3),
                     uv(p.tex[0], vt3), p.n[2], q.n[2], q.n[2], p.n[2]);
                const double vb4 = R[face_bottom][3][1], vb2 = R[face_bottom][1][1];
                quad(p.p[2], q.p[2], q.p[3], p.p[3], uv(p.tex[2], vb4), uv(q.tex[2], vb4), uv(q.tex[2], vb2),
                     uv(p.tex[2], vb2), p.n[3], q.n[3], q.n[3], p.n[3]);
                break;
            }
            case 1: {
                const double vx1 = R[face_px][0][1], vx3 = R[face_px][2][1];
                quad(q.p[0], p.p[0], p.p[3], q.p[3], uv(q.tex[0], vx1), uv(p.tex[0], vx1), uv(p.tex[0], vx3),
                     uv(q.tex[0], vx3), q.n[0], p.n[0], p.n[0], q.n[0]);
                const double vn1 = R[face_nx][0][1], vn3 = R[face_nx][2][1];
                quad(p.p[1], q.p[1], q.p[2], p.p[2], uv(p.tex[1], vn1), uv(q.tex[1], vn1), uv(q.tex[1], vn3),
                     uv(p.tex[1], vn3), p.n[1], q.n[1], q.n[1], p.n[1]);
                const double ut1 = R[face_top][0][0], ut2 = R[face_top][1][0];
                quad(p.p[1], p.p[0], q.p[0], q.p[1], uv(ut1, p.tex[2]), uv(ut2, p.tex[2]), uv(ut2, q.tex[2]),
                     uv(ut1, q.tex[2]), p.n[2], p.n[2], q.n[2], q.n[2]);
                const double ub4 = R[face_bottom][3][0], ub3 = R[face_bottom][2][0];
                quad(q.p[2], q.p[3], p.p[3], p.p[2], uv(ub4, q.tex[2]), uv(ub3, q.tex[2]), uv(ub3, p.tex[2]),
                     uv(ub4, p.tex[2]), q.n[3], q.n[3], p.n[3], p.n[3]);
                break;
            }
            default: {
                const double vp = p.tex[0], vq = q.tex[0];
                const Rect &px = R[face_px], &nx = R[face_nx], &py = R[face_py], &ny = R[face_ny];
                quad(q.p[1], q.p[2], p.p[2], p.p[1], uv(px[0][0], vq), uv(px[1][0], vq), uv(px[1][0], vp),
                     uv(px[0][0], vp), q.n[0], q.n[0], p.n[0], p.n[0]);
                quad(q.p[3], q.p[0], p.p[0], p.p[3], uv(nx[0][0], vq), uv(nx[1][0], vq), uv(nx[1][0], vp),
                     uv(nx[0][0], vp), q.n[1], q.n[1], p.n[1], p.n[1]);
                quad(q.p[0], q.p[1], p.p[1], p.p[0], uv(py[0][0], vq), uv(py[1][0], vq), uv(py[1][0], vp),
                     uv(py[0][0], vp), q.n[2], q.n[2], p.n[2], p.n[2]);
                quad(q.p[2], q.p[3], p.p[3], p.p[2], uv(ny[0][0], vq), uv(ny[1][0], vq), uv(ny[1][0], vp),
                     uv(ny[0][0], vp), q.n[3], q.n[3], p.n[3], p.n[3]);
                break;
            }
        }
    }
};

}  // namespace

int model_shape_generate_block(const ModelElement& shape, const vec3& angle) {
    const int axis = shape_bends(shape, angle) ? bend_part_axis(shape.bend_part) : 2;
    const ShapeBend bend = shape_bend_get(shape, angle, axis);
    const Block block{shape,
                      angle,
                      bend,
                      net_of(shape),
                      shape.from,
                      shape.to,
                      point3D_sub(shape.to, shape.from),
                      matrix_create(vec3(0), shape.rotation, vec3(1)),
                      shape.invert};

    Ring current = block.ring(0, true);
    const int buffer = vbuffer_start();
    shape_vertex_state_set(shape);
    ShapeCuts cuts(bend, block.size[std::size_t(axis)]);
    while (cuts.next()) {
        if (cuts.pass == 1) block.start_cap(current);
        const Ring next = block.ring(cuts.s, false);
        block.sides(current, next);
        current = next;
    }
    block.end_cap(current);
    shape_vertex_state_reset();
    return vbuffer_done(buffer);
}
