// Pointing the active work camera from one point at another, for render and view tests.
#pragma once
#include <cmath>

#include "util/vectors.h"
#include "view/camera.h"

// The work camera at from, looking at target, unrolled.
inline void camera_look_at(const point3D& from, const point3D& target) {
    const vec3 d = point3D_sub(target, from);
    constexpr double degrees = 180 / 3.14159265358979323846;
    WorkCamera& c = *view_cam();
    c.from = from;
    c.angle_look_xy = std::atan2(d[1], -d[0]) * degrees;
    c.angle_look_z = std::atan2(d[2], std::hypot(d[0], d[1])) * degrees;
    c.roll = 0;
}
