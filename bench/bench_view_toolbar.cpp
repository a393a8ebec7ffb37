// The view's two floating bars in one frame: the tool set (ten buttons and the divider) and the
// snap bar (toggle and size field), the pointer resting on a tool button. Goal: nothing
// allocated and no record made once warm, and a few batched draws for both bars together. Run
// under a display (xvfb-run -a).
//
// The time is that of the bars' calls, before the target is reset (which hands the batch to GL).
// Counters: draws, allocations per frame and records made.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/app.h"
#include "runtime/gpu_program.h"
#include "runtime/input.h"
#include "runtime/surfaces.h"
#include "support/bench_support.h"
#include "ui/textbox/textbox.h"
#include "view/view_toolbar.h"

namespace {

constexpr int width = 800, height = 420;
int surface = -1;

bool ready() {
    static bool ok = [] {
        if (!bench_interface_ready()) return false;
        surface = surface_create(width, height);
        app->tbx_snap_size = new_textbox_decimals();
        app->program_mode = program_mode_modeling;
        app->setting_snap = true;
        app->tool_selected = tool_move;
        return surface >= 0;
    }();
    return ok;
}

double bars_frame() {
    bench_interface_frame_begin(surface, app->font_label);
    app->content_x = app->content_y = 0;
    app->content_width = width;
    app->content_height = height;
    const auto start = std::chrono::steady_clock::now();
    view_toolbar_draw(16, 16, 36, 329);
    view_toolbar_snap_draw(300, 16, 150, 36);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    surface_reset_target();
    return took.count();
}

void BM_ViewToolbars(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("no window");
        return;
    }
    mouse_x = 30;
    mouse_y = 230;  // on the move tool
    const unsigned long draws_before = gpu_draw_count();
    long frames = 0;
    bench_run_frames(state, 3, [&] {
        ++frames;
        return bars_frame();
    });
    state.counters["draws"] = double(gpu_draw_count() - draws_before) / double(frames);
}
BENCHMARK(BM_ViewToolbars)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
