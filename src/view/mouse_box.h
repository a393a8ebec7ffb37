// The hit tests every control makes while it is drawn, and the marking of a click as used. They
// read the mouse state the Step made (app_window()) and the popup animation (app_panels()). The
// view's handles and tool bars test with them too, so they lie on its floor.
#pragma once
#include <string_view>

// The mouse lies in the half-open rectangle and the interface is free (nothing busy, no popup
// animating).
bool app_mouse_box(double x, double y, double w, double h);
// The same while the control that owns the mouse under the busy text asks.
bool app_mouse_box_busy(double x, double y, double w, double h, std::string_view busy);
// The current press is used: no control sees it again, and it gives no release later.
void app_mouse_clear();
// A drag let go: the mouse is free again, and its release is the drag's alone, no click for the
// controls drawn after it (the tool bar's undo and redo act on a release).
void app_drag_end();
