// Context menus, as the controls register them over their rectangles.
#pragma once
#include <string_view>

#include "runtime/value.h"

// A right-button release over the rectangle opens the menu called name at the pointer, acting on
// value of the type (0 a text box, 1 a number, 4 a colour), with the script and the default the
// value menu's entries use; true in the frame it opens. No menu is built yet, so nothing opens.
bool context_menu_area(double x, double y, double w, double h, std::string_view name, const Value& value = noone,
                       int type = 0, int script = noone, const Value& default_value = noone);
