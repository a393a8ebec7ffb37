// The program's frame loop as a user meets it: whole passes of the loop (events, Step, Draw, the
// copy to the window and the swap) in one started program, driven by pointer moves and button
// presses made through the X server's test extension, as a person's mouse makes them. Run under
// a display (xvfb-run -a).
//
// BM_IdleFrames: a new model with its properties open and the pointer resting over the view,
// with nothing focused (0) or the model's name field clicked, its caret blinking (1). Each
// iteration is one second of the frame clock; its time is the processor time of the whole
// process (the renderer's threads included), so 20 ms is 2 % of a core (goal for a blinking
// caret: under 2 %). The passes run one after another: what the loop's waking between them
// costs is left out here, and bench/real_idle.py measures the program as it runs. Counters:
// core_percent, and the passes a second that drew.
//
// BM_ValueDrag: a model of that many blocks, one part of 100 of them selected, its X position
// dragged by the field's caption in the element editor, 8 pixels a frame: a model changed frame
// after frame. Each frame timed as the orbit's.
// BM_Orbit: a model of that many blocks, all selected, the camera turned by a drag in the view,
// 8 pixels a frame; each frame timed from the pass's start to the end of its swap, finished on
// the GPU. The 5,000 run gives its ratio against the 10-block run (goal: within 1.3x).
// Counters: cpu_ms (the process's processor time a frame), x10 (the ratio).
// BM_OrbitHalfSelected: the same with every other block of the 5,000 selected.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/app_main.h"
#include "history/selection_actions.h"
#include "model/element_record.h"
#include "model/selection.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/window.h"
#include "support/bench_support.h"
#include "support/fake_input.h"
#include "view/camera.h"

namespace {

struct Box {
    double x = -1, y = -1, w = 0, h = 0;
    bool found() const { return w > 0; }
    bool operator==(const Box&) const = default;
};

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void pass() { frame_run_once(app_handlers()); }

void passes(int n) {
    for (int i = 0; i < n; ++i) pass();
}

std::string trace_file() { return game_save_id + "bench_frame_loop.trace"; }

// The control trace is on while a benchmark makes its scene and off while it times. A pointer
// move has the next pass draw, so that the trace holds a frame.
void trace(bool on) {
    control_trace_set_file(on ? trace_file() : "");
    if (!on) return;
    fake_pointer_to(int(mouse_x) + 1, int(mouse_y));
    passes(2);
}

// The program started once, its clock counting frames, so a second of passes is a second of its
// timers, however long the passes take here.
bool program() {
    static const bool ready = [] {
        setenv("KELVORA_FRAME_CLOCK", "1", 1);
        clock_startup();
        if (!bench_program_ready()) return false;
        trace(true);
        return true;
    }();
    return ready;
}

// The box of the first control of that name in the last frame drawn.
Box traced(const std::string& name) {
    pass();
    std::string text;
    file_read_text(trace_file(), text);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string traced_name;
        Box b;
        if (std::getline(fields, traced_name, '\t') && traced_name == name && fields >> b.x >> b.y >> b.w >> b.h)
            return b;
    }
    return {};
}

// Where the control rests once it stops moving (panels and categories ease open).
Box settled(const std::string& name) {
    Box last = traced(name);
    for (int i = 0; i < 60; ++i) {
        passes(4);
        const Box now = traced(name);
        if (now.found() && now == last) return now;
        last = now;
    }
    return {};
}

// A click as a person makes one: pointer there, press and release frames apart.
void click_at(int x, int y) {
    fake_pointer_to(x, y);
    passes(2);
    fake_button(true);
    passes(2);
    fake_button(false);
    passes(2);
}

bool click(const std::string& name) {
    const Box b = settled(name);
    if (b.found()) click_at(int(b.x + b.w / 2), int(b.y + b.h / 2));
    return b.found();
}

// The start screen left for a new model, with the model's properties open; false, with the
// reason given to the benchmark, when it cannot be reached.
bool editor_ready(benchmark::State& state) {
    if (!fake_input_ready()) {
        state.SkipWithError("no X test extension (libXtst) to move the pointer with");
        return false;
    }
    static const bool ready = program() && click("startupnewmodel") && click("modelpropertiesclose");
    if (!ready) state.SkipWithError("the program did not reach its editor");
    return ready;
}

