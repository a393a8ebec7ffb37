#pragma once

// Gives every setting its default, then reads the settings file and applies it.
void settings_startup();
// Writes the settings file into the data folder; true when it was written.
bool settings_save();
