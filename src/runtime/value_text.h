// The runtime's conversion of a value to text: a whole number as an integer, any other number
// with two decimals, not-a-number as "NaN", undefined as "undefined", a text unchanged.
#pragma once
#include <string>

#include "runtime/value.h"

std::string string(const Value& v);
std::string string(double v);
inline std::string string(int v) { return string(double(v)); }
inline std::string string(const std::string& s) { return s; }
inline std::string string(const char* s) { return s; }