void BM_IdleFrames(benchmark::State& state) {
    const bool focused = state.range(0) != 0;
    if (!editor_ready(state)) return;
    trace(true);
    if (focused) {
        // The field is the foot of the control, under its caption.
        const Box b = settled("assetsmodelname");
        if (!b.found()) {
            state.SkipWithError("no name field");
            return;
        }
        click_at(int(b.x + b.w / 2), int(b.y + b.h - 14));
    }
    // The pointer rests over the view, away from its tool bars, until everything has settled.
    const Box view = settled("view");
    fake_pointer_to(int(view.x + view.w / 2), int(view.y + view.h * 3 / 4));
    trace(false);
    passes(180);
    const int second = room_speed > 0 ? room_speed : 60;
    double cpu_total = 0;
    long drawn = 0, seconds = 0;
    for (auto _ : state) {
        const double cpu = process_cpu_seconds();
        for (int i = 0; i < second; ++i) {
            pass();
            drawn += last_pass_drawn;
        }
        const double took = process_cpu_seconds() - cpu;
        cpu_total += took;
        ++seconds;
        state.SetIterationTime(took);
    }
    state.counters["core_percent"] = cpu_total / double(seconds) * 100;
    state.counters["drawn_per_second"] = double(drawn) / double(seconds);
}
BENCHMARK(BM_IdleFrames)->ArgName("focused")->Arg(0)->Arg(1)->Iterations(10)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// The timed frames of a drag the button holds, the pointer moved 8 pixels before each: each
// from the pass's start to the end of its swap, finished on the GPU. Lets the button go after,
// and gives the mean milliseconds a frame (the process's processor time as cpu_ms).
double timed_drag_frames(benchmark::State& state) {
    trace(false);
    glFinish();
    double cpu_total = 0, wall_total = 0;
    long frames = 0;
    for (auto _ : state) {
        fake_pointer_by(8, 0);
        const double cpu = process_cpu_seconds();
        const auto start = std::chrono::steady_clock::now();
        pass();
        glFinish();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        cpu_total += process_cpu_seconds() - cpu;
        wall_total += took;
        ++frames;
    }
    fake_button(false);
    passes(2);
    if (frames == 0) return 0;
    state.counters["cpu_ms"] = cpu_total / double(frames) * 1000;
    return wall_total / double(frames) * 1000;
}

std::map<int, double> orbit_ms;

// Presses in the view, away from its tool bars, and drags sideways until the camera turns; the
// view puts the pointer back where the drag began after each frame, so each frame moves it on
// from there. The mean milliseconds of the timed frames, or -1 with the run skipped.
double orbit(benchmark::State& state) {
    const Box view = settled("view");
    if (!view.found()) {
        state.SkipWithError("no view");
        return -1;
    }
    const int x = int(view.x + view.w / 2), y = int(view.y + view.h * 3 / 4);
    fake_pointer_to(x, y);
    passes(2);
    fake_button(true);
    passes(2);
    for (int i = 0; i < 20 && app->window_busy != "viewrotatecamera"; ++i) {
        fake_pointer_by(8, 0);
        pass();
    }
    const double angle = view_cam() ? view_cam()->angle_xy : 0;
    for (int i = 0; i < 10; ++i) {
        fake_pointer_by(8, 0);
        pass();
    }
    if (app->window_busy != "viewrotatecamera" || !view_cam() || view_cam()->angle_xy == angle) {
        fake_button(false);
        state.SkipWithError("the drag did not turn the camera");
        return -1;
    }
    return timed_drag_frames(state);
}

void BM_Orbit(benchmark::State& state) {
    const int blocks = int(state.range(0));
    if (!editor_ready(state)) return;
    trace(true);
    bench_blocks_model(blocks, 40);
    action_el_select_all();
    const double ms = orbit(state);
    if (ms < 0) return;
    orbit_ms[blocks] = ms;
    if (blocks != 10 && orbit_ms.count(10)) state.counters["x10"] = orbit_ms[blocks] / orbit_ms[10];
}
BENCHMARK(BM_Orbit)->ArgName("blocks")->Arg(10)->Arg(5000)->MinTime(2)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// BM_OrbitHalfSelected: the same orbit of 5,000 blocks with every other block selected, a mask
// the colour pass cannot give; x10 against the 10-block run of BM_Orbit.
void BM_OrbitHalfSelected(benchmark::State& state) {
    if (!editor_ready(state)) return;
    trace(true);
    bench_blocks_model(5000, 40);
    int shape = 0;
    with_all<ModelElement>([&](ModelElement& el) {
        if (!el.is_part() && shape++ % 2 == 0) el_select(el);
    });
    const double ms = orbit(state);
    if (ms > 0 && orbit_ms.count(10)) state.counters["x10"] = ms / orbit_ms[10];
}
BENCHMARK(BM_OrbitHalfSelected)->MinTime(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ValueDrag(benchmark::State& state) {
    const int blocks = int(state.range(0));
    if (!editor_ready(state)) return;
    trace(true);
    bench_blocks_model(blocks, 40);
    const std::vector<Value>* parts = ds_list_values(app->part_list);
    if (!parts || parts->empty()) {
        state.SkipWithError("no part");
        return;
    }
    action_el_select(parts->front().id());
    if (!settled("positionclose").found() || (!settled("elementeditorpositionx").found() && !click("positionclose"))) {
        state.SkipWithError("no position category");
        return;
    }
    const Box field = settled("elementeditorpositionx");
    if (!field.found()) {
        state.SkipWithError("no X field");
        return;
    }
    // Pressed on the caption and dragged sideways: the pointer goes back where the drag began
    // after each frame, as in the orbit.
    fake_pointer_to(int(field.x + 12), int(field.y + field.h / 2));
    passes(2);
    fake_button(true);
    passes(2);
    for (int i = 0; i < 4; ++i) {
        fake_pointer_by(8, 0);
        pass();
    }
    if (app->window_busy != "elementeditorpositionxdrag") {
        fake_button(false);
        state.SkipWithError("the caption did not take the drag");
        return;
    }
    timed_drag_frames(state);
}
BENCHMARK(BM_ValueDrag)->ArgName("blocks")->Arg(5000)->MinTime(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
