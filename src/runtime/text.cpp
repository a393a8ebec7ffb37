/*
 * Edits, searches and converts UTF-8 text by character while storing it as bytes. Everything rests
 * on utf8_char, which decodes one character and treats a malformed byte as a character of its own,
 * so walks over damaged text still advance and lose nothing. The editing functions take indexes
 * from 1 and turn them into byte offsets with offset_of, which counts from 0 and walks from the
 * start, so the cost grows with the index. Searches compare bytes and then reject matches that
 * begin or end inside a character.
 */
#include "runtime/text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <vector>
#include <wctype.h>

#include "runtime/utf8_append.h"

namespace {

bool continuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// True when byte offset `at` starts a character (or is the end of the text). Decided from at
// most three bytes before it, since only a lead byte can start a multi-byte character.
bool boundary(std::string_view s, std::size_t at) {
    if (at == 0 || at >= s.size()) return true;
    if (!continuation((unsigned char)s[at])) return true;
    // The nearest byte before `at` that is no continuation byte decides: its character either ends
    // by `at` or covers it. In C3 A9, offset 1 finds C3 with size 2 > 1, so it is no boundary; in
    // 61 A9 the size is 1, so the stray A9 stands alone.
    for (std::size_t k = 1; k <= 3 && k <= at; ++k) {
        unsigned char b = (unsigned char)s[at - k];
        if (continuation(b)) continue;
        return utf8_char(s, at - k).size <= k;
    }
    return true;
}

// Byte offset of the character with the 0-based index, or the text's size past the end.
std::size_t offset_of(std::string_view s, long long index) {
    std::size_t at = 0;
    // Inside the text each character has a size of at least 1, so the walk ends; an index of 0 or
    // less gives offset 0.
    while (index > 0 && at < s.size()) {
        at += utf8_char(s, at).size;
        --index;
    }
    return at;
}

int count_chars(std::string_view s, std::size_t end) {
    int n = 0;
    for (std::size_t at = 0; at < end && at < s.size(); at += utf8_char(s, at).size) ++n;
    return n;
}

// Byte offset of the first whole-character occurrence of part at or after `from`.
std::size_t find_at_boundary(std::string_view s, std::string_view part, std::size_t from) {
    while (from <= s.size()) {
        std::size_t at = s.find(part, from);
        if (at == std::string_view::npos) return at;
        if (boundary(s, at) && boundary(s, at + part.size())) return at;
        // The bytes matched inside a longer character; going on one byte later still finds a true
        // match that overlaps this one.
        from = at + 1;
    }
    return std::string_view::npos;
}

locale_t utf8_locale() {
    // Made once and kept for the whole run. It stays null when the system has neither name, and
    // the case functions then change ASCII letters alone.
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", locale_t(0));
        return l;
    }();
    return loc;
}

// Maps one code point to one code point, so the byte length may change and the reserved size is
// just an estimate. Malformed bytes are copied as they are.
template <class Map>
std::string map_case(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t at = 0; at < s.size();) {
        Utf8Char c = utf8_char(s, at);
        if (c.valid) out += utf8_encode(map(c.code));
        else out.append(s.substr(at, c.size));
        at += c.size;
    }
    return out;
}

char32_t to_upper(char32_t c) {
    if (locale_t l = utf8_locale()) return char32_t(towupper_l(wint_t(c), l));
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

char32_t to_lower(char32_t c) {
    if (locale_t l = utf8_locale()) return char32_t(towlower_l(wint_t(c), l));
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

}  // namespace

// Decodes the character at `at`, which should be a character start. A malformed or cut-off
// sequence gives its first byte alone, with size 1, the raw byte as code and valid false; the
// caller then goes on at the next byte.
Utf8Char utf8_char(std::string_view s, std::size_t at) {
    if (at >= s.size()) return {};
    // Reads past the end give 0, which is no continuation byte, so a sequence cut off by the end
    // of the text fails the checks below.
    auto byte = [&](std::size_t k) { return at + k < s.size() ? (unsigned char)s[at + k] : 0; };
    unsigned char b0 = byte(0);
    Utf8Char stray{1, b0, false};
    if (b0 < 0x80) return {1, b0, true};
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
        return stray;
    }
    unsigned char b1 = byte(1);
    if (b1 < lo || b1 > hi) return stray;
    // The mask keeps the payload bits of the lead byte: 1F, 0F or 07 for n = 2, 3 or 4. For E2 82
    // AC the code grows from 2 to 82 to 20AC (hex).
    char32_t code = b0 & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char b = byte(k);
        if (!continuation(b)) return stray;
        code = (code << 6) | (b & 0x3F);
    }
    return {n, code, true};
}

