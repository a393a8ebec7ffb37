#include "settings/settings_file.h"

// The settings and their file format arrive with the settings subsystem.
bool settings_save() { return false; }
