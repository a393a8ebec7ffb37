// Where a shape stands in the world when it is drawn: its matrix under its part, raised by the
// hover bounce, turned to the eye when it faces the camera. Pure: needs no GPU.
#pragma once
#include "runtime/maths.h"
#include "util/vectors.h"

// Steps of current_step of one hover, down, up and down again.
constexpr double shape_bounce_period = 180;

// The hover's height along z at the step: -1 at 0, 0 at 45, +1 at 90, 0 at 135, eased.
double shape_bounce_height(double step);

// shape_matrix x part_matrix_parent; raised by the bounce at the step when bounce is set; with
// face_camera, the rotation taken out (position and scale kept) and the shape turned to the eye
// about its raised position.
mat4 shape_world_matrix(const mat4& shape_matrix, const mat4& part_matrix_parent, bool bounce, bool face_camera,
                        double step, const point3D& eye);
