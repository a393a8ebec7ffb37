// Widget frames. A column of 200 widgets (check boxes, switches, icon buttons, primary buttons,
// meters and labels, 8 columns of 25 rows, all in view; goal: under 2 ms of CPU on Mesa and
// nothing allocated per widget once warm) and the recent models in their "list" form with 10
// and 1,000 entries (only the rows in view are visited, so both cost about the same). Run under
// a display (xvfb-run -a).
//
// The time is that of the widget calls alone, not the GL submit after them. Counters:
// allocations per frame and records made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/app.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "runtime/surfaces.h"
#include "runtime/text_drawing.h"
#include "settings/recent_models.h"
#include "settings/theme_colors.h"
#include "support/bench_support.h"
#include "ui/widgets/scrollbar.h"
#include "ui/textbox/textbox.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "ui/textbox/meters.h"
#include "ui/widgets/recent_rows.h"
#include "ui/widgets/toggles.h"

namespace {

constexpr int columns = 8, rows = 25, column_w = 150, row_h = 48;

std::vector<std::string> names;
int surface = -1, textbox = noone;

bool ready() {
    static bool ok = [] {
        if (!bench_interface_ready()) return false;
        for (int i = 0; i < columns * rows; ++i) names.push_back("benchwidget" + std::to_string(i));
        surface = surface_create(columns * column_w, rows * row_h);
        textbox = new_textbox_decimals();
        return surface >= 0;
    }();
    return ok;
}

// Starts a frame with the whole surface as the content area and the mouse over one widget.
void frame_begin() {
    bench_interface_frame_begin(surface, app->font_label);
    app->content_x = app->content_y = 0;
    app->content_width = columns * column_w;
    app->content_height = rows * row_h;
    app->content_mouseon = true;
    app->dw = column_w - 10;
}

double column_frame() {
    frame_begin();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < columns * rows; ++i) {
        const double x = (i / rows) * column_w, y = (i % rows) * row_h;
        const std::string& name = names[std::size_t(i)];
        switch (i % 6) {
            case 0: draw_checkbox(name, x, y, i % 4 == 0, noone); break;
            case 1: draw_switch(name, x, y, i % 4 == 1, noone); break;
            case 2: draw_button_icon(name, x, y, 28, 28, false, 3, noone, false, name); break;
            case 3: draw_button_primary(name, x, y, 0, noone); break;
            case 4: draw_meter(name, x, y, column_w - 10, 4, 48, 1, 10, 2, 1, textbox, noone); break;
            default: draw_label(name, x, y + 14, fa_left, fa_middle, c_text_main, a_text_main, app->font_value);
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    surface_reset_target();
    return took.count();
}

void BM_WidgetColumn(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("no window");
        return;
    }
    mouse_x = 20;
    mouse_y = 20;
    bench_run_frames(state, 3, column_frame);
}
BENCHMARK(BM_WidgetColumn)->UseManualTime()->Unit(benchmark::kMillisecond);

// The recent list with entries entries, newest first, in a 600 x 400 area.
void recent_list_fill(int entries) {
    if (app->recent_list < 0) {
        app->recent_list = ds_list_create();
        app->recent_list_display = ds_list_create();
        app->recent_scrollbar = instance_create(obj_scrollbar);
    }
    for (int i = ds_list_size(app->recent_list) - 1; i >= 0; --i)
        instance_destroy(int(ds_list_find_value(app->recent_list, i).real()));
    ds_list_clear(app->recent_list);
    for (int i = 0; i < entries; ++i) {
        const int id = instance_create(obj_recent);
        Recent& r = *rec<Recent>(id);
        r.filename = "/home/user/models/model number " + std::to_string(i) + ".ormodel";
        r.last_opened = -1;
        r.pinned = i % 7 == 0;
        ds_list_add(app->recent_list, id);
    }
    recent_update();
}

void BM_RecentList(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("no window");
        return;
    }
    recent_list_fill(int(state.range(0)));
    mouse_x = 100;
    mouse_y = 120;
    bench_run_frames(state, 3, [] {
        frame_begin();
        const auto start = std::chrono::steady_clock::now();
        draw_recent(0, 0, 600, 400, "list");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        surface_reset_target();
        return took.count();
    });
}
BENCHMARK(BM_RecentList)->Arg(10)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
