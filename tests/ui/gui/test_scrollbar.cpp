#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/frame_clock.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "ui/widgets/scrollbar.h"

namespace {

// A vertical bar at x 380, y 20 of the surface.
constexpr int bar_x = 380, bar_y = 20;

struct ScrollbarTest : ControlTest {
    int sb = noone;
    Scrollbar* bar() { return rec<Scrollbar>(sb); }
    void SetUp() override {
        ControlTest::SetUp();
        sb = instance_create(obj_scrollbar);
    }
    void run(double length, double content, bool claim_wheel = false) {
        frame([&] {
            if (claim_wheel) record.window_scroll_focus = string(sb);
            scrollbar_draw(sb, 0, bar_x, bar_y, length, content);
        });
    }
    bool drawn_at(int y) { return colour_at(bar_x + 3, y) != c_background; }
    // The mouse comes to rest there first, so the press frame sees no movement.
    void press_at(double x, double y, double length, double content) {
        mouse_at(x, y);
        run(length, content);
        mouse_down();
        run(length, content);
    }
};

}  // namespace

TEST_F(ScrollbarTest, StartsAtRest) {
    const Scrollbar& b = *bar();
    EXPECT_EQ(b.snap_value + b.value + b.value_goal + b.press + b.needed, 0);
}

// Content that fits resets the offsets; a bar too short for a track of a pixel is needed but
// keeps its offsets and draws nothing.
TEST_F(ScrollbarTest, NeedAndTheShortestBars) {
    struct Case {
        double length, content;
        double needed, value;
        bool drawn;
    };
    const std::vector<Case> cases{
        {50, 50, 0, 0, false}, {50, 0, 0, 0, false}, {50, 20, 0, 0, false}, {4, 100, 1, 30, false},
        {5, 100, 1, 30, false}, {6, 100, 1, 30, false}, {7, 100, 1, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " in " + std::to_string(c.content));
        bar()->value = bar()->value_goal = 30;
        run(c.length, c.content);
        EXPECT_EQ(bar()->needed, c.needed);
        EXPECT_EQ(bar()->value, c.value);
        EXPECT_EQ(bar()->value_goal, c.value);
        EXPECT_EQ(drawn_at(bar_y + 3), c.drawn);
    }
}

TEST_F(ScrollbarTest, TrackAndThumbFollowTheShareShown) {
    // 100 in 50: track 44, thumb 19, largest offset 56 with the thumb 24 down the track.
    bar()->value = bar()->value_goal = 1000;
    run(50, 100);
    EXPECT_EQ(bar()->value, 56);
    EXPECT_EQ(bar()->value_goal, 56);
    EXPECT_EQ(colour_at(bar_x + 3, bar_y + 3 + 24), c_accent);
    EXPECT_EQ(colour_at(bar_x + 3, bar_y + 3 + 42), c_accent);
    EXPECT_NE(colour_at(bar_x + 3, bar_y + 3 + 23), c_accent);
    EXPECT_NE(colour_at(bar_x + 3, bar_y + 3 + 23), c_background);  // the track
    EXPECT_EQ(colour_at(bar_x + 3, bar_y + 3 + 44), c_background);
    EXPECT_EQ(colour_at(bar_x + 6, bar_y + 10), c_background);

    // Very long content keeps a 5-pixel thumb.
    bar()->value = bar()->value_goal = 0;
    run(50, 1e7);
    EXPECT_EQ(colour_at(bar_x + 3, bar_y + 3 + 4), c_accent);
    EXPECT_NE(colour_at(bar_x + 3, bar_y + 3 + 5), c_accent);
    EXPECT_TRUE(picture_matches("scrollbar", bar_x - 4, bar_y - 4, 20, 60));
}

TEST_F(ScrollbarTest, EasesByTheFrameLength) {
    for (auto [d, expected] : {std::pair{1.0, 25.0}, {2.0, 50.0}, {5.0, 100.0}}) {
        delta = d;
        bar()->value = 0;
        bar()->value_goal = 100;
        run(100, 1000);
        EXPECT_EQ(bar()->value, expected) << "delta " << d;
    }
    // A goal beyond the range comes back into it.
    bar()->value_goal = 5000;
    run(100, 1000);
    EXPECT_EQ(bar()->value_goal, 906);
}

