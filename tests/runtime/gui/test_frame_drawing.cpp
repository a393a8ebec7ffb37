#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/draw_quads.h"
#include "runtime/frame_drawing.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/gui/drawing.h"
#include "runtime/images.h"
#include "runtime/maths.h"
#include "runtime/surfaces.h"
#include "runtime/views.h"
#include "runtime/window.h"

// Named: the test sources of a folder are compiled together.
namespace frame_drawing_tests {

constexpr int red = 255, green = 255 * 256, blue = 255 * 65536, grey = 0x808080, white = 16777215;
constexpr int width = 64, height = 48;
constexpr mat4 identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void paint(int surface, int colour) {
    surface_set_target(surface);
    draw_clear(colour);
    surface_reset_target();
}

// Four quarters of different colours, the first at the top left.
void quarters(int surface, const int (&colours)[4]) {
    surface_set_target(surface);
    const int w = surface_get_width(surface) / 2, h = surface_get_height(surface) / 2;
    for (int i = 0; i < 4; ++i) box(i % 2 * w, i / 2 * h, w, h, colours[i]);
    surface_reset_target();
}

// The middle of the surface at (20, 20), drawn over what is there, as it is.
void middle_of(int surface) {
    gpu_set_blendenable(false);
    draw_quad_textured(surface_get_texture(surface), 20, 20, 4, 4, 0.25, 0.25, 0.75, 0.75, quad_colour(white, 1));
    gpu_set_blendenable(true);
}

struct FrameDrawing : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        gpu_set_blendenable(true);
        gpu_set_blendmode(bm_normal);
        gpu_set_alphatestenable(false);
        gpu_program_set(0);
        matrix_set(matrix_world, identity);
        application_surface_resize(width, height);
        ASSERT_TRUE(surface_exists(application_surface));
        // Every test starts from a surface that shows nothing gathered before.
        frame_drawing_forget();
    }
    void TearDown() override {
        for (int s : made) surface_free(s);
        frame_drawing_forget();
    }
    // A surface of one colour, freed after the test.
    int image(int colour, int w = 8, int h = 8) {
        const int s = surface_create(w, h);
        paint(s, colour);
        made.push_back(s);
        return s;
    }
    std::vector<int> made;
};

// One frame of the application surface as the frame loop draws it; the areas drawn anew.
FrameAreas frame(const std::function<void()>& draw) {
    application_surface_draw_begin();
    draw_clear(grey);
    draw();
    surface_target_clear_stack();
    return frame_drawing_end();
}

Image picture() {
    Image image;
    EXPECT_TRUE(surface_read(application_surface, image));
    return image;
}

// The frame drawn as it comes, into a surface of the same size that gathers nothing.
Image as_it_comes(const std::function<void()>& draw) {
    return drawn_picture(width, height, [&] {
        draw_clear(grey);
        draw();
    });
}

std::string areas_text(const FrameAreas& a) {
    std::string text;
    for (int i = 0; i < a.count; ++i)
        text += std::to_string(a.area[i].x) + "," + std::to_string(a.area[i].y) + " " +
                std::to_string(a.area[i].width) + "x" + std::to_string(a.area[i].height) + ";";
    return text;
}

// Pixels where two pictures of the surface differ.
int differing(const Image& a, const Image& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); i += 4)
        n += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2] ||
             a.pixels[i + 3] != b.pixels[i + 3];
    return n;
}

