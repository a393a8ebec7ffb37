#include "settings/settings_file.h"

#include "settings/shortcut_settings.h"

// The settings file and the other settings arrive with the settings subsystem; the shortcuts
// already need their keys.
void settings_startup() { shortcut_settings_default(); }
bool settings_save() { return false; }
