// A large model as a user meets it: from the start screen of a fresh program, the model opened
// by its key (Ctrl+O, the file dialog's answer given beforehand), then all selected (Ctrl+A),
// removed (Ctrl+R, the remove key), the remove undone (Ctrl+Z) and redone (Ctrl+Y). The keys are
// pressed through the X server's test extension and reach the program through its event path;
// each is timed from the key going down to the end of the frame that shows its result (events,
// Step, Draw, the copy to the window and the swap, finished on the GPU). The open's frame is the
// one after the Step that lists the model among the recent ones, as bench/real_open.py times it;
// bench/real_keys.py times the same steps in the real program.
// Models of 10,000 and 100,000 top-level parts of 3 blocks each, made in code; the 100,000 run
// is given as a ratio against the 10,000 run, and every figure absolutely. Memory per shape is
// the growth of the resident set over the program at its start screen, divided by the shapes
// (and the bytes allocated, which leave out what the allocator holds free), after the read of
// the file (the records, before the first frame builds the vertex buffers), after the open,
// after the remove (the undo history holds the shapes) and after the undo.
// Goals for 100,000 x 3: open <= 5 s and <= 11x the 10,000 figure; <= 3 KB a shape, within 10 %
// of that after remove and undo; select all <= 0.2 s; remove all <= 1 s; undo, redo <= 2 s each.
// Each size runs in a fresh process (the bench starts itself again), so that its open is a first
// open and its memory is not room a run before it left behind.
// Run under a display (xvfb-run -a) with the X test extension (libXtst).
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

#include "app/app.h"
#include "app/app_main.h"
#include "app/record_types.h"
#include "model/model_files.h"
#include "model/model_reset.h"
#include "model/model_root.h"
#include "model/selection.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/records.h"
#include "runtime/window.h"
#include "support/bench_support.h"
#include "support/fake_input.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int blocks_per_part = 3;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A model file of parts top-level parts in rows of 300, each holding three blocks in a row.
std::string model_file(int parts) {
    const std::string file = game_save_id + "large" + std::to_string(parts) + ".ormodel";
    if (file_exists(file)) return file;
    file_write_text(file, bench_large_model_text(parts, blocks_per_part));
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

// The top-level parts of the open model.
int parts_open() {
    const ModelRoot* root = app_root();
    return root ? ds_list_size(root->part_list) : 0;
}

// The frame loop's handlers with a look after each Step: the Step that opens the model reads
// the file, and the Draw after it builds the vertex buffers, so the read's memory is taken
// between them.
std::map<std::string, double> figures;
double empty_resident = 0, empty_allocated = 0, shapes = 1;

void step_and_look() {
    app_handlers().step();
    if (figures.count("read_B_per_shape") || parts_open() == 0) return;
    figures["read_B_per_shape"] = (resident_bytes() - empty_resident) / shapes;
    figures["read_allocated_B_per_shape"] = (allocated_bytes() - empty_allocated) / shapes;
}

const AppHandlers& handlers() {
    static const AppHandlers h = [] {
        AppHandlers h = app_handlers();
        h.step = step_and_look;
        return h;
    }();
    return h;
}

// One pass of the frame loop, finished on the GPU.
void pass() {
    frame_run_once(handlers());
    glFinish();
}

struct Key {
    unsigned long keysym;
    bool control;
};
constexpr unsigned long xk_control_l = 0xffe3;

// Seconds from the key going down to the end of the frame that shows its result: passes run
// until shown() holds after one, then extra passes more (the open shows a Step later). Then
// the key is let go, untimed. Negative when the result never shows.
template <class Shown>
double key_shown(Key key, Shown shown, int extra = 0) {
    // A timed backup falling due in the middle would time the backup instead.
    model_reset_backup();
    if (key.control) fake_key(xk_control_l, true);
    const auto start = Clock::now();
    fake_key(key.keysym, true);
    double took = -1;
    // The display server may be slow to pass the key on: passes run for a while before the
    // result counts as never shown.
    while (seconds_since(start) < 60) {
        pass();
        if (shown()) {
            for (int j = 0; j < extra; ++j) pass();
            took = seconds_since(start);
            break;
        }
    }
    fake_key(key.keysym, false);
    if (key.control) fake_key(xk_control_l, false);
    for (int i = 0; i < 3; ++i) pass();
    return took;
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
    // The open dialog's answer, read when the dialog first opens.
    const std::string answers = game_save_id + "answers";
    file_write_text(answers, std::string(file) + "\n");
    setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
    if (!bench_program_ready()) {
        state.SkipWithError("the program did not start");
        return;
    }
    if (!fake_input_ready()) {
        state.SkipWithError("no X test extension (libXtst) to press keys with");
        return;
    }
    shapes = std::atof(given_shapes);
    // The pointer rests over the view, where bench/real_keys.py leaves it too.
    fake_pointer_to(400, 600);
    for (int i = 0; i < 10; ++i) pass();
    empty_resident = resident_bytes();
    empty_allocated = allocated_bytes();
    std::map<std::string, double>& f = figures;
    const int parts = int(shapes) / blocks_per_part;
    for (auto _ : state) {
        f["open_s"] = key_shown({'o', true}, [&] { return parts_open() == parts; }, 1);
        f["open_B_per_shape"] = (resident_bytes() - empty_resident) / shapes;
        f["open_allocated_B_per_shape"] = (allocated_bytes() - empty_allocated) / shapes;
        f["select_all_s"] = key_shown({'a', true}, [&] { return el_edit_amount == parts; });
        f["remove_all_s"] = key_shown({'r', true}, [] { return parts_open() == 0; });
        f["removed_B_per_shape"] = (resident_bytes() - empty_resident) / shapes;
        f["undo_s"] = key_shown({'z', true}, [&] { return parts_open() == parts; });
        f["undo_B_per_shape"] = (resident_bytes() - empty_resident) / shapes;
        f["undo_allocated_B_per_shape"] = (allocated_bytes() - empty_allocated) / shapes;
        f["redo_s"] = key_shown({'y', true}, [] { return parts_open() == 0; });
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
        bool shown = f.count("open_s") != 0;
        for (const auto& [name, value] : f)
            if (name.ends_with("_s") && value < 0) shown = false;
        if (status != 0 || !shown) {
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
