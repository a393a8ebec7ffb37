// Actions of the settings: the general and camera settings, the graphics, wind and snapping
// settings. They change settings only: no undo step, the model is not marked changed, and the
// settings file is written when the settings tab closes and at the end of the run.
#pragma once
#include <span>

#include "model/element_record.h"
#include "runtime/scripts.h"
#include "settings/settings_defaults.h"

// A value reaches these actions within whatever passes it (a meter clamps before it calls, a
// paste from another control may not); they hold it to the limits of settings_defaults.h.

// The frame rate; a value below 1 is refused.
void action_setting_fps(double fps);
// Timed backups on or off; each of the three backup actions restarts the backup timer.
void action_setting_backup(bool on);
void action_setting_backup_time(double value, double add);
void action_setting_backup_amount(double value, double add);
void action_setting_slow_generation(bool on);
void action_setting_refresh_textures(bool on);
void action_setting_look_sensitivity(double value, double add);
void action_setting_smooth_camera(bool on);

// Blocky bending on or off; the shapes it reshapes are rebuilt at once.
void action_setting_blocky_bending(bool on);
// Whether blocky bending changes how the shape is built: it follows the bend of a bending part,
// with the automatic bend size and a rest angle that is not zero.
bool blocky_bending_reshapes(const ModelElement& shape);
void action_setting_modeling_ssao(bool on);
void action_setting_lighting(bool on);
void action_setting_wind(bool on);
// The wind speed, old * add + value / 100 (the meter shows percent).
void action_setting_wind_speed(double value, double add);
void action_setting_wind_strength(double value, double add);
// Snapping on or off; snap_value follows.
void action_setting_snap(bool on);
void action_setting_snap_size(double value, double add);

// The scripts of the actions above under their names, each taking its arguments in order.
std::span<const ScriptRef> setting_action_scripts();
