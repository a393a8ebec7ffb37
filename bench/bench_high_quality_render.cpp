// One frame of the preview image export at 1024 x 1024: background, occlusion, three lights with
// shadows and anti-aliasing, the pixels read back; and the same without shadows, to show their
// share. The whole export frame as the export button runs it: the render, the PNG written and
// both frees, with the writing and freeing timed apart; and the preview frame after an export,
// which makes its targets again. A model of some hundreds of blocks. Run under a display
// (xvfb-run -a) from the build folder's bench/ (the programs are read from ../Data/Shaders).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "app/app.h"
#include "model/element_record.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/shape_vbuffer.h"
#include "render/ground_and_sky.h"
#include "render/high_quality_render.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "render/shader_registry.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "support/bench_support.h"
#include "view/camera.h"

namespace {

constexpr int size = 1024, shapes = 400;
constexpr double ground_side = 160;

// Blocks of varied heights.
double varied_height(int i, double step) { return step * (0.5 + (i * 7 % 5) * 0.4); }

// The model and the preview look of an export with every effect on (shadows as asked).
bool export_scene(benchmark::State& state, bool shadows) {
    if (!bench_render_ready()) {
        state.SkipWithError("no GL context or the shader programs did not compile");
        return false;
    }
    bench_blocks_model(shapes, ground_side, varied_height);
    App& a = *app;
    a.program_mode = program_mode_preview;
    a.setting_preview_background = true;
    a.setting_render_ssao = true;
    a.setting_render_aa = true;
    a.setting_render_shadows = shadows;
    a.setting_render_ssao_radius = 8;
    a.setting_render_ssao_power = 1;
    a.setting_render_ssao_blur_passes = 2;
    a.setting_render_shadows_sun_buffer_size = 2048;
    a.setting_render_shadows_blur_quality = 8;
    a.setting_render_shadows_blur_size = 1;
    a.setting_preview_lights = 3;
    a.setting_preview_light_color = {0xFFFFFF, 0x808080, 0x404040};
    a.setting_preview_light_range = 200;
    a.setting_preview_light_rotation = 225;
    a.setting_preview_ambient_color = 0x404040;
    WorkCamera& camera = *view_cam();
    camera.from = point3D(-150, -150, 120);
    camera.angle_look_xy = 135;
    camera.angle_look_z = -25;
    camera.roll = 0;
    return true;
}

void export_scene_done() {
    render_free();
    surface_free(render_target);
    render_target = noone;
    model_reset();
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The render of an export, finished on the GPU; its target.
int export_render(int side) {
    render_start(noone, noone, side, side);
    render_high();
    const int target = render_done();
    glFinish();
    return target;
}

void BM_ExportFrame(benchmark::State& state) {
    if (!export_scene(state, state.range(0) != 0)) return;

    Image pixels;
    for (auto _ : state) {
        render_start(noone, noone, size, size);
        render_high();
        const int target = render_done();
        surface_read(target, pixels);
        glFinish();
    }
    state.counters["shadows"] = double(state.range(0));
    export_scene_done();
}
BENCHMARK(BM_ExportFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frame the export button runs in, after the dialog: render, write the PNG, free the work
// targets and the export's own. "write_and_free_ms" is the part after the render (goal: < 100).
void BM_ExportImageFrame(benchmark::State& state) {
    if (!export_scene(state, true)) return;
    const std::string path = (std::filesystem::temp_directory_path() / "kelvora_bench_export.png").string();
    double after_render = 0;
    for (auto _ : state) {
        const int target = export_render(size);
        const auto start = std::chrono::steady_clock::now();
        if (!surface_save(target, path)) state.SkipWithError("the image was not written");
        render_free();
        surface_free(target);
        if (render_target == target) render_target = noone;
        glFinish();
        after_render += seconds_since(start);
    }
    state.counters["write_and_free_ms"] = after_render * 1000 / double(state.iterations());
    file_delete(path);
    export_scene_done();
}
BENCHMARK(BM_ExportImageFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// A preview frame at a view's size: steadily (arg 0) or the first after an export (arg 1), which
// makes its work targets again at the view's size.
void BM_PreviewFrameAfterExport(benchmark::State& state) {
    if (!export_scene(state, true)) return;
    constexpr int view_w = 800, view_h = 560;
    int view_target = noone;  // the view keeps its own target from frame to frame
    auto view_frame = [&view_target] {
        render_start(view_target, noone, view_w, view_h);
        render_high();
        view_target = render_done();
        glFinish();
    };
    view_frame();
    for (auto _ : state) {
        if (state.range(0) != 0) {
            state.PauseTiming();
            const int target = export_render(size);
            render_free();
            surface_free(target);
            if (render_target == target) render_target = noone;
            glFinish();
            state.ResumeTiming();
        }
        view_frame();
    }
    state.counters["after_export"] = double(state.range(0));
    surface_free(view_target);
    render_target = noone;
    export_scene_done();
}
BENCHMARK(BM_PreviewFrameAfterExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
