#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "runtime/idle_work.h"

namespace {

struct IdleWork : ::testing::Test {
    void TearDown() override { idle_work_set({}); }
};

}  // namespace

// The work runs only while the main thread sleeps: never before the first sleep, and never after
// a sleep has returned, even when the call under way as the sleep ends is the new work's first
// and outlasts the sleep.
TEST_F(IdleWork, RunsOnlyWhileTheMainThreadSleeps) {
    std::atomic<bool> asleep{false};
    std::atomic<int> calls{0}, awake_calls{0};
    const auto work = [&] {
        if (!asleep) ++awake_calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        if (!asleep) ++awake_calls;
        ++calls;
        return false;
    };
    const long calls_before = idle_work_calls();
    for (int sleep = 0; sleep < 5; ++sleep) {
        idle_work_set(work);
        EXPECT_TRUE(idle_work_pending());
        asleep = true;
        idle_sleep(0.01);
        asleep = false;
        const int after_sleep = calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(calls, after_sleep) << "the work went on after the sleep";
    }
    EXPECT_GT(calls, 0);
    EXPECT_EQ(awake_calls, 0);
    EXPECT_EQ(idle_work_calls() - calls_before, calls);
    EXPECT_GE(idle_work_overrun(), 0.005);
}

// The thread begins no call that its longest so far would carry past the sleep's end, so the
// main thread wakes to find it done: with 3 ms calls a 10 ms sleep holds two, not four.
TEST_F(IdleWork, BeginsNoCallThatWouldOutlastTheSleep) {
    std::atomic<int> calls{0};
    idle_work_set([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        ++calls;
        return false;
    });
    idle_sleep(0.01);  // the first sleep learns how long a call takes
    for (int sleep = 0; sleep < 4; ++sleep) {
        const int before = calls;
        idle_sleep(0.01);
        EXPECT_LE(calls - before, 2) << "sleep " << sleep;
    }
}

// Work that is done is not called again until work is set anew; a sleep too short to wake the
// thread for, and a sleep with no work, do nothing.
TEST_F(IdleWork, DoneWorkIsLeftAlone) {
    int calls = 0;
    const auto three_calls = [&] { return ++calls == 3; };
    idle_work_set(three_calls);
    idle_sleep(0.0002);
    EXPECT_EQ(calls, 0);
    for (int sleeps = 0; idle_work_pending() && sleeps < 1000; ++sleeps) idle_sleep(0.005);
    for (int sleep = 0; sleep < 3; ++sleep) idle_sleep(0.005);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(idle_work_pending());
    idle_work_set(three_calls);
    EXPECT_TRUE(idle_work_pending());
    idle_work_set({});
    EXPECT_FALSE(idle_work_pending());
    idle_sleep(0.005);
    EXPECT_EQ(calls, 3);
}
