/*
 * Checks the bending maths: the matrix that turns a bent shape or part about its pivot, the easing
 * of the angle along the bend, the extra growth of blocky bending and the position of the bend
 * offset. The matrix and offset tests set values on model elements and walk the model before
 * asking for results. The easing and growth tests need no model and pass angles or hand-filled
 * PartDerived records straight in.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/bend_matrix.h"
#include "model/update_fixture.h"
#include "util/matrices.h"

using Bending = UpdateTest;

namespace {

// Compares with a tolerance, as the sines and cosines of a turn rarely come out exact.
void expect_matrix_near(const mat4& got, const mat4& want) {
    for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "element " << i;
}

}  // namespace

// Each case bends a part and reads the bend matrix of a block in it after a walk.
TEST_F(Bending, TheShapeFormOfTheBendMatrix) {
    // The part and shape values are set on the elements before the walk, while angle and scale go
    // straight to the matrix function. In the scaling case the pivot is at 8 - 5 = 3, so z 4 moves
    // to 3 + 2 * (4 - 3) = 5.
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, double>> part, shape;
        vec3 angle, scale;
        std::function<void(const mat4&)> check;
    } cases[] = {
        {"no bend side: identity, own rotation not applied either", {{BEND_OFFSET, 8}}, {{ROT_Z, 30}, {POS_Z, 5}},
         vec3(90, 90, 90), vec3(2), [](const mat4& m) { EXPECT_EQ(m, mat4_identity); }},
        {"limits -45..45 turn 90 into 45",
         {{BEND_AXIS_X, 1}, {BEND_MIN_X, -45}, {BEND_MAX_X, 45}, {BEND_PART, bend_part_upper}}, {}, vec3(90, 0, 0),
         vec3(1), [](const mat4& m) { expect_matrix_near(m, matrix_create(vec3(0), vec3(45, 0, 0), vec3(1))); }},
        {"an axis switched off does not turn", {{BEND_AXIS_Y, 1}, {BEND_PART, bend_part_upper}}, {}, vec3(30, 0, 0),
         vec3(1), [](const mat4& m) { expect_matrix_near(m, mat4_identity); }},
        {"inverted y turns the other way", {{BEND_AXIS_Y, 1}, {BEND_INVERT_Y, 1}, {BEND_PART, bend_part_right}}, {},
         vec3(0, 30, 0), vec3(1),
         [](const mat4& m) { expect_matrix_near(m, matrix_create(vec3(0), vec3(0, -30, 0), vec3(1))); }},
        {"pivot on the bend axis, relative to the shape",
         {{BEND_AXIS_X, 1}, {BEND_OFFSET, 8}, {BEND_PART, bend_part_upper}}, {{POS_Z, 5}, {POS_X, 7}}, vec3(90, 0, 0),
         vec3(1),
         [](const mat4& m) {
             // The bend offset 8 less the shape's own z of 5 puts the pivot at z 3, a point that
             // the turn leaves in place.
             expect_near3(point3D_mul_matrix(point3D(0, 0, 3), m), 0, 0, 3);
             expect_near3(point3D_mul_matrix(point3D(0, 0, 4), m), 0, 1, 3);  // +z turns to +y
         }},
        {"scaled about the pivot", {{BEND_AXIS_X, 1}, {BEND_OFFSET, 8}, {BEND_PART, bend_part_lower}}, {{POS_Z, 5}},
         vec3(0), vec3(2), [](const mat4& m) { expect_near3(point3D_mul_matrix(point3D(0, 0, 4), m), 0, 0, 5); }},
        {"the shape's own rotation comes first", {{BEND_AXIS_X, 1}, {BEND_OFFSET, 8}, {BEND_PART, bend_part_upper}},
         {{ROT_Z, 90}}, vec3(90, 0, 0), vec3(1),
         [](const mat4& m) {
             // (1, 0, 0) turns to (0, -1, 0), lies 8 below the pivot at (0, -1, -8), and bends up.
             expect_near3(point3D_mul_matrix(point3D(1, 0, 0), m), 0, -8, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new part and block for each case, so no value set for one case carries over to the
        // next.
        ModelElement& p = part(root());
        ModelElement& s = block(p.id);
        set(p, c.part);
        set(s, c.shape);
        walk();
        const vec3 angle = c.angle;
        c.check(model_part_get_bend_matrix(s, angle, point3D(0), c.scale));
        // Limits apply to the matrix alone: the case that turns 90 into 45 must leave the caller's
        // angle at 90.
        EXPECT_EQ(angle, c.angle);
    }
}

TEST_F(Bending, APartRecordTakesThePartForm) {
    ModelElement& p = part(root());
    set(p, {{BEND_AXIS_Z, 1}, {BEND_OFFSET, 3}, {BEND_PART, bend_part_front}, {ROT_X, 40}});
    // Gets no bend values, so it stands for a part that does not bend.
    ModelElement& still = part(root());
    walk();
    const PartDerived& fields = p;
    // A whole element and its derived fields alone must give the same matrix.
    EXPECT_EQ(model_part_get_bend_matrix(p, vec3(10, 20, 30), point3D(1, 2, 3)),
              model_part_get_bend_matrix(fields, vec3(10, 20, 30), point3D(1, 2, 3)));
    // The front side lies on the y axis, so the offset 3 replaces the passed y of 2 rather than
    // adding to it. Only z bends, so of (10, 20, 30) just the 30 turns, and the part's own ROT_X
    // of 40 stays out.
    expect_matrix_near(model_part_get_bend_matrix(p, vec3(10, 20, 30), point3D(1, 2, 3)),
                       matrix_create(point3D(1, 3, 3), vec3(0, 0, 30), vec3(1)));
    // Not bending: no turn, the pivot as passed, not the identity of a shape.
    expect_matrix_near(model_part_get_bend_matrix(still, vec3(10), point3D(1, 2, 3)),
                       matrix_create(point3D(1, 2, 3), vec3(0), vec3(1)));
}

TEST(BendAngle, XAndYEaseWhileZGrowsLinearly) {
    // Halfway, the eased and the linear share are both 0.5, so this row alone would not tell them
    // apart.
    expect_near3(model_shape_get_bend(vec3(90, 90, 90), 0.5), 45, 45, 45, 1e-12);
    // The ease rises as 16 * t^5 in its first half: 16 * 0.25^5 = 0.015625, times 90 is 1.40625.
    // Linear z is 0.25 * 90 = 22.5.
    expect_near3(model_shape_get_bend(vec3(90, 90, 90), 0.25), 1.40625, 1.40625, 22.5, 1e-12);
    // At both ends the tolerance is 0: the start must give no turn at all and the end the full
    // angle, signs included.
    expect_near3(model_shape_get_bend(vec3(90, -60, 30), 0), 0, 0, 0, 0);
    expect_near3(model_shape_get_bend(vec3(90, -60, 30), 1), 90, -60, 30, 0);
}

TEST(BendScale, GrowthOfBlockyBendingInTheMiddleOfTheBend) {
    PartDerived on_x;
    on_x.bend_axis = {true, false, false};
    // Used when no angle is passed, as near the end of this test; the records copied from on_x
    // take it over.
    on_x.bend_default_angle = vec3(90, 0, 0);
    PartDerived on_y = on_x;
    on_y.bend_axis = {false, true, false};
    // With these limits an angle of 90 must grow as little as one of 45: 0.05, not 0.4.
    PartDerived limited = on_x;
    limited.bend_direction_min = vec3(-45);
    limited.bend_direction_max = vec3(45);
    PartDerived two_axes = on_x;
    two_axes.bend_axis = {true, true, false};
    // The bend runs from 0 to 4 and position is a place along it, given apart from t. Growth falls
    // on the two axes other than the bend axis. Angles past 90 count back from 180, so 135 gives
    // the same as 180 - 135 = 45, and the sign makes no difference. The shape is held by
    // reference, so the records above must outlive the array.
    struct Case {
        const char* name;
        const PartDerived& shape;
        double t, position;
        vec3 angle, want;
    } cases[] = {
        {"middle of a right angle", on_x, 0.5, 2, vec3(90, 0, 0), vec3(0, 0.4, 0.4)},
        {"a quarter in", on_x, 0.25, 2, vec3(90, 0, 0), vec3(0, 0.05, 0.05)},
        {"135 counts as 45", on_x, 0.5, 2, vec3(135, 0, 0), vec3(0, 0.05, 0.05)},
        {"45", on_x, 0.5, 2, vec3(-45, 0, 0), vec3(0, 0.05, 0.05)},
        {"held to the limits", limited, 0.5, 2, vec3(90, 0, 0), vec3(0, 0.05, 0.05)},
        {"angle 0", on_x, 0.5, 2, vec3(0), vec3(0)},
        {"about y", on_y, 0.5, 2, vec3(0, 90, 0), vec3(0.4, 0, 0.4)},
        {"on the bend start", on_x, 0.5, 0, vec3(90, 0, 0), vec3(0)},
        {"within 0.00001 of the start", on_x, 0.5, 0.000005, vec3(90, 0, 0), vec3(0)},
        {"on the bend end", on_x, 0.5, 4, vec3(90, 0, 0), vec3(0)},
        {"outside", on_x, 0.5, -1, vec3(90, 0, 0), vec3(0)},
        {"two axes: no blocky growth", two_axes, 0.5, 2, vec3(90, 90, 0), vec3(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_near3(model_shape_get_bend_scale(c.shape, 0, 4, c.t, c.position, c.angle), c.want[0], c.want[1],
                     c.want[2], 1e-12);
    }
    expect_near3(model_shape_get_bend_scale(on_x, 0, 4, 0.5, 2), 0, 0.4, 0.4, 1e-12);  // its resting angle
    expect_near3(model_shape_get_bend_scale(on_x, 0, 4, 0.5), 0, 0, 0, 0);  // no position: noone, outside
}

TEST_F(Bending, TheOffsetPointLiesOnTheSidesAxisWhetherOrNotThePartBends) {
    // Upper and lower share z, right and left x, front and back y. A value that names no side,
    // such as 9 or noone, gives the origin.
    struct Case {
        double side;
        point3D want;
    } cases[] = {
        {bend_part_upper, {0, 0, 6}}, {bend_part_lower, {0, 0, 6}}, {bend_part_right, {6, 0, 0}},
        {bend_part_left, {6, 0, 0}},  {bend_part_front, {0, 6, 0}}, {bend_part_back, {0, 6, 0}},
        {9, {0, 0, 0}},               {noone, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // No bend axis is switched on for these parts, yet the offset point must still be found.
        ModelElement& p = part(root());
        set(p, {{BEND_PART, c.side}, {BEND_OFFSET, 6}, {SCA_X, 3}, {SCA_Y, 3}, {SCA_Z, 3}});
        walk();
        EXPECT_EQ(model_part_get_offset_pos(p), c.want);
        // With the part scaled by 3 on every axis, this form gives the point divided by that
        // scale: 6 becomes 2.
        EXPECT_EQ(model_part_get_offset_pos(p, 2), point3D_mul(c.want, 1.0 / 3));
    }
}
