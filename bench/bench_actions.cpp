/*
 * Times editor actions run whole on models of thousands of elements: creating a block, undo and
 * redo, collapsing every part, importing a file and switching blocky bending. The benchmarks share
 * one global model, which model_of_parts empties and fills again, so each starts from a known tree
 * whatever ran before. A loop that changes the tree puts it back before its next iteration, off
 * the clock unless the undo is itself being measured.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/bench_support.h"

#include "actions/import_actions.h"
#include "actions/setting_actions.h"
#include "actions/tree_collapse_actions.h"
#include "actions/undo_actions.h"
#include "app/app.h"
#include "history/element_create_actions.h"
#include "history/history.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/records.h"
#include "runtime/files.h"

namespace {

// A root with parts of 20 blocks each, every part open; the first part edited.
void model_of_parts(int parts, bool bent = false) {
    bench_model_root();
    // The type names are filled in once and kept for later calls; adding them each time would
    // repeat the four entries.
    if (!ds_list_exists(el_type_name_list)) {
        el_type_name_list = ds_list_create();
        for (const char* name : {"part", "block", "plane", "plane (3D)"}) ds_list_add(el_type_name_list, name);
    }
    model_reset();
    int first = noone;
    for (int i = 0; i < parts; ++i) {
        ModelElement& p = *element_get(new_element(el_type_part));
        p.extend = true;
        if (bent) {
            p.value[BEND_AXIS_X] = 1;
            p.value[BEND_ANGLE_X] = 30;
        }
        if (first == noone) first = p.id;
        for (int s = 0; s < 20; ++s) el_set_parent(*element_get(new_element(el_type_block)), p.id);
    }
    el_update_part(app->id);
    // With parts at 0, first is still noone here, so the lookup is checked before anything is
    // selected.
    if (ModelElement* edit = element_get(first)) el_select_single(*edit);
}

}  // namespace

// Adding one block to a model of 5,000 elements, its undo and its redo: each one tree refresh.
static void BM_CreateBlock(benchmark::State& state) {
    model_of_parts(250);
    for (auto _ : state) {
        action_element_create(el_type_block);
        // Only the create is timed. Undoing it, selecting the first part again and clearing the
        // history give each iteration the same start and keep undo steps from piling up.
        state.PauseTiming();
        action_toolbar_undo();
        if (ModelElement* edit = element_get(int(ds_list_find_value(app->part_list, 0).real()))) el_select_single(*edit);
        history_clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateBlock)->Unit(benchmark::kMillisecond);

static void BM_UndoRedoCreateBlock(benchmark::State& state) {
    model_of_parts(250);
    // One create outside the loop leaves a step to undo and redo, so an iteration ends with the
    // tree it began with.
    action_element_create(el_type_block);
    for (auto _ : state) {
        action_toolbar_undo();
        action_toolbar_redo();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UndoRedoCreateBlock)->Unit(benchmark::kMillisecond);

// Collapsing every part of 5,000 elements, and its undo.
static void BM_CollapseAllAndUndo(benchmark::State& state) {
    model_of_parts(250);
    for (auto _ : state) {
        action_collapse_all();
        action_toolbar_undo();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_CollapseAllAndUndo)->Unit(benchmark::kMillisecond);

// Importing a file of 250 parts of 20 blocks (5,250 elements with the import's part) from the
// menu, the dialog answered with its path.
static void BM_ImportModel(benchmark::State& state) {
    model_of_parts(0);
    const std::string file = std::filesystem::temp_directory_path().string() + "/kelvora_bench_import.ormodel";
    std::string text = "{\"name\": \"big\", \"parts\": [";
    for (int p = 0; p < 250; ++p) {
        text += p ? ",{" : "{";
        text += "\"name\": \"p" + std::to_string(p) + "\", \"position\": [0, 0, 0], \"shapes\": [";
        for (int s = 0; s < 20; ++s)
            text += std::string(s ? "," : "") + "{\"type\": \"block\", \"from\": [0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]}";
        text += "]}";
    }
    text += "]}";
    file_write_text(file, text);
    const std::string answers = file + ".answers";
    file_write_text(answers, file + "\n");
    setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
    for (auto _ : state) {
        state.PauseTiming();
        // The answers file holds a single line, so it is read again before each import, off the
        // clock.
        dialog_answers_reload();
        state.ResumeTiming();
        action_model_import();
        state.PauseTiming();
        // 250 parts and 250 x 20 blocks make 5,250, and the import's own part makes 5,251. An
        // import that stopped early would otherwise pass for a fast one.
        if (instance_number(obj_model_element) != 5251) state.SkipWithError("the import did not read every element");
        model_reset();
        state.ResumeTiming();
    }
    unsetenv("KELVORA_DIALOG_ANSWERS");
    // The reload comes after the variable is unset, so that it no longer sees this benchmark's
    // path.
    dialog_answers_reload();
    file_delete(file);
    file_delete(answers);
}
BENCHMARK(BM_ImportModel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Turning blocky bending on over 2,000 bent blocks: all rebuilt in the one call.
static void BM_BlockyBendingRebuild(benchmark::State& state) {
    model_of_parts(100, true);
    int matching = 0;
    with_all<ModelElement>([&](ModelElement& el) { matching += blocky_bending_reshapes(el); });
    // 100 parts of 20 blocks give 2,000. The count also backs the items figure below, which takes
    // 2,000 blocks for each call.
    if (matching != 2000) state.SkipWithError("not every block follows a bend at rest");
    bool on = false;
    // The value flips before each call (true, false, true), since setting the same one twice could
    // leave nothing to rebuild.
    for (auto _ : state) action_setting_blocky_bending(on = !on);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_BlockyBendingRebuild)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
