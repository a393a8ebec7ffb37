#include "runtime/idle_work.h"

#include <algorithm>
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
// What the thread leaves free at the end of a sleep beyond twice its longest call, so that the
// main thread wakes to find it done rather than waits for it.
constexpr auto end_margin = std::chrono::microseconds(50);

// Who may touch what the work reads: while a sleep is open the thread may begin a call, and the
// main thread closes it when it wakes; a call under way holds it busy until the call returns.
enum Phase { phase_closed, phase_open, phase_busy };

// The thread is started with the first work and then waits for each sleep. The work, done and
// calls change hands with the phase; the rest is guarded by the mutex.
struct Idle {
    std::mutex mutex;
    std::condition_variable wake, parked;
    std::function<bool()> work;
    std::atomic<bool> done{false};
    std::atomic<int> phase{phase_closed};
    std::atomic<long> calls{0};
    long sleeps = 0;  // the sleeps opened, so that the thread takes each once
    long sets = 0;  // the works set: a new one's calls are timed afresh
    Clock::time_point end;  // of the last sleep opened
    double overrun = 0;
    bool started = false;
};

Idle& idle() {
    static Idle* state = new Idle();  // the thread outlives every static
    return *state;
}

// The calls of one sleep, while it stays open and the longest call so far fits before its end.
void work_until(Idle& s, Clock::time_point end, Clock::duration& longest) {
    for (;;) {
        if (Clock::now() + 2 * longest + end_margin >= end) return;
        int expected = phase_open;
        if (!s.phase.compare_exchange_strong(expected, phase_busy, std::memory_order_acquire)) return;
        const Clock::time_point began = Clock::now();
        const bool done = s.work();
        longest = std::max(longest, Clock::now() - began);
        s.calls.fetch_add(1, std::memory_order_relaxed);
        if (done) s.done.store(true, std::memory_order_relaxed);
        s.phase.store(phase_open, std::memory_order_release);
        { const std::lock_guard lock(s.mutex); }  // a main thread about to block sees the store
        s.parked.notify_one();
        if (done) return;
    }
}

void work_while_asked(Idle& s) {
    long taken = 0, work_set = 0;
    Clock::duration longest{};  // of the work's calls in the last sleep worked in
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.sleeps != taken; });
        taken = s.sleeps;
        const Clock::time_point end = s.end;
        if (std::exchange(work_set, s.sets) != s.sets) longest = {};
        lock.unlock();
        Clock::duration sleep_longest = longest / 2;  // forgets a slow call slowly
        work_until(s, end, sleep_longest);
        longest = sleep_longest;
        lock.lock();
    }
}

}  // namespace

void idle_work_set(std::function<bool()> work) {
    Idle& s = idle();
    const std::lock_guard lock(s.mutex);
    s.work = std::move(work);
    s.done = false;
    ++s.sets;
}

bool idle_work_pending() {
    Idle& s = idle();
    const std::lock_guard lock(s.mutex);
    return s.work && !s.done;
}

long idle_work_calls() { return idle().calls.load(std::memory_order_relaxed); }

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
        ++s.sleeps;
        s.end = end;
        s.phase.store(phase_open, std::memory_order_release);
    }
    s.wake.notify_one();
    std::this_thread::sleep_until(end);
    // Closed at once unless a call is under way: a thread that has not begun one yet, or is held
    // off its processor between two, keeps no one waiting.
    const Clock::time_point woke = Clock::now();
    int expected = phase_open;
    for (int spins = 1; !s.phase.compare_exchange_weak(expected, phase_closed, std::memory_order_acquire);
         ++spins, expected = phase_open) {
        if (spins % 64 == 0 && Clock::now() - woke > most_spin) {
            std::unique_lock lock(s.mutex);
            s.parked.wait(lock, [&] { return s.phase.load(std::memory_order_acquire) != phase_busy; });
        }
    }
    const std::lock_guard lock(s.mutex);
    s.overrun += std::chrono::duration<double>(Clock::now() - woke).count();
}
