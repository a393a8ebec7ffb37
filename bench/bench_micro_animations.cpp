#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/app_updates.h"
#include "support/bench_support.h"
#include "ui/widgets/micro_animation.h"

namespace {

constexpr int widget_count = 10000, drawn_count = 300;

// Every tab shown once: 10,000 widget keys, all but the drawn ones frozen.
void many_widgets() {
    static bool made = [] {
        bench_model_root();
        micro_animations_reset();
        for (int i = 0; i < widget_count; ++i) microani_set("widget", i, 0, 0, 0);
        for (int i = 0; i < 62; ++i) app_update_animations();
        return true;
    }();
    (void)made;
}

// The Draw side of the drawn widgets: hover moves along them, so transitions keep running.
void draw_widgets(long frame) {
    for (int i = 0; i < drawn_count; ++i) {
        microani_set("widget", i, 0, 0, 0);
        benchmark::DoNotOptimize(mcroani_arr[0]);
        microani_update((i + frame / 8) % 20 == 0, 0, i % 3 == 0);
    }
}

}  // namespace

// One Step's easing of every record, 300 of them drawn; the goal is under 0.1 ms. The drawn
// records get what microani_set and microani_update give them straight, so only the Step is
// timed (pausing the timer would cost more than the Step).
static void BM_AnimationStep(benchmark::State& state) {
    many_widgets();
    const std::vector<MicroAnimation*>& records = micro_animation_records();
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < drawn_count; ++i) {
            records[std::size_t(i)]->steps_hidden = 0;
            records[std::size_t(i)]->hover = (i + frame / 8) % 20 == 0;
            records[std::size_t(i)]->value = i % 3 == 0;
        }
        app_update_animations();
    }
}
BENCHMARK(BM_AnimationStep);

// A frame's Draw side and Step together, for the allocation count: none in the steady state.
static void BM_AnimationFrame(benchmark::State& state) {
    many_widgets();
    long frame = 0;
    draw_widgets(frame);
    const long before = bench_allocations();
    for (auto _ : state) {
        draw_widgets(++frame);
        app_update_animations();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench_allocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_AnimationFrame);

// Finding a known key from a name and a numeric or text suffix, as every widget does per frame.
static void BM_KeyLookup(benchmark::State& state) {
    many_widgets();
    microani_set("tabsettings", "element_editor", 0, 0, 0);
    const long before = bench_allocations();
    int i = 0;
    for (auto _ : state) {
        microani_set("widget", i, 0, 0, 0);
        microani_set("tabsettings", "element_editor", 0, 0, 0);
        i = (i + 1) % widget_count;
    }
    state.counters["allocs_per_lookup"] =
        benchmark::Counter(double(bench_allocations() - before) / double(2 * state.iterations()));
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_KeyLookup);
