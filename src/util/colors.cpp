/*
 * Takes colours apart into channels, works on those and packs them again. Every function that
 * accepts a colour number goes through channels, and every one that returns a colour goes through
 * compose, so the channel order is fixed in those two places. Hexadecimal text is read digit by
 * digit, with invalid digits carried into the sum, so hex_color_valid is the way to test text
 * beforehand.
 */
#include "util/colors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/text.h"

namespace {

constexpr double tolerance = 0.00001;

// The low 64 bits of the number's whole part, two's complement.
std::uint64_t integer_bits(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    // The bounds lie just inside the signed 64-bit range, about 9.22e18, so the cast is defined.
    if (t > -9.2e18 && t < 9.2e18) return std::uint64_t(std::int64_t(t));
    // Larger numbers are reduced modulo 2^64 by magnitude, and the sign is put back by unsigned
    // subtraction, which wraps.
    std::uint64_t magnitude = std::uint64_t(std::fmod(std::fabs(t), 18446744073709551616.0));
    return t < 0 ? std::uint64_t(0) - magnitude : magnitude;
}

struct Channels {
    int r, g, b;
};

Channels channels(double color) {
    std::uint64_t bits = integer_bits(color);
    return {int(bits & 255), int((bits >> 8) & 255), int((bits >> 16) & 255)};
}

double compose(int r, int g, int b) {
    // Wraps like 32-bit signed arithmetic; the channels callers pass never reach that.
    return double(std::int32_t(std::uint32_t(r) + std::uint32_t(g) * 256u + std::uint32_t(b) * 65536u));
}

bool at_most(double a, double b) { return a < b || std::fabs(a - b) <= tolerance; }
bool at_least(double a, double b) { return a > b || std::fabs(a - b) <= tolerance; }

int digit_value(char32_t c) {
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'A' && c <= 'F') return int(c - 'A') + 10;
    if (c >= 'a' && c <= 'f') return int(c - 'a') + 10;
    return -1;
}

}  // namespace

double color_add(double a, double b) {
    Channels x = channels(a), y = channels(b);
    return compose(std::min(255, x.r + y.r), std::min(255, x.g + y.g), std::min(255, x.b + y.b));
}

double color_multiply(double a, double b) {
    Channels x = channels(a), y = channels(b);
    // 128 times 128 gives 64.25, so 64; regrouping the factors could round a result to the other
    // side of a whole number.
    auto mul = [](int p, int q) { return int((double(p) / 255) * (double(q) / 255) * 255); };
    return compose(mul(x.r, y.r), mul(x.g, y.g), mul(x.b, y.b));
}

double color_get_lum(double color) {
    Channels c = channels(color);
    return c.r * 0.2126 + c.g * 0.7152 + c.b * 0.0722;
}

bool hex_color_valid(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return digit_value(c) >= 0; });
}

double hex_to_color(const std::string& text) {
    // Only the first "#" goes; it is one byte, never part of a longer character.
    std::size_t hash = text.find('#');
    int values[6];
    std::size_t at = 0;
    for (int& v : values) {
        // Without a "#", hash is npos, which at never equals.
        if (at == hash) ++at;
        if (at < text.size() && (unsigned char)text[at] < 0x80) {
            v = digit_value(char32_t(text[at++]));
            continue;
        }
        Utf8Char c = utf8_char(text, at);
        at += c.size;
        // Size 0 means the text has ended, so "#F" reads as F00000, a red of 240.
        v = c.size == 0 ? 0 : c.valid ? digit_value(c.code) : -1;
    }
    return compose(values[0] * 16 + values[1], values[2] * 16 + values[3], values[4] * 16 + values[5]);
}

std::string color_to_hex(double color) {
    static const char digits[] = "0123456789ABCDEF";
    Channels c = channels(color);
    return {digits[c.r / 16], digits[c.r % 16], digits[c.g / 16], digits[c.g % 16], digits[c.b / 16], digits[c.b % 16]};
}

double color_temperature(double kelvin) {
    // The clamp below would pass not-a-number on.
    if (std::isnan(kelvin)) kelvin = 6600;
    double t = std::clamp(kelvin, 1000.0, 40000.0) / 100;
    auto limit = [](double v) { return int(std::clamp(v, 0.0, 255.0)); };
    // At t = 66 red and blue take their fixed 255 and green's logarithm is limited to 255, so 6600
    // gives white.
    int r = at_most(t, 66) ? 255 : limit(329.698727446 * std::pow(t - 60, -0.1332047592));
    int g = at_most(t, 66) ? limit(99.4708025861 * std::log(t) - 161.1195681661)
                           : limit(288.1221695283 * std::pow(t - 60, -0.0755148492));
    // The cut at 19 also keeps the logarithm from t = 10, the lowest t, where its argument would
    // be 0.
    int b = at_least(t, 66) ? 255 : at_most(t, 19) ? 0 : limit(138.5177312231 * std::log(t - 10) - 305.0447927307);
    return compose(r, g, b);
}
