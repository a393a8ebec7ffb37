#include <gtest/gtest.h>

#include "app/debug_overlay.h"
#include "runtime/draw.h"
#include "support/control_fixture.h"
#include "util/strings.h"

namespace {

struct DebugOverlayPicture : ControlTest {
    DebugOverlayPicture() {
        width = 480;
        height = 720;
    }
};

}  // namespace

// A black box at 75 % in the lower left corner, 8 px from the edges, with white text 8 px
// inside it; nothing at all while the overlay is off.
TEST_F(DebugOverlayPicture, TheBoxAndTextInTheLowerLeftCorner) {
    record.window_width = width;
    record.window_height = height;
    record.content_width = 10;
    const int background = [&] {
        frame([] { debug_draw_info(); });
        return colour_at(12, height - 12);
    }();
    EXPECT_EQ(colour_at(12, height - 12), colour_at(width - 5, 5));

    record.debug_info = true;
    frame([] { debug_draw_info(); });
    EXPECT_EQ(record.content_width, width);
    const std::string& text = debug_info_text();
    const int w = string_width_font(text, record.font_emphasis) + 16;
    const int h = string_height_font(text, record.font_emphasis) + 16;
    ASSERT_LT(h + 8, height);
    // Inside the box, away from the text: the background at a quarter.
    for (int channel = 0; channel < 3; ++channel) {
        const int shaded = (colour_at(10, height - 10) >> (8 * channel)) & 255;
        const int under = (background >> (8 * channel)) & 255;
        EXPECT_NEAR(shaded, under / 4.0, 2) << channel;
    }
    EXPECT_EQ(colour_at(10, height - 6), background);        // below the box
    EXPECT_EQ(colour_at(6, height - 10), background);        // left of it
    EXPECT_EQ(colour_at(8 + w + 2, height - 10), background);  // right of it
    EXPECT_EQ(colour_at(10, height - h - 10), background);   // above it
    // White text in the box: some pixel of the first line is pure white.
    bool white = false;
    for (int y = height - h; y < height - h + 24 && !white; ++y)
        for (int x = 16; x < 16 + 100 && !white; ++x) white = colour_at(x, y) == c_white;
    EXPECT_TRUE(white);
}
