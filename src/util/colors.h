// Colours as one number: red + green * 256 + blue * 65536, alpha kept apart. Channels are read
// from the number's whole part as a 64-bit integer (higher bits ignored; a non-finite number
// reads as black); colours are composed in 32-bit signed arithmetic without clamping.
#pragma once
#include <string>
#include <string_view>

// Each channel added, saturating at 255.
double color_add(double a, double b);
// Each channel (x / 255) * (y / 255) * 255 in that order, the fraction dropped.
double color_multiply(double a, double b);
// Luminance on the channels' scale, 0 to 255.
double color_get_lum(double color);
// Six hexadecimal digits RRGGBB, with or without a "#" (the first one is dropped), either case;
// short text is filled with "0" at its end, characters after the sixth are ignored, and a
// character that is not a digit counts as -1 (so the result may lie outside 0..16777215).
double hex_to_color(const std::string& text);
// Whether text is six hexadecimal digits, either case, behind one optional leading "#": the form
// color_to_hex writes, with or without the "#". Other text would read as an arbitrary colour.
bool hex_color_valid(std::string_view text);
// Six upper-case digits, no "#".
std::string color_to_hex(double color);
// The colour of a temperature in kelvin, limited to 1000..40000 (not-a-number gives 6600).
double color_temperature(double kelvin);
