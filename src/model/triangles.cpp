/*
 * Writes triangles and lines as vertex_add calls, so they land in whichever buffer is
 * vbuffer_current and need one that has been begun. Both triangle forms settle the colour, apply
 * the matrix, flip, then write three vertices in that order. They part over normals: the point
 * form carries its normals through the matrix, while the real form derives one from the corners
 * already moved.
 */
#include "model/triangles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/vertex_writer.h"
#include "util/matrices.h"

namespace {

// A unit normal; a zero or non-finite one becomes zero rather than not-a-number, which would
// spoil the lighting of everything drawn with it.
vec3 unit_normal(const vec3& v) {
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return vec3(0);
    double length = vec3_length(v);
    if (length > 0 && std::isfinite(length)) return vec3_div(v, length);
    // Finite parts can still give a length of infinity or zero once squared. Dividing by the
    // largest part first brings the length between 1 and the square root of 3: (3e200, 4e200, 0)
    // becomes (0.75, 1, 0) of length 1.25, and ends as (0.6, 0.8, 0).
    const double largest = std::max({std::abs(v[0]), std::abs(v[1]), std::abs(v[2])});
    if (!(largest > 0)) return vec3(0);
    const vec3 scaled = vec3_div(v, largest);  // a length beyond the double range
    return vec3_div(scaled, vec3_length(scaled));
}

}  // namespace

void vbuffer_add_triangle(const point3D& p1_in, const point3D& p2_in, const point3D& p3_in, const vec2& t1_in,
                          const vec2& t2_in, const vec2& t3_in, const std::optional<vec3>& n1_in,
                          const std::optional<vec3>& n2_in, const std::optional<vec3>& n3_in, int colour, double alpha,
                          bool flip, const mat4* matrix) {
    point3D p1 = p1_in, p2 = p2_in, p3 = p3_in;
    vec2 t1 = t1_in, t2 = t2_in, t3 = t3_in;
    vec3 n1, n2, n3;
    if (n1_in) {
        n1 = *n1_in;
        n2 = n2_in ? *n2_in : n1;
        n3 = n3_in ? *n3_in : n1;
    } else {
        // Without n1 a given n2 or n3 is ignored. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
        n1 = n2 = n3 = vec3_cross(point3D_sub(p1, p2), point3D_sub(p2, p3));
    }
    if (colour == noone) {
        colour = -1;
        alpha = 1;
    }
    if (matrix) {
        p1 = point3D_mul_matrix(p1, *matrix);
        p2 = point3D_mul_matrix(p2, *matrix);
        p3 = point3D_mul_matrix(p3, *matrix);
        n1 = unit_normal(vec3_mul_matrix(n1, *matrix));
        // A normal that only repeats n1 takes n1's finished result and is not turned again.
        n2 = n1_in && n2_in ? unit_normal(vec3_mul_matrix(n2, *matrix)) : n1;
        n3 = n1_in && n3_in ? unit_normal(vec3_mul_matrix(n3, *matrix)) : n1;
    }
    // Trading two corners reverses the winding. Each normal moves along with its corner before all
    // three are negated.
    if (flip) {
        std::swap(p1, p2);
        std::swap(t1, t2);
        std::swap(n1, n2);
        n1 = vec3_mul(n1, -1);
        n2 = vec3_mul(n2, -1);
        n3 = vec3_mul(n3, -1);
    }
    vertex_add(p1, n1, t1, colour, alpha);
    vertex_add(p2, n2, t2, colour, alpha);
    vertex_add(p3, n3, t3, colour, alpha);
}

void vbuffer_add_triangle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                          double z3, double u1, double v1, double u2, double v2, double u3, double v3, int colour,
                          double alpha, bool flip, const mat4* matrix) {
    if (colour == noone) {
        colour = -1;
        alpha = 1;
    }
    if (matrix) {
        const mat4& m = *matrix;
        auto move = [&m](double& x, double& y, double& z) {
            const point3D p = point3D_mul_matrix(point3D(x, y, z), m);
            x = p[0];
            y = p[1];
            z = p[2];
        };
        move(x1, y1, z1);
        move(x2, y2, z2);
        move(x3, y3, z3);
    }
    // The same cross product as in the point form, written out. It must follow the move, since it
    // reads the corners where they will be drawn.
    double nx = (z1 - z2) * (y3 - y2) - (y1 - y2) * (z3 - z2);
    double ny = (x1 - x2) * (z3 - z2) - (z1 - z2) * (x3 - x2);
    double nz = (y1 - y2) * (x3 - x2) - (x1 - x2) * (y3 - y2);
    if (flip) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(z1, z2);
        std::swap(u1, u2);
        std::swap(v1, v2);
        // Negating equals working the normal out again from the traded corners.
        nx = -nx;
        ny = -ny;
        nz = -nz;
    }
    vertex_add(x1, y1, z1, nx, ny, nz, u1, v1, colour, alpha);
    vertex_add(x2, y2, z2, nx, ny, nz, u2, v2, colour, alpha);
    vertex_add(x3, y3, z3, nx, ny, nz, u3, v3, colour, alpha);
}

void vbuffer_add_line(const point3D& from, const point3D& to, int colour) {
    // The colour goes on as given: noone is not turned into white here.
    vertex_add(from, vec3(0), vec2(0), colour, 1);
    vertex_add(to, vec3(0), vec2(0), colour, 1);
}
