// Moving the selected elements in the tree by dragging their rows in the element list. The
// elements category starts the drag (action_el_move_start) once a row asks for it, the rows set
// the drop target each frame, and on release the category drops (action_el_move, one undo step)
// or cancels (action_el_move_restore), then destroys the drag record and its three lists. While
// the drag lasts the carried elements are in no list, so nothing can be dropped into itself.
#pragma once
#include <string>

#include "runtime/object_types.h"
#include "runtime/records.h"
#include "runtime/scripts.h"

// The record of a tree drag (obj_data): the carried elements in collection order, and at the
// same positions the save id of each one's parent before the drag ("root" at the top) and its
// position in that parent's list, taken while the tree was whole.
struct DragData : Record {
    static constexpr int object_index = obj_data;

    int elements = 0;
    int elements_list = noone, save_id_list = noone, index_list = noone;
};

// Measures a carried element's name in the font of the element list (font_value) for the drag
// picture. The interface installs it when it makes its fonts; until then names measure in the
// current drawing font.
extern int (*element_move_name_width)(const std::string& name);

// Collects the selected elements in the order of the list with every row open (a part's own
// shapes before anything in its child parts), records where each came from, then takes them out
// of the tree. A selected element inside a selected part is carried as one of its own.
void action_el_move_start();
// Appends the selected elements under the root or part to the drag record.
void action_el_move_start_tree(int el);
// Drops the carried elements at element_move_parent and element_move_index as one undo step;
// undo puts each back at its old place, redo moves them again. A target that cannot take them
// (no part or root of the tree, or the root for a drag holding shapes) cancels the drag.
void action_el_move();
// Puts every carried element back where it was; records nothing, and parts opened during the
// drag stay open.
void action_el_move_restore();

extern const ScriptRef &script_action_el_move_start, &script_action_el_move, &script_action_el_move_restore;
