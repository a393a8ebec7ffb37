#include "actions/toolbar_actions.h"

#include "app/app.h"

void action_toolbar_show_uv_editor(bool show) { app->setting_show_uv_editor = show; }
