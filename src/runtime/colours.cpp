/*
 * Packs channels into a colour number and converts to and from hue, saturation and value.
 * Arguments are first held to 0..255; the hue conversions then work with channels as fractions of
 * 1 and a hue in degrees, and scale back at the end.
 */
#include "runtime/colours.h"

#include <algorithm>
#include <cmath>

namespace {

float held(double x) {
    if (!(x >= 0)) return 0;  // not-a-number too
    return float(std::min(x, 255.0));
}

// Rounds to the nearest whole channel, so 0.5 gives 128, whereas make_colour_rgb cuts fractions
// off.
int byte(float channel) { return std::clamp(int(channel * 255.0f + 0.5f), 0, 255); }

struct Unit {
    float r, g, b;
};

Unit unit(int colour) {
    return {float(colour_get_red(colour)) / 255.0f, float(colour_get_green(colour)) / 255.0f,
            float(colour_get_blue(colour)) / 255.0f};
}

float clamp_byte(float x) { return std::clamp(x, 0.0f, 255.0f); }

}  // namespace

int make_colour_rgb(double red, double green, double blue) {
    return int(held(red)) + int(held(green)) * 256 + int(held(blue)) * 65536;
}

int make_colour_hsv(double hue, double saturation, double value) {
    float h = held(hue) * 360.0f / 255.0f;
    // A full turn is the same as none; this also keeps the sector below within 0..5.
    if (h >= 360.0f) h = 0;
    const float s = held(saturation) / 255.0f, v = held(value) / 255.0f;
    float r = v, g = v, b = v;
    if (s != 0) {
        const float k = h / 60.0f;
        // The circle has six sectors of 60 degrees, and f is how far the hue lies into its sector.
        // Hue 85 at full saturation and value is 120 degrees: sector 2 with f = 0, so p and t are
        // 0 and the result is pure green, 65280.
        const int i = int(k);
        const float f = k - float(i);
        const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (i) {
            case 0: r = v, g = t, b = p; break;
            case 1: r = q, g = v, b = p; break;
            case 2: r = p, g = v, b = t; break;
            case 3: r = p, g = q, b = v; break;
            case 4: r = t, g = p, b = v; break;
            default: r = v, g = p, b = q; break;
        }
    }
    return byte(r) + byte(g) * 256 + byte(b) * 65536;
}

int colour_get_red(int colour) { return colour & 255; }
int colour_get_green(int colour) { return (colour >> 8) & 255; }
int colour_get_blue(int colour) { return (colour >> 16) & 255; }

double colour_get_value(int colour) {
    const Unit c = unit(colour);
    return clamp_byte(std::max({c.r, c.g, c.b}) * 255.0f);
}

double colour_get_saturation(int colour) {
    const Unit c = unit(colour);
    const float top = std::max({c.r, c.g, c.b}), bottom = std::min({c.r, c.g, c.b});
    // Black would divide by zero below.
    if (top == 0) return 0;
    return clamp_byte((top - bottom) / top * 255.0f);
}

double colour_get_hue(int colour) {
    // Greys leave here, so d is never 0 in the divisions below.
    if (colour_get_saturation(colour) == 0) return 0;
    const Unit c = unit(colour);
    const float top = std::max({c.r, c.g, c.b}), d = top - std::min({c.r, c.g, c.b});
    float h;
    if (c.r == top) h = 60.0f * (c.g - c.b) / d;
    else if (c.g == top) h = 60.0f * (c.b - c.r) / d + 120.0f;
    else h = 60.0f * (c.r - c.g) / d + 240.0f;
    // Negative only when red is the largest and blue exceeds green: for red 255 and blue 255 the
    // formula gives -60, which becomes 300 degrees and is returned as 212.5.
    if (h < 0) h += 360.0f;
    return clamp_byte(h * 255.0f / 360.0f);
}
