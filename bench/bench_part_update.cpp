#include <benchmark/benchmark.h>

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

// Every allocation of the program is counted, so a walk that allocates shows in its counters.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// parts top-level parts, each bent, holding 20 shapes and a following child part with 5 more:
// 27 elements a part.
int model_of_parts(int parts) {
    if (!app) {
        record_types_register();
        RecordType root_type = record_type_get(obj_app);
        root_type.on_create = nullptr;
        record_type_set(obj_app, root_type);
        app = rec<App>(instance_create(obj_app));
        render_startup();
        model_root_startup();
        history_startup();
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
    long before = allocations.load();
    for (auto _ : state) el_update_part(app->id);
    state.counters["allocs_per_walk"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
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
