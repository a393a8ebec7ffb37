/*
 * Checks light positions and the blur pass count against worked values, through functions that get
 * their inputs as arguments and so need no fixture.
 */
#include <gtest/gtest.h>

#include "render/high_quality_render.h"

namespace {

TEST(LightPlacement, DefaultRangeAndRotationPlaceTheThreeLights) {
    struct Case {
        int index;
        double x, y, z;
    };
    // Lights 0 and 1 are opposite each other at the full range: 100² + 100² + 141.42² is about
    // 200².
    const Case cases[] = {{0, 100, 100, 141.42}, {1, -100, -100, -141.42}, {2, 0.1, 0, -200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const point3D p = render_light_position(c.index, 200, 225);
        EXPECT_NEAR(p[0], c.x, 0.01);
        EXPECT_NEAR(p[1], c.y, 0.01);
        EXPECT_NEAR(p[2], c.z, 0.01);
    }
}

TEST(LightPlacement, LightTwoIsNeverOnTheVerticalAxis) {
    for (double rotation : {0.0, 90.0, 225.0, 359.0}) {
        const point3D p = render_light_position(2, 350, rotation);
        EXPECT_NEAR(p[0], 0.1, 1e-6);
        EXPECT_NEAR(p[1], 0, 1e-4);
        EXPECT_NEAR(p[2], -350, 1e-3);
    }
}

TEST(BlurPasses, CountIsCutToAWholeNumberAndNeverNegative) {
    // Fractions are dropped, not rounded, so 2.7 gives 2 and 0.9 gives 0.
    const std::pair<double, int> cases[] = {{0, 0}, {-3, 0}, {0.9, 0}, {1, 1}, {2.7, 2}, {5, 5}};
    for (auto [setting, passes] : cases) EXPECT_EQ(render_ssao_blur_pass_count(setting), passes) << setting;
}

}  // namespace
