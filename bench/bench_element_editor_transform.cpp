// The element editor's transform categories. One frame of dragging the position x caption with
// 5,000 selected blocks: the row drawn, the drag step run as the position action on every
// selected element through the value path, and the whole tree recomputed; goal under one 60-fps
// frame (16 ms) of CPU. And one frame of the five bodies of an edited block, idle: nothing may be
// allocated per row once warm, and no record made. Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/app.h"
#include "history/history.h"
#include "interface/tabs/tab_element_editor_transform.h"
#include "model/element_record.h"
#include "model/model_reset.h"
#include "model/selection.h"
#include "runtime/draw.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "runtime/surfaces.h"
#include "settings/theme_colors.h"
#include "support/bench_support.h"
#include "ui/panels/panels.h"
#include "ui/textbox/textbox.h"

namespace {

constexpr double width = 320, height = 480;

// The surface the bodies draw into, with the interface, the model root and the categories' text
// boxes made once; -1 without a window.
int surface() {
    static const int made = [] {
        if (!bench_interface_ready()) return -1;
        bench_model_root();
        ElementEditorTab& tab = app->element_editor_tab;
        for (AxisCategory* c : {&tab.position, &tab.pivot_offset, &tab.rotation, &tab.scale}) {
            c->tbx_x = new_textbox_ndecimals();
            c->tbx_y = new_textbox_ndecimals();
            c->tbx_z = new_textbox_ndecimals();
        }
        tab.size.tbx_width = new_textbox_ndecimals();
        tab.size.tbx_length = new_textbox_ndecimals();
        tab.size.tbx_height = new_textbox_ndecimals();
        return surface_create(int(width), int(height));
    }();
    return made;
}

// A model of that many blocks, each selected; false (the benchmark skipped) without a window.
bool selected_blocks(benchmark::State& state, int blocks) {
    if (surface() < 0) {
        state.SkipWithError("no window");
        return false;
    }
    bench_blocks_model(blocks, 400);
    history_startup();
    with_all<ModelElement>([](ModelElement& el) {
        if (!el.is_part()) el_select(el);
    });
    return true;
}

void content_area() {
    App& a = *app;
    a.content_x = a.content_y = 0;
    a.content_width = width;
    a.content_height = height;
    a.content_mouseon = true;
    a.dx = 12;
    a.dy = 14;
    a.dw = width - 24;
}

// The time one body call takes, drawn into the surface.
template <class Body>
double timed(Body body) {
    bench_interface_frame_begin(surface(), app->font_value);
    content_area();
    const auto start = std::chrono::steady_clock::now();
    body();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    surface_reset_target();
    return took.count();
}

void BM_PositionCaptionDrag5000(benchmark::State& state) {
    if (!selected_blocks(state, 5000)) return;
    App& a = *app;
    a.snap_value = 0.0001;
    a.mouse_left = true;
    a.mouse_click_x = 30;
    a.mouse_click_y = 28;
    a.window_busy = "elementeditorpositionxdrag";
    // Each frame the pointer has moved a pixel from where the drag keeps putting it back.
    bench_run_frames(state, 2, [&] {
        mouse_x = a.mouse_click_x + 1;
        mouse_y = a.mouse_click_y;
        return timed(tab_element_editor_position);
    });
    state.counters["elements"] = 5000;
    a.window_busy.clear();
    a.mouse_left = false;
    model_reset();
}
BENCHMARK(BM_PositionCaptionDrag5000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FiveBodiesIdle(benchmark::State& state) {
    if (!selected_blocks(state, 1)) return;
    app->window_busy.clear();
    mouse_x = mouse_y = -100;
    bench_run_frames(state, 10, [&] {
        return timed([] {
            for (auto body : {tab_element_editor_position, tab_element_editor_offset, tab_element_editor_rotation,
                              tab_element_editor_size, tab_element_editor_scale})
                body();
        });
    });
    model_reset();
}
BENCHMARK(BM_FiveBodiesIdle)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