Utf8Char utf8_char_before(std::string_view s, std::size_t at) {
    if (at > s.size()) at = s.size();
    if (at == 0) return {};
    // Every byte that is no continuation byte starts a character, so the character is the one
    // starting at the nearest such byte when it reaches exactly to `at`, else a stray last byte.
    std::size_t from = at - 1;
    while (from > 0 && at - from < 4 && continuation((unsigned char)s[from])) --from;
    const Utf8Char c = utf8_char(s, from);
    // For 61 E2 82 AC and at = 4 the walk stops at 1, and 1 + 3 = 4 accepts the character. For 61
    // A9 and at = 2 it stops at 0, and 0 + 1 falls short, so the stray A9 is returned.
    return from + c.size == at ? c : utf8_char(s, at - 1);
}

std::string utf8_encode(char32_t c) {
    std::string out;
    // Surrogates and codes above 10FFFF have no UTF-8 form and give an empty string.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return out;
    append_utf8(out, c);
    return out;
}

int string_length(std::string_view s) { return count_chars(s, s.size()); }

// An index below 1 means the first character; one past the end gives an empty string.
std::string string_char_at(std::string_view s, int i) {
    std::size_t at = offset_of(s, i < 1 ? 0 : (long long)i - 1);
    return std::string(s.substr(at, utf8_char(s, at).size));
}

std::string string_copy(std::string_view s, int index, int count) {
    if (count <= 0) return {};
    std::size_t from = offset_of(s, index < 1 ? 0 : (long long)index - 1);
    // The count is walked from `from` and stops at the end of the text. For "héllo", index 2 and
    // count 2, from is 1 and to is 1 + 3 = 4, giving "él".
    std::size_t to = from + offset_of(s.substr(from), count);
    return std::string(s.substr(from, to - from));
}

std::string string_delete(std::string_view s, int index, int count) {
    std::string out(s);
    if (count <= 0) return out;
    // The same range as in string_copy; an index past the end makes it empty and nothing is
    // erased.
    std::size_t from = offset_of(s, index < 1 ? 0 : (long long)index - 1);
    std::size_t to = from + offset_of(s.substr(from), count);
    out.erase(from, to - from);
    return out;
}

// The part goes before the character at the index; an index past the end appends it.
std::string string_insert(std::string_view part, std::string_view s, int index) {
    std::size_t at = offset_of(s, index < 1 ? 0 : (long long)index - 1);
    std::string out(s.substr(0, at));
    out.append(part);
    out.append(s.substr(at));
    return out;
}

int string_pos(std::string_view part, std::string_view s) {
    if (part.empty() || s.empty()) return 0;
    std::size_t at = find_at_boundary(s, part, 0);
    // The match starts on a boundary, so the characters before it are whole; adding 1 makes the
    // index count from 1 and leaves 0 for not found.
    return at == std::string_view::npos ? 0 : count_chars(s, at) + 1;
}

int string_count(std::string_view part, std::string_view s) {
    // An empty part would be found at the same offset again and again, and the loop below would
    // not end.
    if (part.empty()) return 0;
    int n = 0;
    // Goes on after each match, so matches do not overlap: "aa" is counted once in "aaa".
    for (std::size_t at = find_at_boundary(s, part, 0); at != std::string_view::npos;
         at = find_at_boundary(s, part, at + part.size()))
        ++n;
    return n;
}

std::string string_replace(std::string_view s, std::string_view old_part, std::string_view new_part) {
    std::string out(s);
    if (old_part.empty()) return out;
    std::size_t at = find_at_boundary(s, old_part, 0);
    if (at != std::string_view::npos) out.replace(at, old_part.size(), new_part);
    return out;
}

