// The control-test fixture itself: what a control sees in a frame, what it leaves, and the
// comparison of what it drew with a reference picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/texts.h"
#include "render/widget_drawing.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "support/reference_pictures.h"
#include "support/test_support.h"
#include "view/mouse_box.h"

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
}

namespace {

// Moves the pixels' channels by levels, away from the nearer end of their range.
Image shifted(Image image, int levels, int count) {
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c) {
            std::uint8_t& v = image.pixels[std::size_t(i) * 4 + std::size_t(c)];
            v = std::uint8_t(v > 127 ? v - levels : v + levels);
        }
    return image;
}

}  // namespace

TEST_F(Fixture, APictureMatchesItsReferenceWithinTheToleranceAndAFailureShowsTheDifference) {
    frame([] {
        draw_box(10, 10, 20, 20, false, c_accent, 1);
        draw_circle_ext(40, 20, 8, false, c_text_main, 1);
    });
    ASSERT_TRUE(picture_matches("fixture_box", 0, 0, 56, 40));
    const Image picture = image_crop(pixels(), 0, 0, 56, 40);
    // What the update script would do must not happen here: each case is judged as it stands.
    struct UpdateOff {
        const char* set = std::getenv("KELVORA_UPDATE_REFERENCES");
        std::string value = set ? set : "";
        UpdateOff() { unsetenv("KELVORA_UPDATE_REFERENCES"); }
        ~UpdateOff() {
            if (set) setenv("KELVORA_UPDATE_REFERENCES", value.c_str(), 1);
        }
    } update_off;
    const int all = picture.width * picture.height;
    struct Case {
        const char* what;
        Image image;
        std::string name;
        bool matches;
    } cases[] = {
        {"every pixel within the tolerance", shifted(picture, reference_channel_tolerance, all), "fixture_box", true},
        {"the allowed pixels beyond it", shifted(picture, reference_channel_tolerance + 1, reference_pixels_allowed),
         "fixture_box", true},
        {"another size", image_crop(picture, 0, 0, 55, 40), "fixture_box", false},
        {"no reference", picture, "fixture_no_such_reference", false},
        {"one pixel more", shifted(picture, reference_channel_tolerance + 1, reference_pixels_allowed + 1),
         "fixture_box", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ::testing::AssertionResult result = matches_reference(c.image, c.name);
        EXPECT_EQ(bool(result), c.matches) << result.message();
    }
    // The failure with one pixel too many wrote the picture and marked the differing pixels red.
    Image diff;
    ASSERT_TRUE(image_load(test_output_folder() + "fixture_box.diff.png", diff));
    ASSERT_EQ(diff.width, 56);
    EXPECT_EQ(std::vector<std::uint8_t>(diff.pixels.begin(), diff.pixels.begin() + 4),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    const std::size_t past = std::size_t(reference_pixels_allowed + 1) * 4;
    EXPECT_NE(std::vector<std::uint8_t>(diff.pixels.begin() + past, diff.pixels.begin() + past + 4),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    Image written;
    ASSERT_TRUE(image_load(test_output_folder() + "fixture_box.png", written));
    EXPECT_EQ(written.pixels, cases[4].image.pixels);
}
