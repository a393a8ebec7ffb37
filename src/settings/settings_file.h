#pragma once

// Writes the settings file into the data folder; true when it was written.
bool settings_save();
