/*
 * Draws small shapes into surfaces and reads the pixels back, to pin down how the runtime's
 * drawing state maps onto the GPU: pixel positions, culling, blending, alpha and depth tests,
 * several targets at once, filtering, texture stages and the matrix stack. A typical test makes a
 * surface the target, sets the state under test, draws, resets the target and then compares
 * pixels. Many tests run a table of cases through the same steps. The state is global, so the
 * fixture sets it anew before a test, and drawing helpers that change the world matrix or the
 * depth switches restore them.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <array>
#include <cstdint>

#include "runtime/buffers.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/gui/drawing.h"
#include "runtime/images.h"
#include "runtime/maths.h"
#include "runtime/sprite_drawing.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/views.h"
#include "runtime/window.h"

namespace {

constexpr int gpu_red = 255, gpu_green = 255 * 256, gpu_blue = 255 * 65536, white = 16777215;
constexpr mat4 gpu_identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

using Rgba = std::array<int, 4>;

// Sets the state explicitly since an earlier test may have stopped halfway through a change.
// TearDown pops the targets such a test left behind, so the next one starts with none set.
struct GpuDrawing : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        gpu_set_blendenable(true);
        gpu_set_blendmode(bm_normal);
        gpu_set_alphatestenable(false);
        gpu_set_ztestenable(false);
        gpu_set_zwriteenable(false);
        gpu_set_cullmode(cull_noculling);
        gpu_set_texfilter(false);
        gpu_program_set(0);
        matrix_set(matrix_world, gpu_identity);
        draw_set_colour(white);
        draw_set_alpha(1);
    }
    void TearDown() override {
        while (surface_reset_target()) {
        }
    }
};

// Gives the four channels apart, for checks that need alpha or a tolerance; surface_getpixel
// returns a packed colour that the tests compare without alpha. The whole surface is read for one
// pixel, which is cheap at these sizes.
Rgba rgba(int surface, int x, int y) {
    Image image;
    EXPECT_TRUE(surface_read(surface, image));
    const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A 4 x 4 box at the world depth z: the 2-D mapping looks along +z, so a larger z lies farther.
void box_at_depth(double z, int colour) {
    // box passes no depth, so the depth comes from the world matrix, whose element 14 is the z
    // translation.
    mat4 m = gpu_identity;
    m[14] = z;
    matrix_set(matrix_world, m);
    box(0, 0, 4, 4, colour);
    matrix_set(matrix_world, gpu_identity);
}

// The target cleared, then a nearer red and a farther blue drawn with the depth test on: only a
// depth buffer keeps the red.
void red_before_blue() {
    draw_clear_alpha(0, 0);
    gpu_set_ztestenable(true);
    gpu_set_zwriteenable(true);
    box_at_depth(100, gpu_red);
    box_at_depth(200, gpu_blue);
    gpu_set_ztestenable(false);
    gpu_set_zwriteenable(false);
}

// A new surface cleared to the colour, made the target.
int target(int width, int height, int colour = 0, double alpha = 1) {
    // The surface is still the target on return: the caller resets it and later frees it. By
    // default it is opaque black, so an untouched pixel reads as 0.
    int s = surface_create(width, height);
    EXPECT_TRUE(surface_set_target(s));
    draw_clear_alpha(colour, alpha);
    return s;
}

}  // namespace

TEST_F(GpuDrawing, ThePixelMappingPutsTheOriginAtTheTopLeftPixel) {
    int s = target(64, 48);
    // Boxes of one pixel in opposite corners show a shift of the mapping by even one pixel, or an
    // upside-down picture, as a wrong colour there or beside them.
    box(0, 0, 1, 1, gpu_red);
    box(63, 47, 1, 1, gpu_green);
    surface_reset_target();

    EXPECT_EQ(surface_getpixel(s, 0, 0), gpu_red);
    EXPECT_EQ(surface_getpixel(s, 1, 0), 0);
    EXPECT_EQ(surface_getpixel(s, 0, 1), 0);
    EXPECT_EQ(surface_getpixel(s, 63, 47), gpu_green);

    // Four bytes a pixel make 12288 bytes, exactly what the surface needs.
    int buffer = buffer_create(64 * 48 * 4, buffer_fixed, 1);
    ASSERT_TRUE(buffer_get_surface(buffer, s, 0, 0, 0));
    const std::uint8_t* bytes = buffer_bytes(buffer)->data();
    EXPECT_EQ((Rgba{bytes[0], bytes[1], bytes[2], bytes[3]}), (Rgba{255, 0, 0, 255}));
    // The last pixel starts at 4 * (64 * 47 + 63) = 12284, and its green byte is the next one.
    EXPECT_EQ(bytes[4 * 64 * 47 + 4 * 63 + 1], 255);  // last pixel green
    EXPECT_EQ(bytes[4], 0);
    // Too small a buffer is left alone.
    int small = buffer_create(16, buffer_fixed, 1);
    // Sixteen bytes hold four pixels, so the copy must be refused rather than cut short.
    EXPECT_FALSE(buffer_get_surface(small, s, 0));
    buffer_delete(small);
    buffer_delete(buffer);
    surface_free(s);
}

TEST_F(GpuDrawing, ASurfaceDrawnIntoAnotherKeepsEveryTexelInPlace) {
    // The texels get colours that tell them apart: red grows with x up to 7 * 30 = 210 and green
    // with y up to 5 * 40 = 200, so neither spills into the next byte. A swapped, shifted or
    // blended texel therefore shows.
    int source = target(8, 6);
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 8; x++) draw_point_colour(x, y, x * 30 + y * 40 * 256 + 65536 * 7);
    surface_reset_target();

    int dest = target(16, 12, gpu_blue);
    draw_surface(source, 3, 2);
    surface_reset_target();
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 8; x++) ASSERT_EQ(surface_getpixel(dest, x + 3, y + 2), x * 30 + y * 40 * 256 + 65536 * 7);
    // The copy covers x 3 to 10 and y 2 to 7; these three pixels lie just outside it and must keep
    // the blue of the clear.
    EXPECT_EQ(surface_getpixel(dest, 2, 2), gpu_blue);
    EXPECT_EQ(surface_getpixel(dest, 3, 1), gpu_blue);
    EXPECT_EQ(surface_getpixel(dest, 11, 8), gpu_blue);

    // Tinted and turned a quarter counter-clockwise about the corner.
    surface_set_target(dest);
    draw_clear_alpha(0, 0);
    draw_surface_ext(source, 0, 12, 1, 1, 90, gpu_red, 1);
    surface_reset_target();
    // Texel (x, y) lands on pixel (y, 11 - x): the image's top row runs upwards from the
    // bottom-left corner, and the tint keeps only red.
    EXPECT_EQ(surface_getpixel(dest, 0, 8), 3 * 30);
    // This is texel (7, 5), the source's bottom right corner: red 7 * 30 = 210 passes the tint,
    // while its green 200 and blue 7 are multiplied by zero.
    EXPECT_EQ(surface_getpixel(dest, 5, 4), 7 * 30);
    // The turned image is 6 wide and 8 high, covering x 0 to 5 and y 4 to 11, so these two pixels
    // lie just above it and just to its right.
    EXPECT_EQ(rgba(dest, 0, 3)[3], 0);
    EXPECT_EQ(rgba(dest, 6, 8)[3], 0);
    surface_free(source);
    surface_free(dest);
}

TEST_F(GpuDrawing, CullingRemovesTrianglesCounterClockwiseInTheImage) {
    // Both windings cover the same three corners; only the order of the last two changes. Going
    // right and then down is clockwise in an image whose y runs downwards.
    auto triangle = [](bool clockwise, double x) {
        draw_primitive_begin(pr_trianglelist);
        draw_vertex_colour(x, 0, gpu_red, 1);
        if (clockwise) draw_vertex_colour(x + 4, 0, gpu_red, 1);
        draw_vertex_colour(x, 4, gpu_red, 1);
        if (!clockwise) draw_vertex_colour(x + 4, 0, gpu_red, 1);
        draw_primitive_end();
    };
    struct Case {
        int mode;
        bool clockwise_drawn, counter_drawn;
    } cases[] = {{cull_noculling, true, true}, {cull_counterclockwise, true, false}, {cull_clockwise, false, true}};
    for (const Case& c : cases) {
        int s = target(16, 8);
        gpu_set_cullmode(c.mode);
        triangle(true, 0);
        triangle(false, 8);
        surface_reset_target();
        // The second triangle starts at x 8, so (9, 1) lies as far inside it as (1, 1) does inside
        // the first.
        EXPECT_EQ(surface_getpixel(s, 1, 1) == gpu_red, c.clockwise_drawn) << c.mode;
        EXPECT_EQ(surface_getpixel(s, 9, 1) == gpu_red, c.counter_drawn) << c.mode;
        surface_free(s);
    }
    gpu_set_cullmode(cull_noculling);
}

TEST_F(GpuDrawing, OneDrawColoursEveryBoundTargetAndClearsThemAll) {
    int a = surface_create(8, 8), b = surface_create(8, 8), c = surface_create(8, 8);
    // Slot 0 has to be set before the others: the end of this test shows that slot 1 is refused
    // when no target is set.
    ASSERT_TRUE(surface_set_target_ext(0, a));
    ASSERT_TRUE(surface_set_target_ext(1, b));
    ASSERT_TRUE(surface_set_target_ext(2, c));
    EXPECT_EQ(surface_get_target_ext(2), c);
    // White with alpha 0 differs from both the box and an opaque clear, so all four channels of
    // the clear are checked on each surface.
    draw_clear_alpha(white, 0);
    box(2, 2, 2, 2, gpu_green);
    // A single reset takes all three surfaces off again.
    ASSERT_TRUE(surface_reset_target());
    for (int s : {a, b, c}) {
        EXPECT_EQ(rgba(s, 0, 0), (Rgba{255, 255, 255, 0})) << s;
        EXPECT_EQ(rgba(s, 3, 3), (Rgba{0, 255, 0, 255})) << s;
    }
    // Back to one target: the others are left as they are.
    surface_set_target(a);
    // Setting one target does not bring back the further slots used before, so the blue clear
    // below reaches only a.
    EXPECT_EQ(surface_get_target_ext(1), -1);
    draw_clear(gpu_blue);
    surface_reset_target();
    EXPECT_EQ(surface_getpixel(a, 0, 0), gpu_blue);
    EXPECT_EQ(surface_getpixel(b, 0, 0), white);
    // Beside nothing there is nothing to bind.
    EXPECT_FALSE(surface_set_target_ext(1, b));
    for (int s : {a, b, c}) surface_free(s);
}

TEST_F(GpuDrawing, TargetsLeftOutOfTheBlendTakeWhatIsDrawn) {
    // Red at alpha 0.6 over opaque blue gives 255 * 0.6 = 153 of red, 255 * 0.4 = 102 of blue and
    // an alpha of 0.6 * 0.6 + 0.4 = 0.76, or 194. Unblended, the source is stored as it is, with
    // alpha 0.6 as 153.
    const Rgba blended{153, 0, 102, 194}, drawn{255, 0, 0, 153};
    int a = surface_create(4, 4), b = surface_create(4, 4), c = surface_create(4, 4);
    ASSERT_TRUE(surface_set_target_ext(0, a));
    ASSERT_TRUE(surface_set_target_ext(1, b));
    ASSERT_TRUE(surface_set_target_ext(2, c));
    draw_clear_alpha(gpu_blue, 1);
    // A bit for each slot: bits 0 and 2 keep blending for a and c, and slot 1, which is b, is left
    // out.
    gpu_set_blend_targets(1u << 0 | 1u << 2);
    box(0, 0, 2, 4, gpu_red, 0.6);
    // Blending switched off and on again keeps the targets it leaves out.
    gpu_set_blendenable(false);
    box(3, 3, 1, 1, gpu_green);
    gpu_set_blendenable(true);
    box(2, 0, 1, 2, gpu_red, 0.6);
    // From here b blends again, which its pixel (2, 2) shows, while its earlier pixel (2, 1) keeps
    // the unblended red.
    gpu_set_blend_targets(gpu_blend_all_targets);
    box(2, 2, 1, 1, gpu_red, 0.6);
    ASSERT_TRUE(surface_reset_target());
    EXPECT_EQ(gpu_get_blend_targets(), gpu_blend_all_targets);
    const struct {
        int surface, x, y;
        Rgba after;
    } cases[] = {{a, 1, 1, blended}, {b, 1, 1, drawn}, {c, 1, 1, blended}, {b, 2, 1, drawn},
                 {a, 2, 1, blended}, {b, 2, 2, blended}, {b, 3, 3, {0, 255, 0, 255}}};
    for (const auto& k : cases) {
        const Rgba got = rgba(k.surface, k.x, k.y);
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(got[size_t(i)], k.after[size_t(i)], 1) << k.surface << " at " << k.x << "," << k.y;
    }
    for (int s : {a, b, c}) surface_free(s);
}

TEST_F(GpuDrawing, BlendModesCombineSourceAndDestinationAsTheTableSays) {
    struct Case {
        const char* name;
        int src, dest;  // factors; 0 for bm_normal and bm_add through gpu_set_blendmode
        int mode;
        Rgba before;
        int colour;
        double alpha;
        Rgba after;
    } cases[] = {
        // source x source alpha + destination x (1 - source alpha), alpha alike
        {"normal", 0, 0, bm_normal, {0, 0, 255, 255}, gpu_red, 0.6, {153, 0, 102, 194}},
        // source x source alpha + destination
        {"add", 0, 0, bm_add, {100, 0, 0, 128}, 200 + 100 * 256, 0.5, {200, 50, 0, 192}},
        // destination x source
        {"multiply", bm_zero, bm_src_colour, -1, {200, 100, 50, 255}, 128 + 255 * 256 + 0 * 65536, 1,
         {100, 100, 0, 255}},
        // source x source + destination: black adds only its squared alpha
        {"alpha raise", bm_src_colour, bm_one, -1, {10, 20, 30, 64}, 0, 0.5, {10, 20, 30, 128}},
    };
    for (const Case& c : cases) {
        // The table gives bytes and the clear takes alpha from 0 to 1, hence the division. For
        // "add" the surface starts at (100, 0, 0, 128); the box adds 200 * 0.5 = 100 of red, 100 *
        // 0.5 = 50 of green and 128 * 128 / 255 = 64 of alpha, giving (200, 50, 0, 192).
        int s = target(4, 4, c.before[0] + c.before[1] * 256 + c.before[2] * 65536, c.before[3] / 255.0);
        // A mode of -1 marks the rows that give their own pair of factors.
        if (c.mode >= 0) gpu_set_blendmode(c.mode);
        else gpu_set_blendmode_ext(c.src, c.dest);
        box(0, 0, 4, 4, c.colour, c.alpha);
        gpu_set_blendmode(bm_normal);
        surface_reset_target();
        Rgba got = rgba(s, 1, 1);
        // A difference of 1 is allowed for rounding: "multiply" gives 200 * 128 / 255 = 100.4 of
        // red.
        for (int i = 0; i < 4; i++) EXPECT_NEAR(got[size_t(i)], c.after[size_t(i)], 1) << c.name << " channel " << i;
        surface_free(s);
    }
}

TEST_F(GpuDrawing, TheAlphaTestDropsFragmentsAtOrBelowItsReference) {
    // Without blending, a fragment that passes replaces the blue whatever its alpha. With it, the
    // first row, alpha 0 and no test, would leave blue and look like a dropped fragment.
    gpu_set_blendenable(false);
    struct Case {
        bool on;
        int ref, alpha;
        bool drawn;
    } cases[] = {{false, 0, 0, true}, {true, 0, 0, false}, {true, 0, 1, true},
                 {true, 128, 128, false}, {true, 128, 129, true}};
    for (const Case& c : cases) {
        int s = target(4, 4, gpu_blue);
        gpu_set_alphatestenable(c.on);
        gpu_set_alphatestref(c.ref);
        // The reference counts from 0 to 255, so the alpha is given in the same steps: 128 against
        // 128 is dropped and 129 passes.
        box(0, 0, 4, 4, gpu_red, c.alpha / 255.0);
        surface_reset_target();
        EXPECT_EQ(surface_getpixel(s, 2, 2) == gpu_red, c.drawn) << c.on << " " << c.ref << " " << c.alpha;
        surface_free(s);
    }
    gpu_set_alphatestenable(false);
    gpu_set_blendenable(true);
}

// OpenGL writes no depth while its depth test is disabled, so passing both switches straight on
// would fail the third row; the runtime has to record depth there while letting every fragment
// through.
TEST_F(GpuDrawing, DepthTestAndWriteWorkApart) {
    struct Case {
        bool test_first, write_first, test_second;
        int expected;
    } cases[] = {
        {true, true, true, gpu_red},     // the nearer red hides the farther blue
        {false, false, false, gpu_blue}, // no depth: the last draw wins
        {false, true, true, gpu_red},    // a write without the test still records the depth
        {true, false, true, gpu_blue},   // a test without writes leaves nothing to hide behind
    };
    for (const Case& c : cases) {
        int s = target(4, 4);
        gpu_set_ztestenable(c.test_first);
        gpu_set_zwriteenable(c.write_first);
        box_at_depth(100, gpu_red);
        // The second draw decides the colour: with the test on, blue at 200 is hidden only if the
        // first draw stored its depth of 100.
        gpu_set_ztestenable(c.test_second);
        gpu_set_zwriteenable(false);
        box_at_depth(200, gpu_blue);
        gpu_set_ztestenable(false);
        surface_reset_target();
        EXPECT_EQ(surface_getpixel(s, 1, 1), c.expected) << c.test_first << c.write_first << c.test_second;
        surface_free(s);
    }
}

TEST_F(GpuDrawing, SurfaceWithoutDepthIsNeverDepthTestedAndLaterOnesHaveDepthAgain) {
    // The switch applies to surfaces made while it is on, so it goes back off before deep is
    // created.
    surface_depth_disable(true);
    const int flat = surface_create(4, 4);
    surface_depth_disable(false);
    ASSERT_GE(flat, 0);
    const int deep = surface_create(4, 4);
    // A nearer red, then a farther blue with the test on: only a depth buffer keeps the red. As
    // a further target beside one with depth, the flat surface shares that depth.
    for (int order : {0, 1}) {
        // The first round draws into flat alone, where the last draw wins and leaves blue. The
        // second puts it in slot 1 beside deep, whose depth buffer then keeps the red in both.
        ASSERT_TRUE(surface_set_target(order == 0 ? flat : deep));
        if (order == 1) {
            ASSERT_TRUE(surface_set_target_ext(1, flat));
        }
        red_before_blue();
        surface_reset_target();
        EXPECT_EQ(surface_getpixel(flat, 1, 1), order == 0 ? gpu_blue : gpu_red) << order;
    }
    EXPECT_EQ(surface_getpixel(deep, 1, 1), gpu_red);
    surface_free(flat);
    surface_free(deep);
}

TEST_F(GpuDrawing, AResizedSurfaceKeepsItsDepthAloneAndBesideAnother) {
    surface_depth_disable(true);
    const int flat = surface_create(8, 6);
    surface_depth_disable(false);
    const int deep = surface_create(4, 4);
    ASSERT_GE(flat, 0);
    ASSERT_GE(deep, 0);
    // Drawn beside another first, so that the shared framebuffer holds it when it is resized.
    ASSERT_TRUE(surface_set_target(deep));
    ASSERT_TRUE(surface_set_target_ext(1, flat));
    draw_clear_alpha(0, 0);
    surface_reset_target();
    // This brings deep to the 8 x 6 of flat. Its new colour and depth must both be in use
    // afterwards, also in the framebuffer that held the old ones, which is why both ways of
    // binding it are tried.
    surface_resize(deep, 8, 6);
    ASSERT_EQ(surface_get_width(deep), 8);
    // A nearer red, then a farther blue with the test on: only the depth buffer keeps the red.
    for (bool beside : {false, true}) {
        ASSERT_TRUE(surface_set_target(deep));
        if (beside) {
            ASSERT_TRUE(surface_set_target_ext(1, flat));
        }
        red_before_blue();
        surface_reset_target();
        EXPECT_EQ(surface_getpixel(deep, 1, 1), gpu_red) << beside;
        if (beside) {
            EXPECT_EQ(surface_getpixel(flat, 1, 1), gpu_red);
        }
    }
    surface_free(flat);
    surface_free(deep);
}

TEST_F(GpuDrawing, LinearFilteringBlendsNeighbouringTexels) {
    int source = target(2, 1);
    draw_point_colour(1, 0, white);
    surface_reset_target();
    for (bool linear : {false, true}) {
        int dest = target(8, 1);
        gpu_set_texfilter(linear);
        // The two texels are stretched over 8 pixels. The centre of pixel 3 falls at 3.5 / 4 =
        // 0.875 texels, between the texel centres 0.5 and 1.5, so linear filtering takes about
        // 0.375 of the white and nearest takes the black texel. The tint of -1 has all its colour
        // bits set and acts as white.
        draw_surface_ext(source, 0, 0, 4, 1, 0, -1, 1);
        gpu_set_texfilter(false);
        surface_reset_target();
        int left_of_middle = surface_getpixel(dest, 3, 0) & 255;
        if (linear) {
            EXPECT_GT(left_of_middle, 0);
            EXPECT_LT(left_of_middle, 255);
        } else {
            EXPECT_EQ(left_of_middle, 0);
            EXPECT_EQ(surface_getpixel(dest, 4, 0), white);
        }
        surface_free(dest);
    }
    surface_free(source);
}

TEST_F(GpuDrawing, SurfaceIdsAreNeverHandedOutTwice) {
    int a = surface_create(4, 4);
    ASSERT_GE(a, 0);
    surface_free(a);
    // Freeing an id a second time must do no harm, and it must not make the id available again.
    surface_free(a);  // ignored
    int b = surface_create(4, 4);
    EXPECT_GT(b, a);
    EXPECT_FALSE(surface_exists(a));
    EXPECT_FALSE(surface_exists(-4));
    EXPECT_FALSE(surface_exists(b + 1000));
    EXPECT_FALSE(surface_set_target(a));

    // Resizing keeps the id and changes the size, so (9, 2) becomes the last pixel inside.
    surface_resize(b, 10, 3);
    EXPECT_TRUE(surface_exists(b));
    EXPECT_EQ(surface_get_width(b), 10);
    EXPECT_EQ(surface_get_height(b), 3);
    surface_set_target(b);
    draw_clear(gpu_red);
    surface_reset_target();
    EXPECT_EQ(surface_getpixel(b, 9, 2), gpu_red);
    EXPECT_EQ(surface_getpixel(b, 10, 2), 0);  // outside

    // A lost surface no longer counts as existing, but its id can still be freed, and the next
    // surface gets a higher one.
    surface_mark_lost(b);
    EXPECT_FALSE(surface_exists(b));
    surface_free(b);
    EXPECT_GT(surface_create(4, 4), b);
}

TEST_F(GpuDrawing, TargetsRestoreTheMatricesTheyFound) {
    mat4 view = matrix_build_lookat(1, 2, 3, 4, 5, 6, 0, 0, 1);
    mat4 projection = matrix_build_projection_ortho(10, 20, 1, 100);
    matrices_apply(view, projection);
    // Read back after the apply, so that the comparison at the end is with what the runtime held
    // before the targets were set, not with the matrix passed in.
    mat4 gpu_projection = matrix_get(matrix_projection);
    int a = surface_create(4, 4), b = surface_create(8, 8);
    surface_set_target(a);
    // Set while a is still the target, so the targets nest: the first reset returns to a, the
    // second to none, and a third has nothing to pop and returns false.
    surface_set_target(b);
    EXPECT_EQ(surface_get_target(), b);
    surface_reset_target();
    EXPECT_EQ(surface_get_target(), a);
    surface_reset_target();
    EXPECT_FALSE(surface_reset_target());
    EXPECT_EQ(matrix_get(matrix_view), view);
    EXPECT_EQ(matrix_get(matrix_projection), gpu_projection);
    surface_free(a);
    surface_free(b);
}

TEST_F(GpuDrawing, TheWindowShowsTheApplicationSurfaceTheRightWayUp) {
    int w = window_get_width(), h = window_get_height();
    ASSERT_GT(w, 0);
    // At the window's own size the surface maps onto it pixel for pixel, so one red pixel in the
    // corner is enough to look for.
    application_surface_resize(w, h);
    application_surface_draw_begin();
    EXPECT_EQ(surface_get_target(), application_surface);
    draw_clear(0);
    box(0, 0, 1, 1, gpu_red);
    application_surface_draw_end();

    GLubyte top_left[4] = {}, bottom_left[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // OpenGL counts window rows from the bottom, so the top row is h - 1. A picture shown upside
    // down would put the red in the other sample.
    glReadPixels(0, h - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top_left);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bottom_left);
    // The framebuffer was bound above without going through the runtime, so it is told to drop
    // what it assumes about the bound target before surfaces are used again.
    surface_target_invalidate();
    EXPECT_EQ(top_left[0], 255);
    EXPECT_EQ(bottom_left[0], 0);
    EXPECT_EQ(surface_getpixel(application_surface, 0, 0), gpu_red);
}

TEST_F(GpuDrawing, StagesSampleWithTheirRepeatMipLevelsAndBias) {
    // A program of one's own sampling stage 1, as the program's shaders do.
    const char* vertex = R"(#version 330 core
layout(location = 0) in vec3 in_position;
layout(location = 3) in vec2 in_texcoord;
uniform mat4 kv_world_view_projection;
out vec2 v_texcoord;
void main() { v_texcoord = in_texcoord; gl_Position = kv_world_view_projection * vec4(in_position, 1.0); }
)";
    const char* fragment = R"(#version 330 core
in vec2 v_texcoord;
uniform sampler2D stage1;
out vec4 colour;
void main() { colour = texture(stage1, v_texcoord); }
)";
    const char* log = nullptr;
    unsigned program = gpu_program_build(vertex, fragment, &log);
    ASSERT_NE(program, 0u) << log;
    gpu_program_set(program);
    // glUniform1i acts on the program in use, so this has to follow gpu_program_set. It points the
    // sampler at unit 1, the stage the sprite's texture is put on below.
    glUniform1i(glGetUniformLocation(program, "stage1"), 1);

    // 4 x 4 texels: the left half black, the right half white.
    Image image;
    image.width = image.height = 4;
    for (int i = 0; i < 16; i++) {
        std::uint8_t v = i % 4 < 2 ? 0 : 255;
        image.pixels.insert(image.pixels.end(), {v, v, v, 255});
    }
    int sprite = sprite_create_from_image(image);
    texture_set_stage(1, sprite_get_texture(sprite));
    gpu_set_blendenable(false);
    // The single pixel samples at the middle of u0 and u1. With 0 to 1 it spans all four texels,
    // which asks for mip level log2(4) = 2, the 1 x 1 average of black and white near 128; a bias
    // of -2 brings that back to level 0.
    struct Case {
        int mip;
        double bias;
        bool repeat;
        double u0, u1;  // texture u across the 1-pixel target
        int low, high;  // the red channel read back lies in this range
    } cases[] = {
        {mip_off, 0, false, 0, 1, 255, 255},  // one texel: the nearest to the centre, white
        {mip_on, 0, false, 0, 1, 120, 136},   // the 1 x 1 level: grey
        {mip_on, -2, false, 0, 1, 255, 255},  // sharper by two levels: back to the texels
        {mip_off, 0, true, 1, 1.5, 0, 0},        // u 1.25 wraps to 0.25: black
        {mip_off, 0, false, 1, 1.5, 255, 255},   // clamped to the last texel: white
    };
    for (const Case& c : cases) {
        int s = target(1, 1);
        gpu_set_tex_mip_enable(c.mip);
        gpu_set_tex_mip_bias(c.bias);
        // Sets the repeat of stage 1 alone, the one the shader samples.
        gpu_set_texrepeat_ext(1, c.repeat);
        draw_primitive_begin(pr_trianglestrip);
        draw_vertex_texture(0, 0, c.u0, 0);
        draw_vertex_texture(1, 0, c.u1, 0);
        draw_vertex_texture(0, 1, c.u0, 1);
        draw_vertex_texture(1, 1, c.u1, 1);
        draw_primitive_end();
        surface_reset_target();
        int got = surface_getpixel(s, 0, 0) & 255;
        EXPECT_GE(got, c.low) << c.mip << " " << c.bias << " " << c.repeat << " " << c.u0;
        EXPECT_LE(got, c.high) << c.mip << " " << c.bias << " " << c.repeat << " " << c.u0;
        surface_free(s);
    }
    gpu_set_tex_mip_enable(mip_off);
    gpu_set_tex_mip_bias(0);
    gpu_set_texrepeat(false);
    gpu_program_set(0);
    // The program is taken out of use and forgotten before it is deleted, because OpenGL may give
    // the same number to a later program.
    gpu_program_forget(program);
    glDeleteProgram(program);
    sprite_delete(sprite);
    // Deleting the sprite also has to clear the stage its texture was on.
    EXPECT_EQ(texture_get_stage(1), 0u);
    gpu_set_blendenable(true);
}

TEST_F(GpuDrawing, AGeneralSpriteBlendsItsFourCornerColoursAcrossThePart) {
    Image white_image;
    white_image.width = white_image.height = 16;
    white_image.pixels.assign(16 * 16 * 4, 255);
    const int sprite = sprite_create_from_image(white_image, 5, 5);
    int s = target(40, 40);
    // Red top left, green top right, blue bottom right, white bottom left; the origin is not used.
    draw_sprite_general(sprite, 0, 0, 0, 16, 16, 4, 4, 2, 2, 0, gpu_red, gpu_green, gpu_blue, white, 1);
    surface_reset_target();
    EXPECT_EQ(surface_getpixel(s, 3, 3), 0);
    EXPECT_EQ(surface_getpixel(s, 36, 36), 0);
    const struct {
        int x, y, colour;
    } corners[] = {{4, 4, gpu_red}, {35, 4, gpu_green}, {35, 35, gpu_blue}, {4, 35, white}};
    for (const auto& c : corners) {
        const Rgba got = rgba(s, c.x, c.y), want{c.colour & 255, (c.colour >> 8) & 255, (c.colour >> 16) & 255, 255};
        // The centre of a corner pixel lies half a pixel inside the 32-pixel square on both axes,
        // which moves a channel by up to about 8; the tolerance of 12 covers that.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[std::size_t(i)], want[std::size_t(i)], 12) << c.x << " " << c.y;
    }
    // Halfway along the top edge: red and green each about half.
    const Rgba middle = rgba(s, 20, 4);
    // The centre of pixel 20 lies (20.5 - 4) / 32 = 0.52 of the way along the edge, so red is
    // slightly under half and green slightly over.
    EXPECT_NEAR(middle[0], 128, 12);
    EXPECT_NEAR(middle[1], 128, 12);
    surface_free(s);
    sprite_delete(sprite);
}
