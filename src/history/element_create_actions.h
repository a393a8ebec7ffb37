// Adding a new element to the model tree, each one undo step of the spawn kind: undo destroys
// what the step made, redo makes it again with the same save ids. Kinds are el_type_part,
// el_type_block, el_type_plane and el_type_plane_3d.
#pragma once
#include <span>

#include "runtime/scripts.h"

// The tool set's add buttons: a part goes into the edited part (else the root); a shape into the
// edited part, the edited shape's part, or a new top-level part when nothing is edited. The new
// element is selected alone and its parent's row opened. Replayed without an argument.
void action_element_create(int kind);
// The element menu's add entries: exactly one element of the kind into the part the menu was
// opened on (context_menu_value), whatever is edited. Replayed without an argument.
void action_element_create_menu(int kind);

extern const ScriptRef &script_action_element_create, &script_action_element_create_menu;
// "action_element_create" and "action_element_create_menu", each taking the kind.
std::span<const ScriptRef> element_create_action_scripts();
