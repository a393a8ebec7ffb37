// Colour themes of the interface and the colours drawn from the chosen one.
#pragma once
#include <string>

#include "app/app.h"

struct Theme : Record {
    static constexpr int object_index = obj_theme;
    std::string name;  // "light", "dark" or "darker": how the settings file names it
};

// The three themes, made once at start-up and kept for the whole run; noone until then.
extern int theme_light, theme_dark, theme_darker;

// Window background colour of the chosen theme.
extern int c_background;

// Applies the chosen theme and accent (app->setting_theme, setting_accent, setting_accent_custom)
// to the interface colours.
void interface_update();
