// Keystrokes as the system reports them, put into the input queue (runtime/input_queue.h) as one
// burst. A character is its key going down, its text and its key going up, a capital with Shift
// held around it; "\t" is Tab, "\n" Enter, "\b" Backspace, "\x7f" Delete, "\x1b" Escape,
// "\x01" Shift+Tab, "^x" Control+X (no text), "\x03" Control alone and "\x02" a left click at
// (5, 5).
#pragma once
#include <string_view>

#include "runtime/input.h"
#include "runtime/input_queue.h"

// The key code of a character's key on a US keyboard.
inline int keystroke_key(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return c;
    switch (c) {
        case '.': return 190;
        case '-': return 189;
        case ',': return 188;
        case '\t': return vk_tab;
        case '\n': return vk_enter;
        case '\b': return vk_backspace;
        case '\x7f': return vk_delete;
        case '\x1b': return vk_escape;
        default: return 0;
    }
}

inline void queue_key_tap(int key) {
    input_queue_key(key, true);
    input_queue_key(key, false);
}

inline void queue_keystrokes(std::string_view keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char c = keys[i];
        if (c == '\x01') {
            input_queue_key(vk_lshift, true);
            queue_key_tap(vk_tab);
            input_queue_key(vk_lshift, false);
        } else if (c == '\x03') {
            queue_key_tap(vk_lcontrol);
        } else if (c == '\x02') {
            input_queue_button(1, true, 5, 5);
            input_queue_button(1, false, 5, 5);
        } else if (c == '^' && i + 1 < keys.size()) {
            input_queue_key(vk_lcontrol, true);
            queue_key_tap(keystroke_key(keys[++i]));
            input_queue_key(vk_lcontrol, false);
        } else if (c < ' ' || c == '\x7f') {
            queue_key_tap(keystroke_key(c));
        } else {
            const bool capital = c >= 'A' && c <= 'Z';
            if (capital) input_queue_key(vk_lshift, true);
            input_queue_key(keystroke_key(c), true);
            input_queue_text(std::string_view(&keys[i], 1));
            input_queue_key(keystroke_key(c), false);
            if (capital) input_queue_key(vk_lshift, false);
        }
    }
}
