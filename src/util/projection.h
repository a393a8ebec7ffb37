// Placing world points on the screen.
#pragma once
#include "runtime/maths.h"
#include "util/vectors.h"

// The point through a view-projection matrix onto an area of width x height pixels, origin at
// its top left, y down; not clipped to the area. A point at or behind the camera plane (clip w
// of 0.00001 or less) gives [0, 0] and sets app->point3D_project_error to 1; any other clears
// it. The flag is written only when the application record exists.
point2D point3D_project(const point3D& point, const mat4& matrix, double width, double height);
