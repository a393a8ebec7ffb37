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
// a sleep has returned, however many calls each sleep makes.
TEST_F(IdleWork, RunsOnlyWhileTheMainThreadSleeps) {
    std::atomic<bool> asleep{false};
    std::atomic<int> calls{0}, awake_calls{0};
    idle_work_set([&] {
        if (!asleep) ++awake_calls;
        std::this_thread::sleep_for(std::chrono::microseconds(500));  // a call under way as the sleep ends
        if (!asleep) ++awake_calls;
        ++calls;
        return false;
    });
    EXPECT_TRUE(idle_work_pending());
    EXPECT_EQ(calls, 0);
    const long calls_before = idle_work_calls();
    for (int sleep = 0; sleep < 5; ++sleep) {
        asleep = true;
        idle_sleep(0.01);
        asleep = false;
        const int after_sleep = calls;
        EXPECT_GT(after_sleep, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(calls, after_sleep) << "the work went on after the sleep";
    }
    EXPECT_EQ(awake_calls, 0);
    EXPECT_EQ(idle_work_calls() - calls_before, calls);
    EXPECT_GE(idle_work_overrun(), 0);
}

// Work that is done is not called again until work is set anew; a sleep too short to wake the
// thread for, and a sleep with no work, do nothing.
TEST_F(IdleWork, DoneWorkIsLeftAlone) {
    int calls = 0;
    const auto three_calls = [&] { return ++calls == 3; };
    idle_work_set(three_calls);
    idle_sleep(0.0002);
    EXPECT_EQ(calls, 0);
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
