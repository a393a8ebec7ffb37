// Transform matrices on the runtime's layout (see runtime/maths.h): building from position,
// rotation and scale, inverting, taking rotation or scale out, and moving points and
// directions. The products work in double precision on the values they are given.
#pragma once
#include "runtime/maths.h"
#include "util/vectors.h"

// Rotation in degrees about x, y and z; the runtime's matrix_build, in single precision.
inline mat4 matrix_create(const reals_at_least<3> auto& position,
                          const reals_at_least<3> auto& rotation,
                          const reals_at_least<3> auto& scale) {
    return matrix_build(position[0], position[1], position[2], rotation[0], rotation[1],
                        rotation[2], scale[0], scale[1], scale[2]);
}

// Adjugate times one reciprocal of the determinant; a singular matrix gives infinities or
// not-a-number, unguarded (the only caller passes a perspective projection).
mat4 matrix_inverse(const mat4& m);
// Rewrites m: each axis row becomes its length on the diagonal; the translation stays.
void matrix_remove_rotation(mat4& m);
// Rewrites m: each axis row made unit length, unless their lengths multiply to 0.00001 or less.
void matrix_remove_scale(mat4& m);
// Sets the world matrix that vertex drawing applies back to the identity.
void matrix_world_reset();
// The translation, elements 12 to 14.
point3D matrix_position(const mat4& m);

namespace matrix_detail {
// Component j of the row [x, y, z, w] times m, summed from element 0 up.
inline double row_times(double x, double y, double z, double w, const mat4& m, int j) {
    return x * m[j] + y * m[4 + j] + z * m[8 + j] + w * m[12 + j];
}
}  // namespace matrix_detail

inline point4D point4D_mul_matrix(const reals_at_least<4> auto& p, const mat4& m) {
    using matrix_detail::row_times;
    return {row_times(p[0], p[1], p[2], p[3], m, 0), row_times(p[0], p[1], p[2], p[3], m, 1),
            row_times(p[0], p[1], p[2], p[3], m, 2), row_times(p[0], p[1], p[2], p[3], m, 3)};
}
inline vec4 vec4_mul_matrix(const reals_at_least<4> auto& v, const mat4& m) {
    return point4D_mul_matrix(v, m);
}
// A position: w = 1, and the result is not divided by w.
inline point3D point3D_mul_matrix(const reals_at_least<3> auto& p, const mat4& m) {
    point4D r = point4D_mul_matrix(point4D(p[0], p[1], p[2], 1), m);
    return {r[0], r[1], r[2]};
}
// A direction: w = 0, so the translation does not move it.
inline vec3 vec3_mul_matrix(const reals_at_least<3> auto& v, const mat4& m) {
    vec4 r = vec4_mul_matrix(vec4(v[0], v[1], v[2], 0), m);
    return {r[0], r[1], r[2]};
}

// Division by the fourth component, untested (a zero w gives infinities or not-a-number).
inline point3D point4D_homogenize(const reals_at_least<4> auto& p) {
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}
inline vec3 vec4_homogenize(const reals_at_least<4> auto& v) {
    return {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
}
