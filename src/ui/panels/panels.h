// The docking panels, the tabs they hold and the categories of a tab's content (their records
// are in settings/panel_records.h). A panel keeps its tabs in strip order; every change of that
// order goes through panel_tab_list_add and panel_tab_list_remove.
#pragma once
#include "runtime/records.h"
#include "settings/panel_records.h"

void panel_event_create(Record& r);

// Inserts the tab at the position (held to 0 ... tab_list_amount), selects it and makes the
// panel the tab's own.
void panel_tab_list_add(int panel, int position, int tab);
// Takes the tab out, closing the gap, and keeps the selected index in range without moving it;
// a tab that is not in the list changes nothing. The tab keeps naming the panel.
void panel_tab_list_remove(int panel, int tab);
