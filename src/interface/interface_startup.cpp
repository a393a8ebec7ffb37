#include "interface/interface_startup.h"

#include "app/app.h"
#include "app/app_events.h"
#include "app/log.h"
#include "app/mouse.h"
#include "history/history.h"
#include "render/ground_and_sky.h"
#include "runtime/containers.h"
#include "runtime/window.h"
#include "settings/recent_models.h"

void app_startup_window() {
    log("Windows startup");
    App& a = *app;
    current_step = 0;
    delta = 1;
    step_event_time_start = step_event_time = draw_event_time_start = draw_event_time = 0;
    a.window_state = "startup";
    a.window_in_focus = window_has_focus();
    // Not the real size, so the first Step applies it.
    a.window_width = a.window_height = 1;
    window_set_min_width(100);
    window_set_min_height(100);
    window_set_caption("Kelvora");
    a.window_busy.clear();
    a.window_focus.clear();
    a.window_scroll_focus.clear();
    a.window_scroll_focus_prev.clear();
    a.popup_ani_type.clear();
    a.mouse_cursor = 0;
    a.mouse_current_x = a.mouse_current_y = a.mouse_previous_x = a.mouse_previous_y = 0;
    a.mouse_move = 0;
    a.mouse_still = 0;
    app_mouse_clear();
}

// The rest of the interface arrives with the interface code.
void app_startup_interface() {
    history_startup();
    recent_startup();
    background_ground_startup();
    background_sky_startup();
    app->snackbar_list = ds_list_create();
}
