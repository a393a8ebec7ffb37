// The runtime's text operations. Text is UTF-8; lengths and positions count characters, the
// first at position 1. A byte that is not part of well-formed UTF-8 counts as one character of
// its own, so no operation splits or drops it.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One character of a text: its byte size and code point. A stray byte is a character of size 1
// whose code is the byte's value and which is not valid.
struct Utf8Char {
    std::size_t size = 0;
    char32_t code = 0;
    bool valid = false;
};
// The character that starts at byte `at` (size 0 at or past the end).
Utf8Char utf8_char(std::string_view s, std::size_t at);
// The character that ends at byte `at`, which must be where a character starts or the end
// (size 0 at the start), so a text can be walked from its end.
Utf8Char utf8_char_before(std::string_view s, std::size_t at);
// The UTF-8 bytes of a code point; the empty text for a surrogate or a code beyond U+10FFFF.
std::string utf8_encode(char32_t code);

int string_length(std::string_view s);
// The character at position i: the first for i below 1, the empty text past the end.
std::string string_char_at(std::string_view s, int i);
// count characters from position index (1 or less starts at the first); empty for count <= 0.
std::string string_copy(std::string_view s, int index, int count);
// s without count characters from position index (1 or less starts at the first).
std::string string_delete(std::string_view s, int index, int count);
// s with part inserted so that it starts at position index (clamped to the text).
std::string string_insert(std::string_view part, std::string_view s, int index);
// Position of the first occurrence of part in s; 0 when none or either text is empty.
int string_pos(std::string_view part, std::string_view s);
// Occurrences of part in s, not overlapping; 0 for an empty part.
int string_count(std::string_view part, std::string_view s);
std::string string_replace(std::string_view s, std::string_view old_part, std::string_view new_part);
std::string string_replace_all(std::string_view s, std::string_view old_part, std::string_view new_part);
// Letter case by the UTF-8 locale's rules; characters without a case stay as they are.
std::string string_upper(std::string_view s);
std::string string_lower(std::string_view s);
// s written count times; empty for count <= 0.
std::string string_repeat(std::string_view s, int count);
// s with every "#" that does not follow a backslash turned into a line feed.
std::string string_hash_to_newline(std::string_view s);
// The same into buffer (which keeps its capacity), or s itself when it holds no "#": drawing a
// text each frame makes no string.
std::string_view string_hash_to_newline(std::string_view s, std::string& buffer);

// Code point of the first character (a stray byte gives its value); 0 for the empty text.
int ord(std::string_view s);
// The character with the code, the fraction dropped; empty for 0, a negative code, a surrogate,
// a code beyond U+10FFFF and a non-finite number.
std::string chr(double code);

// The decimal number at the start of text after leading spaces: an optional sign, digits, an
// optional point and digits. A sign must be followed by a digit ("-.5" and "+.5" are no number;
// ".5" is 0.5). Too large a number reads as an infinity, too small a one as 0.
std::optional<double> real_read(std::string_view text);
// As real_read, 0 when the text holds no number.
double real(std::string_view text);

// The number rounded to dec decimals, right-aligned in at least total + dec + 1 characters
// (total counts the places before the point). Both counts are limited to 0..99.
std::string string_format(double number, int total, int dec);
