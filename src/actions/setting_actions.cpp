#include "actions/setting_actions.h"

#include "app/app.h"

void action_setting_snap(bool enabled) {
    app->setting_snap = enabled;
    // Off is a step too small to notice, never 0, so a snap never divides by zero.
    app->snap_value = enabled ? app->setting_snap_size : 0.0001;
}
