// Per-part uniform setting as the world pass does it for thousands of shapes: the colours,
// brightness, identity colour and texture of each part by name on the record in use, then a
// draw. Run under a display (xvfb-run -a) from the build folder's bench/ (the programs are read
// from ../Data/Shaders). Allocations are counted: none may happen per part.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <vector>

#include "app/app.h"
#include "render/render.h"
#include "render/shader_registry.h"
#include "runtime/draw_primitives.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "support/bench_support.h"

namespace {

constexpr int parts = 5000;


// Each part: its blend and mix colours, brightness, identity colour and image, then one small
// primitive. same_values: every part alike, so nothing changes between draws.
void draw_parts(benchmark::State& state, bool same_values) {
    if (!bench_render_ready(false)) {
        state.SkipWithError("no GL context or the shader programs did not compile");
        return;
    }
    const int surface = surface_create(128, 128);
    std::vector<int> images;
    // One size: Mesa's software renderer builds code per texture size, which would count here.
    for (int i = 0; i < 4; i++)
        images.push_back(
            sprite_create_from_image(Image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, std::uint8_t(255 - i))}));
    for (auto _ : state) {
        surface_set_target(surface);
        for (int shader : {shader_index_color_light, shader_index_shape}) {
            render_shader_obj = shader_map_record(shader);
            shader_use();
            const long before = bench_allocations();
            for (int i = 0; i < parts; i++) {
                const int v = same_values ? 1 : i;
                render_set_uniform_color("uBlendColor", v * 4099, 1);
                render_set_uniform_color("uMixColor", v * 7, 0.25);
                render_set_uniform("uBrightness", (v % 10) / 10.0);
                render_set_uniform_color("uShape", v, 1);
                render_set_texture(images[std::size_t(v % 4)]);
                draw_primitive_begin(pr_trianglestrip);
                const double x = i % 120, y = (i / 120) % 120;
                draw_vertex_texture(x, y, 0, 0);
                draw_vertex_texture(x + 8, y, 1, 0);
                draw_vertex_texture(x, y + 8, 0, 1);
                draw_vertex_texture(x + 8, y + 8, 1, 1);
                draw_primitive_end();
            }
            state.counters[shader == shader_index_shape ? "allocations_shape" : "allocations_light"] =
                double(bench_allocations() - before);
            shader_clear();
        }
        glFinish();
        surface_reset_target();
    }
    for (int image : images) sprite_delete(image);
    surface_free(surface);
}

void BM_PartsWithTheirOwnUniforms(benchmark::State& state) { draw_parts(state, false); }
BENCHMARK(BM_PartsWithTheirOwnUniforms)->Unit(benchmark::kMillisecond);

void BM_PartsWithUnchangedUniforms(benchmark::State& state) { draw_parts(state, true); }
BENCHMARK(BM_PartsWithUnchangedUniforms)->Unit(benchmark::kMillisecond);

}  // namespace
