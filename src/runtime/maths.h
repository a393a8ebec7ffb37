// The runtime's maths: tolerant comparison of reals, the single-precision matrix builder and
// product, the drawing matrices, distances, direction parts and rounding.
//
// A matrix is a fixed array of 16 doubles (no allocation; these run per vertex and per frame).
// Element i stands in row i / 4 and column i % 4; a point is a row multiplied from the left,
// so rows 0 to 2 are the images of the axes and elements 12 to 14 the translation.
#pragma once
#include <array>
#include <cmath>

using mat4 = std::array<double, 16>;

// Two reals this close are the same number everywhere in the program.
constexpr double real_tolerance = 0.00001;

// Equal infinities compare equal, which their difference (not-a-number) alone would not give.
constexpr bool real_equal(double a, double b) {
    return a == b || (a - b <= real_tolerance && b - a <= real_tolerance);
}
constexpr bool real_not_equal(double a, double b) { return !real_equal(a, b); }
constexpr bool real_less(double a, double b) { return b - a > real_tolerance; }
constexpr bool real_greater(double a, double b) { return a - b > real_tolerance; }
constexpr bool real_less_equal(double a, double b) { return a == b || a - b <= real_tolerance; }
constexpr bool real_greater_equal(double a, double b) { return a == b || b - a <= real_tolerance; }
// A flag or a real used as a condition: no tolerance.
constexpr bool is_true(double x) { return x > 0.5; }
// A double rounded to single precision. Values beyond the float range give the infinity that
// IEEE rounding gives, without relying on an out-of-range conversion.
float single(double x);
// Cosine and sine of an angle in degrees.
inline double dcos(double degrees) { return std::cos(degrees * 3.14159265358979323846 / 180); }
inline double dsin(double degrees) { return std::sin(degrees * 3.14159265358979323846 / 180); }
// a + (b - a) x amount, the amount not held to 0..1 (exactly b at 1).
using std::lerp;

// Which drawing matrix matrix_set and matrix_get address.
constexpr int matrix_view = 0, matrix_projection = 1, matrix_world = 2;

// Rotation about y, then x, then z (degrees), then scale along the result's axes, then
// translation: Ry x Rx x Rz x S x T. Computed in single precision.
mat4 matrix_build(double x, double y, double z, double xrotation, double yrotation,
                  double zrotation, double xscale, double yscale, double zscale);
// a x b in single precision: a point is transformed by a first, then by b.
mat4 matrix_multiply(const mat4& a, const mat4& b);
// Stores a drawing matrix as the GPU uses it; every draw applies world, view and projection.
// An unknown kind does nothing.
void matrix_set(int kind, const mat4& m);
// The stored drawing matrix (the identity until set, and for an unknown kind).
mat4 matrix_get(int kind);
// Grows whenever a drawing matrix changes value, so the GPU side uploads only after a change.
unsigned long matrix_change_count();

// Left-handed look-at view: z = normalize(to - from), x = normalize(up x z), y = z x x; an
// axis that cannot be normalised stays zero. Single precision.
mat4 matrix_build_lookat(double xfrom, double yfrom, double zfrom, double xto, double yto, double zto,
                         double xup, double yup, double zup);
// Perspective: y scale cot(fov / 2) (degrees), x scale y scale / aspect, depth 0 at znear to 1
// at zfar; a point is divided by its view z.
mat4 matrix_build_projection_perspective_fov(double fov_y, double aspect, double znear, double zfar);
// Orthographic: width x height centred on the view axis, depth 0 at znear to 1 at zfar.
mat4 matrix_build_projection_ortho(double width, double height, double znear, double zfar);

// Distances in single precision.
double point_distance(double x1, double y1, double x2, double y2);
double point_distance_3d(double x1, double y1, double z1, double x2, double y2, double z2);
// length * cos(direction) and -length * sin(direction), degrees, in single precision; a result
// whose fraction is below 0.0001 in size is cut to its whole part.
double lengthdir_x(double length, double direction);
double lengthdir_y(double length, double direction);
// Degrees from the first point to the second, 0 to 360, counted counter-clockwise with y growing
// downwards (as on the screen); 0 for the same point.
double point_direction(double x1, double y1, double x2, double y2);

// The nearest whole number, halves to the even one. (A global `round` would replace the C
// library's own, so the name differs.)
inline double round_even(double x) { return std::nearbyint(x); }
