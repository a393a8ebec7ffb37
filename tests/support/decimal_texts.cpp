#include "support/decimal_texts.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

std::string printed(const char* format, double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, x);
    return buf;
}

// A finite double of any exponent, or a subnormal one.
double random_double(std::mt19937_64& random, bool subnormal) {
    for (;;) {
        std::uint64_t bits = random();
        if (subnormal) bits &= 0x800FFFFFFFFFFFFFull;
        const double x = std::bit_cast<double>(bits);
        if (std::isfinite(x) && x != 0) return x;
    }
}

std::string random_digits(std::mt19937_64& random, std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits += char('0' + random() % 10);
    if (digits[0] == '0' && count > 1) digits[0] = char('1' + random() % 9);
    return digits;
}

// Digits with a point somewhere inside or none, as JSON has them: no leading zeros but "0.".
std::string random_mantissa(std::mt19937_64& random, std::size_t count) {
    std::string digits = random_digits(random, count);
    const std::size_t point = random() % (count + 1);
    if (point == 0) return "0." + digits;
    if (point < count) digits.insert(point, ".");
    return digits;
}

std::string random_exponent(std::mt19937_64& random, int range) {
    const char* signs[] = {"", "+", "-"};
    const int e = int(random() % unsigned(range + 1));
    return std::string(random() % 2 ? "e" : "E") + signs[random() % 3] + (random() % 4 ? "" : "0") + std::to_string(e);
}

// The exact decimal of the point halfway between x and the next double away from zero, and
// the same cut to 40 digits (a hair below) and with a 1 added after its last digit (a hair
// above).
void add_halfway(std::vector<std::string>& texts, double x) {
    const double next = std::nextafter(x, x > 0 ? HUGE_VAL : -HUGE_VAL);
    if (!std::isfinite(next)) return;
    // Exact in the 64-bit mantissa of long double; glibc prints every digit of it.
    const long double half = ((long double)x + (long double)next) / 2;
    char buf[1000];
    std::snprintf(buf, sizeof buf, "%.780Le", half);
    std::string text = buf;
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const std::string exponent = text.substr(e);
    while (mantissa.back() == '0') mantissa.pop_back();
    texts.push_back(mantissa + exponent);
    texts.push_back(mantissa + "0001" + exponent);
    const std::size_t cut = (mantissa[0] == '-' ? 1 : 0) + 41;
    if (mantissa.size() > cut) texts.push_back(mantissa.substr(0, cut) + exponent);
}

}  // namespace

std::vector<std::string> decimal_texts() {
    std::vector<std::string> texts = {
        "1e23", "4.9e-324", "566210495e-6", "3.00e-01", "7.0e-10", "1e-05", "0.0000125", "4.00001",
        "0", "-0", "0.0", "-0.0e5", "0e999", "0e-999", "1", "-1", "0.1", "0.3", "1e22", "1E22", "1e-22",
        "9007199254740992", "9007199254740993", "9007199254740993e0", "9007199254740995",
        "123456789012345678901234567890", "-18446744073709551616", "18446744073709551615",
        "9223372036854775807", "9223372036854775808", "-9223372036854775809", "99999999999999999999",
        // The smallest subnormal and the point halfway to it, just below and just above.
        "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
        "2.470328229206232720882e-324", "1e-324", "3e-324", "1e-400",
        // The largest subnormal, the smallest normal and around them.
        "2.2250738585072009e-308", "2.2250738585072011e-308", "2.2250738585072012e-308",
        "2.2250738585072014e-308", "2.225073858507201136057409796709131975934819546351645648e-308",
        // The largest double, the point above which infinity lies, and beyond.
        "1.7976931348623157e308", "1.7976931348623158e+308", "1.7976931348623159e308",
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497791.9999999",
        "1e309", "-1e309", "1e400",
        // Exponents with many digits, and a mantissa that makes up for a huge one.
        "1e0000000000000000000000023", "1e-0000000000000000000000023", "0.0000000000000000000000000001e28",
        "100000000000000000000000000000e-29", "1e99999999999999999999", "1e-99999999999999999999",
        // Halfway between doubles with only a few digits.
        "9007199254740993.0", "9007199254740993.0000000000000000000000000001", "1.00000000000000011102230246251565404236316680908203125",
        "8.98846567431158e307", "5e-324", "7.2057594037927933e16", "2.5e-1", "1.5e300",
    };
    std::mt19937_64 random(20240917);
    for (int i = 0; i < 4000; ++i) {
        const double x = random_double(random, false);
        texts.push_back(printed("%.17g", x));
        if (i % 4 == 0) texts.push_back(printed("%.16g", x));
        if (i % 4 == 1) texts.push_back(printed("%.15g", x));
    }
    for (int i = 0; i < 500; ++i) {
        const double x = random_double(random, true);
        texts.push_back(printed("%.17g", x));
        texts.push_back(printed("%.3g", x));
    }
    // Short decimals, as typed or written by another program.
    for (int i = 0; i < 3000; ++i) {
        std::string text = (random() % 2 ? "-" : "") + random_mantissa(random, 1 + random() % 10);
        texts.push_back(text);
    }
    // Exponent forms: small exponents, which the fast reading takes, and any.
    for (int i = 0; i < 4000; ++i) {
        const std::size_t digits = 1 + random() % 25;
        const int range = i % 2 ? 30 : 350;
        texts.push_back((random() % 2 ? "-" : "") + random_mantissa(random, digits) + random_exponent(random, range));
    }
    // Long mantissas.
    for (int i = 0; i < 200; ++i) {
        const std::size_t digits = 20 + random() % 780;
        texts.push_back(random_mantissa(random, digits) + random_exponent(random, 400));
    }
    // Whole numbers beyond 2^53 and 64 bits.
    for (int i = 0; i < 500; ++i) texts.push_back((random() % 2 ? "-" : "") + random_digits(random, 16 + random() % 20));
    for (int i = 0; i < 700; ++i) add_halfway(texts, random_double(random, i % 5 == 0));
    return texts;
}

int misread_count(const std::vector<std::string>& texts, const std::function<double(std::size_t)>& read) {
    int wrong = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        char* end = nullptr;
        const double expected = std::strtod(texts[i].c_str(), &end);
        EXPECT_EQ(end, texts[i].c_str() + texts[i].size()) << texts[i];
        const double got = read(i);
        if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(expected) || ++wrong > 20) continue;
        ADD_FAILURE() << texts[i].substr(0, 60) << " reads as " << std::hexfloat << got << ", strtod gives " << expected;
    }
    return wrong;
}
