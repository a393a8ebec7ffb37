#include "actions/toolbar_actions.h"

#include "settings/settings_state.h"

void action_toolbar_show_uv_editor(bool show) { app_settings()->setting_show_uv_editor = show; }
