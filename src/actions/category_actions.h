// The whole-category entries of the value context menu in the element editor's transform
// categories (copy, paste and reset the three values at once), and the toggles that fold option
// groups or combine the scale fields.
#pragma once
#include <span>
#include <string>

#include "runtime/scripts.h"
#include "util/vectors.h"

// Copies the three values of the category from the edited element into copy; nothing with no
// edited element or for a category outside the five transform categories.
void action_category_copy(const std::string& name, vec3& copy);
// Sets the three values on every selected element as one undo step that merges with repeats:
// the copied values, or the category's reset values.
void action_category_paste(const std::string& name, const vec3& copy);
void action_category_reset(const std::string& name);
// The same on a category record, through its name and copy array.
void action_category_copy(int category);
void action_category_paste(int category);
void action_category_reset(int category);
// One uniform scale field or three.
void action_category_combine_scale();
// Each stores not flag: the collapse button passes the group's current flag.
void action_collapse_backup_models(bool flag);
void action_collapse_wind(bool flag);
// For the bend axis axis_edit.
void action_collapse_bend_axis(bool flag);

// "action_category_copy", "action_category_paste", "action_category_reset" (category),
// "action_category_combine_scale", "action_collapse_backup_models", "action_collapse_wind",
// "action_collapse_bend_axis" (flag).
std::span<const ScriptRef> category_action_scripts();
