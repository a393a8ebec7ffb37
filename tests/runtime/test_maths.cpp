/*
 * Checks the runtime's comparisons, matrices, distances, directions and rounding against
 * hand-worked values, and its matrix code also against mat4_product in double precision. Where a
 * result has to be single precision the check is exact, so 0.10000000149011612 stands for the
 * float nearest 0.1 widened back to double. The random inputs come from fixed seeds, so a failure
 * repeats. The drawing matrices outlive a test, so the test that sets the world matrix puts the
 * identity back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "runtime/maths.h"
#include "runtime/value.h"
#include "support/test_support.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Element row * 4 + column: the diagonal is 0, 5, 10, 15 and a translation sits in 12 to 14.
constexpr mat4 maths_identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST(RealComparison, ToleranceBoundaries) {
    struct Case {
        double a, b;
        bool equal, less, less_equal;
    };
    // A gap of 0.000005 counts as equal and one of 0.00002 does not, so the tolerance lies between
    // them. Two equal infinities must be equal although their difference is NaN, which no
    // tolerance test on the difference alone would accept.
    const Case cases[] = {
        {1, 1.000005, true, false, true},
        {1, 1.0001, false, true, true},
        {1.0001, 1, false, false, false},
        {0, 0.00002, false, true, true},
        {0.000005, 0, true, false, true},
        {inf, inf, true, false, true},
        {-inf, inf, false, true, true},
        {nan, nan, false, false, false},
        {nan, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(real_equal(c.a, c.b), c.equal);
        // Strict negation, so NaN is not equal even to itself.
        EXPECT_EQ(real_not_equal(c.a, c.b), !c.equal);
        EXPECT_EQ(real_less(c.a, c.b), c.less);
        EXPECT_EQ(real_greater(c.b, c.a), c.less);
        EXPECT_EQ(real_less_equal(c.a, c.b), c.less_equal);
        EXPECT_EQ(real_greater_equal(c.b, c.a), c.less_equal);
    }
}

TEST(RealComparison, ConditionsHaveNoTolerance) {
    EXPECT_FALSE(is_true(0.5));
    // Within the comparison tolerance of 0.5, yet true: the threshold is a plain "greater than
    // 0.5".
    EXPECT_TRUE(is_true(0.500001));
    EXPECT_FALSE(is_true(noone));
    EXPECT_FALSE(is_true(nan));
    EXPECT_TRUE(is_true(1));
}

TEST(MatrixBuild, MatchesTheProductOfItsFactors) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(-360, 360), scale(-4, 4), position(-100, 100);
    for (int n = 0; n < 200; n++) {
        double x = position(random), y = position(random), z = position(random);
        double xr = angle(random), yr = angle(random), zr = angle(random);
        double xs = scale(random), ys = scale(random), zs = scale(random);
        auto rad = [](double d) { return d * std::numbers::pi / 180; };
        double ca = std::cos(rad(xr)), sa = std::sin(rad(xr));
        double cb = std::cos(rad(yr)), sb = std::sin(rad(yr));
        double cg = std::cos(rad(zr)), sg = std::sin(rad(zr));
        mat4 rx = maths_identity, ry = maths_identity, rz = maths_identity, s = maths_identity, t = maths_identity;
        rx[5] = ca, rx[6] = -sa, rx[9] = sa, rx[10] = ca;
        ry[0] = cb, ry[2] = sb, ry[8] = -sb, ry[10] = cb;
        rz[0] = cg, rz[1] = -sg, rz[4] = sg, rz[5] = cg;
        s[0] = xs, s[5] = ys, s[10] = zs;
        t[12] = x, t[13] = y, t[14] = z;
        // The left factor acts first: turn about y, then x, then z, then scale, then move. Scaling
        // after the turns stretches along the fixed axes, and moving last leaves x, y and z
        // unscaled in elements 12 to 14.
        mat4 expected = mat4_product(mat4_product(mat4_product(mat4_product(ry, rx), rz), s), t);

        mat4 m = matrix_build(x, y, z, xr, yr, zr, xs, ys, zs);
        for (int i = 0; i < 16; i++) {
            // The bound grows with the element: near 100 it allows about 0.001, near 0 only
            // 0.00001.
            EXPECT_NEAR(m[i], expected[i], 1e-5 * (1 + std::fabs(expected[i]))) << "element " << i;
            // A trip through float changes any double that is not exactly a float.
            EXPECT_EQ(m[i], double(float(m[i]))) << "element " << i << " is not single precision";
        }
    }
}

TEST(MatrixBuild, SinglePrecisionValues) {
    EXPECT_EQ(matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1), maths_identity);
    EXPECT_EQ(matrix_build(0.1, 0, 0, 0, 0, 0, 1, 1, 1)[12], 0.10000000149011612);
    // cos 90 degrees in single precision
    EXPECT_EQ(matrix_build(0, 0, 0, 0, 0, 90, 1, 1, 1)[0], double(-4.371139e-8f));
}

TEST(MatrixBuild, ExtremeArgumentsGiveNonFiniteElements) {
    // 1e300 is beyond the float range, about 3.4e38, so it turns into an infinity that keeps its
    // sign.
    mat4 m = matrix_build(1e300, -1e300, nan, inf, 0, 0, 1e300, 1, 1);
    EXPECT_EQ(m[12], inf);
    EXPECT_EQ(m[13], -inf);
    EXPECT_TRUE(std::isnan(m[14]));
    EXPECT_TRUE(std::isnan(m[5]));  // cos of an infinite angle
}

TEST(MatrixMultiply, FirstMatrixActsFirst) {
    mat4 move = matrix_build(1, 0, 0, 0, 0, 0, 1, 1, 1);
    mat4 turn = matrix_build(0, 0, 0, 0, 0, 90, 1, 1, 1);
    // the origin moved to [1, 0, 0], then turned to [0, -1, 0]
    mat4 move_then_turn = matrix_multiply(move, turn);
    EXPECT_NEAR(move_then_turn[12], 0, 1e-6);
    EXPECT_NEAR(move_then_turn[13], -1, 1e-6);
    // Turning leaves the origin in place, so the move alone shows.
    mat4 turn_then_move = matrix_multiply(turn, move);
    EXPECT_NEAR(turn_then_move[12], 1, 1e-6);
    EXPECT_NEAR(turn_then_move[13], 0, 1e-6);

    mat4 tenth = maths_identity;
    tenth[12] = 0.1;
    // Even a product with the identity rounds to single precision.
    EXPECT_EQ(matrix_multiply(maths_identity, tenth)[12], 0.10000000149011612);
}

TEST(MatrixMultiply, AgreesWithDoubleProduct) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> element(-10, 10);
    mat4 a, b;
    for (double& e : a) e = element(random);
    for (double& e : b) e = element(random);
    mat4 r = matrix_multiply(a, b), expected = mat4_product(a, b);
    // An element sums four products of at most 100 each; floats near 400 are about 0.00003 apart,
    // so the bound leaves room for a few roundings.
    for (int i = 0; i < 16; i++) EXPECT_NEAR(r[i], expected[i], 1e-4) << "element " << i;
}

TEST(DrawingMatrices, SetAndGet) {
    mat4 m = matrix_build(1, 2, 3, 10, 20, 30, 1, 2, 3);
    matrix_set(matrix_world, m);
    EXPECT_EQ(matrix_get(matrix_world), m);
    // Setting one kind leaves the others alone; this also needs the view matrix to be untouched so
    // far.
    EXPECT_EQ(matrix_get(matrix_view), maths_identity);
    matrix_set(7, maths_identity);  // unknown kinds are ignored
    matrix_set(-1, maths_identity);
    // Reading an unknown kind gives the identity.
    EXPECT_EQ(matrix_get(7), maths_identity);
    EXPECT_EQ(matrix_get(matrix_world), m);
    matrix_set(matrix_world, maths_identity);
}

TEST(Distance, SinglePrecision) {
    EXPECT_EQ(point_distance(0, 0, 3, 4), 5);
    EXPECT_EQ(point_distance(1, 1, 1, 1), 0);
    EXPECT_EQ(point_distance_3d(0, 0, 0, 1, 2, 2), 3);
    EXPECT_EQ(point_distance_3d(0, 0, 0, 0.1, 0, 0), 0.10000000149011612);
    EXPECT_EQ(point_distance_3d(0, 0, 0, 1e300, 0, 0), inf);
    EXPECT_TRUE(std::isnan(point_distance(nan, 0, 0, 0)));
}

TEST(Lengthdir, SinglePrecisionWithNegligibleFractionsCut) {
    struct Case {
        double length, direction, x, y;
    };
    // y grows downwards, so 90 degrees gives a negative y, and a negative length points the
    // opposite way.
    const Case cases[] = {
        {2, 0, 2, 0},
        {2, 90, 0, -2},  // cos 90 in single precision is cut to 0
        {2, 180, -2, 0},
        {2, 270, 0, 2},
        {-3, 90, 0, 3},
        {1000, 180, -1000, 0},  // 1000 sin(180) is about 0.0000874: cut
        {10, 360, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " at " << c.direction);
        EXPECT_EQ(lengthdir_x(c.length, c.direction), c.x);
        EXPECT_EQ(lengthdir_y(c.length, c.direction), c.y);
        // a cut result is a plain 0, never -0
        if (c.x == 0) {
            // 0 == -0 holds, so the comparison above cannot tell them apart.
            EXPECT_FALSE(std::signbit(lengthdir_x(c.length, c.direction)));
        }
        if (c.y == 0) {
            EXPECT_FALSE(std::signbit(lengthdir_y(c.length, c.direction)));
        }
    }
    // 100000 sin(180) is about 0.00874, a fraction too large to cut
    EXPECT_NEAR(lengthdir_y(100000, 180), 0.00874, 0.0001);
    EXPECT_NEAR(lengthdir_x(1, 60), 0.5, 1e-7);
    EXPECT_NEAR(lengthdir_y(1, 30), -0.5, 1e-7);
    EXPECT_EQ(lengthdir_x(1e300, 0), inf);
    EXPECT_TRUE(std::isnan(lengthdir_x(1, inf)));
    EXPECT_TRUE(std::isnan(lengthdir_y(nan, 0)));
}

TEST(PointDirection, CountsCounterClockwiseWithYDown) {
    // Steps from the point (10, 20). A negative y is upwards, so (3, -3) lies at 45 degrees and
    // (0, 7) at 270; two equal points give 0.
    const struct {
        double x, y, direction;
    } cases[] = {{5, 0, 0}, {3, -3, 45}, {0, -2, 90}, {-1, 0, 180}, {0, 7, 270}, {2, 2, 315}, {0, 0, 0}, {-4, 1e-18, 180}};
    for (const auto& c : cases) EXPECT_NEAR(point_direction(10, 20, 10 + c.x, 20 + c.y), c.direction, 1e-9) << c.x << " " << c.y;
    // Never 360 itself, however small the angle below the x axis.
    EXPECT_LT(point_direction(0, 0, 1, 1e-20), 360);
}

TEST(RoundEven, HalvesGoToEven) {
    // 1.5 and 2.5 both go to 2, where std::round would make the second 3.
    const double cases[][2] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {-0.5, 0},  {-1.5, -2},
                               {2.4, 2},  {2.6, 3},   {-2.6, -3}, {1e300, 1e300}, {inf, inf}};
    for (auto& c : cases) EXPECT_EQ(round_even(c[0]), c[1]) << c[0];
    EXPECT_TRUE(std::isnan(round_even(nan)));
}

}  // namespace
