#include "model/primitive_solids.h"

#include <cmath>
#include <utility>

#include "model/triangles.h"
#include "model/vbuffers.h"
#include "model/vertex_writer.h"
#include "runtime/draw.h"
#include "runtime/maths.h"

namespace {

constexpr double pi = 3.14159265358979323846;
// One third, rounded down, so a cell never reaches into the next.
constexpr double cell_width = 0.333333333333333, cell_height = 0.5;

}  // namespace

int vbuffer_create_sphere(double radius, const vec2& corner1, const vec2& corner2, double detail, bool invert) {
    const vec2 c1(corner1[0] + 0.25, corner1[1]), c2(corner2[0] + 0.25, corner2[1]);
    const vec2 extent = point2D_sub(c2, c1);
    const double middle_v = c1[1] + extent[1] * 0.5;
    const int buffer = vbuffer_start();
    // Fewer would step by infinity or backwards, never reaching the end.
    if (!(detail >= 3)) return vbuffer_done();

    const double step_a = 1 / detail, step_b = 1 / (detail - 2);
    const double flip = invert ? -1 : 1;
    auto corner = [&](double a, double b) {
        const double ring = std::sin(pi * b);
        const vec3 unit(std::sin(2 * pi * a) * ring, -std::cos(2 * pi * a) * ring, -std::cos(pi * b));
        const double u = c2[0] - a * extent[0], v = middle_v - unit[2] * extent[1] / 2;
        return std::pair(unit, vec2(u, v));
    };
    auto put = [&](const std::pair<vec3, vec2>& k) {
        const auto& [unit, uv] = k;
        vertex_add(unit[0] * radius, unit[1] * radius, unit[2] * radius, unit[0] * flip, unit[1] * flip,
                   unit[2] * flip, uv[0], uv[1]);
    };
    // The steps are added up, as the rows and columns meet where the sums land.
    for (double a0 = 0; real_less(a0, 1); a0 += step_a) {
        const double a1 = a0 + step_a;
        for (double b0 = 0; real_less(b0, 1); b0 += step_b) {
            const double b1 = b0 + step_b;
            const auto k1 = corner(a0, b0), k2 = corner(a0, b1), k3 = corner(a1, b0), k4 = corner(a1, b1);
            if (real_greater(b0, 0)) {
                put(invert ? k3 : k1);
                put(invert ? k1 : k3);
                put(k4);
            }
            if (real_less(b1, 1)) {
                put(invert ? k4 : k1);
                put(invert ? k1 : k4);
                put(k2);
            }
        }
    }
    return vbuffer_done(buffer);
}

namespace {

// The four corners of a face named by where its texture corners land: tl at (U1, V1), tr at
// (U2, V1), br at (U2, V2), bl at (U1, V2). Written bl, tl, tr and tr, br, bl, which face
// outward for every face of the cube and the surface.
void quad(const point3D& tl, const point3D& tr, const point3D& br, const point3D& bl, const vec2& c1,
          const vec2& c2, bool flip) {
    vbuffer_add_triangle(bl[0], bl[1], bl[2], tl[0], tl[1], tl[2], tr[0], tr[1], tr[2], c1[0], c2[1], c1[0], c1[1],
                         c2[0], c1[1], c_white, 1, flip);
    vbuffer_add_triangle(tr[0], tr[1], tr[2], br[0], br[1], br[2], bl[0], bl[1], bl[2], c2[0], c1[1], c2[0], c2[1],
                         c1[0], c2[1], c_white, 1, flip);
}

}  // namespace

int vbuffer_create_cube(double size, const vec2& corner1, const vec2& corner2, double mirror_u, double mirror_v,
                        bool invert, bool cube_layout) {
    const double s = size;
    struct Face {
        int column, row;
        point3D tl, tr, br, bl;
    };
    const Face faces[6] = {
        {invert ? 1 : 2, 0, {s, s, s}, {s, -s, s}, {s, -s, -s}, {s, s, -s}},          // +x
        {invert ? 2 : 1, 0, {-s, -s, s}, {-s, s, s}, {-s, s, -s}, {-s, -s, -s}},      // -x
        {0, 0, {-s, s, s}, {s, s, s}, {s, s, -s}, {-s, s, -s}},                       // +y
        {0, 1, {s, -s, s}, {-s, -s, s}, {-s, -s, -s}, {s, -s, -s}},                   // -y
        {1, 1, {-s, -s, s}, {s, -s, s}, {s, s, s}, {-s, s, s}},                       // +z
        {2, 1, {-s, s, -s}, {s, s, -s}, {s, -s, -s}, {-s, -s, -s}},                   // -z
    };
    const int buffer = vbuffer_start();
    for (const Face& f : faces) {
        vec2 c1 = corner1, c2 = corner2;
        if (cube_layout) {
            c1 = vec2(f.column * cell_width, f.row * cell_height);
            c2 = vec2(c1[0] + cell_width, c1[1] + cell_height);
            if (mirror_u < 0) std::swap(c1[0], c2[0]);
            if (mirror_v < 0) std::swap(c1[1], c2[1]);
        }
        quad(f.tl, f.tr, f.br, f.bl, c1, c2, invert);
    }
    return vbuffer_done(buffer);
}

int vbuffer_create_surface(double size, const vec2& corner1, const vec2& corner2, bool invert) {
    const double s = size;
    const double u1 = corner1[0], v1 = corner1[1], u2 = corner2[0], v2 = corner2[1];
    const int buffer = vbuffer_start();
    vbuffer_add_triangle(-s, 0, s, s, 0, s, s, 0, -s, u1, v1, u2, v1, u2, v2, c_white, 1, invert);
    vbuffer_add_triangle(-s, 0, -s, -s, 0, s, s, 0, -s, u1, v2, u1, v1, u2, v2, c_white, 1, invert);
    return vbuffer_done(buffer);
}
