// The accent colour swatch of the interface settings: swatches 0 to 8 show the theme's accents,
// swatch 9 the custom colour. A click makes the swatch the chosen accent.
#pragma once

// The swatch index at (x, y), w x h (both rounded down). The chosen theme swatch shows a check
// mark; the chosen custom swatch fills with its colour. A click sets setting_accent; for a theme
// swatch it also closes a colour picker open on the custom accent and recolours the interface,
// for the custom one the caller opens the picker. True in the frame it was clicked.
bool draw_accent_item(double x, double y, double w, double h, int index);
