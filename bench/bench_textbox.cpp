// Frames of text boxes drawn into an 800 x 600 surface, as the interface draws them inside other
// controls: 50 single-line boxes without the keyboard (goal: under 1 ms of CPU on Mesa, no
// allocation, no record made), and the same with a 51st box that has the keyboard and holds
// 10,000 characters with part of them selected (goal: under 1 ms). A multi-line box of 600 x 400
// holding words in paragraphs: an idle frame with 1,000 and with 10,000 characters (goal: under
// 1 ms, the same for both, no allocation), a frame that types a character in the middle of the
// text, one that pastes 10,000 characters without a space, one that deletes the first word of a
// paragraph and one that widens the box by one pixel (goal: each under 4 ms).
//
// Counters: allocations and records made in a frame, and build_ms, the time the calls take to
// gather the frame (the program's own work); the benchmark's time adds the draw handed to GL. The
// multi-line benchmarks time the box's call alone.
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
#include "runtime/input.h"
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
            rec<Textbox>(id)->suffix.assign(1, '%');
            s->boxes.push_back(id);
        }
        s->long_box = new_textbox(true, 0, "");
        std::string text;
        for (int i = 0; text.size() < 10000; ++i) {
            text += "word";
            text += std::to_string(i);
            text += ' ';
        }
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
    bench_interface_frame_begin(s.surface, s.font);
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

// A multi-line box holding `length` characters of words in paragraphs, wrapped by a first
// frame, with the keyboard and the caret in the middle of the text.
struct Paragraphs {
    int box = noone;
    std::string text;
    Paragraphs(int length) {
        box = new_textbox(false, 0, "");
        static const char* words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit"};
        for (int i = 0; int(text.size()) < length; ++i)
            text += std::string(words[i % 8]) + (i % 60 == 59 ? "\n" : " ");
        text.resize(std::size_t(length));
    }
};

// The frame; the time of the box's call, before the target is reset (which hands the batch to GL).
Clock::duration draw_multi(Scene& s, int box, double w = 600) {
    bench_interface_frame_begin(s.surface, s.font);
    const Clock::time_point start = Clock::now();
    textbox_draw(*rec<Textbox>(box), 100, 100, w, 400);
    const Clock::duration built = Clock::now() - start;
    surface_reset_target();
    return built;
}

// Lays the box out afresh from its text, with the keyboard and the caret at its middle line.
void reset(Scene& s, const Paragraphs& p) {
    Textbox& t = *rec<Textbox>(p.box);
    t.text = p.text;
    s.record.window_focus = std::to_string(p.box);
    s.record.textbox_lastfocus = p.box;
    s.record.textbox_input.clear();
    draw_multi(s, p.box);
    TextboxState& e = s.record;
    const int middle = t.lines / 2;
    e.textbox_select_mouseline = e.textbox_select_clickline = e.textbox_select_startline = e.textbox_select_endline = middle;
    e.textbox_select_mousepos = e.textbox_select_clickpos = e.textbox_select_startpos = e.textbox_select_endpos = 3;
    e.textbox_click = 0;
}

// The kinds of frame of run_multi.
enum MultiFrame { idle, type_character, paste_word, delete_word, widen };

void run_multi(benchmark::State& state, int length, MultiFrame kind) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window or font");
        return;
    }
    static std::vector<Paragraphs> made;
    Paragraphs* p = nullptr;
    for (Paragraphs& m : made)
        if (int(m.text.size()) == length) p = &m;
    if (!p) p = &made.emplace_back(length);
    const std::string insert = kind == type_character ? "x" : kind == paste_word ? std::string(10000, 'x') : "";
    clock_set(1000000, 16667);  // key presses act once more than 30 ms have passed
    reset(s, *p);
    draw_multi(s, p->box);
    glFinish();
    long allocations = 0;
    std::int64_t records = 0;
    double lines = 0, removed = 0;
    for (auto _ : state) {
        if (kind != idle) {
            reset(s, *p);
            s.record.textbox_input = insert;
        }
        if (kind == delete_word) {
            // The first word of the paragraph that starts on the first line, selected, and Backspace.
            TextboxState& e = s.record;
            e.textbox_select_startline = e.textbox_select_endline = e.textbox_select_mouseline = 0;
            e.textbox_select_startpos = 0;
            e.textbox_select_endpos = e.textbox_select_mousepos = 6;
            input_frame_start();
            input_key(vk_backspace, true);
        }
        const long allocations_before = bench_allocations();
        const std::int64_t ids_before = instance_ids_left();
        const Clock::duration built = draw_multi(s, p->box, kind == widen ? 601 : 600);
        allocations = bench_allocations() - allocations_before;
        records = ids_before - instance_ids_left();
        s.record.textbox_input.clear();
        lines = rec<Textbox>(p->box)->lines;
        removed = double(p->text.size()) - double(rec<Textbox>(p->box)->text.size());
        if (kind == delete_word) {
            input_key(vk_backspace, false);
            s.record.textbox_key_delay.fill(0);
        }
        state.SetIterationTime(std::chrono::duration<double>(built).count());
        glFinish();
    }
    state.counters["allocations"] = double(allocations);
    state.counters["records"] = double(records);
    state.counters["lines"] = lines;
    state.counters["removed"] = removed;
}

void BM_TextboxMultiLineIdle(benchmark::State& state) { run_multi(state, int(state.range(0)), idle); }
void BM_TextboxMultiLineTypeInTheMiddle(benchmark::State& state) { run_multi(state, 10000, type_character); }
void BM_TextboxMultiLinePasteAWord(benchmark::State& state) { run_multi(state, 10000, paste_word); }
void BM_TextboxMultiLineDeleteAWord(benchmark::State& state) { run_multi(state, 10000, delete_word); }
void BM_TextboxMultiLineWidenAPixel(benchmark::State& state) { run_multi(state, 10000, widen); }
BENCHMARK(BM_TextboxMultiLineIdle)->Unit(benchmark::kMillisecond)->UseManualTime()->Arg(1000)->Arg(10000);
BENCHMARK(BM_TextboxMultiLineTypeInTheMiddle)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TextboxMultiLinePasteAWord)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TextboxMultiLineDeleteAWord)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TextboxMultiLineWidenAPixel)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_TextboxFiftyIdleBoxes(benchmark::State& state) { run(state, false); }
void BM_TextboxFiftyAndOneWithTheKeyboard(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_TextboxFiftyIdleBoxes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TextboxFiftyAndOneWithTheKeyboard)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
