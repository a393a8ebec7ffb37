#include "actions/setting_actions.h"

#include "settings/settings_state.h"

void action_setting_snap(bool enabled) {
    app_settings()->setting_snap = enabled;
    // Off is a step too small to notice, never 0, so a snap never divides by zero.
    app_settings()->snap_value = enabled ? app_settings()->setting_snap_size : 0.0001;
}