std::string string_replace_all(std::string_view s, std::string_view old_part, std::string_view new_part) {
    if (old_part.empty()) return std::string(s);
    std::string out;
    std::size_t done = 0;
    // Searches the source, not the output, so inserted text is never replaced again: "a" to "aa"
    // turns "aba" into "aabaa".
    for (std::size_t at = find_at_boundary(s, old_part, 0); at != std::string_view::npos;
         at = find_at_boundary(s, old_part, done)) {
        out.append(s.substr(done, at - done));
        out.append(new_part);
        done = at + old_part.size();
    }
    out.append(s.substr(done));
    return out;
}

std::string string_hash_to_newline(std::string_view s) {
    std::string out;
    // The view may point into the local string, so it is copied before that goes away.
    return std::string(string_hash_to_newline(s, out));
}

// Without a '#' the result views s itself and the buffer is untouched; otherwise it views the
// buffer, so both must outlive it. s must not point into the buffer, which is overwritten while s
// is still read. In "a#b\#c" the first '#' becomes a newline, while "\#" stays, backslash
// included.
std::string_view string_hash_to_newline(std::string_view s, std::string& buffer) {
    if (s.find('#') == std::string_view::npos) return s;
    buffer.assign(s);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        if (buffer[i] == '#' && (i == 0 || s[i - 1] != '\\')) buffer[i] = '\n';
    return buffer;
}

std::string string_upper(std::string_view s) { return map_case(s, to_upper); }
std::string string_lower(std::string_view s) { return map_case(s, to_lower); }

std::string string_repeat(std::string_view s, int count) {
    std::string out;
    if (count <= 0 || s.empty()) return out;
    out.reserve(s.size() * std::size_t(count));
    for (int i = 0; i < count; ++i) out.append(s);
    return out;
}

// A malformed first byte gives its raw value.
int ord(std::string_view s) { return s.empty() ? 0 : int(utf8_char(s, 0).code); }

std::string chr(double code) {
    // The range is checked before the cast, since converting a NaN or a value out of range to an
    // integer is undefined. A fraction is dropped: 65.9 gives "A".
    if (!std::isfinite(code) || code < 1 || code > 0x10FFFF) return {};
    return utf8_encode(char32_t(code));
}

// Reads a plain decimal number after leading spaces and ignores what follows it: "12abc" is 12 and
// "1e5" is 1. No value means that no number was found.
std::optional<double> real_read(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    bool negative = false;
    bool signed_number = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        signed_number = true;
        ++at;
    }
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    std::size_t start = at;
    std::size_t whole = 0;
    while (digit(at)) ++at, ++whole;
    // After a sign a digit must come before the point: ".5" reads as 0.5, but "-.5" gives no
    // value.
    if (signed_number && whole == 0) return std::nullopt;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        std::size_t k = at + 1;
        while (digit(k)) ++k, ++fraction;
        if (whole || fraction) at = k;
    }
    if (!whole && !fraction) return std::nullopt;
    std::string_view number = text.substr(start, at - start);
    double value = 0;
    // from_chars ignores the locale and takes no plus sign, which is why the sign was read apart.
    auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::fixed);
    (void)end;
    if (err == std::errc::result_out_of_range) {
        // Too large and too small raise the same error. A nonzero digit before the point, or with
        // no point at all, means too large; otherwise the value was too close to zero.
        bool big = number.find_first_of("123456789") < number.find('.');
        value = big ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (err != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

double real(std::string_view text) { return real_read(text).value_or(0.0); }

std::string string_format(double number, int total, int dec) {
    total = total < 0 ? 0 : total > 99 ? 99 : total;
    dec = dec < 0 ? 0 : dec > 99 ? 99 : dec;
    // `total` is the room for the whole part; the point and decimals come on top. For 3.14159 with
    // 4 and 2 the width is 4 + 3 = 7, giving "3.14" after three spaces.
    int width = total + (dec > 0 ? dec + 1 : 0);
    // The first call just measures, since a number longer than the width is not cut; the buffer
    // has one more byte for the closing zero.
    int n = std::snprintf(nullptr, 0, "%*.*f", width, dec, number);
    if (n <= 0) return {};
    std::vector<char> buf(std::size_t(n) + 1);
    std::snprintf(buf.data(), buf.size(), "%*.*f", width, dec, number);
    return std::string(buf.data(), std::size_t(n));
}
