/*
 * Draws shapes, text, lines and sprites into a 64 x 48 surface, reads it back and compares single
 * pixels, to show that gathering draws into batches changes neither their order nor their result.
 * The fixture puts the global drawing state to known values before a test. A test then passes its
 * drawing as a function to a helper that clears the surface to transparent black, runs the
 * function and returns the picture. Culling, blending and the world matrix are global, so a
 * drawing that changes them puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/draw.h"
#include "runtime/draw_batch.h"
#include "runtime/draw_primitives.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/images.h"
#include "runtime/maths.h"
#include "runtime/sprite_drawing.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace {

// Colours are packed with red in the lowest byte, then green, then blue, which is also how pixel()
// puts them together: green is 255 * 256 = 65280.
constexpr int red = 255, green = 255 * 256, blue = 255 * 65536;
// The translation sits in elements 12 to 14, so writing element 12 of a copy moves what is drawn
// along x.
constexpr mat4 identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A sprite of solid frames, each w x h in its own colour (alpha 255).
int solid_sprite(const std::vector<int>& colours, int w, int h, int x_origin = 0, int y_origin = 0) {
    std::vector<Image> frames;
    for (int colour : colours) frames.push_back(solid_image(w, h, colour));
    return sprite_create_from_frames(frames, x_origin, y_origin);
}

// The drawing state outlives a test, so SetUp sets what the tests depend on instead of counting on
// defaults. The ids start at -1 because googletest still runs TearDown after a failed ASSERT in
// SetUp, and they must hold a defined value there.
struct Batching : ::testing::Test {
    int surface = -1;
    int font = -1;
    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        gpu_program_set(0);
        gpu_set_blendenable(true);
        gpu_set_blendmode(bm_normal);
        gpu_set_alphatestenable(false);
        gpu_set_cullmode(cull_noculling);
        matrix_set(matrix_world, identity);
        draw_set_colour(c_white);
        draw_set_alpha(1);
        font = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 10, false, false, 32, 127);
        draw_set_font(font);
        surface = surface_create(64, 48);
    }
    void TearDown() override {
        // Pops until no target is left, so that one left set by a failing test is neither freed
        // while in use nor carried into the next test.
        while (surface_reset_target()) {
        }
        surface_free(surface);
        font_delete(font);
        gpu_set_cullmode(cull_noculling);
        draw_set_colour(c_white);
        draw_set_alpha(1);
    }
    // The surface after drawing on it from transparent black.
    Image drawn(const std::function<void()>& draw) {
        EXPECT_TRUE(surface_set_target(surface));
        // With alpha 0 everywhere at the start, a pixel whose alpha is still 0 afterwards was not
        // drawn on; the tests use this to check that something is absent.
        draw_clear_alpha(c_black, 0);
        draw();
        surface_reset_target();
        Image image;
        surface_read(surface, image);
        return image;
    }
    // Rows lie one after the other from the top, four bytes to a pixel: (5, 5) in a picture 64
    // wide starts at byte (5 * 64 + 5) * 4 = 1300. Alpha is left out of the result, so it has to
    // be checked apart.
    int pixel(const Image& image, int x, int y) {
        const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
        return p[0] + p[1] * 256 + p[2] * 65536;
    }
    int alpha(const Image& image, int x, int y) { return image.pixels[(std::size_t(y) * image.width + x) * 4 + 3]; }
};

}  // namespace

// The same scene is drawn twice, once left to gather and once flushed after every shape, and the
// pictures must match byte for byte. The shapes overlap and several are translucent, so a batch
// that reordered them would change the pixels.
TEST_F(Batching, InterleavedShapesTextAndSpritesDrawAsOneAndAsTheyWouldOneByOne) {
    const int sprite = solid_sprite({red, blue}, 6, 6, 3, 3);
    bool one_by_one = false;
    auto scene = [&] {
        // one_by_one is captured by reference, so setting it between the two runs is enough to
        // make the second one flush.
        auto next = [&] {
            if (one_by_one) draw_batch_flush();
        };
        for (int i = 0; i < 4; ++i) {
            draw_primitive_begin(pr_trianglefan);
            draw_vertex_colour(i * 14, 2, green, 0.5);
            draw_vertex_colour(i * 14 + 20, 2, green, 0.5);
            draw_vertex_colour(i * 14 + 20, 30, green, 0.5);
            draw_vertex_colour(i * 14, 30, green, 0.5);
            draw_primitive_end();
            next();
            // The current colour changes between shapes while a single draw is expected, so it has
            // to travel with the vertices rather than end the batch.
            draw_set_colour(i % 2 ? red : c_white);
            draw_text(i * 14, 10, "Ab");
            next();
            // The sprite has two frames, so image numbers 2 and 3 go round to frames 0 and 1.
            draw_sprite_ext(sprite, i, i * 14 + 6, 20, 1, 1, 0, c_white, 0.75);
            next();
            draw_set_colour(blue);
            draw_line(0, 40 + i, 60, 44 - i);
            next();
            draw_circle(50, 30, 6, i % 2 == 0);
            next();
        }
    };
    const unsigned long before = gpu_draw_count();
    const Image batched = drawn(scene);
    EXPECT_EQ(gpu_draw_count() - before, 1u);
    one_by_one = true;
    const Image single = drawn(scene);
    // The count still runs from before the batched scene: its 1 draw plus at least 4 rounds x 5
    // flushed shapes makes 21 or more.
    EXPECT_GT(gpu_draw_count() - before, 20u);
    ASSERT_EQ(batched.pixels.size(), single.pixels.size());
    EXPECT_TRUE(batched.pixels == single.pixels);
    // Two empty pictures would match as well, so this makes sure that something was drawn.
    EXPECT_GT(alpha(batched, 20, 20), 0);
    sprite_delete(sprite);
}

TEST_F(Batching, ChangesOfStateTargetAndMatricesApplyToWhatFollowsThem) {
    const Image image = drawn([&] {
        // Culling changes between two reversed boxes: the first stays.
        draw_primitive_begin(pr_trianglefan);
        for (auto [x, y] : {std::pair{10, 2}, {2, 2}, {2, 10}, {10, 10}}) draw_vertex_colour(x, y, red, 1);
        draw_primitive_end();
        // Both boxes run top right, top left, bottom left, bottom right, which is
        // counter-clockwise in the image. The second is therefore dropped and (18, 5) stays empty,
        // while the first must survive even if it was still waiting when the mode changed.
        gpu_set_cullmode(cull_counterclockwise);
        draw_primitive_begin(pr_trianglefan);
        for (auto [x, y] : {std::pair{22, 2}, {14, 2}, {14, 10}, {22, 10}}) draw_vertex_colour(x, y, red, 1);
        draw_primitive_end();
        // Lines and points are never culled.
        draw_set_colour(green);
        draw_line(30, 3, 40, 3);
        draw_point_colour(30, 8, green);
        gpu_set_cullmode(cull_noculling);
        // Blending comes on between two boxes on the same spot.
        gpu_set_blendenable(false);
        draw_primitive_begin(pr_trianglestrip);
        for (auto [x, y] : {std::pair{2, 14}, {10, 14}, {2, 22}, {10, 22}}) draw_vertex_colour(x, y, red, 0.5);
        draw_primitive_end();
        gpu_set_blendenable(true);
        draw_primitive_begin(pr_trianglestrip);
        for (auto [x, y] : {std::pair{2, 14}, {10, 14}, {2, 22}, {10, 22}}) draw_vertex_colour(x, y, blue, 0.5);
        draw_primitive_end();
        // A read-back sees what was drawn just before it.
        draw_point_colour(60, 40, red);
        EXPECT_EQ(surface_getpixel(surface, 60, 40), red);
        // The world matrix moves only what follows.
        draw_set_colour(blue);
        draw_point_colour(50, 20, blue);
        mat4 moved = identity;
        // The point drawn at (50, 24) under this matrix lands on (54, 24); the one drawn before it
        // stays at (50, 20).
        moved[12] = 4;
        matrix_set(matrix_world, moved);
        draw_point_colour(50, 24, blue);
        matrix_set(matrix_world, identity);
    });
    EXPECT_EQ(pixel(image, 5, 5), red);
    EXPECT_EQ(alpha(image, 18, 5), 0);
    EXPECT_EQ(pixel(image, 35, 3), green);
    EXPECT_EQ(pixel(image, 30, 8), green);
    // Alpha 0.5 is stored as 128. Red goes in unblended as (255, 0, 0, 128); blue over it leaves
    // 255 * 127 / 255 = 127 of red and adds 128 of blue. Had blending reached back to the red box,
    // only about 64 of red would be left; had it stayed off, none.
    EXPECT_EQ(pixel(image, 5, 18), 127 + 128 * 65536);  // red as drawn, half covered by blue
    EXPECT_EQ(alpha(image, 5, 18), 128);
    EXPECT_EQ(pixel(image, 50, 20), blue);
    EXPECT_EQ(alpha(image, 50, 24), 0);
    EXPECT_EQ(pixel(image, 54, 24), blue);
}

TEST_F(Batching, LinesCoverThePixelsTheirEndsLieIn) {
    const Image image = drawn([&] {
        draw_set_colour(red);
        draw_line(2, 5, 12, 5);      // row 5, pixels 2 to 11
        draw_line(20, 2.5, 20, 9.5);  // half positions: column 20, rows 2 to 8
        draw_set_colour(green);
        // A line leaves out the pixel at its end, so each corner belongs to the segment that
        // starts there, and closing the strip at (30, 2) completes the border without a second
        // hit.
        draw_primitive_begin(pr_linestrip);  // the one-pixel border of (30, 2) to (40, 12)
        for (auto [x, y] : {std::pair{30, 2}, {40, 2}, {40, 12}, {30, 12}, {30, 2}}) draw_vertex_colour(x, y, green, 0.5);
        draw_primitive_end();
    });
    for (int x = 0; x < 16; ++x) EXPECT_EQ(alpha(image, x, 5), x >= 2 && x < 12 ? 255 : 0) << x;
    EXPECT_EQ(alpha(image, 5, 4) + alpha(image, 5, 6), 0);
    for (int y = 0; y < 12; ++y) EXPECT_EQ(alpha(image, 20, y), y >= 2 && y < 9 ? 255 : 0) << y;
    // Every border pixel once, at the line's alpha: no corner is drawn twice.
    for (int y = 0; y < 16; ++y)
        for (int x = 28; x < 43; ++x) {
            const bool border = (x >= 30 && x <= 40 && (y == 2 || y == 12)) || (y >= 2 && y <= 12 && (x == 30 || x == 40));
            // One pass at alpha 0.5 over transparent gives 128 * 128 / 255 = 64; a pixel drawn
            // twice would reach about 96.
            EXPECT_EQ(alpha(image, x, y), border ? 64 : 0) << x << "," << y;
        }
}

TEST_F(Batching, SpriteFramesShareATextureAndTurnMirrorAndTint) {
    // A 4 x 2 frame: red with a blue right column; the origin at its left middle.
    Image f;
    f.width = 4;
    f.height = 2;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) f.pixels.insert(f.pixels.end(), {std::uint8_t(x == 3 ? 0 : 255), 0, std::uint8_t(x == 3 ? 255 : 0), 255});
    Image g = f;
    for (std::size_t i = 0; i < g.pixels.size(); i += 4) g.pixels[i + 1] = 255;  // frame 1 adds green
    const int sprite = sprite_create_from_frames({f, g, f}, 0, 1);
    ASSERT_GE(sprite, 0);
    EXPECT_EQ(sprite_get_number(sprite), 3);
    EXPECT_EQ(sprite_get_width(sprite), 4);
    EXPECT_EQ(sprite_get_height(sprite), 2);
    SpriteFrame a, b;
    ASSERT_TRUE(sprite_frame(sprite, 0, a));
    ASSERT_TRUE(sprite_frame(sprite, 4, b));  // round the three frames to frame 1
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_NE(a.left, b.left);
    ASSERT_TRUE(sprite_frame(sprite, -1, b));  // frame 2, counted back round
    // Frame 2 has the same pixels as frame 0 but a place of its own, in another row of the shared
    // texture.
    EXPECT_NE(b.top, a.top);
    // An empty image cannot be a frame beside a 4 x 2 one, so the whole sprite is refused.
    EXPECT_EQ(sprite_create_from_frames({f, Image{}}, 0, 0), -1);

    const Image image = drawn([&] {
        draw_sprite_ext(sprite, 0, 10, 10, 1, 1, 0, c_white, 1);      // plain
        draw_sprite_ext(sprite, 0, 30, 10, 1, 1, 90, c_white, 1);     // turned to point up
        draw_sprite_ext(sprite, 0, 50, 10, -1, 1, 0, c_white, 1);     // mirrored: points left
        // The origin is scaled too: its y of 1 becomes 2, so the frame covers x 10 to 17 and y 28
        // to 31. Its yellow texels come out as 255 * 128 / 255 = 128 after the tint and 64 after
        // alpha.
        draw_sprite_ext(sprite, 1, 10, 30, 2, 2, 0, 0x808080, 0.5);   // frame 1, doubled, tinted
        // The part is placed by its own top left corner, not by the origin: columns 2 and 3 of the
        // frame, red and blue, land on x 30 and 31.
        draw_sprite_part_ext(sprite, 0, 2, 0, 2, 2, 30, 30, 1, 1, c_white, 1);  // its right half
    });
    EXPECT_EQ(pixel(image, 10, 9), red);
    EXPECT_EQ(pixel(image, 13, 10), blue);
    EXPECT_EQ(pixel(image, 30, 6), blue);  // the right end now at the top
    EXPECT_EQ(pixel(image, 30, 9), red);
    EXPECT_EQ(alpha(image, 33, 10), 0);
    EXPECT_EQ(pixel(image, 46, 9), blue);  // the right end now at the left
    EXPECT_EQ(pixel(image, 49, 9), red);
    EXPECT_EQ(alpha(image, 50, 9), 0);
    // Red and green halved by the tint, over transparent black at alpha 0.5.
    EXPECT_EQ(pixel(image, 11, 29), 64 + 64 * 256);
    EXPECT_EQ(alpha(image, 10, 28), 64);
    EXPECT_EQ(alpha(image, 17, 31), 64);
    EXPECT_EQ(alpha(image, 18, 29), 0);
    EXPECT_EQ(pixel(image, 30, 30), red);
    EXPECT_EQ(pixel(image, 31, 30), blue);
    EXPECT_EQ(alpha(image, 32, 30), 0);

    // With culling, a mirrored frame is wound the other way and culled.
    const Image culled = drawn([&] {
        gpu_set_cullmode(cull_counterclockwise);
        draw_sprite_ext(sprite, 0, 10, 10, 1, 1, 0, c_white, 1);
        draw_sprite_ext(sprite, 0, 50, 10, -1, 1, 0, c_white, 1);
        gpu_set_cullmode(cull_noculling);
    });
    EXPECT_EQ(pixel(culled, 10, 9), red);
    EXPECT_EQ(alpha(culled, 49, 9), 0);
    sprite_delete(sprite);
}
