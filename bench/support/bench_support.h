// What the benchmarks share: an allocation count and a model root made without the start-up.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "runtime/records.h"

// Allocations made through operator new since the program started.
long bench_allocations();

// Makes the application record as the model root (types registered, renderer list, history,
// vertex format) once; later calls do nothing.
void bench_model_root();
// An empty model whose texture is a square image of the size, all of one grey, saved as
// "skin.png" in the folder, which becomes the load folder.
void bench_empty_model_with_skin(const std::string& folder, int size, std::uint8_t grey);

// Opens a window, points working_directory at the build folder (so Data/ is found), compiles the
// shaders and, when with_world is set, makes the cameras, ground and sky; once. False when the
// window or a shader fails.
bool bench_render_ready(bool with_world = true);
// The interface as its start-up leaves it for drawing controls: render ready without the world,
// the window state, fonts, themes in their colours, micro animations, the generated images and
// empty language maps; once. False when the window or a shader fails.
bool bench_interface_ready();
// The whole program started as its main does, from a copy of the build's Data/ (start-up writes
// into it), with the save folder bench_main made, and three frames run; once. False when the
// start-up failed.
bool bench_program_ready();

// The shell command that runs this bench program again, as a fresh process, with only the
// benchmarks whose names start with name (their output thrown away); "" when the program cannot
// be found.
std::string bench_self_command(const std::string& name);

// A model of blocks in a square of that side on the ground, centred on the origin, 100 to a
// part, every buffer built; each block is 0.6 of the spacing wide and as high, or height(i, the
// spacing) high. The model is emptied first.
void bench_blocks_model(int shapes, double side, double (*height)(int index, double step) = nullptr);

// A model file of 100 bent parts with colours, every other one the child of the one before, each
// holding 50 blocks, planes and 3D planes with the keys a worked model uses, written by the model
// writer into the save folder (with the image it names) once; the model is emptied after.
const std::string& bench_written_model_file();
// The large model the real-program scripts open (bench/real_program.py's large_model_text): parts
// top-level parts in rows of 300, each with shapes blocks in a row.
std::string bench_large_model_text(int parts, int shapes);

// Starts an interface frame into the surface: cleared light grey, the default program, normal
// blending, counter-clockwise culling and the font, as the program's Draw leaves them.
void bench_interface_frame_begin(int surface, int font);

// Runs warm_up untimed frames (glyphs cached, animations made), then times each frame by what
// frame() returns (seconds) and reports the allocations per frame and the records made in the
// steady state.
template <class Frame>
void bench_run_frames(benchmark::State& state, int warm_up, Frame frame) {
    for (int i = 0; i < warm_up; ++i) frame();
    const long allocations = bench_allocations();
    const auto ids = instance_ids_left();
    long frames = 0;
    for (auto _ : state) {
        state.SetIterationTime(frame());
        ++frames;
    }
    state.counters["allocations_per_frame"] = double(bench_allocations() - allocations) / double(frames);
    state.counters["records_made"] = double(ids - instance_ids_left());
}
