// The colour picker popup, in which one colour value of the interface is edited: opened from a
// colour button or the custom accent swatch for a value, running that value's action with every
// colour picked.
#pragma once
#include <string_view>

// Makes the picker's popup (kept for the whole run) and lets the colour buttons open it.
void popup_colorpicker_startup();
// Closes the picker when it is open for value_name; otherwise shows it for that value, starting
// from colour, with default_colour for reset and script as the action a picked colour runs.
void popup_colorpicker_show(std::string_view value_name, int colour, int default_colour, int script);
