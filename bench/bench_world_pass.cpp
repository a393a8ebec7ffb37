// The colour pass of the modelling view: the ground and every shape of a model of 50 and of
// 5,000 blocks drawn into an 800 x 600 surface, side by side. Run under a display (xvfb-run -a)
// from the build folder's bench/ (the programs are read from ../Data/Shaders). Allocations are
// counted: the pass may allocate nothing per shape.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>
#include <filesystem>

#include "app/app.h"
#include "app/record_types.h"
#include "model/element_record.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/shape_vbuffer.h"
#include "render/ground_and_sky.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "render/shader_registry.h"
#include "render/world_pass.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "support/bench_support.h"
#include "view/camera.h"

namespace {

constexpr int width = 800, height = 600;
// Every model covers the same square of ground, so both draw about as many pixels.
constexpr double ground_side = 160;

void BM_ColourPass(benchmark::State& state) {
    if (!bench_render_ready()) {
        state.SkipWithError("no GL context or the shader programs did not compile");
        return;
    }
    const int shapes = int(state.range(0));
    bench_blocks_model(shapes, ground_side);
    app->program_mode = program_mode_modeling;
    WorkCamera& camera = *view_cam();
    camera.from = point3D(-150, -150, 120);
    camera.angle_look_xy = 135;
    camera.angle_look_z = -25;
    camera.roll = 0;
    const int surface = surface_create(width, height);

    long allocations = 0;
    for (auto _ : state) {
        surface_set_target(surface);
        draw_clear(0);
        render_start(surface, noone, width, height);
        render_world_start();
        const long before = bench_allocations();
        render_world(render_mode_color);
        allocations = bench_allocations() - before;
        render_world_done();
        render_done();
        surface_reset_target();
        glFinish();
    }
    state.counters["shapes"] = shapes;
    state.counters["allocations"] = double(allocations);
    state.SetItemsProcessed(state.iterations() * shapes);
    surface_free(surface);
    model_reset();
}
BENCHMARK(BM_ColourPass)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
