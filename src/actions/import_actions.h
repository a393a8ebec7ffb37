// Importing another model file (or backup) into the open model as one new top-level part.
#pragma once
#include <span>
#include <string>

#include "runtime/scripts.h"

// Asks for the file, then imports it; a cancelled dialog does nothing.
void action_model_import();
// Reads the file into a new part appended to the root: the file's parts become its children,
// its name the part's name, its largest scale factor the part's scale on every axis, its main
// texture the part's own texture. No undo step, but the model counts as changed. False, with
// the model as it was, when the file is no model (the user was told) or too big to read.
bool model_import(const std::string& file);

// "action_model_import"; arguments are ignored.
std::span<const ScriptRef> import_action_scripts();
