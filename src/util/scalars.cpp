#include "util/scalars.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/maths.h"

double snap(double value, double step) {
    if (real_equal(step, 0)) return value;
    // Rounded as a real, so no quotient is too large to take.
    return round_even(value / step) * step;
}

double angle_difference_fix(double a, double b) {
    return std::fmod(std::fmod(a - b, 360) + 540, 360) - 180;
}

double percent(double value, double min, double max) {
    if (real_equal(min, max)) return real_less(value, min) ? 1 : 0;
    double p = (value - min) / (max - min);
    return p < 0 ? 0 : p > 1 ? 1 : p;
}

double point_line_distance(double x1, double y1, double x2, double y2, double px, double py) {
    double dx = x2 - x1, dy = y2 - y1;
    double nx = x1, ny = y1;
    if (!(real_equal(dx, 0) && real_equal(dy, 0))) {
        double t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        nx = x1 + t * dx;
        ny = y1 + t * dy;
    }
    return point_distance(px, py, nx, ny);
}

double point_zdirection(double x1, double y1, double z1, double x2, double y2, double z2) {
    if (real_equal(x1, x2) && real_equal(y1, y2)) return real_greater(z1, z2) ? -90 : 90;
    double dx = x2 - x1, dy = y2 - y1;
    double h = std::sqrt(std::max(0.001, dx * dx + dy * dy));
    return std::atan((z2 - z1) / h) * 180 / std::numbers::pi;
}

bool box_intersect(double x1, double y1, double w1, double h1, double x2, double y2, double w2,
                   double h2) {
    return real_less_equal(x1, x2 + w2) && real_less_equal(y1, y2 + h2) &&
           real_greater_equal(x1 + w1, x2) && real_greater_equal(y1 + h1, y2);
}

double mod_fix(double value, double modulus) {
    // Computed directly: stepping up by the modulus would take forever on a large negative
    // value and never end on -infinity or a modulus of 0 or less.
    if (!(modulus > 0)) return value;
    double r = std::fmod(value, modulus);  // in (-modulus, 0] below zero
    if (real_less(r, 0)) r = std::fmod(r + modulus, modulus);
    return r + 0.0;  // a whole multiple gives 0, not -0
}

double negate(double flag) { return is_true(flag) ? -1 : 1; }

double lengthdir_z(double length, double direction) { return -lengthdir_y(length, direction); }

double interpolate(double amount, double from, double to) { return from + amount * (to - from); }
