// The texture list as the assets tab draws it: every row handed to draw_list_item each frame,
// 5 of them in view. Lists of 2,000 and of 20 rows show the same 5 rows, so their difference is
// what the culled rows cost (goal: under 50 us for the 1,995); BM_CulledRows times those alone.
// The whole frame (rows gathered and handed to GL) stays well under 0.5 ms of CPU on Mesa, and
// nothing is allocated in the steady state. BM_OpenMenusFrame draws an open drop-down, button
// menu and context menu with its second level: records and lists are made when they open, so a
// frame makes none and allocates nothing. Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "interface/interface_startup.h"
#include "interface/menu_startup.h"
#include "interface/panel_startup.h"
#include "interface/themes.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/input.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "support/bench_support.h"
#include "model/texture_record.h"
#include "runtime/containers.h"
#include "runtime/records.h"
#include "ui/lists/button_menu.h"
#include "ui/lists/context_menu.h"
#include "ui/lists/list.h"
#include "ui/lists/list_catalogue.h"
#include "ui/lists/menu.h"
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
    bench_interface_frame_begin(s.surface, app->font_label);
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
    for (int i = 0; i < 50; ++i) frame(s, list);  // glyphs into the atlas, buffers and the driver warm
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

// The three menus open, the mouse resting on the context menu's row that keeps its second level
// open; the menus' records and lists are made before the timing starts.
void BM_OpenMenusFrame(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window");
        return;
    }
    App& a = *app;
    a.window_width = 400;
    a.window_height = 300;
    app_startup_interface_context_menu();
    app_startup_interface_menus();
    app_startup_interface_button_menus();
    for (int i = 0; i < 20; ++i) instance_create(obj_texture);
    menu_open("elementeditortexture", 0, 20, 20, 160, 28, noone, noone);
    a.button_menu_name = "startupnewmodeloptions";
    a.button_menu_list = list_init(a.button_menu_name);
    a.button_menu_amount = list_size(a.button_menu_list);
    a.button_menu_w = rec<List>(a.button_menu_list)->width;
    a.button_menu_x = 250;
    a.button_menu_y = 20;
    a.button_menu_ani = 1;
    a.context_menu_name = "contextmenuelement";
    a.context_menu_value = instance_create(obj_model_element);
    context_menu_add_level("contextmenuelement", 200, 150);
    ListItem& add = *list_row(rec<ContextMenuLevel>(ds_list_find_value(a.context_menu_level, 0))->level_list, 0);
    add.context_menu_active = true;
    add.hovertime = 15;
    context_menu_add_level("contextmenuaddelement", 200, 154);
    // The mouse on the second level: its row's time stays put.
    const ContextMenuLevel& further = *rec<ContextMenuLevel>(ds_list_find_value(a.context_menu_level, 1));
    input_mouse_position(further.level_x + 10, further.level_y + 20);
    a.window_busy = "contextmenu";
    const auto draw = [&] {
        bench_interface_frame_begin(s.surface, a.font_label);
        // Each menu finds the mouse its own, as when it is the only one open.
        a.window_busy = "menu";
        menu_draw();
        a.window_busy = "buttonmenu";
        button_menu_draw();
        a.window_busy = "contextmenu";
        context_menu_draw();
        surface_reset_target();
    };
    for (int i = 0; i < 20; ++i) draw();
    const long before = bench_allocations();
    const int records = instance_number(obj_list) + instance_number(obj_listitem);
    for (auto _ : state) draw();
    state.counters["allocs_per_frame"] = double(bench_allocations() - before) / double(state.iterations());
    state.counters["records_made"] = double(instance_number(obj_list) + instance_number(obj_listitem) - records);
    state.counters["levels"] = double(a.context_menu_level_amount);
}
BENCHMARK(BM_OpenMenusFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
