#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/clock.h"

// The frame's current_time stands still between ticks, while clock_now follows the real clock:
// spans measured inside a frame (the debug overlay's Step and Draw times) are not always 0.
TEST(Clock, NowRunsWhileTheFrameTimeStandsStill) {
    clock_tick();
    const double frame_time = current_time;
    const double before = clock_now();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(clock_now() - before, 4.5);
    EXPECT_EQ(current_time, frame_time);
}
