/*
 * Checks when the mouse counts as being over a box. Each check sets the pointer position through
 * the input layer, and the record's window_busy and popup_ani_type decide whether a hit may count
 * at all. app_mouse_box needs both to be empty, while app_mouse_box_busy also lets through the
 * named holder of the mouse.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "runtime/input.h"
#include "view/mouse_box.h"

namespace {

struct MouseBox : ::testing::Test {
    App record;

    void SetUp() override {
        app = &record;
        // Input state is global rather than part of the record, so what an earlier test left is
        // cleared here.
        input_release_all();
        input_frame_start();
    }
    void TearDown() override { app = nullptr; }
};

}  // namespace

TEST_F(MouseBox, HitBoxTable) {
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
    // The left and top edges belong to the box, the right and bottom ones do not, so a box of zero
    // size is never hit. Both sides use the same tolerance: 9.999995 counts as 10 and is inside,
    // 39.999995 counts as 40 and is outside, but 9.99 is too far off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input_mouse_position(c.mx, c.my);
        record.window_busy = c.busy;
        record.popup_ani_type = c.popup;
        EXPECT_EQ(app_mouse_box(c.x, c.y, c.w, c.h), c.hit);
    }
}

TEST_F(MouseBox, TheOwnerOfTheMouseStillHitsItsBox) {
    input_mouse_position(15, 25);
    record.window_busy = "menu";
    EXPECT_FALSE(app_mouse_box(10, 20, 30, 40));
    EXPECT_TRUE(app_mouse_box_busy(10, 20, 30, 40, "menu"));
    // The holder's name must match exactly, including its case.
    EXPECT_FALSE(app_mouse_box_busy(10, 20, 30, 40, "Menu"));
    EXPECT_FALSE(app_mouse_box_busy(40, 20, 30, 40, "menu"));
    // A popup animation blocks even the holder of the mouse.
    record.popup_ani_type = "hide";
    EXPECT_FALSE(app_mouse_box_busy(10, 20, 30, 40, "menu"));
    record.window_busy = "";
    record.popup_ani_type = "";
    // When nothing holds the mouse, an empty name matches the empty window_busy.
    EXPECT_TRUE(app_mouse_box_busy(10, 20, 30, 40, ""));
}
