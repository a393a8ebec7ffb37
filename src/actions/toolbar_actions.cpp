#include "actions/toolbar_actions.h"

#include "app/app.h"

void action_toolbar_show_uv_editor(bool show) { app->setting_show_uv_editor = show; }

// The undo history arrives with its own code; until then there is nothing to undo or redo.
void action_toolbar_undo() {}
void action_toolbar_redo() {}
