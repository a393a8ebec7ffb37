/*
 * Times the element tree without the undo history: building and emptying a model, then
 * duplicating, selecting and looking up by save id in one that stays. Both benchmarks fill the
 * global model through build, which adds to what is there, so a model_reset has to come between
 * builds.
 */
#include <benchmark/benchmark.h>

#include "support/bench_support.h"

#include "app/app.h"
#include "app/record_types.h"
#include "model/element_copies.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/save_ids.h"
#include "model/selection.h"
#include "render/render.h"
#include "runtime/containers.h"

namespace {

void root_setup() {
    if (app) return;
    bench_model_root();
}

// parts top-level parts, each holding a child part; every part holds shapes shapes.
int build(int parts, int shapes) {
    int first = noone;
    for (int i = 0; i < parts; ++i) {
        ModelElement& p = *element_get(new_element(el_type_part));
        p.depth = depth_single(i % 7);
        part_update_depth(p);
        if (first == noone) first = p.id;
        // el_edit names the part being edited while the child is made, which places the child
        // under p; it is cleared before the next top-level part.
        el_edit = p.id;
        ModelElement& c = *element_get(new_element(el_type_part));
        el_edit = noone;
        for (ModelElement* owner : {&p, &c})
            for (int s = 0; s < shapes; ++s) el_set_parent(*element_get(new_element(el_type_block)), owner->id);
    }
    return first;
}

}  // namespace

// Making a model of thousands of shapes and emptying it again, as opening a model does.
static void BM_BuildAndResetModel(benchmark::State& state) {
    root_setup();
    for (auto _ : state) {
        build(int(state.range(0)), 20);
        model_reset();
    }
    // Each top-level part stands for 42 elements: itself, its child and 20 shapes in each, so 100
    // parts make 4,200.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 42);
}
BENCHMARK(BM_BuildAndResetModel)->Arg(100)->Arg(400);

static void BM_DuplicateSelectAndFind(benchmark::State& state) {
    root_setup();
    model_reset();
    int first = build(int(state.range(0)), 20);
    std::string id = element_get(first)->save_id;
    for (auto _ : state) {
        int dup = el_duplicate(*element_get(first));
        el_deselect_all();
        el_select_all();
        el_update_hidden_tree(false);
        benchmark::DoNotOptimize(save_id_find(id));
        // Without this the copies would pile up and later iterations would run on a larger model.
        instance_destroy(dup);
    }
    model_reset();
}
BENCHMARK(BM_DuplicateSelectAndFind)->Arg(400);
