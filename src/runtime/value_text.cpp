/*
 * Formats numbers in string_write, which both string functions here use, so a number reads the
 * same alone or in a Value.
 */
#include "runtime/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::size_t string_write(double v, char* out, std::size_t size) {
    if (size == 0) return 0;
    // Whole numbers that survive a round trip through a 64-bit integer print without decimals.
    const bool whole = v == std::trunc(v) && v >= -9.2e18 && v <= 9.2e18;
    int n;
    if (std::isnan(v))
        n = std::snprintf(out, size, "NaN");
    else if (std::isinf(v))
        n = std::snprintf(out, size, "%s", v > 0 ? "inf" : "-inf");
    else if (whole && double((long long)v) == v)
        n = std::snprintf(out, size, "%lld", (long long)v);
    else
        n = std::snprintf(out, size, "%.2f", v);
    // snprintf returns the uncut length: 12345 with size 4 gives 5, so 3 is returned.
    return n < 0 ? 0 : std::min(std::size_t(n), size - 1);
}

std::string string(double v) {
    // The longest double takes 313 characters: sign, 309 digits, point, two decimals.
    char buf[400];
    return std::string(buf, string_write(v, buf, sizeof buf));
}

std::string string(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Undefined: return "undefined";
        case Value::Kind::Text: return v.text;
        // A list or map prints its id.
        default: return string(v.num);
    }
}
