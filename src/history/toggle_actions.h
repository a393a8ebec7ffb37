// Opening a part's row, locking and hiding an element, each toggled as an undo step of plain
// variables. Toggles of the same action with nothing recorded between merge into one step, which
// keeps one slot per element: its value before the first toggle and after the latest.
#pragma once
#include "runtime/scripts.h"

// Toggles extend: whether the part's row in the element list is open.
void action_el_extend(int el);
// Toggles locked, then recomputes tree_locked of the whole tree.
void action_el_lock(int el);
// Toggles hidden, then recomputes tree_hidden of the whole tree.
void action_el_hide(int el);

extern const ScriptRef &script_action_el_extend, &script_action_el_lock, &script_action_el_hide;
