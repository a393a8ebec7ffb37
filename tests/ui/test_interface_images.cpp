#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/widgets/interface_images.h"

// The frame counts and sizes the widgets count on.
TEST(InterfaceImages, FramesAndSizes) {
    const struct {
        int image, frames, width, height;
    } table[] = {{image_arrow_category, 16, 24, 24}, {image_arrow_element, 16, 20, 20},
                 {image_arrow_dropdown, 16, 24, 24}, {image_checkbox, 3, 18, 18},
                 {image_shadow, 1, 55, 55},          {image_pointer, 2, 16, 8},
                 {image_radio, 4, 20, 20},           {image_radio_hover, 1, 20, 20},
                 {image_wheel, 1, 48, 48},           {image_wheel_pointer, 1, 48, 48},
                 {image_menu, 1, 24, 24},            {image_menu_close, 16, 24, 24}};
    for (const auto& row : table) {
        const std::vector<Image> frames = interface_image_frames(row.image);
        ASSERT_EQ(frames.size(), std::size_t(row.frames)) << row.image;
        for (const Image& frame : frames) {
            EXPECT_EQ(frame.width, row.width) << row.image;
            EXPECT_EQ(frame.height, row.height) << row.image;
        }
    }
}

// Each opening arrow turns clockwise from its closed look to its open one (the element arrow a
// quarter turn, from right to down), and in every frame its point shows where it has turned to:
// the ink crosses the ray from the centre in that direction and leaves the opposite ray clear.
TEST(InterfaceImages, OpeningArrowsPointTheWayTheyTurnInEveryFrame) {
    constexpr double pi = 3.14159265358979;
    const struct {
        int image;
        double from, to;  // degrees clockwise on the screen from pointing right
    } table[] = {{image_arrow_element, 0, 90}, {image_arrow_category, 90, 270}, {image_arrow_dropdown, 90, 270}};
    for (const auto& row : table) {
        const std::vector<Image> frames = interface_image_frames(row.image);
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const Image& frame = frames[f];
            const double turned = row.from + (row.to - row.from) * double(f) / double(frames.size() - 1);
            const double angle = turned * pi / 180;
            // The ink met on a ray from the centre, up to 4 pixels out.
            auto ink_on_ray = [&](double turn) {
                double most = 0;
                for (double r = 0.5; r <= 4; r += 0.25) {
                    const int x = int(frame.width / 2.0 + r * std::cos(angle + turn));
                    const int y = int(frame.height / 2.0 + r * std::sin(angle + turn));
                    const std::size_t at = (std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 4 + 3;
                    most = std::max(most, frame.pixels[at] / 255.0);
                }
                return most;
            };
            EXPECT_GT(ink_on_ray(0), 0.9) << row.image << " frame " << f;
            EXPECT_LT(ink_on_ray(pi), 0.1) << row.image << " frame " << f;
        }
    }
}

// The wheel's pointer points right from the centre, so that a turn by the value points at it; the
// dial is a ring round the same centre.
TEST(InterfaceImages, TheWheelsPointerPointsRightFromTheMiddleOfItsDial) {
    const Image pointer = interface_image_frames(image_wheel_pointer)[0];
    const Image dial = interface_image_frames(image_wheel)[0];
    const auto alpha = [](const Image& image, int x, int y) {
        return image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3] / 255.0;
    };
    EXPECT_GT(alpha(pointer, 24, 24), 0.9);
    EXPECT_GT(alpha(pointer, 38, 24), 0.9);
    for (const auto& [x, y] : {std::pair{10, 24}, {24, 10}, {24, 38}}) EXPECT_LT(alpha(pointer, x, y), 0.1);
    for (const auto& [x, y] : {std::pair{2, 24}, {46, 24}, {24, 2}, {24, 46}}) EXPECT_GT(alpha(dial, x, y), 0.9);
    EXPECT_LT(alpha(dial, 24, 24), 0.1);
}

// The close picture of the menu button starts as the menu picture, so the change is seamless,
// and ends as a cross: ink at the middle and along both diagonals, none where the outer bars were.
TEST(InterfaceImages, TheMenuBarsTurnIntoACross) {
    const std::vector<Image> menu = interface_image_frames(image_menu);
    const std::vector<Image> close = interface_image_frames(image_menu_close);
    ASSERT_FALSE(menu.empty());
    ASSERT_FALSE(close.empty());
    EXPECT_EQ(close.front().pixels, menu.front().pixels);
    const Image& cross = close.back();
    auto ink = [&](int x, int y) { return cross.pixels[(std::size_t(y) * 24 + std::size_t(x)) * 4 + 3]; };
    EXPECT_EQ(ink(12, 12), 255);
    for (int d : {-5, -3, 3, 5}) {
        EXPECT_GT(ink(12 + d, 12 + d), 200) << d;
        EXPECT_GT(ink(12 + d, 12 - d), 200) << d;
    }
    // Where the top bar's ends and middle, and the bottom bar's middle, were.
    for (auto [x, y] : {std::pair{3, 5}, {20, 5}, {12, 5}, {12, 18}}) EXPECT_EQ(ink(x, y), 0) << x << ", " << y;
}
