#include <gtest/gtest.h>

#include "app/app.h"
#include "app/mouse.h"
#include "runtime/input.h"
#include "runtime/window.h"

namespace {

struct Mouse : ::testing::Test {
    App record;

    void SetUp() override {
        app = &record;
        input_release_all();
        input_frame_start();
        input_mouse_position(0, 0);
        window_set_cursor(cr_default);
    }
    void TearDown() override {
        input_release_all();
        input_frame_start();
        app = nullptr;
    }
    // One frame: the host's new input, then the Step's update.
    void step() { app_update_mouse(); }
    void frame() { input_frame_start(); }
};

}  // namespace

TEST_F(Mouse, HitBoxTable) {
    struct Case {
        const char* name;
        double mx, my, x, y, w, h;
        const char* busy;
        const char* popup;
        bool hit;
    } cases[] = {
        {"inside", 15, 25, 10, 20, 30, 40, "", "", true},
        {"left edge", 10, 25, 10, 20, 30, 40, "", "", true},
        {"top edge", 15, 20, 10, 20, 30, 40, "", "", true},
        {"right edge", 40, 25, 10, 20, 30, 40, "", "", false},
        {"bottom edge", 15, 60, 10, 20, 30, 40, "", "", false},
        {"left of the box", 9.99, 25, 10, 20, 30, 40, "", "", false},
        {"within tolerance of the left edge", 9.999995, 25, 10, 20, 30, 40, "", "", true},
        {"within tolerance of the right edge", 39.999995, 25, 10, 20, 30, 40, "", "", false},
        {"zero width", 10, 25, 10, 20, 0, 40, "", "", false},
        {"zero height", 15, 20, 10, 20, 30, 0, "", "", false},
        {"negative width", 5, 25, 10, 20, -10, 40, "", "", false},
        {"busy", 15, 25, 10, 20, 30, 40, "menu", "", false},
        {"popup animating", 15, 25, 10, 20, 30, 40, "", "show", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input_mouse_position(c.mx, c.my);
        record.window_busy = c.busy;
        record.popup_ani_type = c.popup;
        EXPECT_EQ(app_mouse_box(c.x, c.y, c.w, c.h), c.hit);
    }
}

TEST_F(Mouse, TheOwnerOfTheMouseStillHitsItsBox) {
    input_mouse_position(15, 25);
    record.window_busy = "menu";
    EXPECT_FALSE(app_mouse_box(10, 20, 30, 40));
    EXPECT_TRUE(app_mouse_box_busy(10, 20, 30, 40, "menu"));
    EXPECT_FALSE(app_mouse_box_busy(10, 20, 30, 40, "Menu"));
    EXPECT_FALSE(app_mouse_box_busy(40, 20, 30, 40, "menu"));
    record.popup_ani_type = "hide";
    EXPECT_FALSE(app_mouse_box_busy(10, 20, 30, 40, "menu"));
    record.window_busy = "";
    record.popup_ani_type = "";
    EXPECT_TRUE(app_mouse_box_busy(10, 20, 30, 40, ""));
}

TEST_F(Mouse, FirstStepsCountFromTheOriginAndStillnessGrows) {
    input_mouse_position(30, 40);
    step();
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
    EXPECT_EQ(record.mouse_still, 0);
    EXPECT_EQ(record.mouse_dx, 1);
}

TEST_F(Mouse, PressDragReleaseAndWheel) {
    input_mouse_position(100, 200);
    step();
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
    EXPECT_EQ(record.mouse_move, 7);
    EXPECT_EQ(record.mouse_click_x, 100);

    frame();
    input_mouse_button(1, false);
    step();
    EXPECT_TRUE(record.mouse_left_released);
    EXPECT_FALSE(record.mouse_left);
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
    EXPECT_FALSE(record.mouse_left_released);
    frame();
    input_mouse_button(1, true);
    step();
    EXPECT_TRUE(record.mouse_left_pressed);
}

TEST_F(Mouse, CursorArrivesAStepLateAndScrollFocusPassesOn) {
    step();
    record.mouse_cursor = cr_handpoint;  // asked for in Draw
    record.window_scroll_focus = "100012";
    EXPECT_EQ(window_get_cursor(), cr_default);
    step();
    EXPECT_EQ(window_get_cursor(), cr_handpoint);
    EXPECT_EQ(record.mouse_cursor, cr_default);
    EXPECT_EQ(record.window_scroll_focus_prev, "100012");
    EXPECT_EQ(record.window_scroll_focus, "");
    step();  // no control asked again
    EXPECT_EQ(window_get_cursor(), cr_default);
    EXPECT_EQ(record.window_scroll_focus_prev, "");
}
