/*
 * Pins down the conventions of the matrix helpers through small matrices whose effect can be
 * worked out by hand. A mat4 is a flat list of sixteen numbers with the translation in elements 12
 * to 14, and matrix_create builds one from a position, a rotation in degrees and a scale. Results
 * are compared exactly where the arithmetic allows it and within a tolerance elsewhere, through
 * the two expect_near overloads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "support/test_support.h"
#include "util/matrices.h"

namespace {

constexpr mat4 identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void expect_near(const reals<3>& actual, const reals<3>& expected, double tolerance = 1e-6) {
    for (int i = 0; i < 3; i++) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

void expect_near(const mat4& actual, const mat4& expected, double tolerance) {
    for (int i = 0; i < 16; i++) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

TEST(Matrices, CreateAndWorldReset) {
    EXPECT_EQ(matrix_create(point3D(0, 0, 0), vec3(0), vec3(1)), identity);
    // The world matrix is state shared through matrix_set and matrix_get. It is first given
    // something other than the identity, so that a reset doing nothing would fail.
    matrix_set(matrix_world, matrix_create(point3D(1, 2, 3), vec3(4, 5, 6), vec3(2)));
    matrix_world_reset();
    EXPECT_EQ(matrix_get(matrix_world), identity);

    // The elements are rounded to single precision although a mat4 holds doubles: this is the
    // float nearest to 0.1.
    EXPECT_EQ(matrix_create(point3D(0.1, 0, 0), vec3(0), vec3(1))[12], 0.10000000149011612);
    mat4 m = matrix_create(point3D(1, 2, 3), vec3(0, 0, 90), vec3(1));
    // cos 90 degrees in single precision is -4.371139e-8
    EXPECT_EQ(point3D_mul_matrix(point3D(1, 0, 0), m), point3D(0.9999999562886117, 1, 3));
    // Neither rotation nor scale disturbs the position that is read back.
    EXPECT_EQ(matrix_position(matrix_create(point3D(1, 2, 3), vec3(30, 60, 90), vec3(2, 3, 4))),
              point3D(1, 2, 3));
}

TEST(Matrices, RotationDirections) {
    struct Case {
        vec3 rotation, point, image;
    };
    // A positive angle turns against the right-hand rule about each axis: 90 degrees about z takes
    // +x to -y, about x takes +y to -z, and about y takes +z to -x.
    const Case cases[] = {
        {vec3(0, 0, 90), vec3(1, 0, 0), vec3(0, -1, 0)},
        {vec3(90, 0, 0), vec3(0, 1, 0), vec3(0, 0, -1)},
        {vec3(0, 90, 0), vec3(0, 0, 1), vec3(-1, 0, 0)},
        {vec3(0, 90, 0), vec3(1, 0, 0), vec3(0, 0, 1)},
    };
    for (const Case& c : cases) {
        mat4 m = matrix_create(point3D(0, 0, 0), c.rotation, vec3(1));
        expect_near(point3D_mul_matrix(c.point, m), c.image);
    }
}

TEST(Matrices, ScaleActsAlongTheResultsAxes) {
    // Scale is applied after the rotation. The x axis turns to (0, -1, 0) and is not stretched,
    // while the y axis turns to (1, 0, 0) and then doubles to (2, 0, 0).
    mat4 m = matrix_create(point3D(0, 0, 0), vec3(0, 0, 90), vec3(2, 1, 1));
    vec3 x = vec3_mul_matrix(vec3(1, 0, 0), m), y = vec3_mul_matrix(vec3(0, 1, 0), m);
    expect_near(x, vec3(0, -1, 0));
    expect_near(y, vec3(2, 0, 0));
}

TEST(Matrices, PointsMoveDirectionsDoNot) {
    mat4 m = matrix_create(point3D(5, 5, 5), vec3(0), vec3(1));
    // A direction counts as having w = 0, so the translation drops out; a point counts as w = 1.
    // With w = 2 the translation enters twice: 1 + 2 * 5 = 11.
    EXPECT_EQ(vec3_mul_matrix(vec3(1, 0, 0), m), vec3(1, 0, 0));
    EXPECT_EQ(point3D_mul_matrix(point3D(1, 0, 0), m), point3D(6, 5, 5));
    EXPECT_EQ(point4D_mul_matrix(point4D(1, 0, 0, 2), m), point4D(11, 10, 10, 2));
    EXPECT_EQ(vec4_mul_matrix(vec4(1, 0, 0, 0), m), vec4(1, 0, 0, 0));

    mat4 projection = identity;  // w becomes z
    projection[11] = 1;
    projection[15] = 0;
    // The three-component form gives no division by w: here w would be 3, yet the point comes back
    // unscaled. The four-component form hands that w to the caller.
    EXPECT_EQ(point3D_mul_matrix(point3D(1, 2, 3), projection), point3D(1, 2, 3));
    EXPECT_EQ(point4D_mul_matrix(point4D(1, 2, 3, 1), projection), point4D(1, 2, 3, 3));
}

TEST(Matrices, Inverse) {
    mat4 moved = matrix_create(point3D(1, 2, 3), vec3(0), vec3(1));
    mat4 kept = moved;
    mat4 expected = identity;
    expected[12] = -1, expected[13] = -2, expected[14] = -3;
    EXPECT_EQ(matrix_inverse(moved), expected);
    // The inverse is returned as a new matrix, and the argument must stay as it was.
    EXPECT_EQ(moved, kept);

    mat4 scaled = matrix_inverse(matrix_create(point3D(0, 0, 0), vec3(0), vec3(2, 4, 8)));
    EXPECT_EQ(scaled[0], 0.5);
    EXPECT_EQ(scaled[5], 0.25);
    EXPECT_EQ(scaled[10], 0.125);

    std::mt19937 random(11);
    std::uniform_real_distribution<double> element(-5, 5);
    for (int n = 0; n < 50; n++) {
        mat4 m;
        // All sixteen elements are random, so the inverse is tested on general matrices and not
        // just on rotations, scales and moves. Both products are checked against the identity.
        for (double& e : m) e = element(random);
        expect_near(mat4_product(m, matrix_inverse(m)), identity, 1e-9);
        expect_near(mat4_product(matrix_inverse(m), m), identity, 1e-9);
    }

    mat4 singular{};  // no error: the elements are simply not finite
    for (double e : matrix_inverse(singular)) EXPECT_FALSE(std::isfinite(e));
}

TEST(Matrices, RemoveRotation) {
    // With equal scales only the rotation goes: the diagonal keeps 2 and the position stays.
    mat4 m = matrix_create(point3D(1, 2, 3), vec3(30, 45, 60), vec3(2, 2, 2));
    matrix_remove_rotation(m);
    mat4 expected = identity;
    expected[0] = expected[5] = expected[10] = 2;
    expected[12] = 1, expected[13] = 2, expected[14] = 3;
    expect_near(m, expected, 1e-6);

    // With unequal scales, applied after the rotation, each turned axis picks up a share of them.
    // The diagonal then holds the lengths of those axes: their squares add up to about 6, as 2 * 2
    // + 1 + 1 does.
    mat4 skewed = matrix_create(point3D(1, 2, 3), vec3(30, 45, 60), vec3(2, 1, 1));
    matrix_remove_rotation(skewed);
    EXPECT_NEAR(skewed[0], 1.5185, 1e-4);
    EXPECT_NEAR(skewed[5], 1.6394, 1e-4);
    EXPECT_NEAR(skewed[10], 1.0034, 1e-4);
    EXPECT_EQ(skewed[1], 0);
    EXPECT_EQ(skewed[9], 0);
    EXPECT_EQ(skewed[15], 1);
}

TEST(Matrices, RemoveScale) {
    mat4 m = matrix_create(point3D(4, 5, 6), vec3(30, 0, 0), vec3(2, 2, 2));
    matrix_remove_scale(m);
    expect_near(m, matrix_create(point3D(4, 5, 6), vec3(30, 0, 0), vec3(1)), 1e-7);

    // the axis lengths must multiply to more than 0.00001
    struct Case {
        vec3 rotation, scale;
    };
    // The first case multiplies to 0.01 * 0.01 * 0.1 = 0.00001, exactly the limit and so not above
    // it; the other two have an axis of length zero. All must come back unchanged to the last bit.
    for (const Case& c : {Case{vec3(0), vec3(0.01, 0.01, 0.1)}, Case{vec3(0), vec3(3, 0, 2)},
                          Case{vec3(30, 0, 0), vec3(0, 1, 1)}}) {
        mat4 small = matrix_create(point3D(4, 5, 6), c.rotation, c.scale);
        mat4 before = small;
        matrix_remove_scale(small);
        EXPECT_EQ(small, before);
    }
    // Here 0.03 * 0.03 * 0.03 = 0.000027 lies just above the limit, so the scale is removed.
    mat4 tiny = matrix_create(point3D(4, 5, 6), vec3(30, 20, 10), vec3(0.03, 0.03, 0.03));
    matrix_remove_scale(tiny);
    expect_near(tiny, matrix_create(point3D(4, 5, 6), vec3(30, 20, 10), vec3(1)), 1e-5);
}

TEST(Matrices, Homogenize) {
    EXPECT_EQ(point4D_homogenize(point4D(2, 4, 6, 2)), point3D(1, 2, 3));
    // Dividing 0 by -3 gives negative zero, which compares equal to zero.
    EXPECT_EQ(vec4_homogenize(vec4(-3, 3, 0, -3)), vec3(1, -1, -0.0));
    // A w of zero is divided by all the same, following IEEE rules: 1 / 0 and -1 / 0 give the
    // infinities and 0 / 0 gives NaN.
    point3D r = point4D_homogenize(point4D(1, -1, 0, 0));
    EXPECT_EQ(r[0], std::numeric_limits<double>::infinity());
    EXPECT_EQ(r[1], -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(r[2]));
}

}  // namespace
