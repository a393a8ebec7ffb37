// One frame of a manipulator drag (move, rotate, uniform scale) with 1,000 selected blocks: the
// pointer moved, the step merged into the drag's undo entry, the tree recomputed and the handles
// drawn on the overlay; then the next Step's rebuild of the vertex buffers the step asked for.
// Both together have one 60-fps frame (16 ms) of CPU. Run under a display (xvfb-run -a) from the
// build folder's bench/. Allocations of the drag step are counted: none may be made per element.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <string>

#include "app/app.h"
#include "app/app_updates.h"
#include "history/history.h"
#include "model/element_record.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/shape_vbuffer.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "render/world_pass.h"
#include "runtime/draw.h"
#include "runtime/records.h"
#include "runtime/surfaces.h"
#include "support/bench_support.h"
#include "view/camera.h"
#include "view/view.h"
#include "view/view_controls.h"

namespace {

constexpr int blocks = 1000, width = 800, height = 600;

// 1,000 blocks in ten parts, all selected, the last edited.
void make_selection() {
    bench_blocks_model(blocks, 160);
    history_startup();
    with_all<ModelElement>([](ModelElement& el) { el_select(el); });
}

// Drags the handle by one pixel a frame, the drag already under way.
void drag(benchmark::State& state, int tool, int handle, const char* busy) {
    if (!bench_render_ready()) {
        state.SkipWithError("no GL context or the shader programs did not compile");
        return;
    }
    make_selection();
    App& a = *app;
    a.program_mode = program_mode_modeling;
    a.tool_selected = tool;
    a.content_x = a.content_y = 0;
    a.content_width = width;
    a.content_height = height;
    a.snap_value = 0.0001;
    WorkCamera& camera = *view_cam();
    camera.from = point3D(-150, -150, 120);
    camera.angle_look_xy = 135;
    camera.angle_look_z = -25;
    camera.roll = 0;
    const int overlay = surface_create(2 * width, 2 * height);
    render_start(overlay, noone, width, height);
    render_world_start();
    render_world_done();
    View& view = *rec<View>(instance_create(obj_view));
    a.window_busy = busy;
    a.view_control_edit = handle;
    a.view_control_edit_view = view.id;
    a.view_control_vec = vec2(40, 10);
    a.view_control_pos = vec2(width / 2.0, height / 2.0);
    a.view_control_scale_coords = vec2(width / 2.0, height / 2.0);
    a.view_control_scale_amount = 1;
    a.view_control_value_scale = vec3(1);
    a.mouse_left = true;
    a.mouse_still = 0;

    long allocations = 0;
    double x = width / 2.0 + 100;
    for (auto _ : state) {
        x += 1;
        a.mouse_dx = 1;
        a.mouse_dy = 0;
        a.mouse_previous_x = x - 1;
        a.mouse_previous_y = height / 2.0 + 50;
        surface_set_target(overlay);
        const long before = bench_allocations();
        if (tool == tool_move) view_control_move(view);
        if (tool == tool_rotate) view_control_rotate(view);
        if (tool == tool_scale) view_control_scale(view);
        allocations = bench_allocations() - before;
        surface_reset_target();
        app_update_shape_vbuffer();
        glFinish();
    }
    render_done();
    state.counters["elements"] = blocks;
    state.counters["step_allocations"] = double(allocations);
    a.window_busy.clear();
    instance_destroy(view.id);
    surface_free(overlay);
    model_reset();
}

void BM_MoveDragStep(benchmark::State& state) { drag(state, tool_move, POS_X, "rendercontrol"); }
BENCHMARK(BM_MoveDragStep)->Unit(benchmark::kMillisecond);
void BM_RotateDragStep(benchmark::State& state) { drag(state, tool_rotate, ROT_Z, "rendercontrol"); }
BENCHMARK(BM_RotateDragStep)->Unit(benchmark::kMillisecond);
void BM_UniformScaleDragStep(benchmark::State& state) { drag(state, tool_scale, -1, "rendercontrolscalexyz"); }
BENCHMARK(BM_UniformScaleDragStep)->Unit(benchmark::kMillisecond);

}  // namespace
