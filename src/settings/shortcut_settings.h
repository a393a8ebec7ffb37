// The keyboard shortcut settings of the application: one key code per command and, for the
// interface commands, whether Control must be held.
#pragma once

// Gives every key setting its default (before the settings file is read).
void shortcut_settings_default();
