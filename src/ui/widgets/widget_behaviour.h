// What every widget does the same way: skipping itself outside the content area, the mouse-over
// test, the hand cursor and the click on a left release.
#pragma once

// The box lies wholly outside the content area being drawn (touching its edge counts as inside).
bool widget_culled(double x, double y, double w, double h);
// The mouse is over the box, the interface is free and the mouse is in the content area.
bool widget_mouse_over(double x, double y, double w, double h);
// The left button is held.
bool widget_mouse_left();
// The left button was released in this frame: over a widget, its click, wherever the press began.
bool widget_mouse_left_released();
// Shows the hand cursor for the next frame.
void widget_hand_cursor();
