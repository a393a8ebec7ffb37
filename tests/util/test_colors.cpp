/*
 * Checks arithmetic and conversions on colors held as one number with red in the lowest byte.
 * Expected values are exact where rounding or truncation decides the result. Odd input, such as
 * bad digits, negative numbers and NaN, has fixed results too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "util/colors.h"

namespace {

// Does not limit its arguments, so a channel can be -16, as the bad-digit cases need.
double rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

TEST(Colors, Add) {
    EXPECT_EQ(color_add(16777215, rgb(12, 34, 56)), 16777215);
    EXPECT_EQ(color_add(rgb(200, 100, 0), rgb(100, 100, 100)), rgb(255, 200, 100));
    EXPECT_EQ(color_add(-1, 0), 16777215);  // -1 reads as white
}

// 17 * 195 / 255 is exactly 13, yet 12 is expected, and 69 with 85 gives 22 instead of 23.
// Multiplying first in whole numbers would fail these rows.
TEST(Colors, MultiplyInTheStatedOrder) {
    struct Case {
        int x, y, out;
    } cases[] = {{17, 195, 12}, {69, 85, 22}, {128, 128, 64}, {200, 100, 78}, {255, 37, 37}, {0, 200, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(color_multiply(rgb(c.x, 0, 0), rgb(c.y, 0, 0)), c.out) << c.x << " x " << c.y;
        EXPECT_EQ(color_multiply(rgb(0, 0, c.y), rgb(0, 0, c.x)), rgb(0, 0, c.out));
    }
    EXPECT_EQ(color_multiply(rgb(3, 169, 244), 16777215), rgb(3, 169, 244));
    EXPECT_EQ(color_multiply(rgb(3, 169, 244), 0), 0);
}

TEST(Colors, Luminance) {
    EXPECT_EQ(color_get_lum(0), 0);
    EXPECT_DOUBLE_EQ(color_get_lum(255), 54.213);
    EXPECT_NEAR(color_get_lum(65280), 182.376, 1e-9);
    EXPECT_NEAR(color_get_lum(16711680), 18.411, 1e-9);
    EXPECT_NEAR(color_get_lum(16777215), 255, 0.00001);
}

// Digits are read in pairs and missing ones count as 0, so "F0A" is red F0 and green A0: 240 + 160
// * 256 = 41200. Digits after the sixth are ignored. A bad digit counts as -1, so "GG" gives -16 -
// 1 = -17.
TEST(Colors, HexToColor) {
    struct Case {
        const char* text;
        double color;
    } cases[] = {
        {"03A9F4", 16034051}, {"#03A9F4", 16034051}, {"03a9f4", 16034051}, {"F0A", 41200},
        {"#F0A", 41200},      {"", 0},               {"#", 0},             {"12345678", 5649426},
        {"GG0000", -17},      {"G00000", -16},       {"#00#000", rgb(0, -16, 0)},
        {"\u00e90000", rgb(-16, 0, 0)},  // a non-ASCII character is one bad digit
        {"ff\xFF" "000", rgb(255, -16, 0)},   // so is a stray byte
    };
    for (const auto& c : cases) EXPECT_EQ(hex_to_color(c.text), c.color) << c.text;
}

// The fraction is dropped and the low 24 bits are kept: -255.9 becomes -255, whose bytes from the
// lowest are 01, FF, FF.
TEST(Colors, ColorToHex) {
    struct Case {
        double color;
        const char* hex;
    } cases[] = {
        {16034051, "03A9F4"}, {255, "FF0000"}, {16711680, "0000FF"}, {-1, "FFFFFF"},
        {16777216, "000000"}, {255.9, "FF0000"}, {-255.9, "01FFFF"},
        // Non-finite and huge numbers read in a defined way.
        {NAN, "000000"}, {INFINITY, "000000"}, {1e300, "000000"}, {18446744073709551616.0 + 4096 * 3, "003000"},
        {-9223372036854775808.0, "000000"}, {9.3e18, "000022"},
    };
    for (const auto& c : cases) EXPECT_EQ(color_to_hex(c.color), c.hex) << c.color;
}

TEST(Colors, HexRoundTripOfEveryColor) {
    for (int c = 0; c <= 16777215; ++c) {
        std::string hex = color_to_hex(c);
        // The form with "#" is tried only on every 4099th color to save time.
        if (hex_to_color(hex) != c || (c % 4099 == 0 && hex_to_color("#" + hex) != c)) {
            ADD_FAILURE() << c << " -> " << hex;
            return;
        }
    }
}

// Input is held between 1000 and 40000, infinities included, while NaN gives white.
TEST(Colors, Temperature) {
    EXPECT_EQ(color_temperature(1000), 17407);
    EXPECT_EQ(color_temperature(-5), 17407);
    EXPECT_EQ(color_temperature(-INFINITY), 17407);
    EXPECT_EQ(color_temperature(2000), rgb(255, 136, 13));
    EXPECT_EQ(color_temperature(6600), 16777215);
    EXPECT_EQ(color_temperature(6600.0005), 16777215);  // within the tolerance of 66
    EXPECT_EQ(color_temperature(40000), 16759191);
    EXPECT_EQ(color_temperature(1e9), 16759191);
    EXPECT_EQ(color_temperature(INFINITY), 16759191);
    EXPECT_EQ(color_temperature(NAN), 16777215);
}

}  // namespace
