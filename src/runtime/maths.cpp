/*
 * Inputs are narrowed by single() and worked in float, the results widened again on return;
 * point_direction alone stays in double. The matrix builders keep no state. The three drawing
 * matrices and their change counter are the shared state: only matrix_set writes them, flushing
 * the draw batch first, and the counter tells a reader when to fetch them again.
 */
#include "runtime/maths.h"

#include <cfloat>
#include <limits>

#include "runtime/draw_batch.h"

float single(double x) {
    // FLT_MAX is 2^128 - 2^104, so this is 2^128 - 2^103, halfway to the next step. A tie there
    // rounds to infinity, hence >= below. Not-a-number fails both tests and passes through the
    // cast.
    constexpr double overflow = double(FLT_MAX) + 0x1p103;  // half a unit above FLT_MAX
    if (x >= overflow) return std::numeric_limits<float>::infinity();
    if (x <= -overflow) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}

namespace {

constexpr double maths_pi = 3.14159265358979323846;

float radians(double degrees) { return single(degrees) * float(maths_pi / 180); }

// Whole part when the fraction is negligible, so that axis-aligned directions come out exact.
double cut_fraction(float r) {
    // Truncation is toward zero, so 2.99995 stays as it is and does not become 3. Length 10 at 90
    // degrees gives about -0.0000004 for x, which is cut to 0.
    double whole = std::trunc(double(r));
    if (std::fabs(double(r) - whole) < 0.0001) return whole + 0.0;  // + 0.0 turns -0 into 0
    return r;
}

constexpr mat4 identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

std::array<mat4, 3> drawing_matrices = {identity, identity, identity};
unsigned long matrix_changes = 0;

struct axis3 {
    float x, y, z;
};

axis3 cross(const axis3& a, const axis3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const axis3& a, const axis3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A zero vector stays zero rather than turning every element into not-a-number.
axis3 normalize(const axis3& a) {
    float length = std::sqrt(dot(a, a));
    // Written as a negation so that a not-a-number length also gives zeros.
    if (!(length > 0)) return {0, 0, 0};
    return {a.x / length, a.y / length, a.z / length};
}

}  // namespace

mat4 matrix_build(double x, double y, double z, double xrotation, double yrotation,
                  double zrotation, double xscale, double yscale, double zscale) {
    float a = radians(xrotation), b = radians(yrotation), g = radians(zrotation);
    float sa = single(std::sin(double(a))), ca = single(std::cos(double(a)));
    float sb = single(std::sin(double(b))), cb = single(std::cos(double(b)));
    float sg = single(std::sin(double(g))), cg = single(std::cos(double(g)));
    float sx = single(xscale), sy = single(yscale), sz = single(zscale);

    mat4 m{};
    // Each scale multiplies a column, so it acts after the rotation: with zrotation 90 and xscale
    // 2, the y axis lands on (2, 0, 0) while the x axis keeps length yscale.
    m[0] = (cb * cg + sa * sb * sg) * sx;
    m[1] = (sa * sb * cg - cb * sg) * sy;
    m[2] = ca * sb * sz;
    m[4] = ca * sg * sx;
    m[5] = ca * cg * sy;
    m[6] = -sa * sz;
    m[8] = (sa * cb * sg - sb * cg) * sx;
    m[9] = (sa * cb * cg + sb * sg) * sy;
    m[10] = ca * cb * sz;
    m[12] = single(x);
    m[13] = single(y);
    m[14] = single(z);
    m[15] = 1;
    return m;
}

mat4 matrix_multiply(const mat4& a, const mat4& b) {
    std::array<float, 16> fa, fb;
    for (int i = 0; i < 16; i++) {
        fa[i] = single(a[i]);
        fb[i] = single(b[i]);
    }
    mat4 r;
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++) {
            float sum = fa[row * 4] * fb[col];
            for (int k = 1; k < 4; k++) sum += fa[row * 4 + k] * fb[k * 4 + col];
            r[row * 4 + col] = sum;
        }
    return r;
}

void matrix_set(int kind, const mat4& m) {
    // Setting an equal matrix costs no flush and leaves the counter alone.
    if (kind < 0 || kind >= int(drawing_matrices.size()) || drawing_matrices[kind] == m) return;
    // Must precede the store, so that what the flush draws still uses the old matrix.
    draw_batch_flush();
    drawing_matrices[kind] = m;
    matrix_changes++;
}

unsigned long matrix_change_count() { return matrix_changes; }

mat4 matrix_build_lookat(double xfrom, double yfrom, double zfrom, double xto, double yto, double zto,
                         double xup, double yup, double zup) {
    axis3 from{single(xfrom), single(yfrom), single(zfrom)};
    // Equal from and to points leave z zero, and then x and y too; an up vector parallel to z
    // zeroes x and y.
    axis3 z = normalize({single(xto) - from.x, single(yto) - from.y, single(zto) - from.z});
    axis3 x = normalize(cross({single(xup), single(yup), single(zup)}, z));
    // Already of unit length, as z and x are perpendicular unit vectors.
    axis3 y = cross(z, x);
    return {x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -dot(x, from), -dot(y, from), -dot(z, from), 1};
}

mat4 matrix_build_projection_perspective_fov(double fov_y, double aspect, double znear, double zfar) {
    float half = radians(fov_y) / 2;
    float yscale = single(std::cos(double(half))) / single(std::sin(double(half)));
    float n = single(znear), f = single(zfar);
    mat4 m{};
    m[0] = yscale / single(aspect);
    m[5] = yscale;
    // With znear 1 and zfar 2 this is 2 and m[14] is -2: z = 1 gives 0 / 1 = 0, z = 2 gives 2 / 2
    // = 1. The divisor is z itself, through m[11]. The two planes must differ.
    m[10] = f / (f - n);
    m[11] = 1;
    m[14] = -n * f / (f - n);
    return m;
}

mat4 matrix_build_projection_ortho(double width, double height, double znear, double zfar) {
    float n = single(znear), f = single(zfar);
    mat4 m{};
    m[0] = 2 / single(width);
    m[5] = 2 / single(height);
    // With znear 1 and zfar 3 this is 0.5 and m[14] is -0.5, so z = 3 gives depth 1.
    m[10] = 1 / (f - n);
    m[14] = n / (n - f);
    m[15] = 1;
    return m;
}

mat4 matrix_get(int kind) {
    if (kind >= 0 && kind < int(drawing_matrices.size())) return drawing_matrices[kind];
    return identity;
}

double point_distance(double x1, double y1, double x2, double y2) {
    // Narrowed before subtracting: 16777216 and 16777217 become the same float, at distance 0.
    float dx = single(x2) - single(x1), dy = single(y2) - single(y1);
    return std::sqrt(dx * dx + dy * dy);
}

double point_distance_3d(double x1, double y1, double z1, double x2, double y2, double z2) {
    float dx = single(x2) - single(x1), dy = single(y2) - single(y1), dz = single(z2) - single(z1);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double lengthdir_x(double length, double direction) {
    float c = single(std::cos(double(radians(direction))));
    return cut_fraction(single(length) * c);
}

double lengthdir_y(double length, double direction) {
    float s = single(std::sin(double(radians(direction))));
    return cut_fraction(-(single(length) * s));
}

double point_direction(double x1, double y1, double x2, double y2) {
    // Straight down the screen, (0, 0) to (0, 10), gives -90 here and 270 after the wrap.
    double degrees = std::atan2(-(y2 - y1), x2 - x1) * 180 / maths_pi;
    if (degrees < 0) degrees += 360;
    return degrees < 360 ? degrees : 0;  // a tiny negative angle would round up to 360
}
