#include "ui/panels/tabs.h"

#include "ui/panels/panel_state.h"

void tab_control(double h) { app_panels()->tab_control_h = h; }

void tab_next(double factor) {
    PanelState& p = *app_panels();
    if (p.tab_collapse) {
        p.dx = p.dx_start;
        p.dw = p.dw_start;
    }
    p.dy += p.tab_control_h + 8 * factor;
}
