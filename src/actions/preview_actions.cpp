/*
 * Applies the preview tab's choices to the shared settings. The switches store their flag
 * directly, the two light meters go through set_relative for setting, adding and clamping, and the
 * export size must match one of a fixed set. The scenery is the exception: its action hands the id
 * to preview_scenery_choose and stores nothing itself.
 */
#include "actions/preview_actions.h"

#include "actions/relative_value.h"
#include "bridge/log.h"
#include "settings/scenery.h"
#include "settings/settings_state.h"

namespace {

Value run_scenery(const ScriptArgs& a) {
    // An argument that is no number is passed on as noone, not dropped.
    action_preview_scenery(a[0].is_number() ? a[0].id() : noone);
    return {};
}
Value run_export_size(const ScriptArgs& a) {
    action_setting_export_size(a.real(0));
    return {};
}

constinit const ScriptRef preview_scripts[] = {
    {"action_preview_scenery", &run_scenery},
    {"action_preview_light_rotation", &script_of_relative<action_preview_light_rotation>},
    {"action_preview_light_range", &script_of_relative<action_preview_light_range>},
    {"action_setting_render_ssao", &script_of_flag<action_setting_render_ssao>},
    {"action_setting_render_shadows", &script_of_flag<action_setting_render_shadows>},
    {"action_setting_render_aa", &script_of_flag<action_setting_render_aa>},
    {"action_setting_export_size", &run_export_size},
    {"action_setting_background", &script_of_flag<action_setting_background>},
};

}  // namespace

std::span<const ScriptRef> preview_action_scripts() { return preview_scripts; }

void action_preview_scenery(int scenery) { preview_scenery_choose(scenery); }

void action_preview_light_rotation(double value, double add) {
    // The angle is clamped, not wrapped: a turn past either limit stops there.
    set_relative(app_settings()->setting_preview_light_rotation, value, add, preview_light_rotation_min,
                 preview_light_rotation_max);
}

void action_preview_light_range(double value, double add) {
    // A range of 0 would put the light cameras' near plane on the light.
    set_relative(app_settings()->setting_preview_light_range, value, add, preview_light_range_min,
                 preview_light_range_max);
}

void action_setting_render_ssao(bool on) { app_settings()->setting_render_ssao = on; }

void action_setting_render_shadows(bool on) { app_settings()->setting_render_shadows = on; }

void action_setting_render_aa(bool on) { app_settings()->setting_render_aa = on; }

void action_setting_export_size(double size) {
    // The comparison is exact and nothing is rounded to the nearest size: 512 passes, 500 and
    // 512.5 are refused, and so is NaN, which differs from all three. The earlier size then stays.
    if (size != 256 && size != 512 && size != 1024) {
        log("Export size refused", size);
        return;
    }
    app_settings()->setting_preview_export_size = size;
}

void action_setting_background(bool on) { app_settings()->setting_preview_background = on; }
