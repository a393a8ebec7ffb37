#include "runtime/input_queue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/display_mouse.h"
#include "runtime/input.h"
#include "runtime/window_mouse.h"

bool (*input_typing_hook)() = nullptr;
bool (*input_keys_wait_hook)() = nullptr;

namespace {

enum class Kind : std::uint8_t {
    key_down, key_held, key_up, text, button_down, button_up, motion, wheel, release_keys, release_all
};

struct Event {
    Kind kind;
    int code = 0;  // key code, button or wheel notches
    double x = 0, y = 0, dx = 0, dy = 0;
    std::size_t text_at = 0, text_size = 0;
};

// Both keep their capacity: an idle frame allocates nothing.
std::vector<Event> events;
std::string texts;
std::size_t next_event = 0;
// Frames in a row that a key that acts waited for the hook; the Step releases the shortcuts
// within two, and a key never waits past this many.
int frames_waited = 0;
constexpr int most_frames_waited = 4;

void push(const Event& e) { events.push_back(e); }

bool is_modifier(int key) { return key >= vk_lshift && key <= vk_ralt; }

// Keys that give a character: the space, digits, letters, the keypad's digits and signs and the
// punctuation keys.
bool gives_character(int key) {
    return key == vk_space || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 96 && key <= 111) ||
           (key >= 186 && key <= 192) || (key >= 219 && key <= 222) || key == 226;
}

// What the frame's share holds so far.
struct Share {
    bool typed = false;      // text, or character keys that only type
    bool acted = false;      // a key that acts, or a mouse press
    bool character = false;  // the last event taken is a character key going down, or its text
    // A Shift, Control or Alt went up: one that went down in the share too reads as held all
    // through its frame, so no key may act after it there.
    bool modifier_up = false;
    int typing = -1;         // whether a text box has the keyboard, asked once a frame
    bool waited = false;     // a key that acts waits for a later frame
    bool wheeled = false;    // a frame tells one notch of the wheel
    // A press's frame holds the pointer where it went down, and a release's frame where the moves
    // before it left it: a press is told apart from a drag by how far the pointer went from there
    // while held. A key after a release waits for the frame after it, which has finished the drag
    // the release ended (the shortcuts stand aside while a drag lasts).
    bool pressed = false, released = false, moved = false;
    std::array<bool, 4> button_changed{};

    bool only_types(int key) {
        if (!gives_character(key) || keyboard_check(vk_control)) return false;
        if (typing < 0) typing = input_typing_hook && input_typing_hook();
        return typing == 1;
    }

    // Takes the event into the share, or returns false when it must wait for the next frame.
    bool take(const Event& e) {
        const bool after_character = character;
        character = (e.kind == Kind::key_down && gives_character(e.code)) || (e.kind == Kind::text && after_character);
        switch (e.kind) {
            case Kind::key_down:
                if (e.code <= vk_anykey || e.code >= 256) return true;
                if (is_modifier(e.code)) return !typed && !acted && !modifier_up;
                if (released) return false;
                if (only_types(e.code)) {
                    if (acted) return false;
                    typed = true;
                    return true;
                }
                if (typed || acted || modifier_up) return false;
                if (frames_waited < most_frames_waited && input_keys_wait_hook && input_keys_wait_hook()) {
                    waited = true;
                    return false;
                }
                acted = true;
                return true;
            case Kind::key_up:
                modifier_up = modifier_up || is_modifier(e.code);
                return true;
            case Kind::text:
                // A key's own text comes with it.
                if ((acted || released) && !after_character) return false;
                typed = true;
                return true;
            case Kind::button_down:
            case Kind::button_up: {
                const bool down = e.kind == Kind::button_down;
                if (e.code <= 0 || e.code >= int(button_changed.size()) || input_mouse_held(e.code) == down) return true;
                if (button_changed[std::size_t(e.code)] || (down && (typed || acted || modifier_up)) || (!down && moved))
                    return false;
                button_changed[std::size_t(e.code)] = true;
                acted = acted || down;
                pressed = pressed || down;
                released = released || !down;
                return true;
            }
            case Kind::release_keys: return !typed && !acted;
            case Kind::release_all:
                if (typed || acted) return false;
                // Buttons let go: a press after it is a change of its own.
                button_changed.fill(true);
                return true;
            case Kind::wheel:
                if (wheeled) return false;
                wheeled = true;
                return true;
            case Kind::motion:
                if (pressed) return false;
                moved = true;
                return true;
            case Kind::key_held: return true;
        }
        return true;
    }
};

void apply(const Event& e) {
    switch (e.kind) {
        case Kind::key_down: input_key(e.code, true); break;
        case Kind::key_held: input_key_held(e.code); break;
        case Kind::key_up: input_key(e.code, false); break;
        case Kind::text: input_text(std::string_view(texts).substr(e.text_at, e.text_size)); break;
        case Kind::button_down:
        case Kind::button_up:
            if (!window_mouse_holding()) window_mouse_event_at(e.x, e.y);
            input_mouse_button(e.code, e.kind == Kind::button_down);
            break;
        case Kind::motion:
            if (!window_mouse_follow(e.dx, e.dy)) window_mouse_event_at(e.x, e.y);
            display_mouse_motion(e.dx, e.dy);
            break;
        case Kind::wheel: input_mouse_wheel(e.code); break;
        case Kind::release_keys: input_release_keys(); break;
        case Kind::release_all: input_release_all(); break;
    }
}

}  // namespace

void input_queue_key(int key, bool down) { push({.kind = down ? Kind::key_down : Kind::key_up, .code = key}); }
void input_queue_key_held(int key) { push({.kind = Kind::key_held, .code = key}); }

void input_queue_text(std::string_view text) {
    if (text.empty()) return;
    push({.kind = Kind::text, .text_at = texts.size(), .text_size = text.size()});
    texts.append(text);
}

void input_queue_button(int button, bool down, double x, double y) {
    push({.kind = down ? Kind::button_down : Kind::button_up, .code = button, .x = x, .y = y});
}

void input_queue_motion(double x, double y, double dx, double dy) {
    push({.kind = Kind::motion, .x = x, .y = y, .dx = dx, .dy = dy});
}

void input_queue_wheel(int notches) {
    // Each notch is a step of its own, as many as a quick turn of the wheel gives (a frame tells
    // only which way the wheel turned).
    constexpr int most_notches = 16;
    const int sign = notches > 0 ? 1 : -1;
    for (int i = 0; i < std::min(std::abs(notches), most_notches); ++i) push({.kind = Kind::wheel, .code = sign});
}
void input_queue_release_keys() { push({.kind = Kind::release_keys}); }
void input_queue_release_all() { push({.kind = Kind::release_all}); }

bool input_queue_take_frame() {
    input_frame_start();
    Share share;
    const std::size_t first = next_event;
    while (next_event < events.size() && share.take(events[next_event])) apply(events[next_event++]);
    const bool any = next_event > first;
    frames_waited = share.waited ? frames_waited + 1 : 0;
    if (next_event == events.size()) input_queue_clear();
    return any;
}

int input_queue_waiting() { return int(events.size() - next_event); }

void input_queue_drop_presses() {
    const auto pressed = [](const Event& e) {
        return e.kind == Kind::key_down || e.kind == Kind::text || e.kind == Kind::button_down || e.kind == Kind::wheel;
    };
    events.erase(std::remove_if(events.begin() + std::ptrdiff_t(next_event), events.end(), pressed), events.end());
    frames_waited = 0;
    if (next_event == events.size()) input_queue_clear();
}

void input_queue_clear() {
    events.clear();
    texts.clear();
    next_event = 0;
    frames_waited = 0;
}
