// Idle frames of the texture preview in its 300 x 160 box, showing a texture of 16 x 16 and one
// of 2048 x 2048 (goal: the same time for both, one draw, no allocation): once the picture is in
// the preview's own target, a frame draws the background and that target, whatever the image.
//
// Counters: allocations and draws of a frame. Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "app/app.h"
#include "app/app_updates.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/gpu_program.h"
#include "runtime/images.h"
#include "runtime/records.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "support/bench_support.h"
#include "ui/lists/texture_preview.h"

namespace {

int texture_of_side(int side) {
    Image image{side, side, std::vector<std::uint8_t>(std::size_t(side) * std::size_t(side) * 4, 200)};
    Texture* tex = instance_new<Texture>();
    tex->sprite = sprite_create_from_frames({image});
    return tex->id;
}

void BM_TexturePreviewIdleFrame(benchmark::State& state) {
    if (!bench_render_ready(false)) {
        state.SkipWithError("no window or shaders");
        return;
    }
    static const int surface = surface_create(400, 300);
    static const int preview = instance_create(obj_preview);
    App& a = *app;
    a.content_x = a.content_y = 0;
    a.content_width = 400;
    a.content_height = 300;
    a.content_mouseon = false;
    a.tex_preview = preview;
    const int texture = texture_of_side(int(state.range(0)));
    res_edit = texture;
    app_update_previews();
    const auto frame = [] {
        surface_set_target(surface);
        preview_draw(preview, 50, 60, 300, 160);
        surface_reset_target();
    };
    frame();  // the picture into the preview's target
    glFinish();
    long allocations = 0, draws = 0;
    for (auto _ : state) {
        const long allocations_before = bench_allocations();
        const unsigned long draws_before = gpu_draw_count();
        frame();
        allocations = bench_allocations() - allocations_before;
        draws = long(gpu_draw_count() - draws_before);
        glFinish();
    }
    state.counters["allocations"] = double(allocations);
    state.counters["draws"] = double(draws);
    res_edit = noone;
    instance_destroy(texture);
}
BENCHMARK(BM_TexturePreviewIdleFrame)->Unit(benchmark::kMicrosecond)->Arg(16)->Arg(2048);

}  // namespace
