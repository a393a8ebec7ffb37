// A timed backup: what it costs the main thread (the frames that start it, take its snapshot a
// slice each and learn it is done), and the whole backup written, synced and rotated. Two models:
// 100 parts of 50 shapes with a texture (goal: under 8 ms of the main thread), and 100,000
// top-level parts of 3 blocks each opened from a file (goal: under 50 ms of the main thread for
// every backup, the first after an open included, and no frame stopped long). bench/real_backup.py
// times the same in the real program.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bench_support.h"

#include "app/app.h"
#include "model/element_tree.h"
#include "model/model_files.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/clock.h"
#include "runtime/files.h"
#include "runtime/idle_work.h"
#include "runtime/images.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The page faults the calling thread has taken so far.
long thread_faults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Writes over more memory than the processor's caches hold, as a minute of other programs does
// between two timed backups: the backup's first frame finds the model in none of them.
void forget_caches() {
    static std::vector<char> other(std::size_t(256) << 20);
    for (std::size_t i = 0; i < other.size(); i += 64) other[i] = char(other[i] + 1);
    benchmark::DoNotOptimize(other.data());
}

// The file real_backup.py opens in the real program: parts top-level parts in rows of 300, each
// with shapes blocks in a row.
std::string large_model_file(const std::string& folder, int parts, int shapes) {
    const std::string file = folder + "/large.ormodel";
    file_write_text(file, bench_large_model_text(parts, shapes));
    return file;
}

// The model of parts parts of shapes shapes each, open in a folder of its own; made again only
// when another size is asked for. A large one is read from its file by an open, as the user
// opens it, so that its records lie in memory as they do then; a small one is built with a
// texture.
void open_model(int parts, int shapes) {
    static int made_parts = 0, made_shapes = 0;
    if (made_parts == parts && made_shapes == shapes) return;
    made_parts = parts;
    made_shapes = shapes;
    bench_model_root();
    model_backup_wait();
    const std::string folder = game_save_id + "backup" + std::to_string(parts);
    std::filesystem::create_directories(folder);
    app->setting_backup_amount = 3;
    if (parts > 1000) {
        if (!model_open(large_model_file(folder, parts, shapes))) std::abort();
        return;
    }
    bench_empty_model_with_skin(folder, 64, 200);
    app->model_folder = folder;
    app->model_file = folder + "/robot.ormodel";
    app->model_name = "robot";
    for (int p = 0; p < parts; ++p) {
        ModelElement& part = *element_get(new_element(el_type_part));
        el_set_parent(part, app->id);
        part.name = "part " + std::to_string(p);
        part.value[POS_X] = p * 0.25;
        part.value[BEND_AXIS_X] = 1;
        part.value[BEND_OFFSET] = 4;
        for (int s = 0; s < shapes; ++s) {
            ModelElement& shape = *element_get(new_element(s % 3 ? el_type_block : el_type_plane));
            el_set_parent(shape, part.id);
            shape.name = "shape " + std::to_string(s);
            shape.value[OFFSET_X] = -s;
            shape.value[SIZE_X] = 2 * s + 1;
            shape.value[UV_X] = s * 0.5;
            shape.value[ROT_Y] = s % 2 ? 0 : 45;
        }
    }
    el_update_part(app->id);
}

// Arguments: parts, shapes a part, and 1 for the first backup after an open (the room its snapshot
// keeps let go before each, as an open does) or 0 for the later ones (that room kept from an
// untimed backup before). The frames of the main thread: the one that starts the backup (and
// takes the snapshot of a small model) and those that look at it, the last of which finishes
// it, paced and put to sleep as the program's loop does, the caches first filled with other
// memory as a minute between two backups fills them. The wait for the write itself is not counted;
// whole_ms is the backup from its start to its finish, longest_frame_ms the most any one frame
// spent on it (how long the window stood still), most_ms the main thread's time in the dearest
// backup (the goal holds for every backup, not for their mean).
void BM_BackupFrame(benchmark::State& state) {
    open_model(int(state.range(0)), int(state.range(1)));
    const bool first = state.range(2) != 0;
    if (!first) model_backup();
    double whole = 0, starting = 0, longest = 0, most = 0;
    long faults = 0;
    for (auto _ : state) {
        if (first) model_backup_close();
        forget_caches();
        const long faults_before = thread_faults();
        const auto start = Clock::now();
        const bool started = model_backup_start();
        const double start_frame = seconds_since(start);
        double main_thread = start_frame;
        longest = std::max(longest, start_frame);
        benchmark::DoNotOptimize(started);
        // The main thread sleeps between the frames as the program's loop sleeps, the snapshot
        // taken meanwhile; its waits for the call under way at the end of a sleep are its time.
        const auto frame_period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / room_speed));
        auto due = start;
        while (model_backup_running()) {
            // Faults are counted for the main thread alone, not for the work done in its sleeps.
            due += frame_period;
            const double overrun = idle_work_overrun();
            idle_sleep(std::chrono::duration<double>(due - Clock::now()).count());
            const auto frame = Clock::now();
            model_backup_update();
            const double spent = seconds_since(frame) + idle_work_overrun() - overrun;
            main_thread += spent;
            longest = std::max(longest, spent);
        }
        faults += thread_faults() - faults_before;
        whole += seconds_since(start);
        starting += start_frame;
        most = std::max(most, main_thread);
        state.SetIterationTime(main_thread);
    }
    state.counters["start_ms"] = benchmark::Counter(starting * 1000, benchmark::Counter::kAvgIterations);
    state.counters["whole_ms"] = benchmark::Counter(whole * 1000, benchmark::Counter::kAvgIterations);
    state.counters["faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
    state.counters["longest_frame_ms"] = longest * 1000;
    state.counters["most_ms"] = most * 1000;
}

// The whole backup, as the main thread writes it when the program closes: text, image, sync and
// rotation.
void BM_BackupWhole(benchmark::State& state) {
    open_model(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) model_backup();
}

}  // namespace

BENCHMARK(BM_BackupFrame)->Args({100, 50, 0})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupWhole)->Args({100, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupFrame)->Args({100000, 3, 1})->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupFrame)->Args({100000, 3, 0})->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupWhole)->Args({100000, 3})->Iterations(3)->Unit(benchmark::kMillisecond);
