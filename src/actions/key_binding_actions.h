// Storing a new keyboard binding, one action per shortcut: "action_setting_key_" + the binding's
// name. A command binding takes (key, control), a camera binding (key) and ignores a second
// argument. Nothing is checked or recorded; the shortcuts read the bindings every Step.
#pragma once
#include <span>

#include "runtime/scripts.h"

// The 25 scripts, in the order of the shortcut table: 16 command bindings taking (key, control),
// then 9 camera bindings taking (key).
std::span<const ScriptRef> key_binding_action_scripts();
