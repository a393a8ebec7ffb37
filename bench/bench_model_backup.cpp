// A timed backup of a model of 5,000 shapes with a texture: what the frame that takes it costs
// the main thread (the goal: under 8 ms), and the whole backup written, synced and rotated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/bench_support.h"

#include "app/app.h"
#include "model/element_tree.h"
#include "model/model_files.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/files.h"
#include "runtime/images.h"

namespace {

constexpr int model_parts = 100, shapes_per_part = 50;

// The model open in a folder of its own, as after an open; once.
void open_model() {
    static bool made = false;
    if (made) return;
    made = true;
    bench_model_root();
    model_reset();
    el_edit = noone;
    const std::string folder = game_save_id + "backup";
    std::filesystem::create_directories(folder);
    Image image;
    image.width = image.height = 64;
    image.pixels.assign(64 * 64 * 4, 200);
    image_save_png(image, folder + "/skin.png");
    load_folder = folder;
    app->res = model_load_texture("skin.png");
    app->model_folder = folder;
    app->model_file = folder + "/robot.ormodel";
    app->model_name = "robot";
    for (int p = 0; p < model_parts; ++p) {
        ModelElement& part = *element_get(new_element(el_type_part));
        el_set_parent(part, app->id);
        part.name = "part " + std::to_string(p);
        part.value[POS_X] = p * 0.25;
        part.value[BEND_AXIS_X] = 1;
        part.value[BEND_OFFSET] = 4;
        for (int s = 0; s < shapes_per_part; ++s) {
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
    app->setting_backup_amount = 3;
}

// The frame: the model written into memory and handed to the worker. The write itself is waited
// for outside the measured time.
void BM_BackupFrame(benchmark::State& state) {
    open_model();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool started = model_backup_start();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(started);
        model_backup_wait();
    }
}

// The whole backup, as the main thread wrote it before: text, image, sync and rotation.
void BM_BackupWhole(benchmark::State& state) {
    open_model();
    for (auto _ : state) model_backup();
}

}  // namespace

BENCHMARK(BM_BackupFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupWhole)->Unit(benchmark::kMillisecond);
