// Input made through the X server's test extension, as a person's keyboard and mouse make it:
// the events reach the program through its own event path. The libraries are loaded as the
// system has them; without them (or a display) nothing is made and fake_input_ready is false.
// fake_input_ready also gives the program's window the keyboard, once.
#pragma once

bool fake_input_ready();
// The pointer moved to that place of the program's window.
void fake_pointer_to(int x, int y);
// The pointer moved by so many pixels from where it is.
void fake_pointer_by(int dx, int dy);
// The left button pressed or released where the pointer is.
void fake_button(bool down);
// The key of that X key symbol (XK_a, XK_Control_L ...) pressed or released.
void fake_key(unsigned long keysym, bool down);
