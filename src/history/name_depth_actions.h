// Names of elements and depths of parts, each changed as an undo step of plain variables that
// merges while the same action goes on (typing a name letter by letter, dragging the depth).
#pragma once
#include <string>

#include "history/history.h"
#include "runtime/scripts.h"

// Gives every selected element the name, as it is (no length, character or uniqueness rule),
// then brings the part-name warnings up to date.
void action_el_name(const std::string& name);
// Every selected part, and each part inside it that is not selected itself, gets the depth
// old * add + value and its place in the drawing order.
void action_el_depth(double value, double add);
// The worker of action_el_depth for one part and the unselected parts inside it.
void action_el_depth_tree(int el, double value, double add, History& entry);

extern const ScriptRef &script_action_el_name, &script_action_el_depth;
