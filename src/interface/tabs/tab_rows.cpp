/*
 * Wraps the steps of taking a height, drawing and advancing, so that a category body adds a
 * control with one call. No new value comes back to the caller: the script id is handed to the
 * widget, and the caller passes the current value again each time it draws.
 */
#include "interface/tabs/tab_rows.h"

#include "runtime/value.h"
#include "settings/panel_state.h"
#include "ui/panels/tabs.h"
#include "ui/textbox/meters.h"
#include "ui/widgets/toggles.h"

void tab_switch_row(std::string_view key, bool on, int script, std::string_view help, bool disabled) {
    PanelState& p = *app_panels();
    tab_control_switch();
    draw_switch(key, p.dx, p.dy, on, script, noone, help, disabled);
    tab_next();
}

void tab_checkbox_row(std::string_view key, bool on, int script) {
    PanelState& p = *app_panels();
    tab_control_checkbox();
    draw_checkbox(key, p.dx, p.dy, on, script);
    tab_next();
}

void tab_meter_row(std::string_view key, double value, double min, double max, double reset, double step, int tbx,
                   int script) {
    PanelState& p = *app_panels();
    tab_control_meter();
    draw_meter(key, p.dx, p.dy, p.dw, value, 48, min, max, reset, step, tbx, script);
    tab_next();
}
