// Text costs of one interface frame: 2,000 labels of twenty characters drawn from the glyph
// atlas (goal: under 2 ms of CPU on Mesa, no allocation once the glyphs are cached), and the
// text lookup every label makes. Counters of the labels: allocations and draws of a frame, and
// build_ms, the time the text calls take to gather it. Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/texts.h"
#include "interface/language.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/surfaces.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "support/bench_support.h"

namespace {

constexpr int labels = 2000;

std::string program_folder() {
    std::error_code ec;
    return std::filesystem::canonical("/proc/self/exe", ec).parent_path().parent_path().string() + "/";
}

void BM_TwoThousandLabels(benchmark::State& state) {
    if (!window_startup("bench")) {
        state.SkipWithError("no window");
        return;
    }
    const int font = font_add(program_folder() + "Data/Fonts/noto_regular.ttf", 9, false, false, 32, 1024);
    const int surface = surface_create(1280, 720);
    std::vector<std::string> texts;
    for (int i = 0; i < labels; ++i) {
        std::string t = "Label " + std::to_string(i) + " of the list";
        t.resize(20, '.');
        texts.push_back(t);
    }
    gpu_set_blendenable(true);
    gpu_set_blendmode(bm_normal);
    gpu_program_set(0);
    draw_set_font(font);
    // The time the text calls take to gather the frame, before the target is reset (which hands
    // the batch to GL, where Mesa's software renderer does its share on this thread).
    auto frame = [&] {
        surface_set_target(surface);
        draw_clear(0);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < labels; ++i) {
            draw_set_colour(i * 4099 & 0xFFFFFF);
            draw_text(double(i % 10) * 128, double(i / 10 % 40) * 18, texts[std::size_t(i)]);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    frame();  // glyphs into the atlas
    surface_reset_target();
    double built = 0;
    for (auto _ : state) {
        const long before = bench_allocations();
        const unsigned long draws_before = gpu_draw_count();
        built += frame();
        surface_reset_target();
        state.counters["allocations"] = double(bench_allocations() - before);
        state.counters["draws"] = double(gpu_draw_count() - draws_before);
        glFinish();
    }
    state.counters["build_ms"] = 1000 * built / double(state.iterations());
    surface_free(surface);
    font_delete(font);
}
BENCHMARK(BM_TwoThousandLabels)->Unit(benchmark::kMillisecond);

// Every key of the English file looked up without arguments: no copies, no allocation.
void BM_TextGetWithoutArguments(benchmark::State& state) {
    working_directory = program_folder();
    game_save_id = std::filesystem::temp_directory_path().string() + "/";  // where the converted copy goes
    language_english_map = ds_map_create();
    language_map = ds_map_create();
    language_load(working_directory + "Data/Languages/english.kvlanguage", language_english_map, true);
    ds_map_copy(language_map, language_english_map);
    std::vector<std::string> keys;
    for (const Value& key : ds_map_keys(language_english_map)) keys.push_back(key.str());
    for (auto _ : state) {
        const long before = bench_allocations();
        std::size_t total = 0;
        for (const std::string& key : keys) total += text_get(key).size();
        benchmark::DoNotOptimize(total);
        state.counters["allocations"] = double(bench_allocations() - before);
    }
    state.counters["keys"] = double(keys.size());
    ds_map_destroy(language_english_map);
    ds_map_destroy(language_map);
    language_english_map = language_map = -1;
}
BENCHMARK(BM_TextGetWithoutArguments)->Unit(benchmark::kMicrosecond);

}  // namespace
