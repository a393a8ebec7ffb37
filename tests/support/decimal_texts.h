// Decimal number texts whose doubles are known from strtod, for the readers of numbers: random
// doubles printed with %.17g and fewer digits, short decimals, exponent forms, the points halfway
// between neighbouring doubles (exactly, a hair below and a hair above), subnormals, the ends of
// the range, long mantissas and whole numbers beyond 64 bits. Every text is a JSON number that
// strtod reads whole. The same texts on every run.
#pragma once
#include <string>
#include <vector>

std::vector<std::string> decimal_texts();

// strtod's double of the whole text (the tests run in the C locale).
double strtod_value(const std::string& text);

// The doubles differ in a bit (0 and -0 count as different).
bool same_bits(double a, double b);
