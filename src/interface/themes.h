// Colour themes of the interface and the colours drawn from the chosen one.
#pragma once
#include <string>

#include "runtime/object_types.h"
#include "runtime/records.h"

struct Theme : Record {
    static constexpr int object_index = obj_theme;
    std::string name;  // "light", "dark" or "darker": how the settings file names it
};

// The three themes, made once at start-up and kept for the whole run; noone until then.
extern int theme_light, theme_dark, theme_darker;

// Window background colour of the chosen theme.
extern int c_background;
// The x, y and z axes of the ground and the manipulators, and the modelling view's sky from its
// top to its bottom; black until a theme is applied.
extern int c_axisred, c_axisgreen, c_axisblue, c_viewport_top, c_viewport_bottom;

// Applies the chosen theme and accent (app->setting_theme, setting_accent, setting_accent_custom)
// to the interface colours.
void interface_update();
