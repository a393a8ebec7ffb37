// The application's recent-models state: every obj_recent, newest first, and the same entries
// as shown.
#pragma once
#include <string>

#include "runtime/value.h"

struct RecentState {
    int recent_list = -1, recent_list_display = -1;
    int recent_list_amount = 0;
    int recent_sort_mode = 3;  // recent_sort_date_reverse
    bool recent_add_wait = false;  // a user open or save waits to be listed
    bool recent_list_update = false;  // a pin or removal waits for recent_update
    std::string recent_display_mode = "list";
    int recent_scrollbar = noone;  // the scrollbar record of the start screen's list
};

// The application's recent-models state; null until the application record exists.
RecentState* app_recent();
