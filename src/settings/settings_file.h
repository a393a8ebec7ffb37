// The settings file, Data/settings.kvdata: read once at start-up over the defaults, written at
// the end of the run and when the settings change where it matters.
#pragma once
#include <string>

// The format number of the settings file read last.
extern double load_format;

// Gives every setting its default, reads the settings file over them, then applies the theme,
// the preview scenery, texture filtering and the snap step.
void settings_startup();
// Sets the settings the file holds; a missing, unreadable or newer file changes nothing. An
// unreadable file is copied aside and a newer one is kept from every later save; either is told
// to the user.
void settings_load();
// Writes the whole settings file from the current state; true when it was written. A failure is
// told once; a file kept by the load is not written over.
bool settings_save();

// Loads a language file into a text map: the interface's language_load, installed at start-up;
// without it the settings load no language.
extern void (*language_load_hook)(const std::string& filename, int map);
// Sets the textures' mip-map level: the renderer's texture_set_mipmap_level, installed at
// start-up; without it the level is only stored.
extern void (*texture_mipmap_level_hook)(double level);
