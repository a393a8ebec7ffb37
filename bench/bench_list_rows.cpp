// The texture list as the assets tab draws it: every row handed to draw_list_item each frame,
// 5 of them in view. Lists of 2,000 and of 20 rows show the same 5 rows, so their difference is
// what the culled rows cost (goal: under 50 us for the 1,995); BM_CulledRows times those alone.
// The whole frame (rows gathered and handed to GL) stays well under 0.5 ms of CPU on Mesa, and
// nothing is allocated in the steady state. Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "interface/interface_startup.h"
#include "interface/themes.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/bench_support.h"
#include "ui/lists/list.h"
#include "ui/lists/list_item_draw.h"
#include "ui/widgets/interface_images.h"

namespace {

constexpr double row_h = 32, row_w = 300;
constexpr int in_view = 5;

struct Scene {
    int surface = -1;
    int long_list = noone, short_list = noone;
    bool ready = false;
};

int texture_list(int rows, const std::vector<int>& sprites) {
    const int list = list_edit = new_list();
    for (int i = 0; i < rows; ++i)
        list_add_item("texture_" + std::to_string(1000 + i) + ".png", i, "16 x 16", sprites[std::size_t(i) % sprites.size()],
                      noone, i == 0 ? 53 : noone, noone);
    return list;
}

Scene& scene() {
    static Scene s = [] {
        Scene s;
        bench_model_root();
        if (!window_startup("bench")) return s;
        std::error_code ec;
        working_directory = std::filesystem::canonical("/proc/self/exe", ec).parent_path().parent_path().string() + "/";
        app_startup_fonts();
        app_startup_themes();
        interface_update();
        interface_images_startup();
        std::vector<int> sprites;
        for (int k = 0; k < 8; ++k) {
            Image image;
            image.width = image.height = 16;
            image.pixels.assign(16 * 16 * 4, std::uint8_t(40 * k));
            sprites.push_back(sprite_create_from_image(image));
        }
        s.long_list = texture_list(2000, sprites);
        s.short_list = texture_list(20, sprites);
        s.surface = surface_create(400, 300);
        WindowState& w = *app;
        w.content_x = w.content_y = 0;
        w.content_width = row_w;
        w.content_height = row_h * in_view - 1;  // the 6th row's top lies just below
        w.content_mouseon = true;
        s.ready = s.surface >= 0;
        return s;
    }();
    return s;
}

void draw_rows(int list, int from) {
    for (int i = from, n = list_size(list); i < n; ++i)
        draw_list_item(list_row(list, i)->id, 0, row_h * i, row_w, row_h, i == 1, 4);
}

void frame(const Scene& s, int list) {
    surface_set_target(s.surface);
    draw_clear(c_background);
    gpu_program_set(0);
    gpu_set_blendenable(true);
    gpu_set_blendmode(bm_normal);
    draw_rows(list, 0);
    surface_reset_target();
}

void BM_TextureListFrame(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window");
        return;
    }
    const int list = state.range(0) == 2000 ? s.long_list : s.short_list;
    frame(s, list);  // glyphs into the atlas, buffers to their size
    const long before = bench_allocations();
    for (auto _ : state) frame(s, list);
    state.counters["allocs_per_frame"] = double(bench_allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_TextureListFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The 1,995 rows out of view alone.
void BM_CulledRows(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window");
        return;
    }
    const long before = bench_allocations();
    for (auto _ : state) draw_rows(s.long_list, in_view);
    state.counters["allocs"] = double(bench_allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_CulledRows)->Unit(benchmark::kMicrosecond);

}  // namespace
