/*
 * Turns decoded JSON values into numbers, strings, colours and points for callers that supply a
 * fallback. The public overloads come in two sets, one for a Value from a map read and one for a
 * JsonRef into a tape, and both forward to the same templates, so the two kinds of read follow one
 * set of rules. Small overloaded helpers hide the difference between the two types. Lists of
 * numbers, points included, go through read_entries, which checks kind, length and finiteness.
 */
#include "util/json_values.h"

#include <cmath>
#include <string_view>

#include "runtime/containers.h"
#include "util/colors.h"
#include "util/data_checks.h"

namespace {

// A map read's value and a tape's, alike to the readers below.
bool is_finite_number(const Value& v) { return v.is_number() && std::isfinite(v.num); }
bool is_finite_number(JsonRef v) { return v.is_number() && std::isfinite(v.num()); }
double number_of(const Value& v) { return v.num; }
double number_of(JsonRef v) { return v.num(); }
std::string_view text_of(const Value& v) { return v.text; }
std::string_view text_of(JsonRef v) { return v.text(); }

// Both overloads return something that tests false when there is no list and otherwise
// dereferences to a range with size(), which is all read_entries relies on. An absent JsonRef is
// not an array, so it ends up as nullopt.
const std::vector<Value>* entries_of(const Value& value) {
    return ds_list_valid(value) ? ds_list_values(value.id()) : nullptr;
}
std::optional<JsonRef> entries_of(JsonRef value) {
    return value.is_array() ? std::optional<JsonRef>(value) : std::nullopt;
}

// The list's entries when it is a list of exactly n numbers. One that is not finite takes def's
// entry, or without def makes the list none.
template <class V>
bool read_entries(const V& value, std::size_t n, double* out, const double* def = nullptr) {
    const auto entries = entries_of(value);
    if (!entries || entries->size() != n) return false;
    std::size_t i = 0;
    for (const auto& entry : *entries) {
        // Entries before a refused one are already in out: [4, "a"] with n = 2 stores 4 and then
        // returns false, so out counts only when the result is true.
        if (is_finite_number(entry)) out[i] = number_of(entry);
        else if (def && entry.is_number()) out[i] = def[i];
        else return false;
        ++i;
    }
    return true;
}

// A literal null in a tape is already the number noone and passes the first test; the quoted text
// "null" reaches the same result through the second. An infinite number such as 1e400 fails both
// and gives def.
template <class V>
double get_real(const V& value, double def) {
    if (is_finite_number(value)) return number_of(value);
    if (value.is_text() && text_of(value) == "null") return noone;
    return def;
}

template <class V>
std::string get_string(const V& value, const std::string& def) {
    return value.is_text() ? std::string(text_of(value)) : def;
}

template <class V>
double get_color(const V& value, double def) {
    // The text is checked before it is converted, so hex_to_color is only called with text that
    // hex_color_valid accepted.
    return value.is_text() && hex_color_valid(text_of(value)) ? hex_to_color(std::string(text_of(value))) : def;
}

template <class V>
std::optional<point2D> get_point2D(const V& value) {
    double e[2];
    if (!read_entries(value, 2, e)) return std::nullopt;
    return point2D(e[0], e[1]);
}

template <class V>
std::optional<point3D> get_point3D(const V& value) {
    double e[3];
    if (!read_entries(value, 3, e)) return std::nullopt;
    // The file's [1, 2, 3] becomes x = 1, y = 3, z = 2.
    return point3D(e[0], e[2], e[1]);
}

}  // namespace

double value_get_real(const Value& value, double def) { return get_real(value, def); }
std::string value_get_string(const Value& value, const std::string& def) { return get_string(value, def); }
double value_get_color(const Value& value, double def) { return get_color(value, def); }
std::optional<point2D> value_get_point2D(const Value& value) { return get_point2D(value); }
// The default replaces the point as a whole: [1, "a"] gives def, not 1 beside def's y.
point2D value_get_point2D(const Value& value, const point2D& def) { return get_point2D(value).value_or(def); }
std::optional<point3D> value_get_point3D(const Value& value) { return get_point3D(value); }
point3D value_get_point3D(const Value& value, const point3D& def) { return get_point3D(value).value_or(def); }

double value_get_real(JsonRef value, double def) { return get_real(value, def); }
std::string value_get_string(JsonRef value, const std::string& def) { return get_string(value, def); }
double value_get_color(JsonRef value, double def) { return get_color(value, def); }
std::optional<point2D> value_get_point2D(JsonRef value) { return get_point2D(value); }
point2D value_get_point2D(JsonRef value, const point2D& def) { return get_point2D(value).value_or(def); }
std::optional<point3D> value_get_point3D(JsonRef value) { return get_point3D(value); }
point3D value_get_point3D(JsonRef value, const point3D& def) { return get_point3D(value).value_or(def); }
bool value_get_numbers(JsonRef value, std::size_t n, double* out, const double* def) {
    return read_entries(value, n, out, def);
}
bool value_get_numbers(const Value& value, std::size_t n, double* out, const double* def) {
    return read_entries(value, n, out, def);
}
