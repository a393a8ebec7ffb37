#include "runtime/system_keys.h"

#include <array>
#include <cstdint>

#include "runtime/input.h"
#include "runtime/input_queue.h"

namespace {

constexpr int numbers = 256;

struct SystemKeys {
    std::array<bool, numbers> down{};  // held, as far as the window system has told
    std::array<bool, numbers> here{};  // went down while the window had the keyboard
    std::array<short, numbers> key{};  // the key code it gave when it last went down
    bool seen = false;                 // the window system's messages arrive
    std::uint64_t message = 0;         // messages counted
    // The press whose SDL key-down comes next: its number, and whether it was up before.
    int pressed_number = -1;
    bool pressed_new = false;
    // The text of the key press being read comes from a key held since before.
    bool stale_text = false;
    // The last release, to tell a repeat sent as a release and a press.
    int released_number = -1;
    unsigned long released_time = 0;
    bool released_here = false;
    std::uint64_t released_message = 0;
    bool find_held = false;  // after a dialog
};

SystemKeys keys;

bool number_valid(int number) { return number >= 0 && number < numbers; }

// The keys SDL sends as gone down when the keyboard comes back and it finds them held: Shift,
// Control, Alt (AltGr among them) and the system keys.
bool found_held_by_sdl(int key) { return (key >= vk_lshift && key <= vk_ralt) || key == 91 || key == 92; }

}  // namespace

void system_keys_message() {
    keys.seen = true;
    keys.message++;
    keys.pressed_number = -1;
    keys.stale_text = false;
}

void system_key_press(int number, unsigned long time) {
    if (!number_valid(number)) return;
    const std::size_t n = std::size_t(number);
    const bool repeat = keys.released_number == number && keys.released_time == time &&
                        keys.released_message + 1 == keys.message;
    if (repeat) keys.here[n] = keys.released_here;
    const bool was_down = keys.down[n] || repeat;
    if (!was_down) keys.here[n] = true;
    keys.down[n] = true;
    keys.pressed_number = number;
    keys.pressed_new = !was_down;
    keys.stale_text = !keys.here[n];
}

void system_key_release(int number, unsigned long time) {
    if (!number_valid(number)) return;
    const std::size_t n = std::size_t(number);
    keys.released_number = number;
    keys.released_time = time;
    keys.released_here = keys.here[n];
    keys.released_message = keys.message;
    keys.down[n] = keys.here[n] = false;
    // SDL drops the release of a key it had already let go, which it does to a key held again
    // from the window system's account.
    if (keys.key[n] != 0) input_queue_key(keys.key[n], false);
}

void system_keys_focus_out() {
    keys.here.fill(false);
    input_queue_release_keys();
}

void system_keys_held(std::span<const unsigned char, 32> held) {
    // Numbers below 8 name no key.
    for (std::size_t n = 8; n < numbers; ++n) {
        const bool now = (held[n / 8] >> (n % 8)) & 1;
        if (!now && keys.down[n] && keys.key[n] != 0) input_queue_key(keys.key[n], false);
        if (now && keys.key[n] != 0) input_queue_key_held(keys.key[n]);
        if (now != keys.down[n]) keys.here[n] = false;
        keys.down[n] = now;
    }
}

void system_keys_key_down(int key, bool repeat) {
    if (keys.pressed_number >= 0) {
        keys.key[std::size_t(keys.pressed_number)] = short(key);
        if (keys.pressed_new) {
            input_queue_key(key, true);
        } else {
            input_queue_key_held(key);
        }
        keys.pressed_number = -1;
    } else if (keys.seen && found_held_by_sdl(key)) {
        // No press of the window system's came before it: SDL found the key held when the
        // keyboard came back. (An input method's keys come without one too, and are pressed.)
        input_queue_key_held(key);
    } else if (!repeat) {
        input_queue_key(key, true);
    }
}

void system_keys_key_up(int key) { input_queue_key(key, false); }

void system_keys_text(std::string_view text) {
    if (keys.stale_text) return;
    input_queue_text(text);
}

void system_keys_dialog_done() {
    input_release_all();
    keys.find_held = true;
}

void system_keys_events_done() {
    if (!keys.find_held) return;
    keys.find_held = false;
    for (std::size_t n = 0; n < numbers; ++n)
        if (keys.down[n] && keys.key[n] != 0) input_queue_key_held(keys.key[n]);
}

void system_keys_reset() { keys = SystemKeys{}; }
