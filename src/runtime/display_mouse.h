// The pointer in display (screen) coordinates, for drags that put the pointer back every
// frame. Where the system will not place the pointer (no window, or a display server that
// forbids it), a stand-in pointer follows the mouse's relative motion from the last place it
// was set, so the per-frame differences stay the same.
#pragma once

double display_mouse_get_x();
double display_mouse_get_y();
void display_mouse_set(double x, double y);
// The frame loop hands over each motion of the mouse (display units).
void display_mouse_motion(double dx, double dy);
// True once placing the system pointer has failed and the stand-in is in use.
bool display_mouse_relative();
