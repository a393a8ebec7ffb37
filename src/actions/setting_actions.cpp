/*
 * Applies the general, camera, graphics, wind and snapping settings. Values go to the shared
 * SettingsState, except the frame rate, which is written to room_speed. Many actions only store,
 * but the backup actions also call model_reset_backup, the snap actions call snap_value_update,
 * and blocky bending rebuilds shapes. Meters go through set_relative, which keeps the old value
 * when the result is not finite; a follow-up call still runs then.
 */
#include "actions/setting_actions.h"

#include <climits>

#include "actions/relative_value.h"
#include "bridge/log.h"
#include "model/model_files.h"
#include "model/shape_vbuffer.h"
#include "runtime/clock.h"
#include "settings/settings_defaults.h"
#include "settings/settings_state.h"
#include "util/data_checks.h"

namespace {

Value run_fps(const ScriptArgs& a) {
    action_setting_fps(a.real(0));
    return {};
}

constinit const ScriptRef setting_scripts[] = {
    {"action_setting_fps", &run_fps},
    {"action_setting_backup", &script_of_flag<action_setting_backup>},
    {"action_setting_backup_time", &script_of_relative<action_setting_backup_time>},
    {"action_setting_backup_amount", &script_of_relative<action_setting_backup_amount>},
    {"action_setting_slow_generation", &script_of_flag<action_setting_slow_generation>},
    {"action_setting_refresh_textures", &script_of_flag<action_setting_refresh_textures>},
    {"action_setting_look_sensitivity", &script_of_relative<action_setting_look_sensitivity>},
    {"action_setting_smooth_camera", &script_of_flag<action_setting_smooth_camera>},
    {"action_setting_blocky_bending", &script_of_flag<action_setting_blocky_bending>},
    {"action_setting_modeling_ssao", &script_of_flag<action_setting_modeling_ssao>},
    {"action_setting_lighting", &script_of_flag<action_setting_lighting>},
    {"action_setting_wind", &script_of_flag<action_setting_wind>},
    {"action_setting_wind_speed", &script_of_relative<action_setting_wind_speed>},
    {"action_setting_wind_strength", &script_of_relative<action_setting_wind_strength>},
    {"action_setting_snap", &script_of_flag<action_setting_snap>},
    {"action_setting_snap_size", &script_of_relative<action_setting_snap_size>},
};

}  // namespace

std::span<const ScriptRef> setting_action_scripts() { return setting_scripts; }

void action_setting_fps(double fps) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // upper bound keeps the conversion to int below within its range.
    if (!(fps >= 1 && fps <= INT_MAX)) {
        log("Frame rate refused", fps);
        return;
    }
    // The fraction is cut off, not rounded: 59.9 gives 59.
    room_speed = int(fps);
}

void action_setting_backup(bool on) {
    app_settings()->setting_backup = on;
    model_reset_backup();
}

void action_setting_backup_time(double value, double add) {
    // The last argument asks for whole numbers: 4 with value 1.5 and add 1 makes 5.5, rounded to 6
    // before the limits apply.
    set_relative(app_settings()->setting_backup_time, value, add, backup_time_min, backup_time_max, true);
    model_reset_backup();
}

void action_setting_backup_amount(double value, double add) {
    set_relative(app_settings()->setting_backup_amount, value, add, backup_amount_min, backup_amount_max, true);
    model_reset_backup();
}

void action_setting_slow_generation(bool on) { app_settings()->setting_slow_generation = on; }

void action_setting_refresh_textures(bool on) { app_settings()->setting_refresh_textures = on; }

void action_setting_look_sensitivity(double value, double add) {
    set_relative(app_settings()->setting_look_sensitivity, value, add, look_sensitivity_min, look_sensitivity_max);
}

void action_setting_smooth_camera(bool on) { app_settings()->setting_smooth_camera = on; }

// Does not read the setting itself, so it picks the same shapes whether blocky bending is being
// turned on or off. A shape with no parent element found gives false.
bool blocky_bending_reshapes(const ModelElement& shape) {
    if (shape.is_part()) return false;
    const ModelElement* part = element_get(shape.parent);
    return part && part->value[BEND_ENABLED] > 0.5 && shape.bend_shape && !shape.bend_size &&
           !array_compare_value(shape.bend_default_angle, 0);
}

void action_setting_blocky_bending(bool on) {
    // Stored before the loop, so that the rebuilds run with the new mode already in place.
    app_settings()->setting_blocky_bending = on;
    // At once, all of them, past the Step's queue and its one-shape limit of slow generation.
    with_all<ModelElement>([](ModelElement& el) {
        if (blocky_bending_reshapes(el)) shape_update_vbuffer(el.id);
    });
}

void action_setting_modeling_ssao(bool on) { app_settings()->setting_modeling_ssao = on; }

void action_setting_lighting(bool on) { app_settings()->setting_lighting = on; }

void action_setting_wind(bool on) { app_settings()->setting_wind = on; }

void action_setting_wind_speed(double value, double add) {
    // The meter's 150 with add 0 becomes 1.5 before the limits apply. With add 1 only the step is
    // divided, as the stored speed is already a fraction.
    set_relative(app_settings()->setting_wind_speed, value / 100, add, wind_speed_min, wind_speed_max);
}

void action_setting_wind_strength(double value, double add) {
    // Unlike the speed, the strength is taken as given, without a division by 100.
    set_relative(app_settings()->setting_wind_strength, value, add, wind_strength_min, wind_strength_max);
}

void action_setting_snap(bool on) {
    app_settings()->setting_snap = on;
    // Takes no arguments, so the new setting has to be stored before this call.
    snap_value_update();
}

void action_setting_snap_size(double value, double add) {
    set_relative(app_settings()->setting_snap_size, value, add, snap_size_min, snap_size_max);
    snap_value_update();
}
