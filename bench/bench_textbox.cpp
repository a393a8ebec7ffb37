// Frames of text boxes drawn into an 800 x 600 surface, as the interface draws them inside other
// controls: 50 single-line boxes without the keyboard (goal: under 1 ms of CPU on Mesa, no
// allocation, no record made), and the same with a 51st box that has the keyboard and holds
// 10,000 characters with part of them selected (goal: under 1 ms).
//
// Counters: allocations and records made in a frame, and build_ms, the time the calls take to
// gather the frame (the program's own work); the benchmark's time adds the draw handed to GL.
// Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/record_types.h"
#include "runtime/clock.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/records.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "support/bench_support.h"
#include "ui/textbox/textbox_draw.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Scene {
    App record;
    int surface = -1, font = -1;
    std::vector<int> boxes;
    int long_box = noone;
    bool ready = false;
};

Scene& scene() {
    static Scene& s = *[] {
        Scene* s = new Scene;
        if (!window_startup("bench")) return s;
        std::error_code ec;
        working_directory = std::filesystem::canonical("/proc/self/exe", ec).parent_path().parent_path().string() + "/";
        app = &s->record;
        record_types_register();
        s->font = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 12, false, false, 32, 127);
        s->surface = surface_create(800, 600);
        for (int i = 0; i < 50; ++i) {
            const int id = new_textbox_decimals();
            rec<Textbox>(id)->text = std::to_string(i * 37.25);
            rec<Textbox>(id)->suffix = "%";
            s->boxes.push_back(id);
        }
        s->long_box = new_textbox(true, 0, "");
        std::string text;
        for (int i = 0; text.size() < 10000; ++i) text += "word" + std::to_string(i) + " ";
        rec<Textbox>(s->long_box)->text = text.substr(0, 10000);
        s->ready = s->surface >= 0 && s->font >= 0;
        return s;
    }();
    return s;
}

// Draws the frame; the time until everything is gathered, before the target is reset (which
// hands the batch to GL).
Clock::duration draw_frame(Scene& s, bool with_keyboard) {
    const Clock::time_point start = Clock::now();
    surface_set_target(s.surface);
    draw_clear(0xF0F0F0);
    gpu_program_set(0);
    gpu_set_blendenable(true);
    gpu_set_blendmode(bm_normal);
    draw_set_font(s.font);
    for (std::size_t i = 0; i < s.boxes.size(); ++i)
        textbox_draw(*rec<Textbox>(s.boxes[i]), 10 + double(i / 25) * 300, double(i % 25) * 24, 150, 20);
    if (with_keyboard) textbox_draw(*rec<Textbox>(s.long_box), 500, 10, 280, 20);
    const Clock::duration built = Clock::now() - start;
    surface_reset_target();
    return built;
}

void run(benchmark::State& state, bool with_keyboard) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window or font");
        return;
    }
    s.record.window_focus = with_keyboard ? std::to_string(s.long_box) : "";
    s.record.mouse_left = false;
    draw_frame(s, with_keyboard);  // the box entered, glyphs into the atlas, buffers to their size
    if (with_keyboard) {
        // A selection in the middle of the text, the caret at its end and in view.
        TextboxState& t = s.record;
        t.textbox_select_startpos = t.textbox_select_clickpos = 4000;
        t.textbox_select_endpos = t.textbox_select_mousepos = 4020;
        t.textbox_click = 0;
        rec<Textbox>(s.long_box)->start = 3990;
    }
    draw_frame(s, with_keyboard);
    glFinish();
    long allocations = 0;
    std::int64_t records = 0;
    double built = 0;
    for (auto _ : state) {
        const long allocations_before = bench_allocations();
        const std::int64_t ids_before = instance_ids_left();
        const Clock::time_point start = Clock::now();
        built += std::chrono::duration<double>(draw_frame(s, with_keyboard)).count();
        const Clock::time_point end = Clock::now();
        allocations = bench_allocations() - allocations_before;
        records = ids_before - instance_ids_left();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        glFinish();
    }
    state.counters["allocations"] = double(allocations);
    state.counters["records"] = double(records);
    state.counters["build_ms"] = 1000 * built / double(state.iterations());
}

void BM_TextboxFiftyIdleBoxes(benchmark::State& state) { run(state, false); }
void BM_TextboxFiftyAndOneWithTheKeyboard(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_TextboxFiftyIdleBoxes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TextboxFiftyAndOneWithTheKeyboard)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
