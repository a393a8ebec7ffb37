/*
 * Converts through unsigned 64-bit integers, writing whole bytes from the lowest up and reading
 * digits from the highest down.
 */
#include "util/hex.h"

#include <algorithm>

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";
constexpr int padding_max = 1024;

}  // namespace

std::string dec_to_hex(double number, int digits) {
    // The negated test sends not-a-number here too.
    if (!(number > 0.5)) return "0";
    // Converted only when it fits, so no conversion runs out of range.
    std::uint64_t n = number >= 0x1p64 ? UINT64_MAX : static_cast<std::uint64_t>(number);
    char text[16];
    int start = 16;
    // Runs at least once, so 0.7, cut to 0, gives "00"; 300 gives "012C".
    do {
        unsigned byte = unsigned(n & 255);
        text[--start] = hex_digits[byte % 16];
        text[--start] = hex_digits[byte / 16];
        n >>= 8;
    } while (n > 0);
    int length = 16 - start;
    int width = std::min(digits, padding_max);
    std::string result(width > length ? size_t(width - length) : 0, '0');
    result.append(text + start, size_t(length));
    return result;
}

std::int64_t hex_to_dec(std::string_view text) {
    std::uint64_t value = 0;
    for (char ch : text) {
        // Letters past F are raised too, but the search below still misses them.
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
        const char* found = std::find(hex_digits, hex_digits + 16, ch);
        // -1 for anything else, which sets every bit
        std::uint64_t digit = found == hex_digits + 16 ? UINT64_MAX : std::uint64_t(found - hex_digits);
        // Unsigned, so the shift drops leading digits without overflow.
        value = (value << 4) | digit;
    }
    return static_cast<std::int64_t>(value);
}
