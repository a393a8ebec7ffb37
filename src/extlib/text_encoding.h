// Text files to UTF-8 without a byte-order mark: UTF-16 (LE or BE) with a mark is converted,
// UTF-8 with a mark loses it, anything else is kept as it is. Header only, so the file
// library stays self-contained.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "../runtime/utf8_append.h"

namespace text_encoding {

// A lone surrogate or a trailing odd byte becomes the replacement character.
inline std::string utf16_to_utf8(const std::vector<std::uint8_t>& in, std::size_t start, bool big_endian) {
    std::string out;
    out.reserve(in.size());
    auto unit = [&](std::size_t i) -> std::uint32_t {
        return big_endian ? (std::uint32_t(in[i]) << 8) | in[i + 1] : (std::uint32_t(in[i + 1]) << 8) | in[i];
    };
    std::size_t i = start;
    while (i + 1 < in.size()) {
        std::uint32_t c = unit(i);
        i += 2;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < in.size()) {
                std::uint32_t low = unit(i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 2;
                    append_utf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            c = 0xFFFD;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        append_utf8(out, c);
    }
    if (i < in.size()) append_utf8(out, 0xFFFD);
    return out;
}

inline std::string to_utf8(const std::vector<std::uint8_t>& in) {
    if (in.size() >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF) return std::string(in.begin() + 3, in.end());
    if (in.size() >= 2 && in[0] == 0xFF && in[1] == 0xFE) return utf16_to_utf8(in, 2, false);
    if (in.size() >= 2 && in[0] == 0xFE && in[1] == 0xFF) return utf16_to_utf8(in, 2, true);
    return std::string(in.begin(), in.end());
}

}  // namespace text_encoding
