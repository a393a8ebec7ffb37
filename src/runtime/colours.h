// Colour numbers (red + green x 256 + blue x 65536) made from channels or from hue, saturation
// and value, and read back. Hue, saturation and value are on 0..255 scales like the channels, a
// hue of 255 being a full turn; the conversions compute in single precision.
#pragma once

// Each channel's whole part, held to 0..255.
int make_colour_rgb(double red, double green, double blue);
// Each argument held to 0..255; a hue of 255 gives the colour of hue 0.
int make_colour_hsv(double hue, double saturation, double value);
int colour_get_red(int colour);
int colour_get_green(int colour);
int colour_get_blue(int colour);
// 0..255, not rounded: the hue is 0 for a grey, the saturation 0 for black.
double colour_get_hue(int colour);
double colour_get_saturation(int colour);
double colour_get_value(int colour);

inline int make_color_rgb(double red, double green, double blue) { return make_colour_rgb(red, green, blue); }
inline int make_color_hsv(double hue, double saturation, double value) {
    return make_colour_hsv(hue, saturation, value);
}
inline int color_get_red(int colour) { return colour_get_red(colour); }
inline int color_get_green(int colour) { return colour_get_green(colour); }
inline int color_get_blue(int colour) { return colour_get_blue(colour); }
inline double color_get_hue(int colour) { return colour_get_hue(colour); }
inline double color_get_saturation(int colour) { return colour_get_saturation(colour); }
inline double color_get_value(int colour) { return colour_get_value(colour); }
