#include "history/element_actions.h"

// These change the model only as undo steps, and the undo history arrives with its own code;
// until then they do nothing.
void action_el_remove() {}
void action_el_duplicate() {}
void action_el_select_all() {}
void action_el_deselect_all() {}
