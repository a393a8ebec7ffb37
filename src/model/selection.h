// Selection, and the hidden and locked states passed down the tree. The selection is the
// selected flag of each element; el_edit is one of them (the edited element) or noone.
#pragma once
#include "model/element_record.h"

extern int el_edit;  // the edited element, or noone
extern int el_edit_amount;  // how many elements are selected
extern int res_edit;  // the texture edited in the textures list, or noone
extern int axis_edit;  // the axis (0 x, 1 y, 2 z) the element editor or a manipulator edits

// Clears the whole selection.
void el_deselect_all();
// How many of the selected elements are parts, and how many shapes.
int el_selected_parts();
int el_selected_shapes();
// Takes an element that is being destroyed out of the selection and its counts.
void el_selection_forget(ModelElement& el);
// Adds the element to the selection and edits it; refreshes the element editor.
void el_select(ModelElement& el);
// Makes the element the only one selected and edits it; refreshes the element editor.
void el_select_single(ModelElement& el);
// Takes the element out of the selection; the earliest created element still selected is edited.
void el_deselect(ModelElement& el);
// Selects every top-level part and edits the first; meant for an empty selection (a part
// already selected is not counted twice).
void el_select_all();
// Whether nothing changed in the model or the selection since the last el_select_all, so that
// every part and everything below one is selected.
bool el_selection_is_all();
// Recomputes whether an ancestor is selected, for the element and everything below it.
void el_update_parent_is_selected(ModelElement& el);
// Recomputes tree_hidden (tree_locked) below the record, the whole model by default.
void el_update_hidden_tree(bool hidden_above);
void el_update_hidden_tree(bool hidden_above, int el);
void el_update_lock_tree(bool locked_above);
void el_update_lock_tree(bool locked_above, int el);
