// Actions of the toolbar: the program mode tabs and the two toggles beside them. Undo and redo
// are in undo_actions.h.
#pragma once
#include <span>

#include "actions/undo_actions.h"
#include "runtime/scripts.h"

// Switches to program_mode_modeling or program_mode_preview as an undo step; switches with no
// other step between them merge. Replayed by undo and redo without an argument. Any other mode
// records nothing.
void action_toolbar_program_mode(int mode);
// Shows or hides the UV editor.
void action_toolbar_show_uv_editor(bool show);
// Turns the preview's export-square overlay on or off.
void action_toolbar_preview_overlay(bool show);

extern const ScriptRef& script_action_toolbar_program_mode;
// "action_toolbar_program_mode" (mode), "action_toolbar_show_uv_editor" (flag),
// "action_toolbar_preview_overlay" (flag).
std::span<const ScriptRef> toolbar_action_scripts();
