// Actions of the toolbar buttons, which the shortcuts run too.
#pragma once

// Shows or hides the UV editor.
void action_toolbar_show_uv_editor(bool show);
// Undoes the newest entry not yet undone; nothing when there is none.
void action_toolbar_undo();
// Redoes the entry undone last; nothing when there is none.
void action_toolbar_redo();
