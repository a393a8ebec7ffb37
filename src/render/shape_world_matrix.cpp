/*
 * Composes a shape's matrix in a fixed order: part, then bounce, then turn to the eye, so the
 * angles are measured from the raised position.
 */
#include "render/shape_world_matrix.h"

#include "util/easing.h"
#include "util/matrices.h"
#include "util/scalars.h"

double shape_bounce_height(double step) {
    // Doubling makes f run through two periods per hover, one rising and one falling: step 120
    // gives 240, so the fall is eased at 60/180.
    const double f = 2 * mod_fix(step, shape_bounce_period);
    if (f < shape_bounce_period) return 2 * ease("easeinoutquad", f / shape_bounce_period) - 1;
    return 1 - 2 * ease("easeinoutquad", (f - shape_bounce_period) / shape_bounce_period);
}

mat4 shape_world_matrix(const mat4& shape_matrix, const mat4& part_matrix_parent, bool bounce, bool face_camera,
                        double step, const point3D& eye) {
    mat4 m = matrix_multiply(shape_matrix, part_matrix_parent);
    if (bounce) m = matrix_multiply(m, matrix_build(0, 0, shape_bounce_height(step), 0, 0, 0, 1, 1, 1));
    if (face_camera) {
        matrix_remove_rotation(m);
        const double x = m[12], y = m[13], z = m[14];
        const double rx = -point_zdirection(x, y, z, eye[0], eye[1], eye[2]);
        const double rz = point_direction(x, y, eye[0], eye[1]) + 90;
        // Multiplied in front of m, the turn acts before its scale and move, so the shape turns
        // about its own origin.
        m = matrix_multiply(matrix_build(0, 0, 0, rx, 0, rz, 1, 1, 1), m);
    }
    return m;
}
