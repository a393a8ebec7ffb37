// A window of widgets for end-to-end tests of clicks: the program starts as usual (settings,
// recent list, fonts, themes), but each frame draws only a switch ("settingssmoothcamera") at
// the top and, below it, the recent models in their "list" form.
//
// Standard output gets "switch: on" or "switch: off" after the first frame and after each
// click of the switch, and "mouse: down" or "mouse: up" as the frames see the left button. The recent rows open their models through the program's own loading, so
// the log shows what was opened.
#include <cstdio>

#include "app/app.h"
#include "app/app_events.h"
#include "app/record_types.h"
#include "runtime/draw.h"
#include "runtime/frame_loop.h"
#include "runtime/scripts.h"
#include "settings/theme_colors.h"
#include "ui/widgets/recent_rows.h"
#include "ui/widgets/toggles.h"

namespace {

bool smooth = false, reported = false, mouse_reported = false, mouse_seen = false;

Value switch_flip(const ScriptArgs& args) {
    smooth = args.count > 0 && args.values[0].real() > 0.5;
    reported = false;
    return 0;
}
const int switch_script = script_add("harness_switch", switch_flip);

void draw() {
    draw_clear(c_background);
    // The whole window is the content the widgets are drawn in.
    app->content_x = app->content_y = 0;
    app->content_width = app->window_width;
    app->content_height = app->window_height;
    app->content_mouseon = true;
    app->dw = 300;
    draw_switch("settingssmoothcamera", 20, 20, smooth, switch_script);
    draw_recent(20, 60, 600, 400, "list");
    if (!mouse_reported || app->mouse_left != mouse_seen) {
        std::printf("mouse: %s\n", app->mouse_left ? "down" : "up");
        std::fflush(stdout);
        mouse_seen = app->mouse_left;
        mouse_reported = true;
    }
    if (!reported) {
        std::printf("switch: %s\n", smooth ? "on" : "off");
        std::fflush(stdout);
        reported = true;
    }
}

}  // namespace

int main(int argc, char** argv) {
    record_types_register();
    AppHandlers handlers;
    handlers.create = [] { instance_create(obj_app); };
    handlers.step = app_event_step;
    handlers.async = app_event_async;
    handlers.draw = draw;
    handlers.game_end = app_event_game_end;
    return run_program(argc > 0 ? argv[0] : "widget_harness", handlers);
}
