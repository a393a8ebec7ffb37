// The drop-down menu of a menu button: at most one is open, its state is on the application
// record (ListState). It slides open below the button (or above it when there is too little
// room), scrolls when it holds more rows than fit, shows the current value, and a click on a
// row runs the menu's script with the row's value.
#pragma once
#include <string>
#include <string_view>

#include "runtime/value.h"

// Opens the drop-down of the catalogue list name under the menu button whose box is (x, y, w, h):
// it takes the mouse, builds the list (destroying one a closing drop-down still holds), works
// out how many rows fit on the side it opens to and scrolls the current value into view.
void menu_open(std::string_view name, int type, double x, double y, double w, double h, const Value& value,
               int script);
// Scrolls the drop-down so that the row holding menu_value is the middle one shown, or to the
// top when no row holds it.
int menu_focus_selected();
// One step of a menu's slide, 0.08 a 60-Hz frame: "show" rises to 1 and comes to rest, "hide"
// falls to 0. True when the menu has closed, in this frame or before: its owner then forgets it.
bool menu_slide(double& ani, std::string& ani_type);
// One frame of the open drop-down, drawn over everything before it; nothing while none is open.
int menu_draw();
