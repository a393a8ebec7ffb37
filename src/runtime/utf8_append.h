// The one UTF-8 encoder. Header only, so the file library (src/extlib) can use it without
// linking the runtime.
#pragma once
#include <cstdint>
#include <string>

// Appends the code point as UTF-8. Callers decide what to do with surrogates and values past
// U+10FFFF; the bytes are written as the bit pattern asks.
inline void append_utf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}
