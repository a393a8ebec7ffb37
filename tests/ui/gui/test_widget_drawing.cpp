#include <gtest/gtest.h>

#include "runtime/draw.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/images.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "ui/widgets/widget_drawing.h"

namespace {

constexpr int red = 255, green = 255 * 256, blue = 255 * 65536;

struct WidgetDrawing : ::testing::Test {
    int surface = -1;

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        gpu_program_set(0);
        gpu_set_blendenable(false);  // alphas land as drawn
        gpu_set_alphatestenable(false);
        gpu_set_cullmode(cull_counterclockwise);
        surface = surface_create(8, 8);
        ASSERT_TRUE(surface_set_target(surface));
        draw_clear_alpha(0, 0);
        draw_set_colour(green);
        draw_set_alpha(0.5);
    }
    void TearDown() override {
        surface_reset_target();
        surface_free(surface);
        gpu_set_blendenable(true);
        gpu_set_cullmode(cull_noculling);
        draw_set_colour(c_white);
        draw_set_alpha(1);
    }
    // Colour and alpha byte of a pixel.
    std::pair<int, int> at(int x, int y) {
        Image image;
        surface_read(surface, image);
        const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * 8 + x) * 4;
        return {p[0] + p[1] * 256 + p[2] * 65536, p[3]};
    }
};

}  // namespace

TEST_F(WidgetDrawing, BoxesTakeTheirColourAndAlphaWithoutChangingTheDrawState) {
    draw_box(1, 1, 3, 2, false);  // the draw colour and alpha
    draw_box(5, 5, 2, 2, false, red, 0.5);  // alpha times the draw alpha
    draw_box(0, 6, 2, 2, false, blue, 0);   // nothing
    EXPECT_EQ(at(1, 1), std::make_pair(green, 128));
    EXPECT_EQ(at(3, 2), std::make_pair(green, 128));
    EXPECT_EQ(at(4, 2), std::make_pair(0, 0));
    EXPECT_EQ(at(1, 3), std::make_pair(0, 0));
    EXPECT_EQ(at(6, 6), std::make_pair(red, 64));
    EXPECT_EQ(at(0, 7), std::make_pair(0, 0));
    EXPECT_EQ(draw_get_colour(), green);
    EXPECT_EQ(draw_get_alpha(), 0.5);
}

TEST_F(WidgetDrawing, AnOutlinedBoxLeavesItsInsideAndABlankCoversItsRectangle) {
    draw_set_alpha(1);
    draw_box(1.5, 1.5, 5, 5, true, red, 1);
    EXPECT_EQ(at(1, 1).first, red);
    EXPECT_EQ(at(6, 4).first, red);
    EXPECT_EQ(at(4, 6).first, red);
    EXPECT_EQ(at(3, 3), std::make_pair(0, 0));
    draw_blank(0, 0, 8, 8);
    EXPECT_EQ(at(3, 3), std::make_pair(green, 255));
    EXPECT_EQ(at(7, 7), std::make_pair(green, 255));
}
