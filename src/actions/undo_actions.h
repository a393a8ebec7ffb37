// Undo and redo: walking the one linear history of entries. Each replays its entry by running the
// entry's action with no arguments while history_undo or history_redo is set, after putting back
// the edited element, texture, axis and save-id seed the entry was made with.
#pragma once
#include <span>

#include "runtime/scripts.h"

// Undoes the newest entry not yet undone; nothing when there is none.
void action_toolbar_undo();
// Redoes the entry undone last; nothing when there is none.
void action_toolbar_redo();

// "action_toolbar_undo" and "action_toolbar_redo"; arguments are ignored.
std::span<const ScriptRef> undo_action_scripts();
