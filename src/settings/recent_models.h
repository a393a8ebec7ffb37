// The recently opened models: the entries in Data/recent.kvdata, the current model put first at
// every user open or save, and the copy the start screen shows (pinned entries first).
#pragma once
#include <string>
#include <string_view>

#include "runtime/object_types.h"
#include "runtime/records.h"

struct Recent : Record {
    static constexpr int object_index = obj_recent;
    std::string filename;     // full path of the model file
    double last_opened = -1;  // datetime; below 1: never opened
    bool pinned = false;
    bool remove = false;  // the next recent_update destroys it
};

// Values of app->recent_sort_mode: by file name or by date, ascending or descending.
constexpr int recent_sort_filename = 0, recent_sort_filename_reverse = 1, recent_sort_date = 2,
              recent_sort_date_reverse = 3;

void recent_event_create(Record& r);
void recent_event_destroy(Record& r);

// Makes the empty lists with their start values, then reads the file.
void recent_startup();
// Reads the file into app->recent_list, replacing every entry, and rebuilds the shown copy. A
// file that cannot be read is copied aside and the user told.
void recent_load();
// Puts the open model first (opened now; a pinned entry stays pinned), rebuilds the shown copy
// and saves the file. A temporary model is not listed.
void recent_add();
// Destroys the entries marked for removal and rebuilds app->recent_list_display.
void recent_update();
// Sorts a list of entries in place by app->recent_sort_mode, keeping the order of equal keys.
void recent_update_sort(int list);
// Writes app->recent_list to the file, leaving out the entries marked for removal; true when it
// was written. A failure is told once; a file that could not be read nor kept aside is never
// written over.
bool recent_save();
// What the list says of when a model was last opened, before it is put in words: the language
// key and its numbers. Two moments give equal ones exactly when they give the same text.
struct RecentTime {
    std::string_view key;
    int numbers = 0;
    double number[3] = {};
    bool operator==(const RecentTime&) const = default;
};
RecentTime recent_time_of(double date);
// When the model was last opened, as the list shows it.
std::string recent_time_string(double date);
