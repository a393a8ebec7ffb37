/*
 * Checks both directions between numbers and text. string_decimals writes a double with at most
 * five decimals and without an exponent; string_get_real reads a plain decimal text and gives the
 * caller's default, or an undefined Value, for anything else.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/number_text.h"

TEST(StringDecimals, Forms) {
    struct Case {
        double number;
        const char* text;
    };
    // When five decimals round a fraction away, ".00" stays if the number lies above the whole one
    // and goes if it lies below: -0.999996 is above -1 and gives "-1.00", while -3.000004 is below
    // -3 and gives "-3".
    const Case cases[] = {
        {3, "3"},          {-3, "-3"},          {0, "0"},        {0.1, "0.1"},
        {2.5, "2.5"},      {-2.5, "-2.5"},      {0.123456, "0.12346"},
        {1.999996, "2"},   {3.000004, "3.00"},  {0.000004, "0.00"},
        {-0.000004, "-0"}, {1e20, "100000000000000000000.00"}, {2.25, "2.25"},
        // Within 0.00001 above a whole number, but five decimals show it: as read back from them.
        {4.00001, "4.00001"}, {0.00001, "0.00001"}, {0.0000125, "0.00001"}, {-0.99999, "-0.99999"},
        {-0.999996, "-1.00"}, {-3.000004, "-3"},
    };
    for (const Case& c : cases) EXPECT_EQ(string_decimals(c.number), c.text) << c.number;
}

TEST(StringDecimals, NeverWritesAnExponent) {
    EXPECT_EQ(string_decimals(1e300).find('e'), std::string::npos);
    EXPECT_EQ(string_decimals(1e-300), "0.00");
}

TEST(StringGetReal, Numbers) {
    struct Case {
        const char* text;
        double number;
    };
    // Blanks around the number are skipped, and digits may be absent on one side of the point.
    const Case cases[] = {
        {"12", 12},  {"  -4.5  ", -4.5}, {"+3", 3},  {".5", 0.5}, {"-.5", -0.5}, {"5.", 5},
        {"007", 7},  {"+5.", 5},         {"-0", 0},  {"1.25", 1.25},
    };
    for (const Case& c : cases) {
        Value v = string_get_real(c.text);
        ASSERT_TRUE(v.is_number()) << c.text;
        EXPECT_DOUBLE_EQ(v.num, c.number) << c.text;
    }
}

TEST(StringGetReal, NotNumbersGiveTheDefault) {
    // The grammar is narrow: "-.5" is a number but "+.5" is not, a tab is not skipped like a
    // blank, and exponents are refused.
    const char* texts[] = {"",   "   ",  "-",   "+",    ".",   "-.",  "+.", "+.5", " .",  "1e5", "1,5",
                           "4 5", "--1", "1-",  "a",    "1.2.3", "\t1", "- 1", "1.-", "é"};
    for (const char* t : texts) {
        EXPECT_TRUE(string_get_real(t).is_undefined()) << t;
        EXPECT_EQ(string_get_real(t, Value(7)).num, 7) << t;
    }
}

TEST(StringGetReal, DigitsBeyondADoubleStayDefined) {
    // Ten to the power 400 exceeds the largest double, about 1.8e308. The result is infinity,
    // still a number and not the default; the tiny value below becomes 0 in the same way.
    std::string huge = "1" + std::string(400, '0');
    EXPECT_TRUE(std::isinf(string_get_real(huge).num));
    std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(string_get_real(tiny).num, 0);
}
