// The docking panels and their tabs as records: what the panels keep of each, which the settings
// file reads to store the panels' widths and the panel of each tab, and the 3D view to lay itself
// out between the panels. The panels themselves are drawn and changed by ui/panels.
#pragma once
#include <string>
#include <vector>

#include "runtime/object_types.h"
#include "runtime/records.h"

// The width a resize drag leaves a panel at least.
constexpr double panel_size_min = 288;
// A panel whose width came from the settings file gives up width, down to panel_shown_min, while
// the view between the panels would be narrower than view_width_min: room for the view's tool set
// laid across it (16 + 329 + 16 pixels), down to an 800 pixel window with two panels open.
constexpr double panel_shown_min = 220;
constexpr double view_width_min = 360;
// Wider than any screen: a width read from the settings file is kept within it.
constexpr double panel_size_max = 16384;

struct Panel : Record {
    static constexpr int object_index = obj_panel;
    std::string location;   // its key in panel_map: "left", "left_secondary", "right" or "right_secondary"
    double size = 0;        // the width it opens to while it holds tabs, as the user last set it
    double size_real = 0;   // the width it takes this frame
    // Its tabs in strip order; entries from tab_list_amount on are left over from removals.
    std::vector<int> tab_list{noone};
    int tab_list_amount = 0;
    int tab_selected = -1;  // the shown tab's index; valid while tab_list_amount > 0
    double glow = 0;        // the drop hint along its outer edge, 0 to 1
    double list_glow = 0;   // the drop hint on the free part of its tab strip, 0 to 1
    // The width came from the settings file and the user has not resized the panel since: it is
    // shown only as wide as the window leaves room for, while size keeps what was stored.
    bool size_stored = false;
};

struct Tab : Record {
    static constexpr int object_index = obj_tab;
    int script = noone;  // draws the whole content in place of header and categories
    int panel = noone;   // the panel it lies in or opens in; kept while it is hidden
    bool show = false;   // it lies in its panel's tab list
    bool closeable = true;
    double glow = 0;  // the highlight of its entry in the strip while a dragged tab is over it
    int category_amount = 0;
    std::vector<int> category{noone};  // its categories in order; valid below category_amount
    double scrollbar_margin_goal = 0;  // 1 while its scrollbar is needed
    double scrollbar_margin = 0;       // the room made for the scrollbar, eased towards the goal
    int scroll = noone;                // its own scrollbar record
    int header_script = noone;
};
