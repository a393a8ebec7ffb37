/*
 * Counts the heap allocations of a benchmark run and brings the program up in stages, as far as a
 * benchmark needs it. The record root comes first, then the window and shaders, then the camera,
 * ground and sky or the interface. Each stage runs the ones it needs and keeps its first result
 * for the process, so a failed stage is not tried again. The full program start has its own path,
 * with the real create handler and event frames. The model makers below replace whatever model is
 * open, through model_reset.
 */
#include "support/bench_support.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <new>

#include "app/app.h"
#include "app/app_main.h"
#include "app/record_types.h"
#include "bridge/texts.h"
#include "history/history.h"
#include "interface/interface_startup.h"
#include "interface/themes.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/model_writer.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/images.h"
#include "model/part_update.h"
#include "model/shape_vbuffer.h"
#include "model/vertex_format.h"
#include "render/ground_and_sky.h"
#include "render/render.h"
#include "render/shader_registry.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/frame_loop.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "ui/widgets/interface_images.h"
#include "view/camera.h"

namespace {
// Initialised at compile time, so it already counts for constructors that run before main; atomic
// because allocations may come from several threads.
std::atomic<long> allocations{0};
}  // namespace

// Every allocation is counted, so code that should not allocate shows it in its counters.
// GCC pairs the inlined malloc with the C++ delete it sees at a call and warns wrongly.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Every form is replaced, so memory from any of them (libraries use the nothrow and array
// forms) goes back through free, and the sanitizers see one allocator.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // Relaxed order is enough: only the total is read, and no other data is published through it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing form would take for exhausted memory, so an
    // empty request asks for one byte.
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n) {
    // Forwarding to the nothrow form counts the request once. A null becomes bad_alloc at once; no
    // new-handler is tried.
    if (void* p = operator new(n, std::nothrow)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return operator new(n, std::nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// The number of calls since the process started, not bytes, and freeing does not lower it. Callers
// take the difference of two readings; memory taken straight from malloc is not in it.
long bench_allocations() { return allocations.load(std::memory_order_relaxed); }

void bench_model_root() {
    if (app) return;
    record_types_register();
    // The root without its Create handler: no start-up chain, no window.
    RecordType root_type = record_type_get(obj_app);
    // The handler must be gone from the registered type before instance_create below, which would
    // otherwise start the whole program. Nothing here puts it back.
    root_type.on_create = nullptr;
    record_type_set(obj_app, root_type);
    app = rec<App>(instance_create(obj_app));
    render_startup();
    model_root_startup();
    history_startup();
    vertex_format_startup();
}

// Two separate run-once steps: a caller passing false gets the shaders alone, and a later call
// passing true still adds the world.
bool bench_render_ready(bool with_world) {
    static bool shaders = [] {
        bench_model_root();
        if (!window_startup("bench")) return false;
        std::error_code ec;
        // Two levels up from the executable: /build/bench/run gives /build/. It has to be set
        // before shader_startup, which reads the programs from below this folder.
        working_directory = std::filesystem::canonical("/proc/self/exe", ec).parent_path().parent_path().string() + "/";
        return shader_startup();
    }();
    if (!shaders || !with_world) return shaders;
    static bool world = [] {
        camera_startup();
        background_ground_startup();
        background_sky_startup();
        return true;
    }();
    return world;
}

bool bench_interface_ready() {
    static bool ready = [] {
        if (!bench_render_ready(false)) return false;
        app_startup_window();
        app_startup_fonts();
        app_startup_themes();
        app_startup_micro_animations();
        interface_update();
        interface_images_startup();
        // Both text maps start empty; no language file is read here.
        language_english_map = ds_map_create();
        language_map = ds_map_create();
        return true;
    }();
    return ready;
}

// Lays the blocks on a square grid of fixed side, so more shapes means smaller ones. 5,000 shapes
// on a side of 160 give 71 columns, a step of about 2.25 and blocks about 1.35 wide.
void bench_blocks_model(int shapes, double side_length, double (*height)(int, double)) {
    model_reset();
    const int side = int(std::ceil(std::sqrt(double(shapes))));
    const double step = side_length / side;
    int part = noone;
    for (int i = 0; i < shapes; i++) {
        // A new part for each hundred blocks. It also triggers at i = 0, so part is set before the
        // first block needs it.
        if (i % 100 == 0) {
            ModelElement& p = *element_get(new_element(el_type_part));
            el_set_parent(p, app->id);
            part = p.id;
        }
        ModelElement& block = *element_get(new_element(el_type_block));
        el_set_parent(block, part);
        block.value[POS_X] = (i % side) * step - side_length / 2;
        // Integer division gives the row: with 71 columns, i = 75 lands in column 4 of row 1.
        block.value[POS_Y] = (i / side) * step - side_length / 2;
        block.value[POS_Z] = 0;
        block.value[SIZE_X] = block.value[SIZE_Y] = step * 0.6;
        block.value[SIZE_Z] = height ? height(i, step) : step * 0.6;
    }
    // The values were written straight into the records, so the tree is recomputed once from the
    // root after the loop instead of once per block.
    el_update_part(app->id);
    with_all<ModelElement>([](ModelElement& el) {
        if (!el.is_part()) shape_update_vbuffer(el.id);
    });
}

// Sets the whole drawing state again, so a frame does not depend on what the last one left. The
// caller ends the frame with surface_reset_target.
void bench_interface_frame_begin(int surface, int font) {
    surface_set_target(surface);
    draw_clear(0xF0F0F0);
    gpu_program_set(0);
    gpu_set_blendenable(true);
    gpu_set_blendmode(bm_normal);
    gpu_set_cullmode(cull_counterclockwise);
    draw_set_font(font);
}

// A shell command that runs this executable again for one benchmark, its output discarded. The
// slash after the name matches BM_X/10 but neither BM_XY/10 nor a plain BM_X. Empty if the
// executable's path cannot be resolved.
std::string bench_self_command(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return "";
    std::string command = "'";
    command += self.string();
    command += "' --benchmark_filter=^" + name + "/ >/dev/null 2>&1";
    return command;
}

// Starts the real program in a home folder below the save folder, so game_save_id must be set
// first. Three frames have already run when it returns true.
bool bench_program_ready() {
    static bool ready = [] {
        const std::string save = game_save_id, home = save + "home/";
        std::error_code ec;
        const std::filesystem::path build = std::filesystem::canonical("/proc/self/exe", ec).parent_path().parent_path();
        std::filesystem::create_directories(home, ec);
        // Only this call's error is checked; a home folder that could not be made shows up here
        // too. Files already present also make it fail, as no overwriting is asked for.
        std::filesystem::copy(build / "Data", home + "Data", std::filesystem::copy_options::recursive, ec);
        if (ec) return false;
        setenv("KELVORA_HOME", home.c_str(), 1);
        record_types_register();
        paths_startup("kelvora");
        if (!window_startup("Kelvora")) return false;
        app_handlers().create();
        if (!app || app->startup_error) return false;
        for (int i = 0; i < 3; ++i) frame_run_once(app_handlers());
        return true;
    }();
    return ready;
}

void bench_empty_model_with_skin(const std::string& folder, int size, std::uint8_t grey) {
    model_reset();
    el_edit = noone;
    Image image;
    image.width = image.height = size;
    // Four bytes a pixel, all set to grey, alpha included: 255 is opaque white, 0 fully
    // transparent.
    image.pixels.assign(std::size_t(size) * std::size_t(size) * 4, grey);
    image_save_png(image, folder + "/skin.png");
    // Set before the load, which is given only the file name.
    load_folder = folder;
    app->res = model_load_texture("skin.png");
}

std::string bench_large_model_text(int parts, int shapes) {
    std::string text = "{\"name\": \"large\", \"parts\": [";
    // A shape takes a little over 90 characters, so this rough guess spares most regrowth of the
    // string.
    text.reserve(std::size_t(parts) * std::size_t(60 + 100 * shapes));
    for (int p = 0; p < parts; ++p) {
        // Parts stand in rows of 300: part 301 is at x = 8, y = 4.
        text += std::string(p ? ", " : "") + "{\"name\": \"part " + std::to_string(p) + "\", \"position\": [" +
                std::to_string(p % 300 * 8) + ", " + std::to_string(p / 300 * 4) + ", 0], \"shapes\": [";
        for (int s = 0; s < shapes; ++s)
            text += std::string(s ? ", " : "") + "{\"type\": \"block\", \"position\": [" + std::to_string(s * 2) +
                    ", 0, 0], \"from\": [-1, -1, 0], \"to\": [1, 1, 2], \"uv\": [0, 0]}";
        text += "]}";
    }
    text += "]}";
    return text;
}

// Writes the file on the first call and returns the same path afterwards. That first call discards
// the open model and leaves an empty one.
const std::string& bench_written_model_file() {
    constexpr int model_parts = 100, shapes_per_part = 50;
    static std::string file;
    if (!file.empty()) return file;
    bench_model_root();
    // The save folder ends in a slash, cut off here because the callee adds its own.
    bench_empty_model_with_skin(game_save_id.substr(0, game_save_id.size() - 1), 16, 255);
    const int skin = app->res;
    app->model_name = "bench model";
    int previous = app->id;
    for (int p = 0; p < model_parts; ++p) {
        ModelElement& part = *element_get(new_element(el_type_part));
        // Every other part is the child of the one before.
        el_set_parent(part, p % 2 ? previous : app->id);
        previous = part.id;
        part.name = "part " + std::to_string(p);
        part.value[POS_X] = p * 0.25;
        part.value[POS_Z] = 3.125;
        part.value[ROT_Z] = 90.5;
        part.value[BLEND_COLOR] = 0x336699;
        // The axes vary from part to part: part 15 has both, part 3 only X, part 1 neither, though
        // each part gets the bend angle.
        part.value[BEND_AXIS_X] = p % 3 == 0;
        part.value[BEND_AXIS_Z] = p % 5 == 0;
        part.value[BEND_OFFSET] = 4;
        part.value[BEND_ANGLE_X] = 12.5;
        for (int s = 0; s < shapes_per_part; ++s) {
            const int kind = s % 3 == 0 ? el_type_plane : el_type_block;
            ModelElement& shape = *element_get(new_element(kind));
            el_set_parent(shape, part.id);
            shape.name = "shape " + std::to_string(s);
            shape.value[OFFSET_X] = -s;
            shape.value[SIZE_X] = 2 * s + 1;
            shape.value[SIZE_Z] = 8.75;
            shape.value[UV_X] = s * 0.5;
            shape.value[UV_Y] = 16;
            shape.value[INFLATE] = s % 4 ? 0 : 0.12345;
            shape.value[ROT_Y] = s % 2 ? 0 : 45;
            // Multiples of 6 are multiples of 3 too, so only planes are extruded.
            shape.value[EXTRUDE] = s % 6 == 0;
            shape.value[WIND_AXIS] = s % 7 == 0 ? wind_axis_y : wind_axis_none;
            // Five shapes of each part name the skin themselves; the others leave the field as
            // created.
            if (s % 10 == 0) shape.value[TEXTURE] = skin;
        }
    }
    el_update_part(app->id);
    file = game_save_id + "bench.ormodel";
    // The text is made from the live model, so it must be written before the reset below.
    file_write_text(file, model_save_text());
    model_reset();
    return file;
}
