// What the window system itself says of the keys, to tell a key that goes down in front of the
// window from one that was down already when the keyboard came back. SDL lets every key up when
// the window loses the keyboard; a key still held when the keyboard comes back then reaches it
// again through the key's repeats as a new press, and SDL sends the Shift, Control and Alt it
// finds held as if they had just gone down. Where the keyboard follows the pointer (no window
// manager) SDL sees no change of the keyboard at all, so a Control let go over another window
// stays held. Here such keys hold without ever counting as pressed, and keys let go elsewhere go
// up. The frame loop hands over, in their order, the window system's messages (by its key numbers,
// 8 to 255) and SDL's key events, each after the message it came from; the result goes into
// runtime/input_queue.h.
#pragma once
#include <span>
#include <string_view>

struct SDL_SysWMmsg;
// Reads a message of the window system that SDL hands on (SDL_SYSWMEVENT); only X11's are read.
void system_keys_window_message(const SDL_SysWMmsg* message);

// Any message of the window system; the ones about keys come after it. A key's times are the
// window system's milliseconds: a release and a press of one key at one time are a repeat.
void system_keys_message();
void system_key_press(int number, unsigned long time);
void system_key_release(int number, unsigned long time);
// The keyboard went to another window.
void system_keys_focus_out();
// The keys held now, one bit a key number, as the window system tells when the keyboard or the
// pointer comes to the window.
void system_keys_held(std::span<const unsigned char, 32> held);

// SDL's events: a key code gone down (repeat: SDL counts it a repeat) or up, typed text.
void system_keys_key_down(int key, bool repeat);
void system_keys_key_up(int key);
void system_keys_text(std::string_view text);

// A blocking dialog had the keyboard and the mouse: every key and button goes up at once, and the
// keys still held when the next events are in hold again, not pressed.
void system_keys_dialog_done();
// The events that arrived are handed over.
void system_keys_events_done();
// Forgets everything (tests).
void system_keys_reset();
