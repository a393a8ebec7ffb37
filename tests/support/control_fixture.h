// A fixture for tests of controls and of 2-D drawing: a GL context (under xvfb-run), the
// application record with the light theme, the interface fonts, the English texts and the
// interface images, a drawing surface, input set as the host sets it, and frames run as the host
// runs them (the Step's mouse update, then one Draw into the surface), with the pixels read back.
//
//     struct MyControl : ControlTest {};
//     TEST_F(MyControl, LightsUpUnderTheMouse) {
//         mouse_at(15, 15);
//         frame([] { draw_my_control(10, 10, 28, 28); });
//         EXPECT_EQ(colour_at(15, 15), c_hover);
//         EXPECT_TRUE(picture_matches("my_control"));
//     }
//
// The window, fonts and English texts are made once per test program; the record, its themes,
// the micro animations, the surface and the input are fresh in every test. Tests go in a gui/
// folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "app/app.h"
#include "runtime/images.h"
#include "support/reference_pictures.h"

class ControlTest : public ::testing::Test {
public:
    App record;
    // What frame() draws into; made in SetUp at this size (change it before SetUp runs, in the
    // derived fixture's constructor).
    int surface = -1;
    int width = 400, height = 300;
    // Each frame starts from the theme's background; set clear_alpha to 0 for a transparent one.
    double clear_alpha = 1;

    void SetUp() override;
    void TearDown() override;

    // Input for the next frame, as the host gathers it before the Step.
    void mouse_at(double x, double y);
    void mouse_down(int button = 1);
    void mouse_up(int button = 1);
    void key_down(int key);
    void key_up(int key);
    // A whole frame: the Step's updates the controls depend on (the mouse, the previews'
    // textures, then the micro animations), then Draw: the target is the surface, cleared, the
    // draw font, colour and alpha as the program's Draw sets them, and draw() runs; everything
    // drawn reaches the surface. Then the edges of this frame's input are forgotten.
    template <class Draw>
    void frame(Draw&& draw) {
        step();
        draw_begin();
        std::forward<Draw>(draw)();
        draw_end();
    }
    // The two halves of a frame, for tests that need something between them.
    void step();
    void draw_begin();
    void draw_end();

    // The drawn pixels (read once per frame).
    const Image& pixels();
    // Red + green x 256 + blue x 65536 of a pixel, and its alpha byte; 0 outside the surface.
    int colour_at(int x, int y);
    int alpha_at(int x, int y);
    // How many drawn pixels have exactly that colour.
    int count_colour(int colour);
    // The drawn pixels, or the rectangle of them, match the reference picture of that name
    // (support/reference_pictures.h).
    ::testing::AssertionResult picture_matches(const std::string& name);
    ::testing::AssertionResult picture_matches(const std::string& name, int x, int y, int w, int h);

private:
    Image read;
    bool read_valid = false;
};
