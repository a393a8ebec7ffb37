// The keyboard shortcut settings of the application: one key code per command and, for the
// interface commands, whether Control must be held. One table names every binding with its
// default; the settings file, the binding actions and the controls rows all read it.
#pragma once
#include <span>

#include "settings/settings_state.h"

struct ShortcutSetting {
    const char* file_key;          // "key_open" in the settings file
    const char* file_control_key;  // "key_open_control"; null for a camera binding
    const char* action;            // "action_setting_key_open", the action that stores it
    const char* caption;           // "settingskeyopen", the language key of its row
    double SettingsState::*key;
    bool SettingsState::*control;  // null for a camera binding
    double default_key;
    bool default_control;
};

// The 16 interface commands, then the 9 keys of the work camera, in the order of the rows.
std::span<const ShortcutSetting> shortcut_settings();
constexpr std::size_t shortcut_command_count = 16, shortcut_camera_count = 9;

// Gives every key setting its default (before the settings file is read).
void shortcut_settings_default();
