/*
 * Checks the conversion between numbers and hexadecimal text in both directions, mainly at the
 * edges: padding, fractions, unknown characters and the limits of 64 bits. The last test joins the
 * two functions and expects the starting number back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "util/hex.h"

namespace {

TEST(Hex, DecToHex) {
    struct Case {
        double number;
        int digits;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {255, 0, "FF"},        {10, 0, "0A"},       {10, 4, "000A"},
        {233, 4, "00E9"},      {65536, 4, "010000"}, {10.9, 0, "0A"},
        {0.7, 0, "00"},        {0.5, 4, "0"},        {0, 0, "0"},
        {-5, 4, "0"},          {256, 0, "0100"},     {255, -3, "FF"},
        {0x1p62, 0, "4000000000000000"},
        {0x1p63, 0, "8000000000000000"},
        {0x1p64, 0, "FFFFFFFFFFFFFFFF"},
        {1e300, 0, "FFFFFFFFFFFFFFFF"},
        {inf, 0, "FFFFFFFFFFFFFFFF"},
        {-inf, 0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), 4, "0"},
    };
    // Digits come in pairs, so 256 gives "0100" and 65536 gives six digits although four were
    // asked for. Numbers too large for 64 bits stop at sixteen F; negatives and NaN give a lone
    // "0" without padding.
    for (const Case& c : cases) EXPECT_EQ(dec_to_hex(c.number, c.digits), c.text) << c.number;
    EXPECT_EQ(dec_to_hex(255), "FF");
    EXPECT_EQ(dec_to_hex(1, 1 << 30), std::string(1022, '0') + "01");  // padding has a limit
}

TEST(Hex, HexToDec) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    const Case cases[] = {
        {"ff", 255},   {"FF", 255}, {"00E9", 233}, {"", 0},   {"G1", -15}, {"G", -1},
        {"1G", -1},    {"é", -1},   {"aBc", 0xABC},
        {"7FFFFFFFFFFFFFFF", std::numeric_limits<std::int64_t>::max()},
        {"FFFFFFFFFFFFFFFF", -1},
        {"8000000000000000", std::numeric_limits<std::int64_t>::min()},
        {"10000000000000000", 0},  // the leading digit falls off the 64 bits
        {"123456789ABCDEF01", 0x23456789ABCDEF01},
    };
    // An unknown character counts as -1, with all bits set, and digits join by shift and OR: "G1"
    // is -16 | 1 = -15, while "1G" is 16 | -1 = -1. Sixteen digits fill the sign bit too, so all F
    // reads as -1.
    for (const Case& c : cases) EXPECT_EQ(hex_to_dec(c.text), c.value) << '"' << c.text << '"';
}

TEST(Hex, RoundTrip) {
    // Whole numbers that a double holds exactly, so equality can be strict; the zeros padded in
    // front do not change the value.
    for (double n : {1.0, 15.0, 4096.0, 65535.0, 1114111.0, 1e15})
        EXPECT_EQ(double(hex_to_dec(dec_to_hex(n, 4))), n);
}

}  // namespace
