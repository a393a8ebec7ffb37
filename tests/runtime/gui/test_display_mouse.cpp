#include <gtest/gtest.h>

#include <SDL.h>

#include "runtime/display_mouse.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/window_mouse.h"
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

// A drag that puts the pointer back where it began each frame counts all the mouse moved, also
// what it moved while a frame was being made, after that frame's events had been gathered.
TEST(WindowMouse, WhatTheMouseMovesWhileAFrameIsMadeCountsInTheNextFrame) {
    ASSERT_TRUE(window_startup("test"));
    static double counted;
    counted = 0;
    const auto nothing = [] {};
    const auto hand_to = [](int x, int y) { SDL_WarpMouseGlobal(window_get_x() + x, window_get_y() + y); };
    hand_to(100, 100);
    const AppHandlers still{nothing, nothing, nothing, nothing, nullptr};
    for (int i = 0; i < 20 && mouse_x != 100; ++i) frame_run_once(still);
    ASSERT_EQ(mouse_x, 100);

    // Each frame takes how far the pointer is from where the drag began; the hand moves it 10 to
    // the right while the frame is drawn, then the frame puts it back.
    const AppHandlers drag{nothing, nothing, nothing, [] {
                               counted += mouse_x - 100;
                               SDL_WarpMouseGlobal(window_get_x() + 110, window_get_y() + 100);
                               window_mouse_set(100, 100);
                           }, nullptr};
    for (int i = 0; i < 5; ++i) frame_run_once(drag);
    const AppHandlers last{nothing, nothing, nothing, [] { counted += mouse_x - 100; }, nullptr};
    frame_run_once(last);
    EXPECT_EQ(counted, 50);

    // Once no set keeps it, the events' own positions stand again.
    hand_to(130, 100);
    for (int i = 0; i < 20 && mouse_x != 130; ++i) frame_run_once(still);
    EXPECT_EQ(mouse_x, 130);
}
