/*
 * Drives app_update_mouse with simulated host input and checks the mouse state it leaves in the
 * App record. A simulated frame runs in a fixed order: frame() opens it, the input calls change
 * position, buttons or wheel, and step() turns that into movement, press and release edges and
 * wheel direction. Values that controls would set while drawing, the cursor and the scroll focus,
 * are written straight into the record between steps. Input state, the window cursor and
 * last_pass_drawn live outside the record, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/mouse.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/window.h"
#include "view/mouse_box.h"

namespace {

struct Mouse : ::testing::Test {
    App record;

    void SetUp() override {
        app = &record;
        input_release_all();
        // Starting a frame after letting go of the buttons drops any edges the release leaves,
        // which the first step would otherwise report.
        input_frame_start();
        input_mouse_position(0, 0);
        window_set_cursor(cr_default);
    }
    void TearDown() override {
        // The last test turns this global off, and other tests rely on it being on.
        last_pass_drawn = true;
        input_release_all();
        input_frame_start();
        app = nullptr;
    }
    // One frame: the host's new input, then the Step's update.
    void step() { app_update_mouse(); }
    // Must come before the frame's input calls, since edges and wheel turns last for one frame
    // only.
    void frame() { input_frame_start(); }
};

}  // namespace

TEST_F(Mouse, FirstStepsCountFromTheOriginAndStillnessGrows) {
    input_mouse_position(30, 40);
    step();
    // The previous position starts at 0, 0 in a new record, so moving to 30, 40 counts as a step
    // of 30 and 40.
    EXPECT_EQ(record.mouse_dx, 30);
    EXPECT_EQ(record.mouse_dy, 40);
    EXPECT_EQ(record.mouse_still, 0);
    frame();
    step();
    EXPECT_EQ(record.mouse_dx, 0);
    EXPECT_EQ(record.mouse_still, 1);
    EXPECT_EQ(record.mouse_previous_x, 30);
    frame();
    step();
    EXPECT_EQ(record.mouse_still, 2);
    frame();
    input_mouse_position(31, 40);
    step();
    // One pixel of movement, from 30 to 31, is enough to reset the count of still steps from 2 to
    // 0.
    EXPECT_EQ(record.mouse_still, 0);
    EXPECT_EQ(record.mouse_dx, 1);
}

TEST_F(Mouse, PressDragReleaseAndWheel) {
    input_mouse_position(100, 200);
    step();
    // Clears whatever the jump from the origin to 100, 200 may have added, so that only the drag
    // is measured.
    record.mouse_move = 0;

    frame();
    input_mouse_button(1, true);
    step();
    EXPECT_TRUE(record.mouse_left_pressed);
    EXPECT_TRUE(record.mouse_left);
    EXPECT_FALSE(record.mouse_left_released);
    EXPECT_EQ(record.mouse_click_x, 100);
    EXPECT_EQ(record.mouse_click_y, 200);
    EXPECT_EQ(record.mouse_move, 0);

    frame();
    input_mouse_position(103, 207);
    step();
    EXPECT_FALSE(record.mouse_left_pressed);
    EXPECT_TRUE(record.mouse_left);
    // The pointer moved 3 across and 7 down, and the result is the larger of the two, not their
    // sum of 10 or the straight distance of about 7.6.
    EXPECT_EQ(record.mouse_move, 7);
    EXPECT_EQ(record.mouse_click_x, 100);

    frame();
    input_mouse_button(1, false);
    step();
    EXPECT_TRUE(record.mouse_left_released);
    EXPECT_FALSE(record.mouse_left);
    // The release sets the drag distance back to 0 in the same step that reports the edge.
    EXPECT_EQ(record.mouse_move, 0);
    frame();
    step();
    EXPECT_FALSE(record.mouse_left_released);

    // Right and middle have their own edges; a right press leaves the press position alone.
    frame();
    input_mouse_button(2, true);
    input_mouse_button(3, true);
    input_mouse_position(5, 5);
    step();
    EXPECT_TRUE(record.mouse_right_pressed);
    EXPECT_TRUE(record.mouse_middle_pressed);
    EXPECT_EQ(record.mouse_click_x, 100);
    frame();
    input_mouse_button(2, false);
    input_mouse_button(3, false);
    step();
    EXPECT_TRUE(record.mouse_right_released);
    EXPECT_FALSE(record.mouse_middle);

    frame();
    input_mouse_wheel(-1);
    step();
    // The sign is turned round from the host's value and the size is dropped: -1 gives 1, and 2
    // gives -1. Without a new turn the next step reads 0.
    EXPECT_EQ(record.mouse_wheel, 1);
    frame();
    input_mouse_wheel(2);
    step();
    EXPECT_EQ(record.mouse_wheel, -1);
    frame();
    step();
    EXPECT_EQ(record.mouse_wheel, 0);
}

TEST_F(Mouse, AClearedPressGivesNoReleaseAndNeedsANewPress) {
    input_mouse_button(1, true);
    step();
    ASSERT_TRUE(record.mouse_left_pressed);
    // The host still holds the button down after this call, so the loop below checks that the held
    // button is neither taken for a new press nor reported as held.
    app_mouse_clear();  // a control used the press in Draw
    EXPECT_FALSE(record.mouse_left);
    EXPECT_FALSE(record.mouse_left_pressed);
    for (int i = 0; i < 2; ++i) {
        frame();
        step();
        EXPECT_FALSE(record.mouse_left);
        EXPECT_FALSE(record.mouse_left_pressed);
        EXPECT_FALSE(record.mouse_left_released);
    }
    frame();
    input_mouse_button(1, false);
    step();
    // The release that belongs to the cleared press is swallowed too, and only the next press
    // counts again.
    EXPECT_FALSE(record.mouse_left_released);
    frame();
    input_mouse_button(1, true);
    step();
    EXPECT_TRUE(record.mouse_left_pressed);
}

// Controls ask for a cursor and scroll focus during Draw, and the following step applies them and
// resets the requests. A control that wants to keep either must therefore ask again in each Draw.
TEST_F(Mouse, CursorArrivesAStepLateAndScrollFocusPassesOn) {
    step();
    record.mouse_cursor = cr_handpoint;  // asked for in Draw
    record.window_scroll_focus = "100012";
    EXPECT_EQ(window_get_cursor(), cr_default);
    step();
    EXPECT_EQ(window_get_cursor(), cr_handpoint);
    // Back at the default after being applied, so an old request cannot outlive the control that
    // made it.
    EXPECT_EQ(record.mouse_cursor, cr_default);
    EXPECT_EQ(record.window_scroll_focus_prev, "100012");
    EXPECT_EQ(record.window_scroll_focus, "");
    step();  // no control asked again
    EXPECT_EQ(window_get_cursor(), cr_default);
    EXPECT_EQ(record.window_scroll_focus_prev, "");
}

// The window idle, passes draw nothing: the pointer keeps the last Draw's look, and the first
// wheel notch after the pause reaches the control the pointer rests on.
TEST_F(Mouse, PassesThatDrawNothingKeepTheLastDrawsCursorAndScrollFocus) {
    step();
    record.mouse_cursor = cr_beam;  // the last Draw
    record.window_scroll_focus = "view";
    // Takes over the last Draw's requests and empties them, leaving the window cursor and
    // window_scroll_focus_prev as the only places that hold them.
    step();
    // With this off, a step must not read the emptied requests as controls no longer asking.
    // Otherwise the first pass of the loop would already show cr_default and an empty focus.
    last_pass_drawn = false;
    for (int i = 0; i < 3; ++i) {
        frame();
        step();
        EXPECT_EQ(window_get_cursor(), cr_beam);
        EXPECT_EQ(record.window_scroll_focus_prev, "view");
    }
    frame();
    input_mouse_wheel(-1);
    step();
    EXPECT_EQ(record.mouse_wheel, 1);
    // The wheel turn and the focus have to be present in the same step for the notch to reach
    // "view".
    EXPECT_EQ(record.window_scroll_focus_prev, "view");
    // This pass draws: the controls ask again, and the next Step takes what they asked.
    last_pass_drawn = true;
    record.mouse_cursor = cr_handpoint;
    record.window_scroll_focus = "list";
    frame();
    step();
    EXPECT_EQ(window_get_cursor(), cr_handpoint);
    EXPECT_EQ(record.window_scroll_focus_prev, "list");
}
