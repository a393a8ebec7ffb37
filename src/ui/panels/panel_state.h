// The application's panel state: the docking panels by location ("left", "left_secondary",
// "right", "right_secondary"), the open notifications and the popup animation; none until the
// interface is built.
#pragma once
#include <string>

struct PanelState {
    int panel_map = -1;
    // Notifications: the open ones, newest first (a runtime list; -1 until the interface starts)
    int snackbar_list = -1;
    std::string popup_ani_type;
};

// The application's panel state; null until the application record exists.
PanelState* app_panels();
