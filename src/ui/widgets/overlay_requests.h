// What a control asks of the overlays that are drawn over the whole interface near the end of
// the frame: the tooltip, the context menu and the open popup. The overlays sit on higher floors
// (panels/tooltip.h, lists/context_menu.h, panels/popup.h) and draw from state on the
// application record; a control only writes its request there, so every control can ask.
#pragma once
#include <string_view>

#include "runtime/value.h"

// Asks for the tooltip text (already looked up) for the control box; with hover_test only while
// the mouse is over the box in a free interface and content area. An empty text asks for
// nothing. Laid out only for a new box or text.
void tip_set(std::string_view text, double x, double y, double w, double h, bool hover_test = true);
// The shortcut that tooltips laid out from now on name in their last line; -1 for none.
void tip_set_shortcut(double key, bool control);

// A right-button release over the rectangle while the interface is free opens the menu called
// name at the pointer, closing any open one, and gives true in that frame; context_menu_draw
// builds its first level when it next runs. The nine-argument form also makes the menu act on
// value of the kind (context_menu_type_*) with the control's setter script and default, and puts
// the control flag, limits and step of the value (which a number or key control sets after a
// true result) back to none; the twelve-argument form gives a number's limits and step at once,
// so that a pasted number is held to them as a typed one is; the five-argument form keeps what
// the previous menu acted on but its value.
bool context_menu_area(double x, double y, double w, double h, std::string_view name);
bool context_menu_area(double x, double y, double w, double h, std::string_view name, const Value& value, int type,
                       int script, const Value& default_value);
bool context_menu_area(double x, double y, double w, double h, std::string_view name, const Value& value, int type,
                       int script, const Value& default_value, double min, double max, double snap_step);

// Whether the pointer lies on the open context menu now, by its levels as last drawn: a control
// drawn before the menu leaves a press there to it.
bool context_menu_under_mouse();

// Starts closing the open popup; the text boxes lose the keyboard and the click is used.
void popup_close();
