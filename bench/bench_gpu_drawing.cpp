// Drawing costs of one frame with thousands of shapes: a world matrix and a small vertex buffer
// per shape, the 2-D primitives, and state set again to what it already is. Run under a display
// (xvfb-run -a). Allocations are counted: none may happen per draw.
#include <benchmark/benchmark.h>

#include "support/bench_support.h"

#include <epoxy/gl.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <new>
#include <vector>

#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/maths.h"
#include "runtime/surfaces.h"
#include "runtime/views.h"
#include "runtime/window.h"
#include "support/bench_support.h"

namespace {

constexpr int shapes = 5000;

// A 128 x 128 target under a perspective camera, as a render sets it up.
int frame_target() {
    static int surface = -1;
    if (surface < 0) {
        window_startup("bench");
        surface = surface_create(128, 128);
    }
    surface_set_target(surface);
    matrices_apply(matrix_build_lookat(-200, 0, 50, 0, 0, 0, 0, 0, 1),
                   matrix_build_projection_perspective_fov(-60, -1, 1, 1000));
    draw_clear(0);
    return surface;
}

// One cube's worth of triangles in the shared 52-byte layout, submitted as vertex_submit does.
void shape_buffers(GLuint& array, GLuint& buffer) {
    std::vector<float> data(36 * 13, 0.0f);
    for (int i = 0; i < 36; i++) {
        data[size_t(i * 13)] = float(i % 3);
        data[size_t(i * 13 + 1)] = float((i / 3) % 2);
        data[size_t(i * 13 + 2)] = float(i % 5);
        const std::uint32_t white = 0xffffffffu;
        std::memcpy(&data[size_t(i * 13 + 6)], &white, 4);
    }
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * 4), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(gpu_attribute_position);
    glVertexAttribPointer(gpu_attribute_position, 3, GL_FLOAT, GL_FALSE, 52, nullptr);
    glEnableVertexAttribArray(gpu_attribute_colour);
    glVertexAttribPointer(gpu_attribute_colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, 52, reinterpret_cast<void*>(24));
}

void BM_ShapesWithTheirOwnWorldMatrix(benchmark::State& state) {
    frame_target();
    GLuint array = 0, buffer = 0;
    shape_buffers(array, buffer);
    gpu_set_ztestenable(true);
    gpu_set_zwriteenable(true);
    gpu_set_cullmode(cull_counterclockwise);
    std::vector<mat4> worlds;
    for (int i = 0; i < shapes; i++) worlds.push_back(matrix_build(i % 50, i / 50, 0, i, 0, 0, 1, 1, 1));
    surface_reset_target();
    long before = 0;
    for (auto _ : state) {
        frame_target();
        before = bench_allocations();
        for (const mat4& world : worlds) {
            matrix_set(matrix_world, world);
            gpu_draw_prepare();
            glBindVertexArray(array);
            glDrawArrays(GL_TRIANGLES, 0, 36);
        }
        state.counters["allocations"] = double(bench_allocations() - before);
        glFinish();
        surface_reset_target();
    }
    gpu_set_ztestenable(false);
    gpu_set_zwriteenable(false);
    gpu_set_cullmode(cull_noculling);
    matrix_set(matrix_world, matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1));
    glDeleteVertexArrays(1, &array);
    glDeleteBuffers(1, &buffer);
}
BENCHMARK(BM_ShapesWithTheirOwnWorldMatrix)->Unit(benchmark::kMillisecond);

// Interface drawing: thousands of small boxes, each its own primitive, with the state set again.
void BM_TwoDimensionalBoxes(benchmark::State& state) {
    for (auto _ : state) {
        int surface = frame_target();
        matrices_apply(matrix_build_lookat(64, 64, -16000, 64, 64, 0, 0, 1, 0),
                       matrix_build_projection_ortho(128, 128, 1, 32000));
        long before = bench_allocations();
        for (int i = 0; i < shapes; i++) {
            gpu_set_blendmode(bm_normal);
            gpu_set_texfilter(false);
            draw_primitive_begin(pr_trianglestrip);
            double x = i % 120, y = (i / 120) % 120;
            draw_vertex_colour(x, y, i * 4099, 1);
            draw_vertex_colour(x + 8, y, i * 4099, 1);
            draw_vertex_colour(x, y + 8, i * 4099, 1);
            draw_vertex_colour(x + 8, y + 8, i * 4099, 1);
            draw_primitive_end();
        }
        draw_surface(surface, 0, 0);  // a textured draw among them
        state.counters["allocations"] = double(bench_allocations() - before);
        glFinish();
        surface_reset_target();
    }
}
BENCHMARK(BM_TwoDimensionalBoxes)->Unit(benchmark::kMillisecond);

// One primitive of many vertices: the growing array is filled and sent once.
void BM_OneLargePrimitive(benchmark::State& state) {
    for (auto _ : state) {
        frame_target();
        matrices_apply(matrix_build_lookat(64, 64, -16000, 64, 64, 0, 0, 1, 0),
                       matrix_build_projection_ortho(128, 128, 1, 32000));
        long before = bench_allocations();
        draw_primitive_begin(pr_trianglelist);
        for (int i = 0; i < shapes * 6; i++) draw_vertex_colour(i % 128, (i * 7) % 128, i, 1);
        draw_primitive_end();
        state.counters["allocations"] = double(bench_allocations() - before);
        glFinish();
        surface_reset_target();
    }
}
BENCHMARK(BM_OneLargePrimitive)->Unit(benchmark::kMillisecond);

}  // namespace
