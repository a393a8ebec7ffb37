#include <benchmark/benchmark.h>

#include "support/bench_support.h"

#include "actions/toolbar_actions.h"
#include "app/app.h"
#include "app/record_types.h"
#include "history/element_actions.h"
#include "history/history.h"
#include "history/uv_actions.h"
#include "history/value_actions.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/selection.h"
#include "render/render.h"
#include "runtime/containers.h"

namespace {

// A root with the given number of parts of 20 shapes each; every shape is selected.
void model_with_selected_shapes(int parts) {
    if (!app) {
        bench_model_root();
    }
    model_reset();
    for (int i = 0; i < parts; ++i) {
        ModelElement& p = *element_get(new_element(el_type_part));
        for (int s = 0; s < 20; ++s) {
            ModelElement& shape = *element_get(new_element(el_type_block));
            el_set_parent(shape, p.id);
            el_select(shape);
        }
    }
}

}  // namespace

// One frame of a position drag over thousands of selected shapes: every frame merges into the
// drag's one entry.
static void BM_DragFrameOverSelectedShapes(benchmark::State& state) {
    model_with_selected_shapes(int(state.range(0)));
    for (auto _ : state) action_el_pos(0.25, 1);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_DragFrameOverSelectedShapes)->Arg(50)->Arg(250);

// One frame of the UV area tool (eight values) over the same shapes.
static void BM_UvAreaFrameOverSelectedShapes(benchmark::State& state) {
    model_with_selected_shapes(int(state.range(0)));
    for (auto _ : state) action_el_uv_size(point2D(4, 6), vec3(10, 10, 5), 0);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_UvAreaFrameOverSelectedShapes)->Arg(50)->Arg(250);

// Undo and redo of a drag over the same shapes.
static void BM_UndoRedoDrag(benchmark::State& state) {
    model_with_selected_shapes(int(state.range(0)));
    action_el_pos(1, 1);
    for (auto _ : state) {
        action_toolbar_undo();
        action_toolbar_redo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 40);
}
BENCHMARK(BM_UndoRedoDrag)->Arg(50)->Arg(250);

// Duplicating 1,000 selected blocks (50 parts of 20), and the undo of it. Each iteration puts
// the model back with the untimed half, so every run starts from the same selection.
static void BM_DuplicateSelectedBlocks(benchmark::State& state) {
    model_with_selected_shapes(int(state.range(0)));
    for (auto _ : state) {
        action_el_duplicate();
        state.PauseTiming();
        action_toolbar_undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_DuplicateSelectedBlocks)->Arg(50)->Unit(benchmark::kMillisecond);

static void BM_UndoDuplicateSelectedBlocks(benchmark::State& state) {
    model_with_selected_shapes(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        action_el_duplicate();
        state.ResumeTiming();
        action_toolbar_undo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_UndoDuplicateSelectedBlocks)->Arg(50)->Unit(benchmark::kMillisecond);

// Removing the same blocks, and the undo that makes them again from their saved copies. The
// copies live until the history is cleared, so the untimed half clears it.
static void BM_RemoveSelectedBlocks(benchmark::State& state) {
    model_with_selected_shapes(int(state.range(0)));
    for (auto _ : state) {
        action_el_remove();
        state.PauseTiming();
        action_toolbar_undo();
        history_clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_RemoveSelectedBlocks)->Arg(50)->Unit(benchmark::kMillisecond);

static void BM_UndoRemoveSelectedBlocks(benchmark::State& state) {
    model_with_selected_shapes(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        history_clear();
        action_el_remove();
        state.ResumeTiming();
        action_toolbar_undo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_UndoRemoveSelectedBlocks)->Arg(50)->Unit(benchmark::kMillisecond);
