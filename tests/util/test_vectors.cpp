/*
 * Checks the fixed-length vector and point helpers against small results worked out by hand.
 * Compile-time assertions first settle which array lengths an addition accepts and which type
 * comes back, so a break there stops the build before a test can run. The tests share only the
 * infinity constant and change no common state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "util/vectors.h"

namespace {

constexpr double inf_value = std::numeric_limits<double>::infinity();

// Turns a call that does not compile into a plain false, so a refusal can be asserted. This works
// only while point3D_add rejects short arrays in its signature; an error raised inside its body
// would stop the build here instead.
template <class A, class B>
concept addable3 = requires(const A& a, const B& b) { point3D_add(a, b); };

// Operations read the first N components of a longer array; a shorter one is refused.
static_assert(addable3<vec4, vec3>);
static_assert(!addable3<vec2, vec3>);
static_assert(std::is_same_v<decltype(point3D_add(vec4(1), vec3(1))), point3D>);
// A copy keeps the type of its argument, fourth component included, while the sum above comes back
// as a point3D even when its first operand is longer.
static_assert(std::is_same_v<decltype(point3D_copy(vec4(1))), vec4>);

TEST(Vectors, Constructors) {
    EXPECT_EQ(vec3(0), vec3(0, 0, 0));
    EXPECT_EQ(vec2(2), vec2(2, 2));
    EXPECT_EQ(vec4(1), vec4(1, 1, 1, 1));
    EXPECT_EQ(vec3(1, 2, 3)[2], 3);
    point4D p(1, 2, 3, 0);  // w is given, never defaulted
    EXPECT_EQ(p[3], 0);
    point2D q(5, -1);
    EXPECT_EQ(q[0], 5);
    EXPECT_EQ(q[1], -1);
    EXPECT_EQ(point3D()[1], 0);
}

TEST(Vectors, SumsDifferencesAndProducts) {
    EXPECT_EQ(point2D_add(vec2(1, 2), vec2(10, 20)), vec2(11, 22));
    EXPECT_EQ(point2D_sub(vec2(1, 2), vec2(10, 20)), vec2(-9, -18));
    EXPECT_EQ(vec2_add(vec2(1, 2), vec2(3, 4)), vec2(4, 6));
    EXPECT_EQ(point3D_sub(point3D(1, 2, 3), point3D(3, 2, 1)), vec3(-2, 0, 2));
    EXPECT_EQ(vec3_sub(vec3(1, 2, 3), vec3(3, 2, 1)), vec3(-2, 0, 2));
    EXPECT_EQ(vec3_add(vec3(1, 2, 3), vec3(3, 2, 1)), vec3(4, 4, 4));

    EXPECT_EQ(point3D_mul(point3D(1, 2, 3), 2), point3D(2, 4, 6));
    EXPECT_EQ(point3D_mul(point3D(1, 2, 3), vec3(2, 0, -1)), point3D(2, 0, -3));
    EXPECT_EQ(point2D_mul(point2D(1, 2), 3), point2D(3, 6));
    EXPECT_EQ(point2D_mul(point2D(1, 2), vec2(3, -1)), point2D(3, -2));
    EXPECT_EQ(vec2_mul(vec2(1, 2), vec2(3, -1)), vec2(3, -2));
    EXPECT_EQ(vec3_mul(vec3(1, 2, 3), 0.5), vec3(0.5, 1, 1.5));
    EXPECT_EQ(vec3_mul(vec3(1, 2, 3), vec3(3, 2, 1)), vec3(3, 4, 3));
    EXPECT_EQ(vec3_div(vec3(1, 2, 3), vec3(2, 4, 6)), vec3(0.5, 0.5, 0.5));
    EXPECT_EQ(vec3_div(vec3(2, 4, 6), 2), vec3(1, 2, 3));
    EXPECT_EQ(vec2_div(vec2(1, 2), vec2(4, -4)), vec2(0.25, -0.5));

    EXPECT_EQ(vec3_dot(vec3(1, 2, 3), vec3(4, 5, 6)), 32);
    EXPECT_EQ(vec2_dot(vec2(1, 2), vec2(3, -4)), -5);
    EXPECT_EQ(vec2_length(vec2(3, 4)), 5);
    EXPECT_EQ(vec3_length(vec3(2, 3, 6)), 7);
}

TEST(Vectors, CrossProductBothWays) {
    EXPECT_EQ(vec3_cross(vec3(1, 0, 0), vec3(0, 1, 0)), vec3(0, 0, 1));
    EXPECT_EQ(vec3_cross(vec3(0, 1, 0), vec3(1, 0, 0)), vec3(0, 0, -1));
    EXPECT_EQ(vec3_cross(vec3(0, 1, 0), vec3(0, 0, 1)), vec3(1, 0, 0));
    // Worked by component: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    EXPECT_EQ(vec3_cross(vec3(1, 2, 3), vec3(4, 5, 6)), vec3(-3, 6, -3));
}

TEST(Vectors, DivisionByZeroIsPlainIeee) {
    vec2 r = vec2_div(vec2(1, -2), 0);
    EXPECT_EQ(r[0], inf_value);
    EXPECT_EQ(r[1], -inf_value);
    r = vec2_div(vec2(0, 0), 0);
    EXPECT_TRUE(std::isnan(r[0]) && std::isnan(r[1]));
    // The length is 0, so each component becomes 0 / 0. A caller that may hold a zero vector has
    // to test for it before normalizing.
    vec3 n = vec3_normalize(vec3(0));
    EXPECT_TRUE(std::isnan(n[0]) && std::isnan(n[1]) && std::isnan(n[2]));
    vec2 zero = vec2_normalize(vec2(0));
    EXPECT_TRUE(std::isnan(zero[0]) && std::isnan(zero[1]));
}

TEST(Vectors, Normalize) {
    vec2 n = vec2_normalize(vec2(3, 4));
    EXPECT_DOUBLE_EQ(n[0], 0.6);
    EXPECT_DOUBLE_EQ(n[1], 0.8);
    vec3 m = vec3_normalize(vec3(0, -5, 0));
    EXPECT_EQ(m, vec3(0, -1, 0));
}

TEST(Vectors, EqualityUsesTheTolerance) {
    EXPECT_TRUE(vec3_equals(vec3(1, 2, 3), vec3(1.000005, 2, 3)));
    EXPECT_FALSE(vec3_equals(vec3(1, 2, 3), vec3(1.0001, 2, 3)));
    EXPECT_FALSE(vec3_equals(vec3(1, 2, 3), vec3(1, 2, 3.0001)));
    EXPECT_FALSE(point2D_equal(point2D(0, 0), point2D(0, 0.00002)));
    // Together with the line above, this puts the limit at 0.00001 or more but below 0.00002.
    EXPECT_TRUE(point2D_equal(point2D(0, 0), point2D(0.00001, -0.00001)));
    double nan = std::numeric_limits<double>::quiet_NaN();
    // A difference with NaN fails every ordered comparison, so equality has to ask whether the
    // difference is within the tolerance; asking whether it exceeds the tolerance would let NaN
    // pass as equal.
    EXPECT_FALSE(vec3_equals(vec3(nan, 0, 0), vec3(nan, 0, 0)));
    // only the first three components count
    EXPECT_TRUE(vec3_equals(vec4(1, 2, 3, 4), vec4(1, 2, 3, 5)));
}

TEST(Vectors, DistanceIsSinglePrecision) {
    EXPECT_EQ(point3D_distance(point3D(0, 0, 0), point3D(1, 2, 2)), 3);
    // The expected value is 0.1 rounded to a float and widened again; the length below stays in
    // double and gives 0.1 itself.
    EXPECT_EQ(point3D_distance(point3D(0, 0, 0), point3D(0.1, 0, 0)), 0.10000000149011612);
    EXPECT_EQ(vec3_length(vec3(0.1, 0, 0)), 0.1);
}

TEST(Vectors, LongerArraysAndCopies) {
    point3D sum = point3D_add(vec4(1, 2, 3, 9), vec3(1, 1, 1));
    EXPECT_EQ(sum, point3D(2, 3, 4));
    vec4 source(1, 2, 3, 9);
    vec4 copy = point3D_copy(source);
    EXPECT_EQ(copy, source);
    copy[0] = 100;
    EXPECT_EQ(source, vec4(1, 2, 3, 9));
    point2D flat(4, 5);
    point2D flat_copy = point2D_copy(flat);
    flat_copy[1] = 0;
    EXPECT_EQ(flat, point2D(4, 5));
}

}  // namespace
