// The selection changes only through these actions, each one undo step. Run by undo or redo
// (history_undo or history_redo set) they take no arguments and replay history_data.
#pragma once
#include "history/history.h"
#include "runtime/scripts.h"

// Opens the element's ancestors and selects it, adding to the selection while Shift is held.
void action_el_select(int el);
// Opens the element's ancestors and takes it out of the selection.
void action_el_deselect(int el);
// Adds every element of the runtime list, in list order; the list is only read.
void action_el_select_list(int list);
// Makes the element the only one selected. False for no element; true without recording when it
// already is the only one.
bool action_el_select_single(int el);
// Selects every part at the top of the tree; the first is edited.
void action_el_select_all();
// Clears the selection.
void action_el_deselect_all();

extern const ScriptRef &script_action_el_select, &script_action_el_deselect, &script_action_el_select_list,
    &script_action_el_select_single, &script_action_el_select_all, &script_action_el_deselect_all;

// Selection snapshots, by save id in tree order: the selection before the action, and after it
// where redo needs it. A restore selects the saved elements that still exist one by one, so the
// last of them is edited.
void history_save_el_select(History& entry);
void history_save_el_select_new(History& entry);
void history_restore_el_select(const History& entry);
void history_restore_el_select_new(const History& entry);
