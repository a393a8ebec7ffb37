// Closing and opening the row of every part of the element tree at once, each one undo step of
// plain variables (the parts whose row changed, with their old and new open state). Repeats with
// no other step between them merge into the first.
#pragma once
#include <span>

#include "runtime/scripts.h"

void action_collapse_all();
void action_expand_all();

// "action_collapse_all" and "action_expand_all"; arguments are ignored.
std::span<const ScriptRef> tree_collapse_action_scripts();
