// Removing and duplicating elements, each one undo step. Run by undo or redo (history_undo or
// history_redo set) they replay history_data.
#pragma once
#include "runtime/scripts.h"

// Removes every selected element with its subtree; nothing at all when nothing is edited.
void action_el_remove();
// Removes the element the context menu was opened on, selected or not, with its subtree, and
// clears the selection; nothing at all when that is no element of the tree.
void action_el_remove_single();
// Puts a copy of every selected element that has no selected ancestor, with its subtree,
// directly after it, and selects the copies instead; nothing at all when nothing is edited.
void action_el_duplicate();

extern const ScriptRef &script_action_el_remove, &script_action_el_remove_single, &script_action_el_duplicate;
