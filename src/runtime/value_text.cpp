#include "runtime/value_text.h"

#include <cmath>
#include <cstdio>

std::string string(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[400];
    // Whole numbers that survive a round trip through a 64-bit integer print without decimals.
    if (v == std::trunc(v) && v >= -9.2e18 && v <= 9.2e18) {
        long long i = (long long)v;
        if (double(i) == v) {
            std::snprintf(buf, sizeof buf, "%lld", i);
            return buf;
        }
    }
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string string(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Undefined: return "undefined";
        case Value::Kind::Text: return v.text;
        default: return string(v.num);
    }
}
