// Element actions, each recorded as one undo step.
#pragma once

// Removes every selected element with its subtree.
void action_el_remove();
// Duplicates the selected elements.
void action_el_duplicate();
// Selects every element.
void action_el_select_all();
// Clears the selection.
void action_el_deselect_all();
