// The mouse state the controls read, made once per Step from the runtime's mouse, and the hit
// tests every control makes while it is drawn.
#pragma once
#include <string>

// Positions, movement, button edges, wheel, drag distance, stillness; applies the cursor the
// controls asked for in the last Draw and starts a new round of the scroll focus.
void app_update_mouse();
// The mouse lies in the half-open rectangle and the interface is free (nothing busy, no popup
// animating).
bool app_mouse_box(double x, double y, double w, double h);
// The same while the control that owns the mouse under the busy text asks.
bool app_mouse_box_busy(double x, double y, double w, double h, const std::string& busy);
// The current press is used: no control sees it again, and it gives no release later.
void app_mouse_clear();
