// Small helpers on reals and angles (degrees). Comparisons use the program's 0.00001 tolerance.
#pragma once

// value to the nearest multiple of step, halves to the even multiple; value itself for step 0.
double snap(double value, double step);
// a - b folded into [-180, 180).
double angle_difference_fix(double a, double b);
// Where value lies from min to max, clamped to 0..1 (a reversed range runs backwards). An empty
// range gives 1 below the point and 0 at or above it.
double percent(double value, double min, double max);
// Distance from (px, py) to the segment (x1, y1)-(x2, y2), in single precision.
double point_line_distance(double x1, double y1, double x2, double y2, double px, double py);
// Elevation in degrees (-90 to 90) of the direction from the first point to the second; the
// squared horizontal distance is floored at 0.001.
double point_zdirection(double x1, double y1, double z1, double x2, double y2, double z2);
// True when the two rectangles (corner, width, height) overlap or touch.
bool box_intersect(double x1, double y1, double w1, double h1, double x2, double y2, double w2,
                   double h2);
// The remainder of value by modulus made non-negative; a negative value within 0.00001 below
// a multiple comes back slightly negative. A modulus of 0 or less gives value unchanged; an
// infinite value has no remainder and gives not-a-number.
double mod_fix(double value, double modulus);
// -1 for a true flag (above 0.5), otherwise 1.
double negate(double flag);
// length * sin(direction): the exact negation of lengthdir_y.
double lengthdir_z(double length, double direction);
// from + amount * (to - from).
double interpolate(double amount, double from, double to);
