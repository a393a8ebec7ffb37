/*
 * Checks which pixels the drawing primitives touch and what colour and alpha they leave there, by
 * drawing and reading the pixels back. WidgetDrawing does so on a small surface of its own,
 * PrimitiveTable in whole frames of the control fixture, mostly through a table of draw and check
 * pairs. Both start from a transparent background and turn blending off, so a pixel holds the
 * alpha it was drawn with: the expected bytes are the alphas multiplied together, times 255 and
 * rounded. Both also check that the primitives leave the draw colour and alpha as they were.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "render/widget_drawing.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/sprites.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/images.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"

namespace {

// Red sits in the lowest byte and blue in the third, the same packing at() builds from the pixel
// bytes.
constexpr int drawing_red = 255, drawing_green = 255 * 256, drawing_blue = 255 * 65536;

struct WidgetDrawing : ::testing::Test {
    int surface = -1;

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        gpu_program_set(0);
        gpu_set_blendenable(false);  // alphas land as drawn
        // An alpha test could drop faint pixels, and the checks would then take them for never
        // drawn.
        gpu_set_alphatestenable(false);
        gpu_set_cullmode(cull_counterclockwise);
        surface = surface_create(8, 8);
        ASSERT_TRUE(surface_set_target(surface));
        // Untouched pixels read back as (0, 0), which the tests use to tell them from drawn ones.
        draw_clear_alpha(0, 0);
        // Deliberately not the defaults: a primitive that resets the state instead of restoring it
        // shows up in the checks.
        draw_set_colour(drawing_green);
        draw_set_alpha(0.5);
    }
    void TearDown() override {
        // The surface stops being the target before it is freed; the draw and GPU settings after
        // it are global and would carry over into the next test.
        surface_reset_target();
        surface_free(surface);
        gpu_set_blendenable(true);
        gpu_set_cullmode(cull_noculling);
        draw_set_colour(c_white);
        draw_set_alpha(1);
    }
    // Colour and alpha byte of a pixel.
    std::pair<int, int> at(int x, int y) {
        // Reads the whole surface for each pixel asked for, which is fine at this size. The 8
        // below is the surface's width: pixel (3, 2) starts at byte (2 * 8 + 3) * 4 = 76.
        Image image;
        surface_read(surface, image);
        const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * 8 + x) * 4;
        return {p[0] + p[1] * 256 + p[2] * 65536, p[3]};
    }
};

}  // namespace

TEST_F(WidgetDrawing, BoxesTakeTheirColourAndAlphaWithoutChangingTheDrawState) {
    draw_box(1, 1, 3, 2, false);  // the draw colour and alpha
    draw_box(5, 5, 2, 2, false, drawing_red, 0.5);  // alpha times the draw alpha
    // Without blending, a box drawn at alpha 0 would still write its blue, so reading (0, 0) at
    // (0, 7) proves that nothing was drawn at all.
    draw_box(0, 6, 2, 2, false, drawing_blue, 0);   // nothing
    // 0.5 * 255 is 127.5, stored as 128. The box covers x 1 to 3 and y 1 to 2, so (4, 2) and (1,
    // 3) are the first pixels past its right and bottom edges.
    EXPECT_EQ(at(1, 1), std::make_pair(drawing_green, 128));
    EXPECT_EQ(at(3, 2), std::make_pair(drawing_green, 128));
    EXPECT_EQ(at(4, 2), std::make_pair(0, 0));
    EXPECT_EQ(at(1, 3), std::make_pair(0, 0));
    // The given 0.5 times the draw alpha 0.5 makes 0.25, and 63.75 is stored as 64.
    EXPECT_EQ(at(6, 6), std::make_pair(drawing_red, 64));
    EXPECT_EQ(at(0, 7), std::make_pair(0, 0));
    EXPECT_EQ(draw_get_colour(), drawing_green);
    EXPECT_EQ(draw_get_alpha(), 0.5);
}

TEST_F(WidgetDrawing, AnOutlinedBoxLeavesItsInsideAndABlankCoversItsRectangle) {
    draw_set_alpha(1);
    // The edges run from 1.5 to 1.5 + 5 = 6.5, so they fall in pixels 1 and 6 on both axes.
    draw_box(1.5, 1.5, 5, 5, true, drawing_red, 1);
    EXPECT_EQ(at(1, 1).first, drawing_red);
    EXPECT_EQ(at(6, 4).first, drawing_red);
    EXPECT_EQ(at(4, 6).first, drawing_red);
    EXPECT_EQ(at(3, 3), std::make_pair(0, 0));
    // Takes the draw colour, still the green from SetUp, and the draw alpha of 1 set above; it
    // covers the hollow inside and the corner beyond the outline.
    draw_blank(0, 0, 8, 8);
    EXPECT_EQ(at(3, 3), std::make_pair(drawing_green, 255));
    EXPECT_EQ(at(7, 7), std::make_pair(drawing_green, 255));
}

// The primitives' pixels under the edge cases that matter, one frame a row, on a transparent
// surface without blending (every pixel holds what was drawn last), the draw state checked after
// each row.
namespace {

constexpr int solid_image_id = 200;  // a data image of the test: two 4 x 4 frames, white and red

// Handed to data_image_register as the function that makes the image. Each frame is 4 * 4 pixels
// of 4 bytes, 64 in all, filled with 255 for opaque white; clearing green and blue turns the
// second one red.
int solid_image_make() {
    std::vector<Image> frames(2);
    for (int f = 0; f < 2; ++f) {
        frames[f].width = frames[f].height = 4;
        frames[f].pixels.assign(64, 255);
        if (f == 1)
            for (int i = 0; i < 16; ++i) frames[f].pixels[i * 4 + 1] = frames[f].pixels[i * 4 + 2] = 0;
    }
    return sprite_create_from_frames(frames, 0, 0);
}

struct PrimitiveTable : ControlTest {
    // touched() relies on this: with any other background alpha every pixel would count as drawn.
    PrimitiveTable() { clear_alpha = 0; }
    void SetUp() override {
        ControlTest::SetUp();
        // Follows the base SetUp, so that nothing done there can turn blending on again.
        gpu_set_blendenable(false);
        data_image_register(solid_image_id, solid_image_make);
    }
    void TearDown() override {
        gpu_set_blendenable(true);
        ControlTest::TearDown();
    }
    // Goes by alpha alone, so a pixel written with alpha 0 counts as untouched.
    bool touched(int x, int y) { return alpha_at(x, y) != 0; }
    // Whether any pixel of the rectangle (right and bottom excluded) is touched.
    bool any_touched(int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (touched(x, y)) return true;
        return false;
    }
};

}  // namespace

TEST_F(PrimitiveTable, EdgeCases) {
    // draw runs inside the frame under the row's colour and alpha; check runs after it and reads
    // the finished pixels.
    struct Row {
        const char* name;
        int colour;
        double alpha;
        std::function<void()> draw;
        std::function<void(PrimitiveTable&)> check;
    };
    const Row rows[] = {
        {"a box in the draw colour at the draw alpha", drawing_red, 0.5, [] { draw_box(10, 10, 20, 20, false); },
         [](PrimitiveTable& t) {
             EXPECT_EQ(t.colour_at(10, 10), drawing_red);
             EXPECT_EQ(t.alpha_at(29, 29), 128);
             EXPECT_FALSE(t.touched(30, 30));
             EXPECT_FALSE(t.touched(9, 9));
         }},
        {"a hover frame around the box", drawing_green, 1, [] { draw_box_hover(20, 20, 10, 10, 1); },
         [](PrimitiveTable& t) {
             // The frame is two pixels wide: the box covers 20 to 29, so the frame's outer pixels
             // are 18 and 31 and its inner ones 19 and 30.
             for (auto [x, y] : {std::pair{18, 18}, {31, 18}, {18, 31}, {31, 31}, {25, 19}, {30, 25}}) {
                 EXPECT_EQ(t.colour_at(x, y), c_hover) << x << "," << y;
                 EXPECT_EQ(t.alpha_at(x, y), int(std::lround(a_hover * 255))) << x << "," << y;
             }
             EXPECT_FALSE(t.any_touched(20, 20, 30, 30));
             EXPECT_FALSE(t.touched(17, 18));
             EXPECT_FALSE(t.touched(32, 32));
         }},
        {"an outline along the inside", drawing_green, 1, [] { draw_outline(20, 20, 10, 10, 1, drawing_blue, 1, true); },
         [](PrimitiveTable& t) {
             // With the last argument true the ring takes the box's own outermost pixels, 20 and
             // 29; the row after this one leaves it out and gets 19 and 30.
             for (auto [x, y] : {std::pair{20, 20}, {29, 20}, {20, 29}, {29, 29}, {25, 20}, {20, 25}})
                 EXPECT_EQ(t.colour_at(x, y), drawing_blue) << x << "," << y;
             EXPECT_FALSE(t.any_touched(21, 21, 29, 29));
             EXPECT_FALSE(t.touched(19, 19));
             EXPECT_FALSE(t.touched(30, 30));
         }},
        {"an outline around", drawing_green, 1, [] { draw_outline(20, 20, 10, 10, 1, drawing_blue, 1); },
         [](PrimitiveTable& t) {
             for (auto [x, y] : {std::pair{19, 19}, {30, 19}, {19, 30}, {30, 30}, {25, 19}, {30, 25}})
                 EXPECT_EQ(t.colour_at(x, y), drawing_blue) << x << "," << y;
             EXPECT_FALSE(t.any_touched(20, 20, 30, 30));
             EXPECT_FALSE(t.touched(18, 18));
             EXPECT_FALSE(t.touched(31, 31));
         }},
        {"a box's one-pixel outline on its edges", drawing_green, 1, [] { draw_box(10, 10, 20, 20, true, drawing_red, 1); },
         [](PrimitiveTable& t) {
             // An outlined box reaches one pixel further than a filled one of the same size: its
             // far edges lie at 10 + 20 = 30, where the filled box above ends at 29.
             for (auto [x, y] : {std::pair{10, 10}, {30, 10}, {10, 30}, {30, 30}, {20, 10}, {30, 20}, {20, 30}, {10, 20}})
                 EXPECT_EQ(t.colour_at(x, y), drawing_red) << x << "," << y;
             EXPECT_FALSE(t.any_touched(11, 11, 30, 30));
             EXPECT_FALSE(t.touched(31, 20));
             EXPECT_FALSE(t.touched(20, 9));
         }},
        {"a line and a box at 0.5 under the draw alpha 0.4", drawing_green, 0.4,
         [] {
             draw_line_ext(10, 5, 30, 5, drawing_red, 0.5);
             draw_box(40, 40, 10, 10, false, drawing_red, 0.5);
         },
         [](PrimitiveTable& t) {
             // 0.5 * 0.4 * 255 = 51. The line leaves out its end point, so 29 is its last pixel.
             EXPECT_EQ(t.alpha_at(10, 5), 51);
             EXPECT_EQ(t.alpha_at(29, 5), 51);
             EXPECT_FALSE(t.touched(30, 5));
             EXPECT_FALSE(t.touched(20, 4));
             EXPECT_FALSE(t.touched(20, 6));
             EXPECT_EQ(t.alpha_at(45, 45), 51);
         }},
        {"nothing under the draw alpha 0", drawing_green, 0,
         [] {
             draw_box(10, 10, 20, 20, false, drawing_red, 1);
             draw_box(10, 10, 20, 20, false);
             draw_outline(10, 10, 20, 20, 2, drawing_red, 1);
             draw_line_ext(10, 5, 30, 5, drawing_red, 1);
         },
         [](PrimitiveTable& t) { EXPECT_FALSE(t.any_touched(0, 0, 40, 40)); }},
        {"an outline at 0.25 and a box at 0.5 under the draw alpha 0.5", drawing_green, 0.5,
         [] {
             draw_outline(20, 20, 10, 10, 1, drawing_red, 1);
             draw_box(40, 40, 10, 10, false, drawing_red, 1);
         },
         [](PrimitiveTable& t) {
             // Both were asked for at alpha 1 under the draw alpha 0.5, yet they differ: the
             // outline lands at 0.25 (63.75, stored as 64) and the box at 0.5.
             EXPECT_EQ(t.alpha_at(19, 19), 64);
             EXPECT_EQ(t.alpha_at(45, 45), 128);
         }},
        {"an image of four arguments untinted at the draw alpha 0.3", drawing_green, 0.3,
         [] { draw_image(solid_image_id, 0, 10, 10); },
         [](PrimitiveTable& t) {
             // White although the draw colour is green: only the draw alpha applies, 0.3 * 255 =
             // 76.5, stored as 77.
             EXPECT_EQ(t.colour_at(10, 10), c_white);
             EXPECT_EQ(t.alpha_at(13, 13), 77);
             EXPECT_FALSE(t.touched(14, 14));
         }},
        {"a gradient from 0.1 at the top to nothing at the bottom", drawing_green, 1,
         [] { draw_gradient(10, 10, 20, 5, c_black, 0.1, 0.1, 0, 0); },
         [](PrimitiveTable& t) {
             // The tolerance allows for sampling at pixel centres: the first of five rows lies a
             // tenth of the way down, at about 0.09 * 255 = 23 rather than 25.5, and the last
             // still has about 2.5.
             EXPECT_NEAR(t.alpha_at(20, 10), 0.1 * 255, 3);
             EXPECT_LE(t.alpha_at(20, 14), 3);
             for (int y = 11; y < 15; ++y) EXPECT_LT(t.alpha_at(20, y), t.alpha_at(20, y - 1));
             EXPECT_EQ(t.colour_at(20, 10), c_black);
         }},
        {"a shadow around its box and not in it", drawing_green, 1, [] { draw_dropshadow(100, 100, 200, 50, c_black, 1); },
         [](PrimitiveTable& t) {
             // The shadow reaches 16 pixels out from the box, which spans 100 to 300 by 100 to
             // 150: columns 84 to 315 and rows 84 to 165. These four strips are its outermost
             // pixels, and the four checks after them find nothing beyond.
             EXPECT_TRUE(t.any_touched(84, 84, 316, 85));    // top row
             EXPECT_TRUE(t.any_touched(84, 165, 316, 166));  // bottom row
             EXPECT_TRUE(t.any_touched(84, 84, 85, 166));    // left column
             EXPECT_TRUE(t.any_touched(315, 84, 316, 166));  // right column
             EXPECT_FALSE(t.any_touched(0, 0, 400, 84));
             EXPECT_FALSE(t.any_touched(0, 166, 400, 300));
             EXPECT_FALSE(t.any_touched(0, 0, 84, 300));
             EXPECT_FALSE(t.any_touched(316, 0, 400, 300));
             // The shadow also runs 11 pixels in under the box's edge, so the empty middle starts
             // at 111; (110, 110) and (289, 139) are the innermost corners still touched.
             EXPECT_FALSE(t.any_touched(111, 111, 289, 139));
             EXPECT_TRUE(t.touched(110, 110));
             EXPECT_TRUE(t.touched(289, 139));
         }},
        {"a circle at precision 64", drawing_green, 1, [] { draw_circle_ext(60, 60, 10, false, drawing_red, 1); },
         [](PrimitiveTable& t) {
             EXPECT_EQ(t.colour_at(60, 60), drawing_red);
             EXPECT_EQ(t.colour_at(60, 51), drawing_red);
             EXPECT_FALSE(t.touched(60, 48));
             // (69, 69) lies inside the circle's bounding square but about 12.7 from the centre,
             // so a square drawn instead would fail here.
             EXPECT_FALSE(t.touched(69, 69));
             // The loop below sets 24 before each frame, so the 64 was set by drawing the circle
             // and stays in force afterwards.
             EXPECT_EQ(draw_get_circle_precision(), 64);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        draw_set_circle_precision(24);
        frame([&] {
            draw_set_colour(row.colour);
            draw_set_alpha(row.alpha);
            row.draw();
            // Checked before the frame ends, so that only the row's own drawing can have changed
            // the state.
            EXPECT_EQ(draw_get_colour(), row.colour);
            EXPECT_EQ(draw_get_alpha(), row.alpha);
        });
        row.check(*this);
    }
}

TEST_F(PrimitiveTable, TheShadowIgnoresTheDrawAlpha) {
    auto shadow_alpha = [&](double draw_alpha) {
        frame([&] {
            draw_set_alpha(draw_alpha);
            draw_dropshadow(100, 100, 200, 50, c_black, 0.5);
        });
        // One sample in the corner band under the box's edge, one left of the box and one below
        // it.
        return std::array{alpha_at(105, 105), alpha_at(90, 120), alpha_at(200, 160)};
    };
    const auto full = shadow_alpha(1);
    // Without this, a shadow that drew nothing would pass, since all zeros equal all zeros.
    EXPECT_GT(full[0], 0);
    EXPECT_EQ(shadow_alpha(0.4), full);
}

TEST_F(PrimitiveTable, ACulledReversedBoxAndBevelBands) {
    frame([] {
        draw_box(30, 10, -20, 20, false, drawing_red, 1);  // wound the other way: culling takes it
        draw_box_bevel(50, 10, 20, 20, 1);
        draw_box_bevel(80, 10, 20, 20, 1, true);
    });
    EXPECT_FALSE(any_touched(10, 10, 30, 30));
    // Later bands cover the corners of earlier ones: the top band wins the top corners.
    EXPECT_EQ(colour_at(50, 20), c_white);
    // Each band has its own strength: left 0.15 white (38), right 0.1 black (26), bottom 0.2 black
    // (51) and top 0.3 white (77).
    EXPECT_EQ(alpha_at(50, 20), 38);
    EXPECT_EQ(colour_at(69, 20), c_black);
    EXPECT_EQ(alpha_at(69, 20), 26);
    EXPECT_EQ(colour_at(60, 29), c_black);
    EXPECT_EQ(alpha_at(60, 29), 51);
    // This corner pixel belongs to both the top and the right band; white at 77 shows that the top
    // one was drawn later.
    EXPECT_EQ(colour_at(69, 10), c_white);
    EXPECT_EQ(alpha_at(69, 10), 77);
    // With the last argument true the bands are much stronger: 0.6 on the left (153) and 0.8 at
    // the top (204).
    EXPECT_EQ(alpha_at(80, 20), 153);
    EXPECT_EQ(alpha_at(90, 10), 204);
    // The bands stay near the edges and leave the middle of the box undrawn.
    EXPECT_FALSE(touched(60, 20));
}
