#include "runtime/clipboard.h"

#include <SDL.h>

#include "runtime/window.h"

std::string clipboard_get_text() {
    if (!window_exists() || !SDL_HasClipboardText()) return "";
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    std::string out = text;
    SDL_free(text);
    return out;
}

void clipboard_set_text(const std::string& text) {
    if (window_exists()) SDL_SetClipboardText(text.c_str());
}
