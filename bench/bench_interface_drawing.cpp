// One interface frame of 5,000 mixed boxes, outlines, labels and icons drawn into an 800 x 600
// surface through the interface primitives (goal: under 4 ms of CPU on Mesa, under 20 draws, no
// allocation once the glyphs are cached). The frame is 1,250 small controls in a grid of 25 x 50
// cells, each a filled box, its outline, a label and an icon, drawn in that order; the argument
// -1 draws that mix, 0 to 3 draw one kind 5,000 times in the same places.
//
// Counters: draws and allocations of a frame, and build_ms, the time the drawing calls take to
// gather the frame (the program's own work). The "submit" time adds the draw handed to GL, in
// which Mesa's software renderer shades the vertices and sorts the triangles into tiles on this
// thread; the "finished" time waits for the pixels too. Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "render/widget_drawing.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/surfaces.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "support/bench_support.h"
#include "ui/widgets/interface_images.h"
#include "view/icons.h"

namespace {

constexpr int items = 5000, columns = 25, cell_w = 32, cell_h = 12;

using Clock = std::chrono::steady_clock;

struct Scene {
    int surface = -1, font = -1;
    std::vector<std::string> labels;
    bool ready = false;
};

Scene& scene() {
    static Scene s = [] {
        Scene s;
        if (!window_startup("bench")) return s;
        std::error_code ec;
        working_directory = std::filesystem::canonical("/proc/self/exe", ec).parent_path().parent_path().string() + "/";
        s.font = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 7, false, false, 32, 1024);
        s.surface = surface_create(800, 600);
        interface_images_startup();
        for (int i = 0; i < items / 4; ++i) s.labels.push_back(std::to_string(i % 1000));
        s.ready = s.surface >= 0 && data_image(image_icons) >= 0;
        return s;
    }();
    return s;
}

// Draws the frame; the time until everything is gathered, before the target is reset (which
// hands the batch to GL).
Clock::duration draw_frame(Scene& s, int only) {
    const Clock::time_point start = Clock::now();
    bench_interface_frame_begin(s.surface, s.font);
    const std::span<const InterfaceIcon> icons = interface_icons();
    for (int i = 0; i < items; ++i) {
        const int cell = i / 4;
        const double x = (cell % columns) * cell_w, y = (cell / columns) * cell_h;
        switch (only < 0 ? i % 4 : only) {
            case 0: draw_box(x + 1, y + 1, cell_w - 2, cell_h - 2, false, 0xE0E0E0 + (cell & 15), 0.5); break;
            case 1: draw_outline(x + 1, y + 1, cell_w - 2, cell_h - 2, 1, 0x404040, 0.3); break;
            case 2:
                draw_set_colour(0x202020);
                draw_text(x + 12, y, s.labels[std::size_t(cell)]);
                break;
            default:
                draw_image(image_icons, icons[std::size_t(cell) % icons.size()].id, x + 6, y + 6, 0.375, 0.375,
                           0x3030C0, 1);
                break;
        }
    }
    const Clock::duration built = Clock::now() - start;
    surface_reset_target();
    return built;
}

void run(benchmark::State& state, bool finish) {
    const int only = int(state.range(0));
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window, font or icons");
        return;
    }
    draw_frame(s, only);  // glyphs into the atlas, buffers to their size
    glFinish();
    long allocations = 0, draws = 0;
    double built = 0;
    for (auto _ : state) {
        const long allocations_before = bench_allocations();
        const unsigned long draws_before = gpu_draw_count();
        const Clock::time_point start = Clock::now();
        built += std::chrono::duration<double>(draw_frame(s, only)).count();
        if (finish) glFinish();
        const Clock::time_point end = Clock::now();
        allocations = bench_allocations() - allocations_before;
        draws = long(gpu_draw_count() - draws_before);
        if (!finish) {
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            glFinish();
        }
    }
    state.counters["draws"] = double(draws);
    state.counters["allocations"] = double(allocations);
    state.counters["build_ms"] = 1000 * built / double(state.iterations());
}

void BM_InterfaceFrameSubmit(benchmark::State& state) { run(state, false); }
void BM_InterfaceFrameFinished(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_InterfaceFrameSubmit)->Unit(benchmark::kMillisecond)->UseManualTime()->DenseRange(-1, 3);
BENCHMARK(BM_InterfaceFrameFinished)->Unit(benchmark::kMillisecond)->Arg(-1);

}  // namespace
