// The docking panels, the tabs they hold (their records are in settings/panel_records.h) and the
// categories of a tab's content. A panel keeps its tabs in strip order; every change of that
// order goes through panel_tab_list_add and panel_tab_list_remove.
#pragma once
#include <optional>
#include <string>

#include "runtime/object_types.h"
#include "runtime/records.h"
#include "settings/panel_records.h"
#include "util/vectors.h"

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
