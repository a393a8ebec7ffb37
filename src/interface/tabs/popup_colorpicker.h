// The colour picker popup, in which one colour value of the interface is edited: opened from a
// colour button or the custom accent swatch for a value, running that value's action with every
// colour picked on its square and hue bar or typed into its fields.
#pragma once
#include <string_view>
#include <vector>

#include "runtime/data_images.h"
#include "runtime/images.h"
#include "runtime/scripts.h"

// The picker's images are among the data images (runtime/data_images.h), drawn in code:
// image_colorpicker_square: 228 x 228, white at the top row to black at the bottom
// image_colorpicker_hue: 196 x 20, hue 0 at the left to 255 at the right
// image_colorpicker_marker: 24 x 24, origin centre, the square's ring and the hue bar's frame

// Makes the picker's popup (kept for the whole run), registers its images and lets the colour
// buttons open it.
void popup_colorpicker_startup();
// Closes the picker when it is open for script; otherwise shows it for value_name (a language
// key, its heading), starting from colour, with default_colour as the fields' reset and script
// as the action every new colour runs.
void popup_colorpicker_show(std::string_view value_name, int colour, int default_colour, int script);
// Takes colour as the picker's colour: the boxes other than source_textbox (noone: all) show it,
// the kept hue, saturation and brightness come from it with from_colour (otherwise they stay,
// cut to whole numbers), and the value's action runs with it.
void popup_colorpicker_update(int source_textbox, int colour, bool from_colour);
// The popup's content: heading, close button, square, hue bar and the three rows of fields.
extern const ScriptRef script_popup_colorpicker_draw;

// The frames of one of the picker's images; none for any other index.
std::vector<Image> colorpicker_image_frames(int image);
