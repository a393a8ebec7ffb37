#include "interface/interface_startup.h"

#include "app/mouse.h"
#include "bridge/frame_clock.h"
#include "bridge/log.h"
#include "bridge/window_state.h"
#include "history/history.h"
#include "render/ground_and_sky.h"
#include "runtime/containers.h"
#include "runtime/window.h"
#include "settings/recent_models.h"
#include "ui/panels/panel_state.h"

void app_startup_window() {
    log("Windows startup");
    PanelState& panels = *app_panels();
    WindowState& window = *app_window();
    current_step = 0;
    delta = 1;
    step_event_time_start = step_event_time = draw_event_time_start = draw_event_time = 0;
    window.window_state = "startup";
    window.window_in_focus = window_has_focus();
    // Not the real size, so the first Step applies it.
    window.window_width = window.window_height = 1;
    window_set_min_width(100);
    window_set_min_height(100);
    window_set_caption("Kelvora");
    window.window_busy.clear();
    window.window_focus.clear();
    window.window_scroll_focus.clear();
    window.window_scroll_focus_prev.clear();
    panels.popup_ani_type.clear();
    window.mouse_cursor = 0;
    window.mouse_current_x = window.mouse_current_y = window.mouse_previous_x = window.mouse_previous_y = 0;
    window.mouse_move = 0;
    window.mouse_still = 0;
    app_mouse_clear();
}

// The rest of the interface arrives with the interface code.
void app_startup_interface() {
    history_startup();
    recent_startup();
    background_ground_startup();
    background_sky_startup();
    app_panels()->snackbar_list = ds_list_create();
}
