// Keyboard and mouse state, filled by the frame loop before Step (from the events waiting in
// runtime/input_queue.h) and left alone through Step and Draw; plain data, so tests set it with
// the input_* calls and run a frame.
#pragma once
#include <span>
#include <string>
#include <string_view>

// The text typed since it was last emptied: printable characters only.
extern std::string keyboard_string;

// Key codes are the Windows virtual-key numbers the settings file stores.
constexpr int vk_backspace = 8, vk_tab = 9, vk_enter = 13, vk_shift = 16, vk_control = 17, vk_alt = 18,
              vk_escape = 27, vk_space = 32, vk_pageup = 33, vk_pagedown = 34, vk_end = 35, vk_home = 36,
              vk_left = 37, vk_up = 38, vk_right = 39, vk_down = 40, vk_insert = 45, vk_delete = 46,
              vk_f1 = 112, vk_f13 = 124, vk_lshift = 160, vk_rshift = 161, vk_lcontrol = 162, vk_rcontrol = 163,
              vk_lalt = 164, vk_ralt = 165;

// The key code of a key SDL reports (its scancode, keycode and modifier state); 0 for a key that
// has none. Keys answer by their place on a US keyboard, letters by the layout, the keypad digits
// by the Num Lock state; AltGr is the right Alt key, never Control.
int keyboard_key_from_sdl(int scancode, int keycode, int modifiers);

// Every code a key binding can hold, in increasing order: the codes keyboard_key_from_sdl gives,
// and the side-less Shift, Control and Alt (16, 17, 18) that settings files may hold.
std::span<const int> keyboard_bindable_keys();
// Whether the number is one of them.
bool keyboard_key_bindable(double key);

// Stands for any key in keyboard_check and keyboard_check_pressed.
constexpr int vk_anykey = 1;

// Held now. The generic 16, 17 and 18 are held while either side is.
bool keyboard_check(double key);
// True only in the frame in which the key went down.
bool keyboard_check_pressed(double key);
// The code of the last key that went down, the left and right Shift, Control and Alt each by
// their own code; 0 before any.
extern int keyboard_lastkey;
// The key (with its sides, or its generic code) reads as neither held nor pressed until it goes
// down again, so no later control reacts to it.
void keyboard_clear(double key);

// Mouse position in window pixels.
extern double mouse_x, mouse_y;
// 1 left, 2 right, 3 middle: held now (and not cleared since it went down).
bool mouse_check_button(int button);
// The wheel turned that way since the last frame.
bool mouse_wheel_up();
bool mouse_wheel_down();
// The button reads as not held until it is pressed again.
void mouse_clear(int button);

// Feeding the state: the frame loop calls these for the SDL events of a frame; tests too.
// Forgets the last frame's edges (keys gone down, wheel notches).
void input_frame_start();
void input_mouse_position(double x, double y);
void input_mouse_button(int button, bool down);
// Positive notches turn the wheel up (away from the user), negative down.
void input_mouse_wheel(int notches);
// Typed text as the system's text input sends it; its control characters and stray bytes are
// dropped.
void input_text(std::string_view text);
// A key code gone down or up; a key already held does not go down again (no repeats).
void input_key(int key, bool down);
// A key found held that did not go down in front of the window: it holds, and is not pressed.
void input_key_held(int key);
// Every key up, as after the keyboard went to another window.
void input_release_keys();
// Every key and button up, as after the window lost the focus.
void input_release_all();
// True while the button (or any) is physically held, a cleared one too (the frame loop captures
// the mouse then).
bool input_mouse_held(int button);
bool input_mouse_any_held();
