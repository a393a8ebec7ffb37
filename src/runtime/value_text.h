// The runtime's conversion of a value to text: a whole number as an integer, any other number
// with two decimals, not-a-number as "NaN", undefined as "undefined", a text unchanged.
#pragma once
#include <cstddef>
#include <string>

#include "runtime/value.h"

std::string string(const Value& v);
std::string string(double v);
// string(v) written into out, cut to size - 1 characters and ended with a zero; its length.
// Allocates nothing (keys built every frame use it).
std::size_t string_write(double v, char* out, std::size_t size);
inline std::string string(int v) { return string(double(v)); }
inline std::string string(const std::string& s) { return s; }
inline std::string string(const char* s) { return s; }
