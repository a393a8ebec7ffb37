// Numbers as text: the one form every number is written and shown in, and the lenient
// reader for every number read from a file or typed into a field.
#pragma once
#include <string>
#include <string_view>

#include "runtime/value.h"

// At most five decimals, no trailing zeros, never an exponent. A number within 0.00001 above
// a whole number whose five decimals would all be 0 keeps the runtime's two-decimal form
// (3.000004 gives "3.00", 3.00001 stays "3.00001"), so every text this writes reads back into
// a number it writes the same, but for "3.00" and "-0", which read back as 3 and 0.
std::string string_decimals(double number);

// The number the text holds: leading and trailing spaces, one leading sign, digits with at
// most one point. Anything else gives the default (undefined when none is given).
Value string_get_real(std::string_view text, const Value& def = Value());

// The double nearest to the decimal digits (with at most one point among them) times ten to
// the power of exponent, ties to even, as strtod reads it in any locale; negative sets the sign.
// Beyond a double's range the result is infinity or zero.
double decimal_value(bool negative, std::string_view digits, long long exponent);
