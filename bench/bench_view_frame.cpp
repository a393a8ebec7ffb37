// The 3D view's image of one frame over 5,000 blocks, all selected, with the move tool: the
// whole surface while the camera orbits (every input of the picture changes; the colour pass of
// a moving camera writes the occlusion's inputs and the outline's buffers, and the occlusion is
// the coarser one) and while nothing changes; and its passes one by one (the high-quality render
// with and without occlusion, the shape outlines, the selection border). Each iteration waits for
// the GPU, so the times are wall times of the software renderer. Run under a display
// (xvfb-run -a) from the build folder's bench/.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "app/app.h"
#include "model/element_record.h"
#include "model/model_reset.h"
#include "model/selection.h"
#include "render/high_quality_render.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "render/render_select.h"
#include "runtime/records.h"
#include "runtime/surfaces.h"
#include "settings/settings_defaults.h"
#include "support/bench_support.h"
#include "view/camera.h"
#include "view/view.h"
#include "view/view_pick.h"
#include "view/view_surface.h"

namespace {

constexpr int blocks = 5000, width = 960, height = 640;

// The model, all selected, the settings at their defaults (occlusion, light and outlines on in
// the modelling look), the camera above it.
View* scene(benchmark::State& state) {
    if (!bench_render_ready()) {
        state.SkipWithError("no GL context or the shader programs did not compile");
        return nullptr;
    }
    settings_default();
    bench_blocks_model(blocks, 160);
    with_all<ModelElement>([](ModelElement& el) { el_select(el); });
    App& a = *app;
    a.program_mode = program_mode_modeling;
    a.tool_selected = tool_move;
    a.content_x = a.content_y = 0;
    a.content_width = width;
    a.content_height = height;
    WorkCamera& camera = *view_cam();
    camera.from = point3D(-150, -150, 120);
    camera.angle_look_xy = 135;
    camera.angle_look_z = -25;
    camera.roll = 0;
    return rec<View>(instance_create(obj_view));
}

void scene_done(View* view) {
    render_free();
    surface_free(view->surface);
    surface_free(view->surface_select);
    instance_destroy(view->id);
    model_reset();
}

// The whole image; with orbit, the camera turns a little before each frame.
void frames(benchmark::State& state, bool orbit) {
    View* view = scene(state);
    if (!view) return;
    view_update_surface(*view, noone);
    glFinish();
    for (auto _ : state) {
        if (orbit) view_cam()->angle_look_xy += 0.5;
        view_update_surface(*view, noone);
        glFinish();
    }
    state.counters["shapes"] = blocks;
    scene_done(view);
}

void BM_ViewFrameOrbit(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_ViewFrameOrbit)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ViewFrameStill(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_ViewFrameStill)->Unit(benchmark::kMillisecond)->UseRealTime();

enum Pass { render_with_occlusion, render_without_occlusion, outlines, selection_border };

void BM_ViewPass(benchmark::State& state) {
    View* view = scene(state);
    if (!view) return;
    const Pass pass = Pass(state.range(0));
    app->setting_modeling_ssao = pass == render_with_occlusion;
    render_start(view->surface, noone, width, height);
    render_high(true);
    view->surface = render_done();
    glFinish();
    for (auto _ : state) {
        render_start(view->surface, noone, width, height);
        switch (pass) {
            case render_with_occlusion:
            case render_without_occlusion: render_high(true); break;
            case outlines: view_shape_outline(); break;
            case selection_border: view->surface_select = render_select(view->surface_select); break;
        }
        view->surface = render_done();
        glFinish();
    }
    scene_done(view);
}
BENCHMARK(BM_ViewPass)
    ->ArgName("pass")
    ->Arg(render_with_occlusion)
    ->Arg(render_without_occlusion)
    ->Arg(outlines)
    ->Arg(selection_border)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
