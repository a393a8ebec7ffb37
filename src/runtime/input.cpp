#include "runtime/input.h"

#include <array>

#include "runtime/text.h"

std::string keyboard_string;
double mouse_x = 0, mouse_y = 0;
int keyboard_lastkey = 0;

namespace {

constexpr int key_count = 256;
// key_chord: held while another key (no Shift, Control or Alt) went down in this frame.
std::array<bool, key_count> key_held{}, key_pressed{}, key_chord{};

constexpr int button_count = 4;  // 1 left, 2 right, 3 middle
std::array<bool, button_count> button_held{}, button_cleared{};
bool wheel_up = false, wheel_down = false;

// A key code from a setting may be any number; only whole codes in the table name a key.
int key_index(double key) { return key >= 0 && key < key_count ? int(key) : -1; }

// The side-less code of a sided Shift, Control or Alt, or 0.
int generic_of(int key) {
    switch (key) {
        case vk_lshift: case vk_rshift: return vk_shift;
        case vk_lcontrol: case vk_rcontrol: return vk_control;
        case vk_lalt: case vk_ralt: return vk_alt;
        default: return 0;
    }
}

// The generic Shift, Control and Alt as the left one.
int sided(int key) {
    if (key == vk_shift) return vk_lshift;
    if (key == vk_control) return vk_lcontrol;
    if (key == vk_alt) return vk_lalt;
    return key;
}

void set_key(int key, bool down) {
    if (down && !key_held[key]) key_pressed[key] = true;
    key_held[key] = down;
}

bool any_of(const std::array<bool, key_count>& keys) {
    for (bool k : keys)
        if (k) return true;
    return false;
}

}  // namespace

bool keyboard_check(double key) {
    if (key == vk_anykey) return any_of(key_held) || any_of(key_pressed);
    int k = key_index(key);
    // A key that went down and up again within one frame still counts as held in that frame,
    // and so does a Control that was down when the S went down, so a quick Ctrl+S is not read as
    // a plain S, also when a slow frame sees Control go up after the S.
    return k >= 0 && (key_held[k] || key_pressed[k] || key_chord[k]);
}

bool keyboard_check_pressed(double key) {
    if (key == vk_anykey) return any_of(key_pressed);
    int k = key_index(key);
    return k >= 0 && key_pressed[k];
}

void keyboard_clear(double key) {
    const int k = key_index(key);
    if (k <= vk_anykey) return;
    key_held[k] = key_pressed[k] = key_chord[k] = false;
    if (int generic = generic_of(k)) {
        key_held[generic] = key_pressed[generic] = key_chord[generic] = false;
    } else if (k == vk_shift || k == vk_control || k == vk_alt) {
        const int left = k == vk_shift ? vk_lshift : k == vk_control ? vk_lcontrol : vk_lalt;
        key_held[left] = key_pressed[left] = key_held[left + 1] = key_pressed[left + 1] = false;
        key_chord[left] = key_chord[left + 1] = false;
    }
}

bool mouse_check_button(int button) {
    return button > 0 && button < button_count && button_held[button] && !button_cleared[button];
}

bool mouse_wheel_up() { return wheel_up; }
bool mouse_wheel_down() { return wheel_down; }

void mouse_clear(int button) {
    if (button > 0 && button < button_count) button_cleared[button] = true;
}

void input_frame_start() {
    key_pressed.fill(false);
    key_chord.fill(false);
    wheel_up = wheel_down = false;
}

void input_mouse_position(double x, double y) {
    mouse_x = x;
    mouse_y = y;
}

void input_mouse_button(int button, bool down) {
    if (button <= 0 || button >= button_count) return;
    // Only a new press ends a clear; a repeated down event of a held button does not.
    if (down && !button_held[button]) button_cleared[button] = false;
    if (!down) button_cleared[button] = false;
    button_held[button] = down;
}

void input_mouse_wheel(int notches) {
    if (notches > 0) wheel_up = true;
    if (notches < 0) wheel_down = true;
}

void input_text(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = utf8_char(text, at);
        const bool control = c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0);
        if (c.valid && !control) keyboard_string.append(text.substr(at, c.size));
        at += c.size;
    }
}

void input_key(int key, bool down) {
    key = sided(key);
    if (key <= vk_anykey || key >= key_count) return;
    if (down && !key_held[key]) keyboard_lastkey = key;
    if (down && !key_held[key] && !generic_of(key))
        for (std::size_t k = 0; k < key_held.size(); ++k)
            if (key_held[k]) key_chord[k] = true;
    set_key(key, down);
    // The sides of a pair differ in the lowest bit (160/161, 162/163, 164/165).
    if (int generic = generic_of(key)) set_key(generic, down || key_held[key ^ 1]);
}

void input_key_held(int key) {
    key = sided(key);
    if (key <= vk_anykey || key >= key_count) return;
    key_held[key] = true;
    if (int generic = generic_of(key)) key_held[generic] = true;
}

void input_release_keys() {
    key_held.fill(false);
    key_pressed.fill(false);
    key_chord.fill(false);
}

void input_release_all() {
    input_release_keys();
    button_held.fill(false);
    button_cleared.fill(false);
}

bool input_mouse_held(int button) { return button > 0 && button < button_count && button_held[button]; }

bool input_mouse_any_held() {
    for (int b = 1; b < button_count; ++b)
        if (button_held[b]) return true;
    return false;
}
