// Typed readers of decoded JSON values: each gives the value in the form the caller needs, or
// the caller's default when it is missing or of another kind, so a damaged or hand-edited
// file never stops a reader. A number here is a finite number (a list or map id is not one).
#pragma once
#include <optional>
#include <string>

#include "runtime/value.h"
#include "util/json_reader.h"
#include "util/vectors.h"

// The number; noone for the text "null" (how a nullable number is written).
double value_get_real(const Value& value, double def = noone);
std::string value_get_string(const Value& value, const std::string& def = "");
// A colour is read from text only ("#RRGGBB" or "RRGGBB", either case); other text gives the
// default, as a number does.
double value_get_color(const Value& value, double def = -1);
// A list of exactly two (three) finite numbers. The files hold 3-D points as x, z, y, so the
// second and third entries change places. Without a default, no point is noone: nullopt.
std::optional<point2D> value_get_point2D(const Value& value);
point2D value_get_point2D(const Value& value, const point2D& def);
std::optional<point3D> value_get_point3D(const Value& value);
point3D value_get_point3D(const Value& value, const point3D& def);

// The same readers over a value of a tape.
double value_get_real(JsonRef value, double def = noone);
std::string value_get_string(JsonRef value, const std::string& def = "");
double value_get_color(JsonRef value, double def = -1);
std::optional<point2D> value_get_point2D(JsonRef value);
point2D value_get_point2D(JsonRef value, const point2D& def);
std::optional<point3D> value_get_point3D(JsonRef value);
point3D value_get_point3D(JsonRef value, const point3D& def);
// An array of exactly n finite numbers, in index order, into out. With def, an entry that is a
// number but not finite (1e400) takes def's entry instead, and the others stand.
bool value_get_numbers(JsonRef value, std::size_t n, double* out, const double* def = nullptr);
bool value_get_numbers(const Value& value, std::size_t n, double* out, const double* def = nullptr);
