/*
 * Checks how a value is brought into its allowed range, first by its id alone and then together
 * with the element that holds it. With an element, a bend angle is also held between the minimum
 * and maximum of its axis, and each of those two limits is held by the other. Tables give the
 * value and the wanted result, and one loop runs through each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/model_fixture.h"
#include "model/value_limits.h"

TEST(ValueLimits, FixedRangesOfEveryKindOfValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int id;
        double value, want;
    } cases[] = {
        {POS_X, 40000, 30000},  {POS_Z, -40000, -30000}, {SIZE_Z, 30000.5, 30000}, {OFFSET_Y, -31000, -30000},
        {SCA_Y, 0, 0.001},      {SCA_X, -2, 0.001},      {SCA_Z, 50000, 30000},    {OPACITY, 1.5, 1},
        {BRIGHTNESS, -0.2, 0},  {MIX_AMOUNT, 0.25, 0.25}, {MIX_COLOR, 16777216, 16777215},
        {BLEND_COLOR, -1, 0},   {BEND_SIZE, -1, 0},      {ROT_X, 720, 720},        {INFLATE, -3, -3},
        {BEND_ANGLE_X, 200, 200}, {UV_X, 2e8, 1e8},      {TEXTURE, -4, -4},        {POS_Y, inf, 30000},
        {OPACITY, nan, 0},      {ROT_Y, -inf, -1e8},
        // A texture is a record id, and ids run to the largest int: every one passes unchanged.
        {TEXTURE, 2147483647, 2147483647}, {TEXTURE, 3e9, 2147483647},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(el_value_clamp(c.id, c.value), c.want) << "id " << c.id;
}

using ValueLimitsOfElement = ModelTest;

TEST_F(ValueLimitsOfElement, BendValuesHoldEachOtherOnTheirAxis) {
    ModelElement& el = part(root());
    el.value[BEND_MIN_Y] = -20;
    el.value[BEND_MAX_Y] = 90;
    el.value[BEND_MIN_Z] = 30;  // a minimum above the maximum: the maximum wins
    el.value[BEND_MAX_Z] = 10;
    // On Y the band is -20 to 90, so an angle of -50 becomes -20 and a minimum of 100 becomes 90.
    // X keeps its starting limits, which bring 200 down to 180, although the same angle passes
    // unchanged when no element is given.
    struct Case {
        int id;
        double value, want;
    } cases[] = {
        {BEND_ANGLE_X, 200, 180}, {BEND_ANGLE_Y, -50, -20}, {BEND_ANGLE_Z, 20, 10}, {BEND_MIN_Y, 100, 90},
        {BEND_MIN_Y, -3e8, -1e8}, {BEND_MAX_Y, -50, -20},   {BEND_MAX_X, 3e8, 1e8},  {POS_X, 40000, 30000},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(el_value_clamp(c.id, c.value, &el), c.want) << "id " << c.id;
}
