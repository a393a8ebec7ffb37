// Check boxes and switches: which frames and knob positions show for each state, what is
// clickable, the disabled switch, and pictures of every state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/texts.h"
#include "render/widget_drawing.h"
#include "runtime/draw.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/gui/widget_test.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/toggles.h"
#include "util/strings.h"

namespace {

struct Toggles : WidgetTest {
    void SetUp() override {
        WidgetTest::SetUp();
        record.dw = 200;
    }
    // The pixels of the rectangle in the last frame.
    std::vector<int> region(int x0, int y0, int x1, int y1) {
        std::vector<int> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(colour_at(x, y));
        return out;
    }
    // The check box's 18-pixel box at the right end of a row drawn at (40, 40).
    std::vector<int> box() { return region(40 + 200 - 18, 45, 40 + 200, 63); }
    std::vector<int> frames_alone(std::initializer_list<int> frames, int colour, double alpha) {
        frame([&] {
            for (int f : frames) draw_image(image_checkbox, f, 40 + 200 - 9, 54, 1, 1, colour, alpha);
        });
        return box();
    }
};

}  // namespace

TEST_F(Toggles, ACheckBoxShowsItsFrameForEachState) {
    const auto draw = [&](bool active) { return [=, this] { return draw_checkbox("settingsbackupmodels", 40, 40, active, script); }; };
    mouse_at(390, 290);
    settle(draw(false));
    const auto idle = box();
    EXPECT_EQ(idle, frames_alone({0}, c_text_secondary, a_text_secondary));
    // Under the mouse (anywhere on the row) the idle box gives way to frame 1.
    mouse_at(60, 50);
    settle(draw(false));
    const auto hovered = box();
    EXPECT_NE(hovered, idle);
    // Checked, away from the mouse: frames 0 and 2 in the accent.
    mouse_at(390, 290);
    settle(draw(true));
    const auto checked = box();
    EXPECT_EQ(checked, frames_alone({0, 2}, c_accent, 1));
    // A box drawn checked the first time shows it at once (a label of its own, as an unknown key's
    // long marker would run under the box).
    frame([&] { draw_checkbox("settingsrefreshtextures", 40, 40, true, script); });
    const auto fresh = box();
    EXPECT_EQ(fresh, frames_alone({0, 2}, c_accent, 1));
    // Clicking the row's label runs the script with the new value.
    EXPECT_TRUE(click(45, 54, draw(true)));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::vector<Value>{Value(false)});
}

TEST_F(Toggles, TheSwitchKnobSlidesTenPixels) {
    const double sx = 40 + 200 - 24, sy = 46;
    for (const bool on : {false, true}) {
        settle([&] { draw_switch("settingsslowgeneration", 40, 40, on, script); });
        EXPECT_EQ(colour_at(int(sx + 7), int(sy + 8)), on ? c_accent : c_white);
        EXPECT_TRUE(colour_near(colour_at(int(sx + 17), int(sy + 8)),
                                on ? c_white : merge_color(c_background, c_text_secondary, a_text_secondary)));
    }
}

TEST_F(Toggles, OnlyTheSwitchTrackReacts) {
    const auto draw = [&] { return draw_switch("settingsslowgeneration", 40, 40, false, script, noone, "settingsslowgenerationhelp"); };
    EXPECT_FALSE(click(45, 54, draw));   // its label
    EXPECT_FALSE(click(200, 54, draw));  // the row between label and track
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(click(228, 54, draw));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::vector<Value>{Value(true)});
}

TEST_F(Toggles, ADisabledSwitchShowsItsValueUnderACoverAndIgnoresTheMouse) {
    const double sx = 40 + 200 - 24, sy = 46;
    const auto draw = [&](bool disabled) {
        return [=, this] { return draw_switch("settingsslowgeneration", 40, 40, true, script, noone, "settingsslowgenerationhelp", disabled); };
    };
    mouse_at(390, 290);
    settle([&] { draw(true)(); });
    // The knob still stands at the right, under the half-transparent background.
    EXPECT_TRUE(colour_near(colour_at(int(sx + 17), int(sy + 8)), merge_color(c_white, c_background, 0.5)));
    EXPECT_FALSE(click(228, 54, draw(true)));
    EXPECT_TRUE(runs.empty());
    // Over the track no hover frame and no hand cursor.
    mouse_at(228, 54);
    settle([&] { draw(true)(); });
    EXPECT_EQ(colour_at(int(sx - 1), int(sy + 8)), c_background);
    EXPECT_EQ(record.mouse_cursor, 0);
}

TEST_F(Toggles, LooksMatchTheirPictures) {
    // Rows: check boxes off and on, switches off (with help) and on, disabled off and on.
    const auto draw = [&] {
        record.dw = 200;
        draw_checkbox("settingsbackupmodels", 40, 40, false, noone);
        draw_checkbox("settingsrefreshtextures", 40, 72, true, noone);
        draw_switch("settingsslowgeneration", 40, 104, false, noone, noone, "settingsslowgenerationhelp");
        draw_switch("settingssmoothcamera", 40, 136, true, noone);
        draw_switch("settingsgraphicswind", 40, 168, false, noone, noone, "", true);
        draw_switch("settingszisup", 40, 200, true, noone, noone, "", true);
    };
    struct Look {
        const char* name;
        double row;  // the row the mouse is on (0: none)
        bool held;
    } looks[] = {{"rest", 0, false},          {"hover_unchecked", 40, false}, {"hover_checked", 72, false},
                 {"held_unchecked", 40, true}, {"held_checked", 72, true},     {"hover_off", 104, false},
                 {"hover_on", 136, false},     {"held_off", 104, true},        {"held_on", 136, true},
                 {"hover_help", -1, false}};
    PictureSheet sheet(5);  // two rows per theme
    for (const bool dark : {false, true}) {
        record.setting_theme = dark ? theme_dark : theme_light;
        interface_update_call();
        for (const Look& l : looks) {
            if (l.row > 0) mouse_at(228, l.row + 14);
            else if (l.row < 0) mouse_at(40 + string_width_font(text_get("settingsslowgeneration"), record.font_emphasis) + 18, 118);
            else mouse_at(390, 290);
            if (l.held) mouse_down();
            settle(draw);
            sheet.add(image_crop(pixels(), 36, 36, 214, 196));
            mouse_up();
            mouse_at(390, 290);
            settle(draw);
        }
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "toggles"));
}
