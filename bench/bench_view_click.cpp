// One click into the 3D view of a model of 5,000 blocks in an 800 x 600 view: the pick surface
// made, the pick pass drawn, one pixel read back, the element selected and the surface freed.
// The budget is one frame at 60 frames a second. Run under a display (xvfb-run -a) from the
// build folder's bench/. Allocations of the pass are counted: its index table grows once.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>

#include "app/app.h"
#include "history/history.h"
#include "model/element_record.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/shape_vbuffer.h"
#include "render/render.h"
#include "render/world_pass.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "support/bench_support.h"
#include "view/camera.h"
#include "view/view.h"
#include "view/view_pick.h"

namespace {

constexpr int width = 800, height = 600, shapes = 5000;
constexpr double ground_side = 160;

void BM_ViewClick(benchmark::State& state) {
    if (!bench_render_ready()) {
        state.SkipWithError("no GL context or the shader programs did not compile");
        return;
    }
    bench_blocks_model(shapes, ground_side);
    history_startup();
    app->program_mode = program_mode_modeling;
    app->content_x = app->content_y = 0;
    app->content_width = width;
    app->content_height = height;
    WorkCamera& camera = *view_cam();
    camera.from = point3D(-150, -150, 120);
    camera.angle_look_xy = 135;
    camera.angle_look_z = -25;
    camera.roll = 0;
    input_mouse_position(width / 2.0, height / 2.0);
    input_frame_start();
    View& view = *rec<View>(instance_create(obj_view));
    view_click(view, noone);  // the index table grows to the model's size here
    const long before = bench_allocations();
    render_world_start();
    render_world(render_mode_click);
    const long allocations = bench_allocations() - before;
    render_world_done();

    for (auto _ : state) {
        el_deselect_all();
        view_click(view, noone);
        glFinish();
    }
    state.counters["shapes"] = shapes;
    state.counters["pass_allocations"] = double(allocations);
    state.counters["picked"] = el_edit != noone;
    instance_destroy(view.id);
    model_reset();
}
BENCHMARK(BM_ViewClick)->Unit(benchmark::kMillisecond);

}  // namespace
