/*
 * Turns bend settings into matrices, angles and scales. Both public matrix forms go through one
 * helper, which limits and signs the angles, sets the pivot and, for a shape, puts the shape's own
 * rotation in front. The angle and scale functions do not call it; a generator takes their results
 * for a point along the bend and passes them in as the matrix's angle and scale.
 */
#include "model/bend_matrix.h"

#include <algorithm>
#include <cmath>

#include "model/element_record.h"
#include "model/element_values.h"
#include "util/easing.h"
#include "util/matrices.h"
#include "util/scalars.h"

int bend_part_axis(int bend_part) {
    switch (bend_part) {
        case bend_part_right:
        case bend_part_left: return 0;
        case bend_part_front:
        case bend_part_back: return 1;
        case bend_part_upper:
        case bend_part_lower: return 2;
        default: return -1;
    }
}

namespace {

// A range whose minimum lies above its maximum gives the maximum.
double clamp_to(double x, double min, double max) { return std::min(std::max(x, min), max); }

// shape: the shape the matrix is for, null when it is for a child part.
mat4 bend_matrix(const PartDerived& bend, const ModelElement* shape, const vec3& angle_in, const point3D& pivot_in,
                 const vec3& scale) {
    vec3 angle;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!bend.bend_axis[i]) continue;
        // The limits apply before the sign is turned: with a range of 0 to 90, an inverted 120
        // becomes 90 and then -90, whereas negating first would give 0.
        double a = clamp_to(angle_in[i], bend.bend_direction_min[i], bend.bend_direction_max[i]);
        angle[i] = bend.bend_invert[i] ? -a : a;
    }
    point3D pivot = pivot_in;
    // With no bend side the axis is -1 and the caller's pivot is used as it came.
    if (int axis = bend_part_axis(bend.bend_part); axis >= 0) {
        const std::size_t i = std::size_t(axis);
        pivot[i] = bend.bend_offset;
        // Moves the pivot into the shape's own space: an offset of 6 on a shape at 4 gives 2.
        if (shape) pivot[i] -= shape->position[i];
    }
    const mat4 m = matrix_create(pivot, angle, scale);
    if (!shape) return m;
    // The shape is rotated and moved so that the pivot lies at the origin, then bent and moved
    // back. With no angle and a scale of 1 the two moves cancel and only the rotation is left.
    return matrix_multiply(matrix_create(vec3_mul(pivot, -1), shape->rotation, vec3(1)), m);
}

}  // namespace

mat4 model_part_get_bend_matrix(const PartDerived& part, const vec3& angle, const point3D& pivot, const vec3& scale) {
    return bend_matrix(part, nullptr, angle, pivot, scale);
}

mat4 model_part_get_bend_matrix(const ModelElement& element, const vec3& angle, const point3D& pivot,
                                const vec3& scale) {
    // A shape keeps BEND_ENABLED on, so this is a shape of a part that does not bend.
    if (element.bend_part == noone && is_true(element.value[BEND_ENABLED])) return mat4_identity;
    // A null shape selects the child-part form, so a part's own position and rotation stay out of
    // the matrix.
    return bend_matrix(element, element.is_part() ? nullptr : &element, angle, pivot, scale);
}

vec3 model_shape_get_bend(const vec3& angle, double t) {
    // Halfway both curves give 0.5, but at t = 0.25 a 90 degree bend has reached about 1.4 degrees
    // about x or y and 22.5 about z.
    const double e = ease("easeinoutquint", t);
    return vec3(angle[0] * e, angle[1] * e, angle[2] * t);
}

vec3 model_shape_get_bend_scale(const PartDerived& shape, double bend_start, double bend_end, double t,
                                double position, const vec3& angle) {
    if (!(real_greater(position, bend_start) && real_less(position, bend_end))) return vec3(0);
    // Rises from 0 to 1 at the middle and falls again, so t = 0.25 and t = 0.75 both give 0.5.
    const double middle = t <= 0.5 ? 2 * t : 2 * (1 - t);
    const auto& on = shape.bend_axis;
    std::size_t a;
    if (on[0] && !on[1] && !on[2]) a = 0;
    else if (!on[0] && on[1] && !on[2]) a = 1;
    else return vec3(0);  // blocky bending turns about x or y alone
    // Only the size of the angle counts here, so bend_invert plays no part.
    double d = std::abs(clamp_to(angle[a], shape.bend_direction_min[a], shape.bend_direction_max[a]));
    if (d > 90) d = 180 - d;  // past a right angle counts as its supplement
    const double p = std::clamp(percent(d, 0, 90), 0.0, 1.0);
    // At the middle, 45 degrees gives 0.5 cubed, 0.125, which the division turns into 0.05; 90
    // degrees gives 0.4.
    vec3 scale(ease("easeincubic", middle * p));
    scale = vec3_div(scale, 2.5);
    scale[a] = 0;
    return scale;
}

vec3 model_shape_get_bend_scale(const PartDerived& shape, double bend_start, double bend_end, double t,
                                double position) {
    return model_shape_get_bend_scale(shape, bend_start, bend_end, t, position, shape.bend_default_angle);
}

point3D model_part_get_offset_pos(const ModelElement& part, double offset) {
    // Reads the stored value, not the derived bend_part the matrices use; it is a double, hence
    // real_equal.
    const double side = part.value[BEND_PART];
    if (real_equal(side, bend_part_right) || real_equal(side, bend_part_left)) return point3D(offset, 0, 0);
    if (real_equal(side, bend_part_front) || real_equal(side, bend_part_back)) return point3D(0, offset, 0);
    if (real_equal(side, bend_part_upper) || real_equal(side, bend_part_lower)) return point3D(0, 0, offset);
    return point3D(0);
}

point3D model_part_get_offset_pos(const ModelElement& part) {
    return model_part_get_offset_pos(part, part.value[BEND_OFFSET]);
}
