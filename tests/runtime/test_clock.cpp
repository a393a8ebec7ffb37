#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "runtime/clock.h"

namespace {

void sleep_ms(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

struct Clock : ::testing::Test {
    void TearDown() override {
        unsetenv("KELVORA_FRAME_CLOCK");
        room_speed = 60;
        clock_startup();
    }
};

}  // namespace

// The frame's current_time stands still between ticks, while clock_now follows the real clock:
// spans measured inside a frame (the debug overlay's Step and Draw times) are not always 0.
TEST_F(Clock, NowRunsWhileTheFrameTimeStandsStill) {
    clock_startup();
    clock_tick();
    const double frame_time = current_time;
    const double before = clock_now();
    sleep_ms(5);
    EXPECT_GE(clock_now() - before, 4.5);
    EXPECT_EQ(current_time, frame_time);
}

// KELVORA_FRAME_CLOCK=1 makes every tick one frame's time, however long the frame really took;
// anything else leaves the real clock.
TEST_F(Clock, TheFrameClockCountsFramesInsteadOfTime) {
    const struct {
        const char* variable;
        bool frames;
    } table[] = {{"1", true}, {"0", false}, {"", false}, {nullptr, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.variable ? row.variable : "unset");
        if (row.variable) setenv("KELVORA_FRAME_CLOCK", row.variable, 1);
        else unsetenv("KELVORA_FRAME_CLOCK");
        room_speed = 60;
        clock_startup();
        EXPECT_EQ(current_time, 0);
        clock_tick();
        const double start = current_time;
        sleep_ms(20);
        clock_tick();
        if (row.frames) {
            EXPECT_DOUBLE_EQ(delta_time, 1000000.0 / 60);
            EXPECT_DOUBLE_EQ(current_time - start, 1000.0 / 60);
            // Spans inside a frame read the frame's time too.
            EXPECT_EQ(clock_now(), current_time);
            room_speed = 30;
            clock_tick();
            EXPECT_DOUBLE_EQ(delta_time, 1000000.0 / 30);
            EXPECT_DOUBLE_EQ(current_time - start, 1000.0 / 60 + 1000.0 / 30);
        } else {
            EXPECT_GE(delta_time, 19000);
            EXPECT_GE(current_time - start, 19);
        }
    }
}

// The frame lengths of successive ticks add up to the time that passed between them: each is
// measured from the previous reading, not from the whole millisecond current_time shows (that
// made every frame about half a millisecond too long).
TEST_F(Clock, FrameLengthsAddUpToTheTimeThatPassed) {
    clock_startup();
    const double before = clock_now();
    clock_tick();
    double sum_us = 0;
    for (int i = 0; i < 60; ++i) {
        sleep_ms(0.37);
        clock_tick();
        sum_us += delta_time;
    }
    const double after = clock_now();
    EXPECT_LE(sum_us / 1000, after - before + 1e-6);
    EXPECT_GT(sum_us, 0);
}
