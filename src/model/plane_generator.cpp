/*
 * Builds a flat plane, lying in x and z at a single y, as a row of strips along the bend axis.
 * Each cut becomes an edge whose two corners, normals and texture coordinate are worked out
 * together, with the bend at that distance already applied. A strip joins two edges with a front
 * and a back pair of triangles. The far edge of one strip is kept as the near edge of the next, so
 * neighbouring strips share the very same corners and normals and leave no gap.
 */
#include "model/plane_generator.h"

#include <optional>
#include <utility>

#include "model/bend_matrix.h"
#include "model/block_generator.h"
#include "model/shape_bending.h"
#include "model/triangles.h"
#include "model/vbuffers.h"
#include "runtime/draw.h"
#include "util/matrices.h"

namespace {

using Normal = std::optional<vec3>;

// One cut across the plane: its two corners (top and bottom across x, left and right across
// z), its normals and its texture coordinate along the strip axis.
struct Edge {
    point3D p1, p2;
    Normal front, back;
    double tex = 0;
};

struct Plane {
    // Held by reference, as are the angle and the bend, so all three must outlive the plane.
    const ModelElement& shape;
    const vec3& angle;
    const ShapeBend& bend;
    // The strip axis measured from from to to; the distances s given to edge() are in the same
    // units.
    double length;
    double tw, th;
    vec2 t1, t2, t3;  // texture corners after the mirror swap
    mat4 rotation;

    // Without a bend every edge gets the same rotation. The first edge has a progress function of
    // its own and counts as distance 0 for the blocky scale.
    mat4 edge_matrix(double s, bool first) const {
        if (!bend.bends) return rotation;
        const double t = first ? shape_bend_progress_first(bend) : shape_bend_progress(bend, s);
        vec3 scale(1);
        if (bend.blocky)
            scale = vec3_add(scale, model_shape_get_bend_scale(shape, bend.start, bend.end, t, first ? 0 : s, angle));
        return model_part_get_bend_matrix(shape, model_shape_get_bend(angle, t), point3D(0), scale);
    }

    Edge edge(double s, bool first) const {
        const point3D& from = shape.from;
        const point3D& to = shape.to;
        const double y = from[1];
        Edge e;
        if (bend.axis == 0) {
            e.p1 = point3D(from[0] + s, y, to[2]);
            e.p2 = point3D(from[0] + s, y, from[2]);
            // A share of the length becomes the same share of the texture width: s = 4 of a length
            // of 16 with tw = 0.25 moves 0.0625. When mirrored, t1 is already the right-hand
            // corner, so the coordinate walks back from there.
            e.tex = first ? t1[0] : t1[0] + s / length * tw * (shape.texture_mirror ? -1 : 1);
        } else {
            e.p1 = point3D(from[0], y, from[2] + s);
            e.p2 = point3D(to[0], y, from[2] + s);
            // Starts at the bottom of the region and decreases, because z runs up while texture
            // rows run down.
            e.tex = first ? t3[1] : t3[1] - s / length * th;
        }
        const mat4 m = edge_matrix(s, first);
        e.p1 = point3D_mul_matrix(e.p1, m);
        e.p2 = point3D_mul_matrix(e.p2, m);
        // Blocky bending is shaded flat: each triangle takes its own face normal.
        if (!bend.blocky) {
            e.front = vec3_unit(vec3_mul_matrix(vec3(0, 1, 0), m));
            e.back = vec3_unit(vec3_mul_matrix(vec3(0, -1, 0), m));
        }
        return e;
    }

    void triangle(const point3D& a, const point3D& b, const point3D& c, const vec2& ta, const vec2& tb,
                  const vec2& tc, const Normal& na, const Normal& nb, const Normal& nc) const {
        vbuffer_add_triangle(a, b, c, ta, tb, tc, na, nb, nc, c_white, 1, shape.invert);
    }

    // The strip between the near edge n and the far edge f: front pair, then back pair.
    void strip(const Edge& n, const Edge& f) const {
        // Both sides use the same corners and the same diagonal, so they coincide even where a
        // bend twists the strip. The back swaps two corners of each triangle, which turns its
        // winding round.
        const bool front = !shape.hide_front, back = !shape.hide_back;
        if (bend.axis == 0) {
            const double un = n.tex, uf = f.tex, vt = t1[1], vb = t3[1];
            if (front) {
                triangle(n.p1, f.p1, f.p2, vec2(un, vt), vec2(uf, vt), vec2(uf, vb), n.front, f.front, f.front);
                triangle(f.p2, n.p2, n.p1, vec2(uf, vb), vec2(un, vb), vec2(un, vt), f.front, n.front, n.front);
            }
            if (back) {
                triangle(f.p1, n.p1, f.p2, vec2(uf, vt), vec2(un, vt), vec2(uf, vb), f.back, n.back, f.back);
                triangle(n.p2, f.p2, n.p1, vec2(un, vb), vec2(uf, vb), vec2(un, vt), n.back, f.back, n.back);
            }
        } else {
            const double vn = n.tex, vf = f.tex, ul = t1[0], ur = t2[0];
            if (front) {
                triangle(f.p1, f.p2, n.p2, vec2(ul, vf), vec2(ur, vf), vec2(ur, vn), f.front, f.front, n.front);
                triangle(n.p2, n.p1, f.p1, vec2(ur, vn), vec2(ul, vn), vec2(ul, vf), n.front, n.front, f.front);
            }
            if (back) {
                triangle(f.p2, f.p1, n.p2, vec2(ur, vf), vec2(ul, vf), vec2(ur, vn), f.back, f.back, n.back);
                triangle(n.p1, n.p2, f.p1, vec2(ul, vn), vec2(ur, vn), vec2(ul, vf), n.back, n.back, f.back);
            }
        }
    }
};

}  // namespace

int model_shape_generate_plane(const ModelElement& shape, const vec3& angle) {
    // The strips run along x only for a bend on an x side; an unbent plane is cut along z.
    const int axis = shape_bends(shape, angle) && bend_part_axis(shape.bend_part) == 0 ? 0 : 2;
    const ShapeBend bend = shape_bend_get(shape, angle, axis);
    const std::size_t a = std::size_t(axis);
    // Taken from the unscaled size, so that scaling a shape stretches its texture instead of
    // showing more of it: 16 units on a texture 64 wide give 0.25 at any scale.
    const double tw = (shape.to_noscale[0] - shape.from_noscale[0]) / shape.texture_size[0];
    const double th = (shape.to_noscale[2] - shape.from_noscale[2]) / shape.texture_size[1];
    const vec2 origin = vec2_div(shape.uv, shape.texture_size);
    vec2 t1 = origin, t2(origin[0] + tw, origin[1]), t3(origin[0] + tw, origin[1] + th),
         t4(origin[0], origin[1] + th);
    // Only left and right change places; the rows stay where they are.
    if (shape.texture_mirror) {
        std::swap(t1, t2);
        std::swap(t3, t4);
    }
    const Plane plane{shape, angle, bend, shape.to[a] - shape.from[a], tw, th, t1, t2, t3,
                      matrix_create(vec3(0), shape.rotation, vec3(1))};

    // Made before the loop, as each strip needs a near edge to start from.
    Edge near_edge = plane.edge(0, true);
    const int buffer = vbuffer_start();
    shape_vertex_state_set(shape);
    ShapeCuts cuts(bend, plane.length);
    while (cuts.next()) {
        const Edge far_edge = plane.edge(cuts.s, false);
        plane.strip(near_edge, far_edge);
        near_edge = far_edge;
    }
    shape_vertex_state_reset();
    return vbuffer_done(buffer);
}
