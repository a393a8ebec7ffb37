// The docking panels, the tabs they hold and the categories of a tab's content. A panel keeps
// its tabs in strip order; every change of that order goes through panel_tab_list_add and
// panel_tab_list_remove.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/object_types.h"
#include "runtime/records.h"
#include "util/vectors.h"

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

struct Category : Record {
    static constexpr int object_index = obj_category;
    std::string name;     // language key of the title, and the base of its widgets' names
    int script = noone;   // draws the body
    bool show = false;    // expanded
    bool enabled = true;  // laid out at all
    std::optional<vec3> copy;  // the values its copy entry took, for categories that offer one
    std::string close_name;    // name + "close", its collapse button's name, made on first use
};

void panel_event_create(Record& r);

// Inserts the tab at the position (held to 0 ... tab_list_amount), selects it and makes the
// panel the tab's own.
void panel_tab_list_add(int panel, int position, int tab);
// Takes the tab out, closing the gap, and keeps the selected index in range without moving it;
// a tab that is not in the list changes nothing. The tab keeps naming the panel.
void panel_tab_list_remove(int panel, int tab);
