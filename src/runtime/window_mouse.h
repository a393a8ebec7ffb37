// Putting the pointer at a place in the window, for drags that hold it where they began. Where
// the system will not move the pointer, mouse_x and mouse_y follow the mouse's relative motion
// from the set place instead, until a frame's events arrive without a new set.
#pragma once

// Moves the pointer to (x, y) in window pixels; mouse_x and mouse_y take the place at once. What
// the mouse moved since the frame's events were gathered is kept: added to the place, and to the
// positions of the next frame's events, so a drag that puts the pointer back each frame counts it.
void window_mouse_set(double x, double y);
// The frame loop puts the pointer where an event says through here, the motion kept by a set added.
void window_mouse_event_at(double x, double y);
// The frame loop hands each motion (window points) here first: true when the motion moved the
// held place, so the event's own position is not taken.
bool window_mouse_follow(double dx, double dy);
// The pointer was put somewhere by other means: where it is stays unknown until the next event.
void window_mouse_moved_elsewhere();
// True while a set place is held, so that button events keep the place too.
bool window_mouse_holding();
// The frame's events are gathered: the set place, and the motion kept, hold only through the next
// frame's events.
void window_mouse_events_done();
