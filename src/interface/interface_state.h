// The application's interface state: the tabs the settings file keeps the panels of, the tool
// bar's underline and the interface's own text boxes and fonts; none until the interface is built.
#pragma once
#include "runtime/value.h"

struct InterfaceState {
    int assets = noone, element_editor = noone;
    double toolbar_line_x = 0, toolbar_line_width = 0, toolbar_line_x_goal = 0, toolbar_line_width_goal = 0;
    int tbx_snap_size = noone;
    int font_label = -1;
};

// The application's interface state; null until the application record exists.
InterfaceState* app_interface();
