#include "settings/settings_file.h"

// The settings and their file format arrive with the settings subsystem.
void settings_startup() {}
bool settings_save() { return false; }
