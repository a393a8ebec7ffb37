// The colour button: a colour value as a 28-pixel swatch with its caption to the right, which
// opens the colour picker for the value.
#pragma once
#include <string_view>

// The swatch of colour at (x, y) and the text of name beside it. Hovering lightens the swatch
// and pressing darkens it; the picker icon shows while it is hovered, pressed or its picker is
// open. A click opens the colour picker for the value called name with colour, default_colour
// and script (or closes it when it already shows this value); a right click offers the value
// menu. The button never runs script itself. Only the swatch reacts; the row of width dw counts
// for being in view.
void draw_button_color(std::string_view name, double x, double y, int colour, int default_colour, int script);

// The colour picker's opening for a value, which the interface installs at start-up; a click
// does nothing before that.
extern void (*popup_colorpicker_show_hook)(std::string_view value_name, int colour, int default_colour,
                                           int script);
