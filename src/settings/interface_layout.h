// What the settings read and reset of the interface's state, a section of it
// (interface/interface_state.h) kept on the settings' floor: the tabs whose panels the settings
// file stores, and the tool bar's underline, which the defaults put back.
#pragma once
#include "runtime/value.h"

struct InterfaceLayout {
    int assets = noone, element_editor = noone, preview = noone;
    double toolbar_line_x = 0, toolbar_line_width = 0, toolbar_line_x_goal = 0, toolbar_line_width_goal = 0;
};

// The application's interface layout; null until the application record exists.
InterfaceLayout* app_interface_layout();
