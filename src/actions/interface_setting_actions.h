// Actions of the interface settings: theme, custom accent colour, language, the naming of the up
// axis, the shared-UV display and the shape outline. No undo step; only the language writes the
// settings file at once.
#pragma once
#include <span>
#include <string>

#include "runtime/scripts.h"

// The theme record to draw with; anything but a theme record is refused. The accent index stays.
void action_setting_theme(int theme);
// Makes the custom colour the accent in use (setting_accent 9) with this colour.
void action_setting_accent_custom(double color);
// Loads the language file of that name from the language folder (English shows for what it
// lacks, or for all when it cannot be read) and saves the settings. A name that is no plain file
// name is refused.
void action_setting_language(const std::string& filename);
void action_setting_z_is_up(bool on);
void action_setting_shared_texture_uvs(bool on);
// The outline opacity, old * add + value / 100 (the meter shows percent), within 0 to 1.
void action_setting_shape_outline_opacity(double value, double add);

// "action_setting_theme", "action_setting_accent_custom", "action_setting_language",
// "action_setting_z_is_up", "action_setting_shared_texture_uvs",
// "action_setting_shape_outline_opacity".
std::span<const ScriptRef> interface_setting_action_scripts();