TEST_F(ScrollbarTest, HoldingTheTrackPagesInFrames) {
    // 1000 in 100: track 94; the mouse below the thumb pages forward.
    mouse_at(bar_x + 3, bar_y + 90);
    mouse_down();
    std::vector<int> pages;
    double goal = 0;
    for (int f = 1; f <= 16; ++f) {
        run(100, 1000);
        if (bar()->value_goal != goal) pages.push_back(f);
        EXPECT_EQ(bar()->value_goal - goal, bar()->value_goal != goal ? 94 : 0) << "frame " << f;
        goal = bar()->value_goal;
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 11, 13, 15}));
    EXPECT_EQ(record.window_focus, string(sb));
    EXPECT_EQ(record.window_busy, "");
    EXPECT_EQ(record.mouse_cursor, cr_handpoint);

    // Let go and press again: the next page comes at once.
    mouse_up();
    run(100, 1000);
    EXPECT_EQ(bar()->press, 0);
    mouse_down();
    run(100, 1000);
    EXPECT_EQ(bar()->value_goal, goal + 94);
}

TEST_F(ScrollbarTest, ADraggedThumbSettlesOnTheSnapAndKeepsItsRelease) {
    // 20 rows of 28 in 106: track 100, thumb 17; every pixel of drag is 5.6 content pixels.
    bar()->snap_value = 28;
    press_at(bar_x + 3, bar_y + 10, 106, 560);
    EXPECT_EQ(record.window_busy, "scrollbar");
    EXPECT_EQ(bar()->value_goal, 0);  // a press on the thumb never pages
    mouse_at(bar_x + 3, bar_y + 20);
    run(106, 560);
    EXPECT_EQ(bar()->value, 56);
    mouse_at(bar_x + 3, bar_y + 23);
    run(106, 560);
    EXPECT_EQ(bar()->value, 73);  // 72.8
    mouse_up();
    frame([&] {
        scrollbar_draw(sb, 0, bar_x, bar_y, 106, 560);
        EXPECT_FALSE(record.mouse_left_released);  // taken by the bar
    });
    EXPECT_EQ(bar()->value, 84);
    EXPECT_EQ(bar()->value_goal, 84);
    EXPECT_EQ(record.window_busy, "");
}

// A thumb drag scrolls by the distance the mouse went, however many frames it took: each pixel
// is 5.6 content pixels, and rounding each frame would gain or lose up to a half in every one.
TEST_F(ScrollbarTest, AThumbDragScrollsByItsDistanceWhateverItsSteps) {
    for (const double step : {20.0, 5.0, 2.0, 1.0}) {
        SCOPED_TRACE(step);
        bar()->value = bar()->value_goal = 0;
        press_at(bar_x + 3, bar_y + 10, 106, 560);
        for (double y = step; y <= 20; y += step) {
            mouse_at(bar_x + 3, bar_y + 10 + y);
            run(106, 560);
        }
        EXPECT_EQ(bar()->value, 112);
        // Back past the start and down again: the offset stops at the top, as before.
        mouse_at(bar_x + 3, bar_y - 40);
        run(106, 560);
        mouse_at(bar_x + 3, bar_y - 37);
        run(106, 560);
        EXPECT_EQ(bar()->value, 17);  // 16.8
        mouse_up();
        run(106, 560);
    }
}

TEST_F(ScrollbarTest, ADragEndsOnAReleaseOutsideTheWindow) {
    press_at(bar_x + 3, bar_y + 10, 106, 560);
    mouse_at(bar_x + 3, 2000);  // far below the window: the drag runs to the end
    run(106, 560);
    EXPECT_EQ(bar()->value, 460);
    record.content_mouseon = false;
    mouse_at(-50, 2000);
    mouse_up();
    run(106, 560);
    EXPECT_EQ(record.window_busy, "");
    EXPECT_EQ(bar()->value, 460);
}

// The wheel moves the goal only for the bar its owner claimed it for in the frame before: 4 rows
// of a snapped list, or 60 pixels.
TEST_F(ScrollbarTest, TheWheelActsAFrameAfterTheClaim) {
    for (auto [snap_value, step] : {std::pair{0.0, 60.0}, {28.0, 112.0}}) {
        bar()->snap_value = snap_value;
        bar()->value = bar()->value_goal = 0;
        mouse_at(200, 100);
        input_mouse_wheel(-1);
        run(100, 1000, true);
        EXPECT_EQ(bar()->value_goal, 0);
        input_mouse_wheel(-1);
        run(100, 1000, true);
        EXPECT_EQ(bar()->value_goal, step);
        input_mouse_wheel(1);
        run(100, 1000);  // claimed in the frame before
        EXPECT_EQ(bar()->value_goal, 0);
        input_mouse_wheel(1);
        run(100, 1000);  // not claimed any more
        EXPECT_EQ(bar()->value_goal, 0);
        run(100, 1000);
    }
    // Not while the content area does not have the mouse.
    record.content_mouseon = false;
    run(100, 1000, true);
    input_mouse_wheel(-1);
    run(100, 1000, true);
    EXPECT_EQ(bar()->value_goal, 0);
}
