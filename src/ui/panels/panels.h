// The docking panels and their tabs, as far as the settings file needs them.
#pragma once
#include <string>

#include "runtime/object_types.h"
#include "runtime/records.h"

struct Panel : Record {
    static constexpr int object_index = obj_panel;
    double size = 0;       // width in pixels as the user last set it
    std::string location;  // its key in app->panel_map
};

struct Tab : Record {
    static constexpr int object_index = obj_tab;
    int panel = noone;  // the panel that holds the tab
};
