/*
 * Carries a point through the matrix to clip space, then either raises the shared error flag or
 * divides by w and scales to pixels.
 */
#include "util/projection.h"

#include "util/maths_state.h"
#include "util/matrices.h"

namespace {

void project_error_set(double flag) {
    if (MathsState* m = app_maths()) m->point3D_project_error = flag;
}

}  // namespace

point2D point3D_project(const point3D& point, const mat4& matrix, double width, double height) {
    point4D clip = point4D_mul_matrix(point4D(point[0], point[1], point[2], 1), matrix);
    if (!real_greater(clip[3], 0)) {
        // Nothing is divided: the point has no place on the screen.
        project_error_set(1);
        return point2D(0, 0);
    }
    project_error_set(0);
    point3D ndc = point4D_homogenize(clip);
    // Maps -1..1 onto the area with y flipped: ndc (0, 0.5) on 800 x 600 gives (400, 150).
    return point2D((ndc[0] + 1) / 2 * width, (1 - ndc[1]) / 2 * height);
}
