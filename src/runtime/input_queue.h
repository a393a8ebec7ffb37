// The input the system reported, waiting for its frame. The frame loop puts every event here as it
// arrives and each frame takes a share of them, in order, into the input state (runtime/input.h).
// A frame's share ends where handling the rest in the same Step and Draw would change their
// order: typed text is inserted in Draw while Tab, Enter and the shortcuts act in Step, so text
// and a key that acts never share a frame, and neither do two keys that act, a mouse press and
// keys, a press and the moves after it, moves and the release after them, a release and the keys
// after it, or a key that acts and a Shift, Control or Alt let go before it (a key that went down
// in a frame reads as held all through it). While a text box has the keyboard the character keys only
// type, and a run of them is one share. Tests put events here and take frames without SDL.
#pragma once
#include <string_view>

// Whether a text box has the keyboard, so that character keys without Control only type; the
// program installs it. Without it every key acts.
extern bool (*input_typing_hook)();
// Whether a key that acts must wait for a later frame: a text box has just given the keyboard up
// and the Step ahead still holds the shortcuts back, which would drop the key (Enter, then
// Control+S in one burst). The program installs it; a key waits a few frames at most.
extern bool (*input_keys_wait_hook)();

// A key code (runtime/input.h) gone down as a press, or found down without a press (held since
// before the window had the keyboard: it holds but never counts as pressed).
void input_queue_key(int key, bool down);
void input_queue_key_held(int key);
// Typed text as the system's text input sends it.
void input_queue_text(std::string_view text);
// A mouse button, with the place of the event in window pixels.
void input_queue_button(int button, bool down, double x, double y);
// The mouse moved to (x, y) in window pixels, by (dx, dy) window points.
void input_queue_motion(double x, double y, double dx, double dy);
void input_queue_wheel(int notches);
// Every key up (the keyboard went to another window), or every key and button (the window lost
// the focus), in its place among the events.
void input_queue_release_keys();
void input_queue_release_all();

// Starts a frame (input_frame_start) and applies the waiting events up to the end of the frame's
// share. Returns whether any event was applied.
bool input_queue_take_frame();
// Events left for the next frames.
int input_queue_waiting();
// Drops every waiting event (tests).
void input_queue_clear();
// Drops the waiting presses (keys down, typed text, mouse presses, wheel notches) and keeps the
// rest: a blocking dialog took the input meanwhile, so they were not meant for the window, while
// what went up and where the mouse went still hold.
void input_queue_drop_presses();
