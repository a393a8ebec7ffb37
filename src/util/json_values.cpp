#include "util/json_values.h"

#include <cmath>

#include "runtime/containers.h"
#include "util/colors.h"
#include "util/data_checks.h"

namespace {

bool is_finite_number(const Value& v) { return v.is_number() && std::isfinite(v.num); }

// The list's entries when it is a list of exactly n finite numbers.
bool read_entries(const Value& value, std::size_t n, double* out) {
    if (!ds_list_valid(value)) return false;
    const std::vector<Value>* entries = ds_list_values(value.id());
    if (!entries || entries->size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!is_finite_number((*entries)[i])) return false;
        out[i] = (*entries)[i].num;
    }
    return true;
}

}  // namespace

double value_get_real(const Value& value, double def) {
    if (is_finite_number(value)) return value.num;
    if (value.is_text() && value.text == "null") return noone;
    return def;
}

std::string value_get_string(const Value& value, const std::string& def) {
    return value.is_text() ? value.text : def;
}

double value_get_color(const Value& value, double def) {
    return value.is_text() ? hex_to_color(value.text) : def;
}

std::optional<point2D> value_get_point2D(const Value& value) {
    double e[2];
    if (!read_entries(value, 2, e)) return std::nullopt;
    return point2D(e[0], e[1]);
}

point2D value_get_point2D(const Value& value, const point2D& def) {
    return value_get_point2D(value).value_or(def);
}

std::optional<point3D> value_get_point3D(const Value& value) {
    double e[3];
    if (!read_entries(value, 3, e)) return std::nullopt;
    return point3D(e[0], e[2], e[1]);
}

point3D value_get_point3D(const Value& value, const point3D& def) {
    return value_get_point3D(value).value_or(def);
}
