#include <gtest/gtest.h>

#include <SDL.h>

#include "runtime/display_mouse.h"
#include "runtime/window.h"

TEST(DisplayMouse, ThePointerIsPutWhereItIsSet) {
    ASSERT_TRUE(window_startup("test"));
    display_mouse_set(200, 150);
    SDL_PumpEvents();
    EXPECT_EQ(display_mouse_get_x(), 200);
    EXPECT_EQ(display_mouse_get_y(), 150);
    display_mouse_set(240, 150);
    EXPECT_EQ(display_mouse_get_x() - 200, 40);
}
