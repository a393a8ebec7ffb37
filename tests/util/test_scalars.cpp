/*
 * Checks the scalar helpers at values where rounding, a small tolerance or sheer size decides the
 * result. Many tests run a table of doubles, with the arguments first and the expected result
 * last. Several cases sit a few millionths from a limit, because the helpers treat numbers that
 * close as equal. mod_fix is also compared with a plain stepping loop over random values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "runtime/maths.h"
#include "runtime/value.h"
#include "util/scalars.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Scalars, Snap) {
    // Halves go to the even multiple: 7.5 / 5 = 1.5 becomes 2 and gives 10, and 12.5 / 5 = 2.5
    // also becomes 2 and gives 10. A step of zero leaves the value alone.
    const double cases[][3] = {
        {7, 5, 5},     {8, 5, 10},    {7.5, 5, 10}, {12.5, 5, 10}, {-7, 5, -5},
        {3.3, 0, 3.3}, {0.26, 0.5, 0.5}, {-2.5, 1, -2},
    };
    for (auto& c : cases) EXPECT_EQ(snap(c[0], c[1]), c[2]) << c[0] << " by " << c[1];
    EXPECT_DOUBLE_EQ(snap(1e300, 1e10), 1e300);  // a quotient far beyond 64-bit integers
    EXPECT_DOUBLE_EQ(snap(-1e30, 3), -1e30);
    EXPECT_EQ(snap(inf, 5), inf);
    EXPECT_TRUE(std::isnan(snap(nan, 5)));
}

TEST(Scalars, AngleDifferenceFix) {
    // Results run from -180 up to but not including 180, so a half turn gives -180 either way
    // round. For 1e6 the remainder by 360 is 280, which wraps to -80.
    const double cases[][3] = {
        {10, 350, 20}, {350, 10, -20}, {180, 0, -180}, {0, 180, -180},
        {-190, 0, 170}, {720, 0, 0},   {45, 45, 0},    {1e6, 0, -80},
    };
    for (auto& c : cases) EXPECT_EQ(angle_difference_fix(c[0], c[1]), c[2]) << c[0] << " - " << c[1];
    EXPECT_TRUE(std::isnan(angle_difference_fix(inf, 0)));
}

TEST(Scalars, Percent) {
    // The result is held between 0 and 1, and a reversed range works: (2 - 10) / (0 - 10) = 0.8.
    // An empty range gives 1 for a value below it and 0 otherwise; 4.999995 counts as equal to 5.
    const double cases[][4] = {
        {5, 0, 10, 0.5}, {15, 0, 10, 1}, {-5, 0, 10, 0},  {2, 10, 0, 0.8}, {12, 15, 10, 0.6},
        {3, 5, 5, 1},    {5, 5, 5, 0},   {7, 5, 5, 0},    {4.999995, 5, 5, 0},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(percent(c[0], c[1], c[2]), c[3]) << c[0];
}

TEST(Scalars, PointLineDistance) {
    // The distance is to the segment, not the endless line: (-4, 3) is measured to the end at (0,
    // 0), giving 5. A segment of almost no length acts as a single point.
    const double cases[][7] = {
        {0, 0, 10, 0, 5, 3, 3},  {0, 0, 10, 0, -4, 3, 5}, {0, 0, 10, 0, 13, 4, 5},
        {2, 2, 2, 2, 5, 6, 5},   {0, 0, 0, 0.000005, 3, 4, 5},
    };
    for (auto& c : cases)
        EXPECT_EQ(point_line_distance(c[0], c[1], c[2], c[3], c[4], c[5]), c[6]) << c[4] << ", " << c[5];
}

TEST(Scalars, PointZdirection) {
    // With no horizontal distance the result is 90 or -90 by the sign of the height difference;
    // two equal points give 90.
    const double cases[][7] = {
        {0, 0, 0, 1, 0, 1, 45},  {0, 0, 0, 0, 0, 5, 90}, {0, 0, 0, 0, 0, -5, -90},
        {1, 2, 3, 1, 2, 3, 90},  {0, 0, 0, 0, 1, -1, -45},
    };
    for (auto& c : cases)
        EXPECT_DOUBLE_EQ(point_zdirection(c[0], c[1], c[2], c[3], c[4], c[5]), c[6]);
    // the squared horizontal distance is floored at 0.001
    EXPECT_NEAR(point_zdirection(0, 0, 0, 0.01, 0, 1), 88.18875, 1e-5);
}

TEST(Scalars, BoxIntersect) {
    EXPECT_TRUE(box_intersect(0, 0, 10, 10, 10, 5, 4, 4));   // touching edges
    EXPECT_TRUE(box_intersect(0, 0, 10, 10, 10.000005, 5, 4, 4));
    EXPECT_FALSE(box_intersect(0, 0, 10, 10, 10.1, 5, 4, 4));
    // The second box spans -5 to -0.1 in y, and a gap of 0.1 is far beyond the tolerance.
    EXPECT_FALSE(box_intersect(0, 0, 10, 10, 2, -5, 4, 4.9));
    EXPECT_TRUE(box_intersect(2, 2, 1, 1, 0, 0, 10, 10));    // one inside the other
    EXPECT_FALSE(box_intersect(20, 0, 1, 1, 0, 0, 10, 10));
}

// The stepping the program describes, for values it finishes quickly.
double mod_fix_stepping(double value, double modulus) {
    while (real_less(value, 0)) value += modulus;
    // fmod keeps the sign of its first argument, so a value within the tolerance below zero, which
    // the loop skips, stays negative.
    return std::fmod(value, modulus);
}

TEST(Scalars, ModFixMatchesSteppingWhereThatEnds) {
    const double cases[][3] = {{-30, 360, 330}, {725, 360, 5}, {-5, 5, 0}, {7, 5, 2}};
    for (auto& c : cases) EXPECT_EQ(mod_fix(c[0], c[1]), c[2]) << c[0] << " mod " << c[1];

    EXPECT_EQ(mod_fix(-0.000005, 360), -0.000005);  // within the tolerance below zero: unchanged
    std::mt19937 random(5);
    std::uniform_real_distribution<double> value(-2000, 2000);
    for (double modulus : {360.0, 5.0, 0.75}) {
        for (int n = 0; n < 200; n++) {
            double v = value(random);
            // Repeated addition gathers rounding errors, hence a tolerance instead of equality.
            EXPECT_NEAR(mod_fix(v, modulus), mod_fix_stepping(v, modulus), 1e-9) << v << " mod " << modulus;
        }
        for (double v : {0.0, -0.000005, -0.00002, -modulus, -2 * modulus, modulus})
            EXPECT_NEAR(mod_fix(v, modulus), mod_fix_stepping(v, modulus), 1e-12) << v << " mod " << modulus;
    }
}

TEST(Scalars, ModFixReturnsAtOnceOnExtremeValues) {
    // Stepping would need about 2.8e12 additions here, and for -1e300 adding the modulus would not
    // change the value at all. The remainder of 1e15 by 360 is 280, so the result is 360 - 280 =
    // 80.
    EXPECT_EQ(mod_fix(-1e15, 360), 80);
    EXPECT_TRUE(std::isnan(mod_fix(-inf, 360)));
    EXPECT_TRUE(std::isnan(mod_fix(inf, 360)));
    EXPECT_TRUE(std::isnan(mod_fix(nan, 360)));
    // A modulus of zero or less leaves the value as it is.
    EXPECT_EQ(mod_fix(-30, 0), -30);
    EXPECT_EQ(mod_fix(-30, -360), -30);
    EXPECT_LE(std::fabs(mod_fix(-1e300, 1e-300)), 1e-300);
    EXPECT_LE(std::fabs(mod_fix(-5, 0.000001)), 0.000001);  // a modulus inside the tolerance
    EXPECT_GE(mod_fix(-1e300, 7), 0);
    EXPECT_LT(mod_fix(-1e300, 7), 7);
    EXPECT_EQ(mod_fix(30, inf), 30);
    // The sign bit is tested because -0 == 0 would hide a negative zero.
    EXPECT_FALSE(std::signbit(mod_fix(-720, 360)));
}

TEST(Scalars, SmallHelpers) {
    EXPECT_EQ(negate(true), -1);
    EXPECT_EQ(negate(false), 1);
    EXPECT_EQ(negate(0.5), 1);
    EXPECT_EQ(negate(noone), 1);
    EXPECT_EQ(interpolate(0.25, 10, 20), 12.5);
    // The amount is not limited to 1: 10 + 2 * (20 - 10) = 30.
    EXPECT_EQ(interpolate(2, 10, 20), 30);

    EXPECT_EQ(lengthdir_z(2, 90), 2);
    EXPECT_EQ(lengthdir_z(2, 270), -2);
    EXPECT_EQ(lengthdir_z(5, 0), 0);
    std::mt19937 random(9);
    std::uniform_real_distribution<double> any(-1000, 1000);
    for (int n = 0; n < 100; n++) {
        double length = any(random), direction = any(random);
        // Holds to the last bit, as lengthdir_z is the negated y part: y grows downward on screen,
        // while z grows upward.
        EXPECT_EQ(lengthdir_z(length, direction), -lengthdir_y(length, direction));
    }
}

}  // namespace
