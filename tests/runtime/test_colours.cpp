// Colour numbers from channels and from hue, saturation and value, and back.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/colours.h"

// Red is the lowest byte, green the next and blue the third. Channels outside 0 to 255 are held to
// the nearest end, and fractions are cut off: 12.9 gives 12.
TEST(Colours, ChannelsComposeAndReadBackHeldToABytes) {
    EXPECT_EQ(make_color_rgb(171, 192, 0), 171 + 192 * 256);
    EXPECT_EQ(make_color_rgb(300, -5, 12.9), 255 + 12 * 65536);
    const int c = make_color_rgb(1, 2, 3);
    EXPECT_EQ(color_get_red(c), 1);
    EXPECT_EQ(color_get_green(c), 2);
    EXPECT_EQ(color_get_blue(c), 3);
}

// Hue runs from 0 to 255 for a full turn, so each sixth is 42.5 wide. Hue 21.25 is halfway from
// red to yellow: green is 127.5, which rounds to 128.
TEST(Colours, HueSaturationAndValueMakeTheColoursOfTheTable) {
    const struct {
        double h, s, v;
        int r, g, b;
    } rows[] = {
        {0, 255, 255, 255, 0, 0},     {42.5, 255, 255, 255, 255, 0}, {85, 255, 255, 0, 255, 0},
        {127.5, 255, 255, 0, 255, 255}, {170, 255, 255, 0, 0, 255}, {212.5, 255, 255, 255, 0, 255},
        {255, 255, 255, 255, 0, 0},   // a full turn
        {100, 0, 128, 128, 128, 128},  // grey: the hue does not count
        {100, 255, 0, 0, 0, 0},        // black
        {0, 0, 255, 255, 255, 255},    // white
        {999, 999, 999, 255, 0, 0},    // held to 255
        {-10, -10, 255, 255, 255, 255},
        {21.25, 255, 255, 255, 128, 0},
    };
    // The row of 999s shows that hue is held and not wrapped: 999 less three turns is 234, which
    // would be a pinkish red, not pure red.
    for (const auto& r : rows) {
        const int c = make_color_hsv(r.h, r.s, r.v);
        EXPECT_EQ(color_get_red(c), r.r) << r.h << " " << r.s << " " << r.v;
        EXPECT_EQ(color_get_green(c), r.g) << r.h << " " << r.s << " " << r.v;
        EXPECT_EQ(color_get_blue(c), r.b) << r.h << " " << r.s << " " << r.v;
    }
}

TEST(Colours, TheirOwnHueSaturationAndValueComeBackUnrounded) {
    const struct {
        int colour;
        double h, s, v;
    } rows[] = {
        {make_color_rgb(255, 0, 0), 0, 255, 255},     {make_color_rgb(0, 255, 0), 85, 255, 255},
        {make_color_rgb(0, 0, 255), 170, 255, 255},   {make_color_rgb(255, 0, 255), 212.5, 255, 255},
        {make_color_rgb(128, 128, 128), 0, 0, 128},   {0, 0, 0, 0},
        {make_color_rgb(255, 255, 255), 0, 0, 255},   {make_color_rgb(171, 192, 0), 47.148, 255, 192},
    };
    // For (171, 192, 0) green is largest, so hue is (2 - 171 / 192) * 42.5 = 47.148. Greys and
    // black have no spread between channels and must give hue 0 and saturation 0.
    for (const auto& r : rows) {
        EXPECT_NEAR(color_get_hue(r.colour), r.h, 0.002) << r.colour;
        EXPECT_NEAR(color_get_saturation(r.colour), r.s, 0.001) << r.colour;
        EXPECT_NEAR(color_get_value(r.colour), r.v, 0.001) << r.colour;
    }
    // Every pure and mixed colour goes round through its own hue, saturation and value.
    for (int c : {make_color_rgb(12, 200, 99), make_color_rgb(250, 1, 3), make_color_rgb(40, 40, 41)}) {
        // This needs the unrounded parts. The hue of (12, 200, 99) is about 104.67; rounded to 105
        // it would bring blue back as 100.
        EXPECT_EQ(make_color_hsv(color_get_hue(c), color_get_saturation(c), color_get_value(c)), c) << c;
    }
}
