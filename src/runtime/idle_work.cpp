#include "runtime/idle_work.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Sleeps shorter than this are not worth waking the thread for.
constexpr double least_sleep = 0.001;
// How long the main thread spins for the call under way before it blocks: a thread put to sleep
// on a virtual machine can take longer to wake again than the call takes.
constexpr auto most_spin = std::chrono::milliseconds(2);

// The thread is started with the first work and then waits for each sleep. Everything here but
// stop and running is guarded by the mutex; work and what it reaches change hands with it, or
// with running.
struct Idle {
    std::mutex mutex;
    std::condition_variable wake, parked;
    std::function<bool()> work;
    bool done = false;
    std::atomic<bool> running{false};  // the thread works: the main thread sleeps
    std::atomic<bool> stop{false};
    long calls = 0;
    double overrun = 0;
    bool started = false;
};

Idle& idle() {
    static Idle* state = new Idle();  // the thread outlives every static
    return *state;
}

void work_while_asked(Idle& s) {
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.running.load(); });
        lock.unlock();
        bool done = false;
        long calls = 0;
        while (!done && !s.stop.load(std::memory_order_relaxed)) {
            done = s.work();
            ++calls;
        }
        lock.lock();
        s.done = done;
        s.calls += calls;
        s.running.store(false, std::memory_order_release);
        s.parked.notify_one();
    }
}

}  // namespace

void idle_work_set(std::function<bool()> work) {
    Idle& s = idle();
    const std::lock_guard lock(s.mutex);
    s.work = std::move(work);
    s.done = false;
}

bool idle_work_pending() {
    Idle& s = idle();
    const std::lock_guard lock(s.mutex);
    return s.work && !s.done;
}

long idle_work_calls() {
    Idle& s = idle();
    const std::lock_guard lock(s.mutex);
    return s.calls;
}

double idle_work_overrun() {
    Idle& s = idle();
    const std::lock_guard lock(s.mutex);
    return s.overrun;
}

void idle_sleep(double seconds) {
    if (!(seconds > 0)) return;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Idle& s = idle();
    if (seconds < least_sleep || !idle_work_pending()) {
        std::this_thread::sleep_until(end);
        return;
    }
    {
        const std::lock_guard lock(s.mutex);
        if (!s.started) {
            std::thread(work_while_asked, std::ref(s)).detach();
            s.started = true;
        }
        s.stop = false;
        s.running = true;
    }
    s.wake.notify_one();
    std::this_thread::sleep_until(end);
    s.stop = true;
    const Clock::time_point woke = Clock::now();
    for (int spins = 1; s.running.load(std::memory_order_acquire); ++spins)
        if (spins % 64 == 0 && Clock::now() - woke > most_spin) break;
    std::unique_lock lock(s.mutex);
    s.parked.wait(lock, [&] { return !s.running.load(); });
    s.overrun += std::chrono::duration<double>(Clock::now() - woke).count();
}
