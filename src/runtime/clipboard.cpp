#include "runtime/clipboard.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "runtime/text.h"
#include "runtime/utf8_append.h"
#include "runtime/window.h"

std::string clipboard_get_text() {
    if (!window_exists() || !SDL_HasClipboardText()) return "";
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    // Another program's bytes: what is not UTF-8 becomes U+FFFD, so that every text of the
    // program, and every file it writes, stays UTF-8.
    const std::string_view in(text);
    std::string out;
    out.reserve(in.size());
    for (std::size_t at = 0; at < in.size();) {
        const Utf8Char c = utf8_char(in, at);
        if (c.valid) out.append(in.substr(at, c.size));
        else append_utf8(out, 0xFFFD);
        at += std::max<std::size_t>(c.size, 1);
    }
    SDL_free(text);
    return out;
}

void clipboard_set_text(const std::string& text) {
    if (window_exists()) SDL_SetClipboardText(text.c_str());
}
