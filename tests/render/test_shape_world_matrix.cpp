/*
 * Checks the world matrix of a shape, made from its own matrix and its part's, with two optional
 * effects: a hover along world z and a turn towards an eye point. The matrix tests take the plain
 * product of the two matrices as the resting placement and check what each effect changes and what
 * it must leave alone. Inputs are passed as arguments, so the tests share nothing but the two
 * constant matrices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/element_derived.h"
#include "render/shape_world_matrix.h"
#include "util/matrices.h"

namespace {

double length(const vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// A shape 5 units along its part, which is turned and scaled.
const mat4 shape_matrix = matrix_create(point3D(5, 0, 0), vec3(0), vec3(1));
// The uneven angles keep the part's axes apart from the world's, so a mix-up of the two shows. The
// shape's own scale is 1, which leaves 3 as the length of each axis in the result.
const mat4 part_matrix = matrix_create(point3D(10, 20, 30), vec3(30, 40, 50), vec3(3));

}  // namespace

TEST(ShapeWorldMatrix, HoverRisesFromBelowToAboveAndBackEveryThreeSeconds) {
    // One cycle is 180 steps. 180 * 7 + 90 and -90 are both whole cycles away from 90, so they
    // give the same height, also for negative steps.
    const struct {
        double step, height;
    } cases[] = {{0, -1}, {45, 0}, {90, 1}, {135, 0}, {180, -1}, {180 * 7 + 90, 1}, {-90, 1}};
    for (const auto& c : cases) EXPECT_NEAR(shape_bounce_height(c.step), c.height, 1e-6) << c.step;
    EXPECT_LT(shape_bounce_height(20), 0);
    EXPECT_GT(shape_bounce_height(20), -1);
    // Eased: slow at the ends, fast through the middle.
    EXPECT_LT(shape_bounce_height(10) - shape_bounce_height(0), shape_bounce_height(50) - shape_bounce_height(40));
}

TEST(ShapeWorldMatrix, WithoutFlagsTheShapeHangsFromItsPart) {
    const mat4 m = shape_world_matrix(shape_matrix, part_matrix, false, false, 33, point3D(0));
    EXPECT_EQ(m, matrix_multiply(shape_matrix, part_matrix));
}

TEST(ShapeWorldMatrix, HoverMovesAlongWorldZWhateverThePartsTurn) {
    const mat4 still = matrix_multiply(shape_matrix, part_matrix);
    for (double step : {0.0, 45.0, 90.0, 120.0}) {
        const mat4 m = shape_world_matrix(shape_matrix, part_matrix, true, false, step, point3D(0));
        SCOPED_TRACE(step);
        // Entries 12 to 14 hold the translation, so only the world z position may change, by +1 at
        // step 90 for example. A hover applied before the part's matrix would be turned and
        // tripled by it.
        for (int i = 0; i < 16; i++)
            EXPECT_NEAR(m[std::size_t(i)], still[std::size_t(i)] + (i == 14 ? shape_bounce_height(step) : 0), 1e-4)
                << i;
    }
}

TEST(ShapeWorldMatrix, FacingTheCameraKeepsPositionAndScaleAndTurnsToTheEye) {
    const mat4 still = matrix_multiply(shape_matrix, part_matrix);
    const point3D at = matrix_position(still);
    // Eyes all around and above and below, far and near.
    const point3D eyes[] = {point3D(100, 0, 0),    point3D(0, 100, 0),  point3D(-100, -100, 0),
                            point3D(50, -20, 400), point3D(10, 20, -80), point3D(-30, 70, 60)};
    for (const point3D& e : eyes) {
        // The eyes are offsets from the shape's position, so each direction holds wherever the
        // part puts the shape.
        const point3D eye = point3D_add(at, e);
        SCOPED_TRACE(testing::Message() << e[0] << " " << e[1] << " " << e[2]);
        const mat4 m = shape_world_matrix(shape_matrix, part_matrix, false, true, 0, eye);
        const point3D placed = matrix_position(m);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(placed[std::size_t(i)], at[std::size_t(i)], 1e-3);
        // Each axis keeps the scale the part gave it.
        const vec3 x = vec3_mul_matrix(vec3(1, 0, 0), m), y = vec3_mul_matrix(vec3(0, 1, 0), m),
                   z = vec3_mul_matrix(vec3(0, 0, 1), m);
        EXPECT_NEAR(length(x), 3, 1e-4);
        EXPECT_NEAR(length(y), 3, 1e-4);
        EXPECT_NEAR(length(z), 3, 1e-4);
        // The shape's face (its y axis, along which a plane looks) points at the eye, horizontally
        // and in elevation; its x axis stays level.
        const vec3 to_eye = point3D_sub(eye, at);
        // This is the cosine of the angle between the y axis and the direction to the eye, and 1
        // means they line up. Dividing by both lengths takes out the scale and the distance.
        EXPECT_NEAR((y[0] * to_eye[0] + y[1] * to_eye[1] + y[2] * to_eye[2]) / (length(y) * length(to_eye)), 1, 1e-5);
        EXPECT_NEAR(x[2], 0, 1e-4);
    }
}

TEST(ShapeWorldMatrix, HoveringAndFacingTurnsAboutTheRaisedPosition) {
    const mat4 still = matrix_multiply(shape_matrix, part_matrix);
    const point3D eye(0, 0, 500);
    const mat4 m = shape_world_matrix(shape_matrix, part_matrix, true, true, 90, eye);
    // Step 90 is the top of the hover, one unit up. A turn about the resting position or the world
    // origin would in general shift the raised point, so x and y have to stay put as well.
    EXPECT_NEAR(m[12], still[12], 1e-3);
    EXPECT_NEAR(m[13], still[13], 1e-3);
    EXPECT_NEAR(m[14], still[14] + 1, 1e-3);
}