TEST_F(FrameDrawing, AFrameIsDrawnAgainOnlyWhereItChangedAndShowsWhatAWholeFrameShows) {
    const int photo = image(blue), other = image(green);
    // A frame, what changes between it and the next (its texels), the next frame, and the areas
    // drawn again for it.
    struct Case {
        const char* what;
        std::function<void()> first, between, second;
        const char* areas;
    };
    const auto still = [] {};
    const auto translucent = [photo] {
        box(20, 20, 4, 4, red);
        draw_surface_ext(photo, 18, 18, 1, 1, 0, white, 0.5);
    };
    const auto opaque = [photo] {
        box(20, 20, 4, 4, red);
        gpu_set_blendenable(false);
        draw_surface(photo, 18, 18);
        gpu_set_blendenable(true);
        box(19, 19, 2, 2, white, 0.5);
    };
    std::vector<Case> cases = {
        {"nothing changes", [] { box(10, 10, 8, 8, red); }, still, [] { box(10, 10, 8, 8, red); }, ""},
        {"a box changes colour", [] { box(10, 10, 8, 8, red); }, still, [] { box(10, 10, 8, 8, blue); },
         "10,10 8x8;"},
        {"a box moves: old and new places, apart", [] { box(4, 4, 8, 8, red); }, still,
         [] { box(40, 30, 8, 8, red); }, "4,4 8x8;40,30 8x8;"},
        {"a caret appears among other boxes",
         [] {
             box(2, 2, 20, 10, white);
             box(30, 2, 20, 10, white);
         },
         still,
         [] {
             box(2, 2, 20, 10, white);
             box(12, 3, 1, 8, red);
             box(30, 2, 20, 10, white);
         },
         "12,3 1x8;"},
        {"what a removed box lay on shows again",
         [] {
             box(0, 0, 64, 48, white);
             box(10, 10, 8, 8, red);
         },
         still, [] { box(0, 0, 64, 48, white); }, "10,10 8x8;"},
        {"what is drawn over a changed box is drawn over it again",
         [] {
             box(10, 10, 8, 8, red);
             box(0, 12, 64, 4, white, 0.5);
         },
         still,
         [] {
             box(10, 10, 8, 8, blue);
             box(0, 12, 64, 4, white, 0.5);
         },
         "10,10 8x8;"},
        {"the same box under another blend",
         [] {
             box(8, 8, 8, 8, green, 0.5);
         },
         still,
         [] {
             gpu_set_blendmode(bm_add);
             box(8, 8, 8, 8, green, 0.5);
             gpu_set_blendmode(bm_normal);
         },
         "8,8 8x8;"},
        {"the same box moved by the world matrix", [] { box(0, 0, 8, 8, red); }, still,
         [] {
             mat4 m = identity;
             m[12] = 20;
             matrix_set(matrix_world, m);
             box(0, 0, 8, 8, red);
             matrix_set(matrix_world, identity);
         },
         "0,0 28x8;"},
        {"a surface shown is drawn anew", [photo] { draw_surface(photo, 20, 20); },
         [photo] { paint(photo, red); }, [photo] { draw_surface(photo, 20, 20); }, "20,20 8x8;"},
        {"another surface in the same place", [photo] { draw_surface(photo, 20, 20); }, still,
         [other] { draw_surface(other, 20, 20); }, "20,20 8x8;"},
        {"a translucent picture over boxes is drawn anew", translucent, [photo] { paint(photo, green); }, translucent,
         "18,18 8x8;"},
        {"an opaque picture over boxes is drawn anew", opaque, [photo] { paint(photo, blue); }, opaque,
         "18,18 8x8;"},
    };
    const int pattern = image(red);
    quarters(pattern, {red, green, blue, white});
    cases.push_back({"the middle of a surface shown as it is, drawn anew", [pattern] { middle_of(pattern); },
                     [pattern] { quarters(pattern, {white, blue, green, red}); }, [pattern] { middle_of(pattern); },
                     "20,20 4x4;"});
    for (const Case& c : cases) {
        frame_drawing_forget();
        frame(c.first);
        c.between();
        const FrameAreas areas = frame(c.second);
        const Image partly = picture();
        EXPECT_EQ(areas_text(areas), c.areas) << c.what;
        EXPECT_EQ(differing(partly, as_it_comes(c.second)), 0) << c.what;
    }
}

TEST_F(FrameDrawing, AChangedClearOrAResizedSurfaceDrawsTheWholeFrame) {
    frame([] { box(10, 10, 8, 8, red); });
    application_surface_draw_begin();
    draw_clear(blue);
    box(10, 10, 8, 8, red);
    surface_target_clear_stack();
    EXPECT_EQ(areas_text(frame_drawing_end()), "0,0 64x48;");
    frame([] { box(10, 10, 8, 8, red); });
    application_surface_resize(width + 2, height);
    EXPECT_EQ(areas_text(frame([] { box(10, 10, 8, 8, red); })), "0,0 66x48;");
    application_surface_resize(width, height);
}

// What can only be drawn at once, as it comes, draws what was gathered first, and the frame
// shows what drawing everything as it came would show.
TEST_F(FrameDrawing, WhatCannotWaitDrawsTheFrameAsItCame) {
    const int photo = image(blue);
    frame([] {});
    int seen = -1;
    // Read back in the middle of the frame.
    EXPECT_EQ(areas_text(frame([&] {
                  box(0, 0, 4, 4, red);
                  seen = surface_getpixel(application_surface, 1, 1);
              })),
              "0,0 64x48;");
    EXPECT_EQ(seen, red);
    // Shown, and then drawn over in the same frame: the frame shows it as it was.
    EXPECT_EQ(areas_text(frame([photo] {
                  draw_surface(photo, 20, 20);
                  paint(photo, green);
              })),
              "0,0 64x48;");
    EXPECT_EQ(surface_getpixel(application_surface, 21, 21), blue);
    // The frame after one drawn as it came is drawn whole, and the next only where it changes.
    EXPECT_EQ(areas_text(frame([] {})), "0,0 64x48;");
    EXPECT_EQ(areas_text(frame([] { box(1, 1, 2, 2, red); })), "1,1 2x2;");
}

// After a swap the window's back buffer still holds the last frame where EGL keeps it, so
// only the areas that changed are copied into it, and the window shows the whole frame.
TEST_F(FrameDrawing, TheWindowShowsTheWholeFrameWhenOnlyWhatChangedIsCopied) {
    const int w = window_get_width(), h = window_get_height();
    ASSERT_GT(w, 0);
    application_surface_resize(w, h);
    const auto shown = [w, h](bool left_red) {
        application_surface_draw_begin();
        draw_clear(grey);
        box(0, 0, 4, 4, left_red ? red : blue);
        box(w - 4, h - 4, 4, 4, green);
        return application_surface_draw_end();
    };
    EXPECT_TRUE(shown(true));
    window_swap();
    EXPECT_FALSE(shown(true)) << "nothing changed: nothing to show";
    EXPECT_TRUE(shown(false));
    GLubyte top_left[4] = {}, bottom_right[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(1, h - 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top_left);
    glReadPixels(w - 2, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bottom_right);
    surface_target_invalidate();
    window_swap();
    EXPECT_EQ(top_left[2], 255) << "the change is copied";
    EXPECT_EQ(bottom_right[1], 255) << "the rest stays";
    application_surface_resize(width, height);
}

}  // namespace frame_drawing_tests
