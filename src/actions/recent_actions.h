// Sorting, pinning and removing entries of the recent-models list. A pin or removal is written to
// the recent file at once; the sort order is never stored.
#pragma once
#include <span>

#include "runtime/scripts.h"

// The file-name column: by name, switching between its two directions; from a date order it
// starts with the reversed name order.
void action_recent_sort_filename();
// The date column: likewise, starting with the newest first.
void action_recent_sort_date();
// Pins or unpins the entry and saves the list; the list shows it in its place from its next draw.
void action_recent_pin(int recent);
// Marks the entry for removal, saving the list without it; the list's next draw takes it away.
void action_recent_remove(int recent);

// "action_recent_sort_filename", "action_recent_sort_date", "action_recent_pin" (entry),
// "action_recent_remove" (entry).
std::span<const ScriptRef> recent_action_scripts();
