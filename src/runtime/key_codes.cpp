// The one table from the keys SDL reports to the Windows virtual-key numbers that key bindings
// store. Keys answer by their place on a US keyboard (the punctuation keys too), except that a key
// whose character is a letter answers as that letter, so letter bindings follow the layout.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <vector>

#include "runtime/input.h"

namespace {

struct KeyCode {
    SDL_Scancode scancode;
    int key;
};

constexpr KeyCode fixed_keys[] = {
    {SDL_SCANCODE_BACKSPACE, vk_backspace}, {SDL_SCANCODE_TAB, vk_tab}, {SDL_SCANCODE_RETURN, vk_enter},
    {SDL_SCANCODE_KP_ENTER, vk_enter}, {SDL_SCANCODE_ESCAPE, vk_escape}, {SDL_SCANCODE_SPACE, vk_space},
    {SDL_SCANCODE_PAUSE, 19}, {SDL_SCANCODE_CAPSLOCK, 20}, {SDL_SCANCODE_CLEAR, 12},
    {SDL_SCANCODE_PAGEUP, vk_pageup}, {SDL_SCANCODE_PAGEDOWN, vk_pagedown}, {SDL_SCANCODE_END, vk_end},
    {SDL_SCANCODE_HOME, vk_home}, {SDL_SCANCODE_LEFT, vk_left}, {SDL_SCANCODE_UP, vk_up},
    {SDL_SCANCODE_RIGHT, vk_right}, {SDL_SCANCODE_DOWN, vk_down}, {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, vk_insert}, {SDL_SCANCODE_DELETE, vk_delete},
    {SDL_SCANCODE_LGUI, 91}, {SDL_SCANCODE_RGUI, 92}, {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107}, {SDL_SCANCODE_KP_COMMA, 108},
    {SDL_SCANCODE_KP_MINUS, 109}, {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, vk_lshift}, {SDL_SCANCODE_RSHIFT, vk_rshift},
    {SDL_SCANCODE_LCTRL, vk_lcontrol}, {SDL_SCANCODE_RCTRL, vk_rcontrol},
    // AltGr arrives as the right Alt or, on some layouts, as the mode switch; never as Control.
    {SDL_SCANCODE_LALT, vk_lalt}, {SDL_SCANCODE_RALT, vk_ralt}, {SDL_SCANCODE_MODE, vk_ralt},
    {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, 187}, {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189}, {SDL_SCANCODE_PERIOD, 190}, {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192}, {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220},
    // The key beside Enter on ISO keyboards sits where the US backslash is.
    {SDL_SCANCODE_NONUSHASH, 220}, {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222},
    // The extra key beside the left Shift of ISO keyboards.
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// The keypad keys that change with Num Lock: the number with it on, and with it off.
struct KeypadKey {
    SDL_Scancode scancode;
    int on, off;
};

constexpr KeypadKey keypad_keys[] = {
    {SDL_SCANCODE_KP_0, 96, vk_insert}, {SDL_SCANCODE_KP_1, 97, vk_end},    {SDL_SCANCODE_KP_2, 98, vk_down},
    {SDL_SCANCODE_KP_3, 99, vk_pagedown}, {SDL_SCANCODE_KP_4, 100, vk_left}, {SDL_SCANCODE_KP_5, 101, 12},
    {SDL_SCANCODE_KP_6, 102, vk_right}, {SDL_SCANCODE_KP_7, 103, vk_home}, {SDL_SCANCODE_KP_8, 104, vk_up},
    {SDL_SCANCODE_KP_9, 105, vk_pageup}, {SDL_SCANCODE_KP_PERIOD, 110, vk_delete},
};

struct Table {
    std::array<short, SDL_NUM_SCANCODES> key{}, keypad_off{};

    constexpr Table() {
        for (int i = 0; i < 26; ++i) key[SDL_SCANCODE_A + i] = short('A' + i);
        // SDL counts the digit row from 1 to 9, then 0.
        for (int i = 0; i < 9; ++i) key[SDL_SCANCODE_1 + i] = short('1' + i);
        key[SDL_SCANCODE_0] = '0';
        for (int i = 0; i < 12; ++i) key[SDL_SCANCODE_F1 + i] = short(vk_f1 + i);
        for (int i = 0; i < 12; ++i) key[SDL_SCANCODE_F13 + i] = short(vk_f13 + i);
        for (const KeyCode& k : fixed_keys) key[k.scancode] = short(k.key);
        for (const KeypadKey& k : keypad_keys) {
            key[k.scancode] = short(k.on);
            keypad_off[k.scancode] = short(k.off);
        }
    }
};

constexpr Table table;

}  // namespace

std::span<const int> keyboard_bindable_keys() {
    static const std::vector<int> keys = [] {
        // The side-less Shift, Control and Alt that earlier captures stored.
        std::vector<int> codes{vk_shift, vk_control, vk_alt};
        for (std::size_t s = 0; s < table.key.size(); ++s)
            for (int code : {int(table.key[s]), int(table.keypad_off[s])})
                if (code != 0) codes.push_back(code);
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        return codes;
    }();
    return keys;
}

bool keyboard_key_bindable(double key) {
    const std::span<const int> keys = keyboard_bindable_keys();
    return key == std::trunc(key) && std::binary_search(keys.begin(), keys.end(), int(std::clamp(key, -1.0, 256.0)));
}

int keyboard_key_from_sdl(int scancode, int keycode, int modifiers) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    if (table.keypad_off[scancode] != 0 && !(modifiers & KMOD_NUM)) return table.keypad_off[scancode];
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
    return table.key[scancode];
}
