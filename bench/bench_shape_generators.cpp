/*
 * Times the block and plane generators by themselves, without storing their result in the shape.
 * Each benchmark builds a model of one part and one shape, then hands the shape, a bend angle and
 * a generator to a common loop that makes a buffer, counts its vertices and destroys it. The loop
 * also reports allocations per shape.
 */
#include <benchmark/benchmark.h>

#include "support/bench_support.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/app.h"
#include "app/record_types.h"
#include "model/block_generator.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/plane_generator.h"
#include "model/vbuffers.h"
#include "model/vertex_format.h"
#include "render/render.h"
#include "runtime/files.h"
#include "runtime/vertex_buffers.h"

namespace {

// One part holding one shape of the kind, its values given, walked from the root.
ModelElement& shape_in_part(int kind, std::initializer_list<std::pair<int, double>> part_values,
                            std::initializer_list<std::pair<int, double>> shape_values) {
    if (!app) {
        bench_model_root();
    }
    model_reset();
    ModelElement& p = *element_get(new_element(el_type_part));
    el_set_parent(p, app->id);
    for (auto [id, v] : part_values) p.value[std::size_t(id)] = v;
    ModelElement& s = *element_get(new_element(kind));
    el_set_parent(s, p.id);
    for (auto [id, v] : shape_values) s.value[std::size_t(id)] = v;
    // The walk comes after both sets of values are in place, so what it derives from them is
    // current when the generator reads the shape.
    el_update_part(app->id);
    return s;
}

void run(benchmark::State& state, const ModelElement& s, const vec3& angle,
         int (*generate)(const ModelElement&, const vec3&)) {
    int vertices = 0;
    // Read once around the whole loop and divided by the passes: 3000 allocations over 1000 passes
    // give 3 per shape.
    const long before = bench_allocations();
    for (auto _ : state) {
        const int b = generate(s, angle);
        vertices = vertex_get_number(b);
        // The generator hands over a new buffer on each call, so it is freed here or buffers would
        // pile up; the count above must be taken first.
        vbuffer_destroy(b);
    }
    state.counters["vertices"] = vertices;
    state.counters["allocs_per_shape"] =
        benchmark::Counter(double(bench_allocations() - before) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// One pass: 12 triangles.
static void BM_BlockUnbent(benchmark::State& state) {
    const ModelElement& s = shape_in_part(el_type_block, {}, {{ROT_Z, 30}});
    run(state, s, vec3(0), model_shape_generate_block);
}
BENCHMARK(BM_BlockUnbent);

// Across an automatic bend: six passes, a bend matrix each.
static void BM_BlockBent(benchmark::State& state) {
    // The part's values set the bend's axis, side and offset, while the angle goes straight to the
    // generator as an argument.
    const ModelElement& s =
        shape_in_part(el_type_block, {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, 8}}, {});
    run(state, s, vec3(45, 0, 0), model_shape_generate_block);
}
BENCHMARK(BM_BlockBent);

// Wholly inside a custom bend of 16: sixteen strips.
static void BM_PlaneSixteenStrips(benchmark::State& state) {
    const ModelElement& s = shape_in_part(
        el_type_plane, {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_right}, {BEND_SIZE_CUSTOM, 1}, {BEND_SIZE, 16}}, {});
    run(state, s, vec3(0, 0, 90), model_shape_generate_plane);
}
BENCHMARK(BM_PlaneSixteenStrips);
