#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "model/primitive_solids.h"
#include "model/triangles.h"
#include "model/vbuffers.h"
#include "model/vertex_format.h"
#include "runtime/files.h"
#include "runtime/vertex_buffers.h"
#include "util/matrices.h"

namespace {

void ready() {
    if (vertex_format >= 0) return;
    // Its one log line goes to the temporary folder, not the folder the benchmark runs in.
    if (game_save_id.empty()) game_save_id = std::filesystem::temp_directory_path().string() + "/";
    vertex_format_startup();
}

// A shape's worth of bent triangles at a time, as the generators write them: array form with
// given normals and a segment matrix.
void BM_BentTriangles(benchmark::State& state) {
    ready();
    const mat4 bend = matrix_create(point3D(0, 0, 4), vec3(30, 0, 10), vec3(1.1));
    const int triangles = int(state.range(0));
    for (auto _ : state) {
        const int b = vbuffer_start();
        for (int i = 0; i < triangles; ++i) {
            const double z = i * 0.01;
            vbuffer_add_triangle(point3D(0, 0, z), point3D(1, 0, z), point3D(0, 1, z), vec2(0, 0), vec2(1, 0),
                                 vec2(0, 1), vec3(0, 0, 1), vec3(0, 0, 1), vec3(0, 0, 1), 16777215, 1, false, &bend);
        }
        vbuffer_done();
        benchmark::DoNotOptimize(vertex_get_number(b));
        vbuffer_destroy(b);
    }
    state.SetItemsProcessed(state.iterations() * triangles * 3);
}
BENCHMARK(BM_BentTriangles)->Arg(12)->Arg(300)->Arg(1000);

// Thousands of cube buffers built once, as a model of that many block shapes is.
void BM_ThousandsOfCubes(benchmark::State& state) {
    ready();
    const int shapes = int(state.range(0));
    std::vector<int> built(std::size_t(shapes), -1);
    for (auto _ : state) {
        for (int& b : built) b = vbuffer_create_cube(8, vec2(0, 0), vec2(1, 1), 1, 1, false, true);
        state.PauseTiming();
        for (int b : built) vbuffer_destroy(b);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * shapes);
}
BENCHMARK(BM_ThousandsOfCubes)->Arg(5000);

void BM_SkySphere(benchmark::State& state) {
    ready();
    for (auto _ : state) vbuffer_destroy(vbuffer_create_sphere(1, vec2(0, 0), vec2(1, 1), 16, true));
}
BENCHMARK(BM_SkySphere);

}  // namespace
