// The element tree: making elements, attaching them to a parent, and the drawing order of parts.
#pragma once
#include <span>

#include "model/element_record.h"

// A new element of kind el_type_part, el_type_block, el_type_plane or el_type_plane_3d. A part
// is attached under the edited part (else the root) and sorted into render_list; a shape is left
// unattached, flagged for a vertex buffer.
int new_element(int kind);
// The values a new element of the kind starts with besides the defaults: a plane lies on its
// pivot (OFFSET_Y 0), a 3D plane is extruded around it (EXTRUDE on, OFFSET_Y -0.5).
void element_kind_values(ModelElement& el, int kind);
// Moves el to the list of parent that fits it, at index (counted without el); a negative index,
// or one past the end, appends. A parent that has no such list leaves el unattached.
void el_set_parent(ModelElement& el, int parent, double index = -1);
// Appends a new part to the edited part's child parts, or to the root's when no part is edited.
void el_set_parent_root(ModelElement& part);
// Sorts the part into render_list behind every part of equal depth.
void part_update_depth(ModelElement& part);
// Sorts parts that are not in render_list yet into it, as part_update_depth on each in turn
// would; in one sort when their depths allow (whole numbers always do), so a large model is
// sorted in once rather than searched per part.
void parts_sort_in(std::span<const int> parts);
