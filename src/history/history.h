// The undo history: a list of entries, the newest first, held by the application record
// (history, history_amount, history_pos, history_undo, history_redo). An entry names elements
// and textures only by save id, so records removed and made again by undo are found again. The
// entry record itself is model/history_record.h.
#pragma once
#include "model/history_record.h"
#include "runtime/records.h"
#include "runtime/scripts.h"
#include "runtime/value.h"

// An empty history.
void history_startup();
// Empties the list and destroys every entry, then every saved copy.
void history_clear();
// A new entry for the script with the present edit context; not yet in the list.
History& new_history(int script);
// Moves every entry one place back, leaving position 0 to the caller.
void history_push();
// Marks the model changed and drops the undone entries.
void history_pop();
// A new entry for an action, logged as "Action".
History& history_set(int script);
// The entry a step of plain variables fills: the newest when it may merge, else a new one.
History& history_save_var_start(int script, bool combine);
// Records one target of the step: its save id, its old value (first step only) and new value.
void history_save_var(History& entry, int obj, const Value& old_value, const Value& new_value);
// A plain entry for the script, or the newest when it may merge; logs "Action Set variable".
History& history_set_var(int script, const Value& old_value, const Value& new_value, bool combine);
// Records the save ids of the textures marked loaded.
void history_save_loaded(History& entry);
// Destroys the recorded loaded textures, deleting the image files copied into the model folder.
void history_destroy_loaded(History& entry);

// The entry being undone or redone: history_data, or an empty entry that replays nothing when it
// names none.
const History& history_replay_entry();
