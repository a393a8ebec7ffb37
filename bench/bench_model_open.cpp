// The whole wait of opening a model, in the program as it runs: the file read into the tree
// (every part computed), the first Step (the shapes' vertex buffers built, the recent list
// written) and the first Draw that shows the model, each frame swapped and finished on the GPU.
// Models of 1,000, 10,000 and 100,000 top-level parts with a block each, and of 100,000 blocks
// in 100 parts. Goal: 100,000 parts open and shown in at most 12 times the time of 10,000.
// Then steady frames with 100,000 shapes open: goal 0 allocations per frame, no record made.
// The same open as the first one of a fresh process too (BM_ModelFirstOpen), as a user meets
// it after starting the program: each iteration starts this program again to open the file
// once, its caches and heap cold. Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/app_main.h"
#include "app/record_types.h"
#include "model/model_files.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/records.h"
#include "runtime/window.h"
#include "support/bench_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A model file of parts top-level parts in rows of 300, holding shapes blocks each in a row.
std::string model_file(int parts, int shapes) {
    const std::string file = game_save_id + "open" + std::to_string(parts) + "x" + std::to_string(shapes) + ".ormodel";
    if (file_exists(file)) return file;
    std::string text = "{\"name\": \"open\", \"parts\": [";
    for (int p = 0; p < parts; ++p) {
        text += std::string(p ? ", " : "") + "{\"name\": \"part " + std::to_string(p) + "\", \"position\": [" +
                std::to_string(p % 300 * 4) + ", " + std::to_string(p / 300 * 4) + ", 0], \"shapes\": [";
        for (int s = 0; s < shapes; ++s)
            text += std::string(s ? ", " : "") + "{\"type\": \"block\", \"position\": [" + std::to_string(s % 100 * 3) +
                    ", " + std::to_string(s / 100 * 3) + ", 0], \"from\": [-1, -1, 0], \"to\": [1, 1, 2], \"uv\": [0, 0]}";
        text += "]}";
    }
    text += "]}";
    file_write_text(file, text);
    return file;
}

// One frame as the frame loop runs it, finished on the GPU; its seconds.
double frame() {
    const auto start = Clock::now();
    frame_run_once(app_handlers());
    glFinish();
    return seconds_since(start);
}

double open_10k_seconds = 0;

// Arguments: top-level parts, blocks a part. Each open replaces a model of the same size, as
// when the user opens it again.
void BM_ModelOpen(benchmark::State& state) {
    if (!bench_program_ready()) {
        state.SkipWithError("the program did not start");
        return;
    }
    const int parts = int(state.range(0)), shapes = int(state.range(1));
    const std::string file = model_file(parts, shapes);
    model_open(file);
    for (int i = 0; i < 3; ++i) frame();
    double read = 0, step = 0, draw = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const bool opened = model_open(file);
        read = seconds_since(start);
        start = Clock::now();
        app_handlers().step();  // the Step of the frame below does nothing more
        step = seconds_since(start);
        draw = frame();
        state.SetIterationTime(read + step + draw);
        benchmark::DoNotOptimize(opened);
    }
    const double total = read + step + draw;
    state.counters["read_ms"] = read * 1000;
    state.counters["step_ms"] = step * 1000;
    state.counters["draw_ms"] = draw * 1000;
    state.counters["elements"] = instance_number(obj_model_element);
    if (parts == 10000 && shapes == 1) open_10k_seconds = total;
    else if (parts == 100000 && open_10k_seconds > 0) state.counters["times_10k"] = total / open_10k_seconds;
}

// The child of BM_ModelFirstOpen: starts the program, opens the file named by the environment
// once and writes read, Step and Draw seconds into the file named there. Skipped otherwise.
void BM_ModelFirstOpenChild(benchmark::State& state) {
    const char* file = std::getenv("KELVORA_BENCH_OPEN_FILE");
    const char* out = std::getenv("KELVORA_BENCH_OPEN_RESULT");
    if (!file || !out) {
        state.SkipWithError("only run by BM_ModelFirstOpen");
        return;
    }
    if (!bench_program_ready()) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) {
        auto start = Clock::now();
        model_open(file);
        const double read = seconds_since(start);
        start = Clock::now();
        app_handlers().step();
        const double step = seconds_since(start);
        const double draw = frame();
        state.SetIterationTime(read + step + draw);
        if (FILE* f = std::fopen(out, "w")) {
            std::fprintf(f, "%.6f %.6f %.6f\n", read, step, draw);
            std::fclose(f);
        }
    }
}

// Arguments as BM_ModelOpen's; each iteration a fresh process.
void BM_ModelFirstOpen(benchmark::State& state) {
    const int parts = int(state.range(0)), shapes = int(state.range(1));
    const std::string file = model_file(parts, shapes), result = game_save_id + "first_open.txt";
    std::error_code ec;
    const std::string command = bench_self_command("BM_ModelFirstOpenChild");
    if (command.empty()) {
        state.SkipWithError("cannot find this program");
        return;
    }
    setenv("KELVORA_BENCH_OPEN_FILE", file.c_str(), 1);
    setenv("KELVORA_BENCH_OPEN_RESULT", result.c_str(), 1);
    double read = 0, step = 0, draw = 0;
    for (auto _ : state) {
        fs::remove(result, ec);
        const int status = std::system(command.c_str());
        FILE* f = std::fopen(result.c_str(), "r");
        const bool got = f && std::fscanf(f, "%lf %lf %lf", &read, &step, &draw) == 3;
        if (f) std::fclose(f);
        if (status != 0 || !got) {
            state.SkipWithError("the fresh process did not open the model");
            break;
        }
        state.SetIterationTime(read + step + draw);
    }
    unsetenv("KELVORA_BENCH_OPEN_FILE");
    unsetenv("KELVORA_BENCH_OPEN_RESULT");
    state.counters["read_ms"] = read * 1000;
    state.counters["step_ms"] = step * 1000;
    state.counters["draw_ms"] = draw * 1000;
}

// Steady frames with the model open and nothing changing.
void BM_SteadyFrame(benchmark::State& state) {
    if (!bench_program_ready()) {
        state.SkipWithError("the program did not start");
        return;
    }
    model_open(model_file(int(state.range(0)), int(state.range(1))));
    bench_run_frames(state, 10, frame);
    state.counters["elements"] = instance_number(obj_model_element);
}

}  // namespace

BENCHMARK(BM_ModelOpen)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({100, 1000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelFirstOpen)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({100, 1000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelFirstOpenChild)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyFrame)->Args({100, 1000})->Args({100000, 1})->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
