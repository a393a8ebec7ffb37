// Whole numbers to and from upper-case hexadecimal text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Two digits per byte, padded with "0" in front to at least digits characters (never cut).
// A number not above 0.5 gives "0". Fractions are cut off; numbers from 2^64 up, and +infinity,
// give FFFFFFFFFFFFFFFF. Padding stops at 1024 characters.
std::string dec_to_hex(double number, int digits = 0);
// Letters in either case. A character that is not a digit sets every bit (G is -1, G1 is -15);
// more than 16 digits lose the leading ones. The 64 bits are read as a signed number.
std::int64_t hex_to_dec(std::string_view text);
