// Where the window opens: its full size where the screen's usable area has room, else as large as
// fits, centred, with the window manager's frame inside the area too.
#include <gtest/gtest.h>

#include "runtime/window.h"

TEST(WindowFit, TheWindowFitsTheUsableAreaFrameAndAll) {
    struct Case {
        const char* what;
        WindowRect usable;
        WindowBorders frame;
        WindowRect placed;
    } cases[] = {
        {"room to spare", {0, 0, 1920, 1080}, {}, {320, 140, 1280, 800}},
        {"an 800 x 600 screen", {0, 0, 800, 600}, {}, {0, 0, 800, 600}},
        {"a 640 x 480 screen", {0, 0, 640, 480}, {}, {0, 0, 640, 480}},
        {"a panel along the top", {0, 32, 1366, 736}, {}, {43, 32, 1280, 736}},
        {"a second display to the right", {1920, 0, 1024, 768}, {}, {1920, 0, 1024, 768}},
        {"a frame with a title bar", {0, 0, 800, 600}, {30, 2, 2, 2}, {2, 30, 796, 568}},
        {"a frame on a large screen", {0, 0, 1920, 1080}, {30, 2, 2, 2}, {320, 154, 1280, 800}},
        {"no room at all", {0, 0, 0, 0}, {}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const WindowRect got = window_fit(c.usable, 1280, 800, c.frame);
        EXPECT_EQ(got.x, c.placed.x) << c.what;
        EXPECT_EQ(got.y, c.placed.y) << c.what;
        EXPECT_EQ(got.width, c.placed.width) << c.what;
        EXPECT_EQ(got.height, c.placed.height) << c.what;
    }
}
