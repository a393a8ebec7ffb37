// Decimal number texts whose doubles are known from strtod, for the readers of numbers: random
// doubles printed with %.17g and fewer digits, short decimals, exponent forms, the points halfway
// between neighbouring doubles (exactly, a hair below and a hair above), subnormals, the ends of
// the range, long mantissas and whole numbers beyond 64 bits. Every text is a JSON number that
// strtod reads whole. The same texts on every run.
#pragma once
#include <functional>
#include <string>
#include <vector>

std::vector<std::string> decimal_texts();

// How many texts read as another double than strtod reads from them (0 and -0 count as
// different); each of the first twenty is a test failure naming both. read gives the double
// read from texts[i].
int misread_count(const std::vector<std::string>& texts, const std::function<double(std::size_t)>& read);
