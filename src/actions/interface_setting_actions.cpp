/*
 * Turns script calls from the interface settings into changes of the shared SettingsState. The
 * run_ wrappers convert loosely typed arguments, and the actions then check or clamp the value
 * before storing it. Theme and accent changes end in interface_update, while a language change
 * loads the texts and saves the settings in the same call. The up axis, shared-UV and outline
 * actions only store their value.
 */
#include "actions/interface_setting_actions.h"

#include <algorithm>
#include <cmath>

#include "actions/relative_value.h"
#include "bridge/log.h"
#include "bridge/texts.h"
#include "interface/language.h"
#include "interface/themes.h"
#include "settings/settings_file.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"

namespace {

Value run_theme(const ScriptArgs& a) {
    action_setting_theme(a[0].is_number() ? a[0].id() : noone);
    return {};
}
Value run_accent_custom(const ScriptArgs& a) {
    action_setting_accent_custom(a.real(0));
    return {};
}
Value run_language(const ScriptArgs& a) {
    action_setting_language(a[0].is_text() ? a[0].str() : std::string());
    return {};
}

constinit const ScriptRef interface_setting_scripts[] = {
    {"action_setting_theme", &run_theme},
    {"action_setting_accent_custom", &run_accent_custom},
    {"action_setting_language", &run_language},
    {"action_setting_z_is_up", &script_of_flag<action_setting_z_is_up>},
    {"action_setting_shared_texture_uvs", &script_of_flag<action_setting_shared_texture_uvs>},
    {"action_setting_shape_outline_opacity", &script_of_relative<action_setting_shape_outline_opacity>},
};

constexpr double color_max = 16777215;

}  // namespace

std::span<const ScriptRef> interface_setting_action_scripts() { return interface_setting_scripts; }

void action_setting_theme(int theme) {
    if (!rec<Theme>(theme)) {
        log("Theme refused", theme);
        return;
    }
    app_settings()->setting_theme = theme;
    interface_update();
}

void action_setting_accent_custom(double color) {
    // Stops NaN, which std::clamp would pass through, and infinity, before the accent index is
    // switched.
    if (!std::isfinite(color)) return;
    SettingsState& s = *app_settings();
    s.setting_accent = 9;
    // Rounded first, then held in range: 12.6 becomes 13, -3 becomes 0 and 16777216 becomes
    // 16777215.
    s.setting_accent_custom = std::clamp(std::round(color), 0.0, color_max);
    interface_update();
}

void action_setting_language(const std::string& filename) {
    // Only a file of the language folder: a path would read from anywhere.
    if (!language_filename_valid(filename)) {
        log("Language file refused", filename);
        return;
    }
    app_settings()->setting_language_filename = filename;
    language_load(language_folder() + filename, language_map);
    settings_save();
}

void action_setting_z_is_up(bool on) { app_settings()->setting_z_is_up = on; }

void action_setting_shared_texture_uvs(bool on) { app_settings()->setting_shared_texture_uvs = on; }

void action_setting_shape_outline_opacity(double value, double add) {
    // Only the new amount is in percent, the stored opacity is a fraction: value 50 with add 0
    // sets 0.5, and value 5 with add 1 then gives 0.55.
    set_relative(app_settings()->setting_outline_opacity, value / 100, add, 0, 1);
}
