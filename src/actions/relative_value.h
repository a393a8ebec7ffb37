// The step of every control that sets a number or adds to it: old × add + value (add is 0 to set,
// 1 to add), rounded to a whole number when asked, then held within the limits. A result that is
// no number (a pasted "nan", a huge sum) changes nothing.
#pragma once
#include <algorithm>
#include <cmath>
#include <optional>

inline std::optional<double> relative_value(double old, double value, double add, double min, double max,
                                            bool whole = false) {
    double v = old * add + value;
    if (!std::isfinite(v)) return std::nullopt;
    if (whole) v = std::round(v);
    return std::clamp(v, min, max);
}

inline void set_relative(double& setting, double value, double add, double min, double max, bool whole = false) {
    if (const auto v = relative_value(setting, value, add, min, max, whole)) setting = *v;
}
