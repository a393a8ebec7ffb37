#include "util/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/value_text.h"

std::string string_decimals(double number) {
    if (!std::isfinite(number)) return string(number);
    // The forms of printf ("%lld", "%.2f", "%.5f"), written by to_chars, which gives the same
    // digits many times faster: a model's numbers are written at every save and backup.
    char buf[400];
    const bool near_whole = std::fabs(std::floor(number) - number) <= 0.00001;
    if (near_whole && number == std::trunc(number) && number >= -9.2e18 && number <= 9.2e18) {
        const long long whole = (long long)number;
        if (double(whole) == number) return std::string(buf, std::to_chars(buf, buf + sizeof buf, whole).ptr);
    }
    // At most 309 digits before the point: five decimals always fit.
    char* end = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed, 5).ptr;
    // Nearly whole keeps the runtime's two decimals, but only where the five would show none:
    // 4.00001 read back lies within the tolerance too, and must be written as it was read.
    if (near_whole && std::string_view(end - 6, 6) == ".00000") {
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed, 2).ptr);
    }
    while (end > buf) {
        const char c = end[-1];
        if (c == '0') {
            --end;
        } else {
            if (c == '.') --end;
            break;
        }
    }
    return std::string(buf, end);
}

Value string_get_real(std::string_view text, const Value& def) {
    std::size_t end = text.size();
    while (end > 1 && text[end - 1] == ' ') --end;

    // 0 nothing yet, 1 sign read, 2 whole digits, 3 point read, 4 decimal digits
    int state = 0;
    bool negative = false;
    std::string clean;  // digits and the point, without spaces or sign
    bool digit_seen = false;
    for (std::size_t i = 0; i < end; ++i) {
        char c = text[i];
        bool digit = c >= '0' && c <= '9';
        if (c == ' ') {
            if (state != 0) return def;
        } else if (c == '-' || c == '+') {
            if (state != 0) return def;
            // Only the minus sign may stand before the point: "+.5" is no number.
            if (c == '+' && i + 1 < end && text[i + 1] == '.') return def;
            negative = c == '-';
            state = 1;
        } else if (digit) {
            if (state == 3) state = 4;
            else if (state < 2) state = 2;
            clean += c;
            digit_seen = true;
        } else if (c == '.') {
            if (state > 2) return def;
            state = 3;
            clean += c;
        } else {
            return def;
        }
    }
    // A lone sign or point, or only spaces, holds no number.
    if (state < 2 || !digit_seen) return def;
    double value = 0;
    std::errc ec = std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::fixed).ec;
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double: a non-zero whole part makes it huge, else it is too small to tell from zero.
        std::string whole = clean.substr(0, clean.find('.'));
        value = whole.find_first_not_of('0') == std::string::npos ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc()) {
        return def;
    }
    return Value(negative ? -value : value);
}

double decimal_value(bool negative, std::string_view digits, long long exponent) {
    // The significant digits as a whole number and the power of ten it stands at.
    std::string significant;
    significant.reserve(digits.size() + 24);
    long long power = exponent;
    bool after_point = false;
    for (char c : digits) {
        if (c == '.') {
            after_point = true;
            continue;
        }
        if (after_point) --power;
        if (c != '0' || !significant.empty()) significant += c;
    }
    while (!significant.empty() && significant.back() == '0') {
        significant.pop_back();
        ++power;
    }
    // The value lies below 10^top and at or above a tenth of it.
    const long long top = (long long)significant.size() + power;
    double value;
    if (significant.empty() || top < -330) {
        value = 0;
    } else if (top > 330) {
        value = HUGE_VAL;
    } else {
        significant += 'e';
        const std::size_t at = significant.size();
        significant.resize(at + 24);
        char* end = std::to_chars(significant.data() + at, significant.data() + significant.size(), power).ptr;
        const std::errc ec = std::from_chars(significant.data(), end, value).ec;
        if (ec == std::errc::result_out_of_range) value = top > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}
