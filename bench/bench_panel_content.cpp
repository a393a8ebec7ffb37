// The content of one tab whose category body lays out 5,000 label rows, scrolled to the middle
// (goal: under 1 ms of CPU on Mesa, nothing allocated per row once warm, no record made). Every
// row runs its layout and its label's visibility test; only the rows in the area draw. Run under
// a display (xvfb-run -a).
//
// The time is that of panel_draw_content alone, not the GL submit after it. Counters: allocations
// per frame and records made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/app.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/records.h"
#include "runtime/scripts.h"
#include "runtime/surfaces.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "support/bench_support.h"
#include "ui/widgets/scrollbar.h"
#include "ui/panels/panel_content.h"
#include "ui/panels/panels.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/label.h"

namespace {

constexpr int rows = 5000, row_h = 20;

std::vector<std::string> labels;

Value body(const ScriptArgs&) {
    for (const std::string& label : labels) {
        tab_control(row_h);
        draw_label(label, app->dx, app->dy + row_h / 2.0, fa_left, fa_middle, c_text_main, a_text_main, app->font_label);
        tab_next();
    }
    return {};
}

struct Scene {
    int surface = -1, tab = noone;
    bool ready = false;
};

Scene& scene() {
    static Scene s = [] {
        Scene s;
        if (!bench_interface_ready()) return s;
        for (int i = 0; i < rows; ++i) labels.push_back("Row " + std::to_string(i + 1));
        s.surface = surface_create(320, 720);
        s.tab = instance_create(obj_tab);
        Tab& tab = *rec<Tab>(s.tab);
        tab.scroll = instance_create(obj_scrollbar);
        const int c = instance_create(obj_category);
        Category& cat = *rec<Category>(c);
        cat.name = "position";
        cat.script = script_add("bench_rows", &body);
        cat.show = true;
        tab.category = {c};
        tab.category_amount = 1;
        Scrollbar& sb = *rec<Scrollbar>(tab.scroll);
        sb.value = sb.value_goal = rows * (row_h + 8) / 2.0;
        s.ready = s.surface >= 0;
        return s;
    }();
    return s;
}

// One frame; the time the content takes to lay out and gather its drawing.
double frame(Scene& s) {
    surface_set_target(s.surface);
    draw_clear(c_background);
    draw_set_font(app->font_label);
    app->content_tab = s.tab;
    app->content_x = app->content_y = 0;
    app->content_width = 320;
    app->content_height = 720;
    app->content_mouseon = true;
    app->content_direction = 0;
    const auto start = std::chrono::steady_clock::now();
    panel_draw_content();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    surface_reset_target();
    return took.count();
}

void BM_PanelContentRows(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window");
        return;
    }
    bench_run_frames(state, 3, [&s] { return frame(s); });  // warm-up: glyphs cached, the margin settled
}
BENCHMARK(BM_PanelContentRows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
