#include <benchmark/benchmark.h>

#include "support/bench_support.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/app.h"
#include "app/record_types.h"
#include "history/history.h"
#include "history/value_actions.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "render/render.h"

namespace {

// parts top-level parts, each bent, holding 20 shapes and a following child part with 5 more:
// 27 elements a part.
int model_of_parts(int parts) {
    if (!app) {
        bench_model_root();
    }
    model_reset();
    el_edit = noone;
    int first = noone;
    for (int i = 0; i < parts; ++i) {
        ModelElement& p = *element_get(new_element(el_type_part));
        el_set_parent(p, app->id);
        p.value[POS_X] = i;
        p.value[BEND_AXIS_X] = 1;
        p.value[BEND_OFFSET] = 4;
        if (first == noone) first = p.id;
        for (int s = 0; s < 20; ++s) el_set_parent(*element_get(new_element(el_type_block)), p.id);
        ModelElement& c = *element_get(new_element(el_type_part));
        el_set_parent(c, p.id);
        c.value[POS_Z] = 8;
        c.value[INHERIT_BEND] = 1;
        for (int s = 0; s < 5; ++s) el_set_parent(*element_get(new_element(el_type_plane)), c.id);
    }
    el_update_part(app->id);
    return first;
}

}  // namespace

// The walk from the root that every value edit ends with.
static void BM_UpdatePartFromRoot(benchmark::State& state) {
    model_of_parts(int(state.range(0)));
    long before = bench_allocations();
    for (auto _ : state) el_update_part(app->id);
    state.counters["allocs_per_walk"] =
        benchmark::Counter(double(bench_allocations() - before) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 27);
}
BENCHMARK(BM_UpdatePartFromRoot)->Arg(40)->Arg(200);

// One frame of a drag of one part's bend angle: a merged value step and the walk.
static void BM_BendDragFrame(benchmark::State& state) {
    ModelElement& p = *element_get(model_of_parts(int(state.range(0))));
    el_select(p);
    axis_edit = 0;
    for (auto _ : state) action_el_bend_angle(0.25, 1);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 27);
}
BENCHMARK(BM_BendDragFrame)->Arg(40)->Arg(200);
