// One whole interface frame as the window draws it (goal: under 8 ms of CPU on Mesa's software
// renderer, nothing allocated per control once warm, no record made): every tab shown with every
// category open, the settings in the main menu's extension, the toolbar, the about popup or the
// colour picker open, three notifications and a model of 5,000 elements with names too long for
// a short text, a part and a block selected, and the pointer resting on the toolbar button whose
// tooltip names its shortcut. Also the start screen with 20 recent models opened from moments ago
// to last year. Run under a display (xvfb-run -a). The frames a person watches while the camera
// turns, drawn by the frame loop with all the blocks selected, are in bench_frame_loop.
//
// The time is that of window_draw, not the GL submit after it. Counters: allocations per frame
// and records made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <utility>

#include "actions/action_scripts.h"
#include "app/app.h"
#include "app/mouse.h"
#include "interface/interface_startup.h"
#include "interface/tabs/popup_colorpicker.h"
#include "interface/window_draw.h"
#include "model/element_record.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "runtime/surfaces.h"
#include "settings/recent_models.h"
#include "settings/settings_defaults.h"
#include "support/bench_support.h"
#include "ui/panels/panels.h"
#include "ui/panels/popup.h"
#include "ui/panels/snackbar.h"
#include "ui/panels/tabs.h"

namespace {

constexpr int width = 1280, height = 800;

struct Scene {
    int surface = -1;
    bool ready = false;
};

Scene& scene() {
    static Scene s = [] {
        Scene s;
        if (!bench_render_ready(true) || !bench_interface_ready()) return s;
        settings_default();
        actions_scripts_register();
        app_startup_interface();
        app->window_width = width;
        app->window_height = height;
        s.surface = surface_create(width, height);
        s.ready = s.surface >= 0;
        return s;
    }();
    return s;
}

// The first part and its first block, selected with their option rows shown, so that the element
// editor draws every row of its ten categories.
void select_part_and_block() {
    ModelElement& part = *element_get(int(ds_list_find_value(app->part_list, 0).real()));
    ModelElement& block = *element_get(int(ds_list_find_value(part.shape_list, 0).real()));
    part.value[BEND_AXIS_X] = part.value[BEND_SIZE_CUSTOM] = 1;
    app->setting_collapse_bend_axis = {false, true, true};
    block.value[WIND_AXIS] = wind_axis_all;
    block.value[WIND_ZMIN_ENABLE] = block.value[WIND_ZMAX_ENABLE] = 1;
    el_select(part);
    el_select(block);
    el_update_part(app->id);
}

double frame(const Scene& s) {
    app_update_mouse();
    bench_interface_frame_begin(s.surface, app->font_label);
    const auto start = std::chrono::steady_clock::now();
    window_draw();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    surface_reset_target();
    return took.count();
}

// The middle of the control the next frame draws under the name, read from the control trace;
// (-1, -1) when it draws none.
std::pair<double, double> control_centre(const Scene& s, const std::string& name) {
    const std::string file = game_save_id + "controls.trace";
    control_trace_set_file(file);
    control_trace_frame_begin();
    frame(s);
    control_trace_frame_end();
    control_trace_set_file("");
    std::string text;
    file_read_text(file, text);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string traced;
        double x, y, w, h;
        if (std::getline(fields, traced, '\t') && traced == name && fields >> x >> y >> w >> h)
            return {x + w / 2, y + h / 2};
    }
    return {-1, -1};
}

void open_everything(const Scene& s, bool colour_picker) {
    bench_blocks_model(5000, 40);
    // Names over the 15 bytes a text holds without memory of its own.
    int n = 0;
    with_all<ModelElement>([&n](ModelElement& el) {
        el.name = (el.is_part() ? "left front wheel arch " : "wheel arch panel piece ") + std::to_string(n++);
    });
    select_part_and_block();
    app->window_state = "";
    for (int tab : {app->element_editor, app->preview}) tab_show(tab);
    with_all<Category>([](Category& c) { c.show = c.enabled = true; });
    app->menu_open = true;
    app->menu_panel_ext = app->settings;
    if (colour_picker) popup_colorpicker_show("elementeditorblendcolor", 0x3366cc, 16777215, noone);
    else popup_show(app->popup_about);
    const char* labels[] = {"snackbarsavemodel", "startupmodeldetected", "Kelvora 1.1 is out"};
    for (int i = 0; i < 3; ++i) {
        Snackbar* sb = rec<Snackbar>(new_snackbar(3, labels[i], i == 1 ? "startupmodeldetecteddesc" : ""));
        sb->snackbar_height = i == 1 ? 66 : 44;
        sb->snackbar_y = height - (i + 1) * 100.0;
    }
    app->snackbar_amount = 3;
    // The pointer on the button, frames apart as a person moves it, so its tooltip shows.
    const auto [x, y] = control_centre(s, "toolbaruveditor");
    input_mouse_position(x, y);
    app_update_mouse();
}

void start_screen(int models) {
    app->window_state = "startup";
    app->snackbar_amount = 0;
    const double now = date_current_datetime();
    for (int i = 0; i < models; ++i) {
        Recent* r = instance_new<Recent>();
        r->filename = "/home/user/models/robot" + std::to_string(i) + ".ormodel";
        // From under a minute ago, through minutes, hours and days, to a date.
        r->last_opened = now - i * i * i / 1440.0;
        ds_list_add(app->recent_list, r->id);
        ds_list_add(app->recent_list_display, r->id);
    }
    app->recent_list_amount = models;
}

void BM_InterfaceFrameEverythingOpen(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window");
        return;
    }
    open_everything(s, false);
    bench_run_frames(state, 30, [&s] { return frame(s); });  // slides and animations settle
}
BENCHMARK(BM_InterfaceFrameEverythingOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_InterfaceFrameColourPickerOpen(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window");
        return;
    }
    open_everything(s, true);
    bench_run_frames(state, 30, [&s] { return frame(s); });
}
BENCHMARK(BM_InterfaceFrameColourPickerOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartScreenTwentyRecent(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window");
        return;
    }
    start_screen(20);
    bench_run_frames(state, 30, [&s] { return frame(s); });  // slides and animations settle
}
BENCHMARK(BM_StartScreenTwentyRecent)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
