#include "actions/preview_actions.h"

#include "settings/scenery.h"
#include "settings/settings_state.h"

void action_preview_scenery(int scenery) {
    SettingsState& a = *app_settings();
    const Scenery* s = rec<Scenery>(scenery);
    a.setting_preview_scenery = s ? scenery : noone;
    if (!s) return;
    a.setting_preview_background_top = s->background_top;
    a.setting_preview_background_bottom = s->background_bottom;
    a.setting_preview_ambient_color = s->ambient_color;
    a.setting_preview_lights = 0;
    for (int i = 0; i < 3; ++i) {
        a.setting_preview_light_color[i] = s->light_color[i];
        if (s->light_color[i] != 0) a.setting_preview_lights++;
    }
}
