// A large model in the program as it runs: open it, select all, remove all, undo the remove and
// redo it, each timed from the action to the end of the frame that shows its result (the Step
// that rebuilds what changed and the Draw, finished on the GPU). Models of 10,000 and 100,000
// top-level parts of 3 blocks each, made in code; the 100,000 run is given as a ratio against
// the 10,000 run, and every figure absolutely. Memory per shape is the
// growth of the resident set over the empty program, divided by the shapes (and the bytes
// allocated, which leave out what the allocator holds free), after the read of the file (the
// records, before the first frame builds the vertex buffers), after the open,
// after the remove (the undo history holds the shapes) and after the undo.
// Goals for 100,000 x 3: open <= 5 s and <= 11x the 10,000 figure; <= 3 KB a shape, within 10 %
// of that after remove and undo; select all <= 0.2 s; remove all <= 1 s; undo, redo <= 2 s each.
// Each size runs in a fresh process (the bench starts itself again), so that its open is a first
// open and its memory is not room a run before it left behind.
// Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "actions/undo_actions.h"
#include "app/app.h"
#include "app/app_main.h"
#include "app/record_types.h"
#include "history/element_actions.h"
#include "history/history.h"
#include "history/selection_actions.h"
#include "model/model_files.h"
#include "model/model_reset.h"
#include "model/selection.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/records.h"
#include "runtime/window.h"
#include "support/bench_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int blocks_per_part = 3;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A model file of parts top-level parts in rows of 300, each holding three blocks in a row.
std::string model_file(int parts) {
    const std::string file = game_save_id + "large" + std::to_string(parts) + ".ormodel";
    if (file_exists(file)) return file;
    std::string text = "{\"name\": \"large\", \"parts\": [";
    text.reserve(std::size_t(parts) * 400);
    for (int p = 0; p < parts; ++p) {
        text += std::string(p ? ", " : "") + "{\"name\": \"part " + std::to_string(p) + "\", \"position\": [" +
                std::to_string(p % 300 * 8) + ", " + std::to_string(p / 300 * 4) + ", 0], \"shapes\": [";
        for (int s = 0; s < blocks_per_part; ++s)
            text += std::string(s ? ", " : "") + "{\"type\": \"block\", \"position\": [" + std::to_string(s * 2) +
                    ", 0, 0], \"from\": [-1, -1, 0], \"to\": [1, 1, 2], \"uv\": [0, 0]}";
        text += "]}";
    }
    text += "]}";
    file_write_text(file, text);
    return file;
}

// The resident set in bytes, as the system counts the program's memory: what the allocator
// holds free stays counted, as it does while the program runs.
double resident_bytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Bytes handed out by the allocator and not given back.
double allocated_bytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// One frame as the frame loop runs it, finished on the GPU.
void frame() {
    frame_run_once(app_handlers());
    glFinish();
}

// Seconds from the action to the end of the frame that shows its result.
template <class Action>
double shown_after(Action action) {
    // A timed backup falling due in the middle would time the backup instead.
    model_reset_backup();
    const auto start = Clock::now();
    action();
    frame();
    return seconds_since(start);
}

// The figures of one size, in the fresh process BM_LargeModel starts.
void BM_LargeModelChild(benchmark::State& state) {
    const char* file = std::getenv("KELVORA_BENCH_LARGE_FILE");
    const char* given_shapes = std::getenv("KELVORA_BENCH_LARGE_SHAPES");
    const char* out = std::getenv("KELVORA_BENCH_LARGE_RESULT");
    if (!file || !given_shapes || !out) {
        state.SkipWithError("only run by BM_LargeModel");
        return;
    }
    if (!bench_program_ready()) {
        state.SkipWithError("the program did not start");
        return;
    }
    const double shapes = std::atof(given_shapes);
    // The empty program, with a model of one part open.
    model_open(model_file(1));
    history_clear();
    frame();
    const double empty = resident_bytes(), empty_allocated = allocated_bytes();
    std::map<std::string, double> f;
    for (auto _ : state) {
        f["open_s"] = shown_after([&] {
            model_open(file);
            // The tree read, before the first frame builds the vertex buffers and batches.
            f["read_B_per_shape"] = (resident_bytes() - empty) / shapes;
            f["read_allocated_B_per_shape"] = (allocated_bytes() - empty_allocated) / shapes;
        });
        f["open_B_per_shape"] = (resident_bytes() - empty) / shapes;
        f["open_allocated_B_per_shape"] = (allocated_bytes() - empty_allocated) / shapes;
        f["select_all_s"] = shown_after(action_el_select_all);
        f["remove_all_s"] = shown_after(action_el_remove);
        f["removed_B_per_shape"] = (resident_bytes() - empty) / shapes;
        f["undo_s"] = shown_after(action_toolbar_undo);
        f["undo_B_per_shape"] = (resident_bytes() - empty) / shapes;
        f["undo_allocated_B_per_shape"] = (allocated_bytes() - empty_allocated) / shapes;
        f["redo_s"] = shown_after(action_toolbar_redo);
        state.SetIterationTime(f["open_s"]);
    }
    f["elements"] = instance_number(obj_model_element);
    if (FILE* o = std::fopen(out, "w")) {
        for (const auto& [name, value] : f) std::fprintf(o, "%s %.9g\n", name.c_str(), value);
        std::fclose(o);
    }
}

std::map<std::string, double> figures_10k;

void BM_LargeModel(benchmark::State& state) {
    const int parts = int(state.range(0));
    const std::string file = model_file(parts), result = game_save_id + "large_result.txt";
    std::error_code ec;
    const std::string command = bench_self_command("BM_LargeModelChild");
    if (command.empty()) {
        state.SkipWithError("cannot find this program");
        return;
    }
    setenv("KELVORA_BENCH_LARGE_FILE", file.c_str(), 1);
    setenv("KELVORA_BENCH_LARGE_SHAPES", std::to_string(parts * blocks_per_part).c_str(), 1);
    setenv("KELVORA_BENCH_LARGE_RESULT", result.c_str(), 1);
    std::map<std::string, double> f;
    for (auto _ : state) {
        fs::remove(result, ec);
        const int status = std::system(command.c_str());
        if (FILE* in = std::fopen(result.c_str(), "r")) {
            char name[64];
            double value = 0;
            while (std::fscanf(in, "%63s %lf", name, &value) == 2) f[name] = value;
            std::fclose(in);
        }
        if (status != 0 || !f.count("open_s")) {
            state.SkipWithError("the fresh process did not run the model");
            break;
        }
        state.SetIterationTime(f["open_s"]);
    }
    unsetenv("KELVORA_BENCH_LARGE_FILE");
    unsetenv("KELVORA_BENCH_LARGE_SHAPES");
    unsetenv("KELVORA_BENCH_LARGE_RESULT");
    for (const auto& [name, value] : f) state.counters[name] = value;
    if (parts == 10000) figures_10k = f;
    else if (!figures_10k.empty())
        for (const auto& [name, value] : f)
            if (name.ends_with("_s")) state.counters[name.substr(0, name.size() - 2) + "_x10k"] = value / figures_10k[name];
}

}  // namespace

// Arguments: top-level parts of 3 blocks each.
BENCHMARK(BM_LargeModelChild)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeModel)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
