// The element list of a 5,000-element model with every part open, scrolled to its middle so that
// 30 rows show, against a 60-element model showing the same 30 rows (goal: the large list's
// frame well under 4 ms of CPU on Mesa, its 4,970 rows out of view adding well under 1 ms, and
// nothing allocated once warm). The pointer rests on a row, so its hover and buttons are drawn.
// Run under a display (xvfb-run -a).
//
// BM_BandApply: a rubber band over all 5,000 rows let go, the frame in which the rows gather what
// it touched and the selection is applied as one undo step (goal: under 10 ms of CPU).
//
// The time is the whole frame: the rows gathered and the batch handed to GL (Mesa shades and
// sorts it on this thread). Counters: build_ms, the time of the list call alone; cpu_ms, this
// thread's CPU time for the frame; allocations per frame and records made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "app/app.h"
#include "actions/action_scripts.h"
#include "app/mouse.h"
#include "history/history.h"
#include "interface/tabs/tab_assets_elements.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/selection.h"
#include "runtime/containers.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "runtime/surfaces.h"
#include "support/bench_support.h"

namespace {

constexpr int width = 320, shown_rows = 30, row_h = 28;

struct Scene {
    int surface = -1;
    bool ready = false;
};

Scene& scene() {
    static Scene s = [] {
        Scene s;
        if (!bench_interface_ready()) return s;
        actions_scripts_register();  // the hide-shapes switch finds its action once, as in the program
        s.surface = surface_create(width, shown_rows * row_h);
        s.ready = s.surface >= 0;
        return s;
    }();
    return s;
}

ModelElement& add(int kind, int parent, int n) {
    ModelElement& el = *element_get(new_element(kind));
    el_set_parent(el, parent);
    el.name = (kind == el_type_part ? "part " : "shape ") + std::to_string(n);
    el.name_empty = false;
    el.extend = true;
    return el;
}

// Top-level parts, each with four child parts; every part holds shapes, so the list has exactly
// elements rows, all open, and a few shapes selected.
void make_model(int elements) {
    model_reset();
    const int parts = std::max(1, elements / 20), shapes_per_part = elements / parts - 1;
    int made = 0, top = noone;
    for (int p = 0; p < parts; ++p) {
        ModelElement& part = add(el_type_part, p % 5 == 0 ? app->id : top, made++);
        if (p % 5 == 0) top = part.id;
        for (int i = 0; i < shapes_per_part && made < elements; ++i) {
            ModelElement& shape = add(el_type_block, part.id, made++);
            if (made % 7 == 0) el_select(shape);
        }
    }
    el_update_hidden_tree(false);
    el_update_lock_tree(false);
}

double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct FrameTimes {
    double wall = 0, build = 0, cpu = 0;
};

// One frame of the list, scrolled so its middle rows show.
FrameTimes frame(Scene& s, int elements) {
    using Clock = std::chrono::steady_clock;
    app_update_mouse();
    const Clock::time_point start = Clock::now();
    const double cpu_start = thread_cpu_seconds();
    bench_interface_frame_begin(s.surface, app->font_label);
    app->content_x = app->content_y = 0;
    app->content_width = width;
    app->content_height = shown_rows * row_h;
    app->content_mouseon = true;
    app->dx = 12;
    app->dw = width - 24;
    app->dy = -(elements / 2.0 - shown_rows / 2.0) * row_h;
    const Clock::time_point build_start = Clock::now();
    tab_assets_elements();
    const Clock::time_point build_end = Clock::now();
    surface_reset_target();
    FrameTimes t;
    t.cpu = thread_cpu_seconds() - cpu_start;
    t.build = std::chrono::duration<double>(build_end - build_start).count();
    t.wall = std::chrono::duration<double>(Clock::now() - start).count();
    return t;
}

void BM_ElementList(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window");
        return;
    }
    const int elements = int(state.range(0));
    make_model(elements);
    input_mouse_position(150, row_h * 10.5);
    for (int i = 0; i < 30; ++i) frame(s, elements);  // glyphs cached, animations made, driver warm
    const long allocations = bench_allocations();
    const auto ids = instance_ids_left();
    double build = 0, cpu = 0;
    long frames = 0;
    for (auto _ : state) {
        const FrameTimes t = frame(s, elements);
        state.SetIterationTime(t.wall);
        build += t.build;
        cpu += t.cpu;
        ++frames;
    }
    state.counters["build_ms"] = build * 1000 / double(frames);
    state.counters["cpu_ms"] = cpu * 1000 / double(frames);
    state.counters["allocations_per_frame"] = double(bench_allocations() - allocations) / double(frames);
    state.counters["records_made"] = double(ids - instance_ids_left());
}
BENCHMARK(BM_ElementList)->Arg(60)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BandApply(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window");
        return;
    }
    const int elements = int(state.range(0));
    make_model(elements);
    // The band runs from far above the first row to the pointer far below the last.
    input_mouse_position(150, double(elements) * row_h);
    double cpu = 0;
    long frames = 0, selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        el_deselect_all();
        history_clear();
        app->window_busy = "elementselection";
        app->element_select_start_x = 12;
        app->element_select_start_y = -double(elements) * row_h;
        input_mouse_button(1, true);
        frame(s, elements);  // held: the band is drawn
        input_mouse_button(1, false);
        state.ResumeTiming();
        const FrameTimes t = frame(s, elements);
        state.SetIterationTime(t.wall);
        cpu += t.cpu;
        ++frames;
        selected = el_edit_amount;
    }
    state.counters["cpu_ms"] = cpu * 1000 / double(frames);
    state.counters["selected"] = double(selected);
}
BENCHMARK(BM_BandApply)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
