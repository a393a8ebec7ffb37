// Putting the pointer in the window where the system will not move it: the place is taken at
// once and then follows the mouse's relative motion through the next frame's events only.
#include <gtest/gtest.h>

#include "runtime/input.h"
#include "runtime/window_mouse.h"

TEST(WindowMouse, ARefusedSetFollowsRelativeMotionForOneFrame) {
    input_mouse_position(300, 200);
    window_mouse_set(40, 50);  // no window here: refused
    EXPECT_EQ(mouse_x, 40);
    EXPECT_EQ(mouse_y, 50);
    EXPECT_TRUE(window_mouse_holding());

    // The next frame's events: motion moves the set place; a still mouse adds nothing.
    EXPECT_TRUE(window_mouse_follow(3, -1));
    EXPECT_TRUE(window_mouse_follow(2, 0));
    EXPECT_EQ(mouse_x, 45);
    EXPECT_EQ(mouse_y, 49);
    window_mouse_events_done();

    // Without a new set, the frame after takes the events' own positions again.
    EXPECT_FALSE(window_mouse_holding());
    EXPECT_FALSE(window_mouse_follow(5, 5));
    EXPECT_EQ(mouse_x, 45);

    window_mouse_set(10, 10);
    window_mouse_events_done();
    EXPECT_EQ(mouse_x, 10) << "a frame without motion leaves the set place";
    EXPECT_FALSE(window_mouse_holding());
}
