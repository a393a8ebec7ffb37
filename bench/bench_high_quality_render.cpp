// One frame of the preview image export at 1024 x 1024: background, occlusion, three lights with
// shadows and anti-aliasing, the pixels read back; and the same without shadows, to show their
// share. A model of some hundreds of blocks. Run under a display (xvfb-run -a) from the build
// folder's bench/ (the programs are read from ../Data/Shaders).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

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

void BM_ExportFrame(benchmark::State& state) {
    if (!bench_render_ready()) {
        state.SkipWithError("no GL context or the shader programs did not compile");
        return;
    }
    bench_blocks_model(shapes, ground_side, varied_height);
    App& a = *app;
    a.program_mode = program_mode_preview;
    a.setting_preview_background = true;
    a.setting_render_ssao = true;
    a.setting_render_aa = true;
    a.setting_render_shadows = state.range(0) != 0;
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

    Image pixels;
    for (auto _ : state) {
        render_start(noone, noone, size, size);
        render_high();
        const int target = render_done();
        surface_read(target, pixels);
        glFinish();
    }
    state.counters["shadows"] = double(state.range(0));
    render_free();
    surface_free(render_target);
    render_target = noone;
    model_reset();
}
BENCHMARK(BM_ExportFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
