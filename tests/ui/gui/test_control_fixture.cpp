// The control-test fixture itself: what a control sees in a frame, and what it leaves.
#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/texts.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "ui/widgets/mouse_box.h"
#include "ui/widgets/widget_drawing.h"

namespace {

struct Fixture : ControlTest {};

}  // namespace

TEST_F(Fixture, AFrameSeesTheInputAndTheInterfaceAndLeavesItsPixels) {
    EXPECT_EQ(text_get("questionconfirmexit", "a"), "Do you want to save the changes to \"a\" before closing?");
    draw_set_font(record.font_value);
    EXPECT_GT(string_width("Kelvora"), 0);
    EXPECT_NE(c_background, c_text_main);

    // A press over a box: the Step sees it go down, the control hits the box in Draw.
    mouse_at(15, 15);
    mouse_down();
    bool hit = false, pressed = false;
    frame([&] {
        hit = app_mouse_box(10, 10, 20, 20) && record.content_mouseon;
        pressed = record.mouse_left_pressed;
        draw_box(10, 10, 20, 20, false, c_accent, 1);
    });
    EXPECT_TRUE(hit);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(colour_at(12, 12), c_accent);
    EXPECT_EQ(colour_at(5, 5), c_background);
    EXPECT_EQ(alpha_at(5, 5), 255);

    // Held in the next frame, released in the one after.
    frame([&] { pressed = record.mouse_left_pressed; });
    EXPECT_FALSE(pressed);
    EXPECT_TRUE(record.mouse_left);
    mouse_up();
    bool released = false;
    frame([&] { released = record.mouse_left_released; });
    EXPECT_TRUE(released);
    EXPECT_EQ(colour_at(12, 12), c_background);  // every frame starts afresh

    key_down(vk_shift);
    frame([] {});
    EXPECT_TRUE(keyboard_check(vk_shift));

    ASSERT_TRUE(save_picture("control_fixture"));
    EXPECT_TRUE(std::filesystem::exists(test_output_folder() + "control_fixture.png"));
}
