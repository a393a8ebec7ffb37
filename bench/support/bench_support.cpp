#include "support/bench_support.h"

#include <atomic>
#include <filesystem>
#include <cstdlib>
#include <new>

#include "app/app.h"
#include "app/record_types.h"
#include "history/history.h"
#include "model/model_reset.h"
#include "model/vertex_format.h"
#include "render/ground_and_sky.h"
#include "render/render.h"
#include "render/shader_registry.h"
#include "runtime/files.h"
#include "runtime/window.h"
#include "view/camera.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every allocation is counted, so code that should not allocate shows it in its counters.
// GCC pairs the inlined malloc with the C++ delete it sees at a call and warns wrongly.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

long bench_allocations() { return allocations.load(std::memory_order_relaxed); }

void bench_model_root() {
    if (app) return;
    record_types_register();
    // The root without its Create handler: no start-up chain, no window.
    RecordType root_type = record_type_get(obj_app);
    root_type.on_create = nullptr;
    record_type_set(obj_app, root_type);
    app = rec<App>(instance_create(obj_app));
    render_startup();
    model_root_startup();
    history_startup();
    vertex_format_startup();
}

bool bench_render_ready(bool with_world) {
    static bool shaders = [] {
        bench_model_root();
        if (!window_startup("bench")) return false;
        std::error_code ec;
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
