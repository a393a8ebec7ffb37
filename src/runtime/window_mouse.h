// Putting the pointer at a place in the window, for drags that hold it where they began. Where
// the system will not move the pointer, mouse_x and mouse_y follow the mouse's relative motion
// from the set place instead, until a frame's events arrive without a new set.
#pragma once

// Moves the pointer to (x, y) in window pixels; mouse_x and mouse_y take the place at once.
void window_mouse_set(double x, double y);
// The frame loop hands each motion (window points) here first: true when the motion moved the
// held place, so the event's own position is not taken.
bool window_mouse_follow(double dx, double dy);
// True while a set place is held, so that button events keep the place too.
bool window_mouse_holding();
// The frame's events are gathered: the set place is held only through the next frame's events.
void window_mouse_events_done();
