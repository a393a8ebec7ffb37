// The panel side button: an icon at the left, a label, an optional arrow at the right for a
// button that opens more, with eased hover, press, active and disabled looks.
#pragma once
#include <string_view>

#include "runtime/value.h"

// The button in the box (x, y, w, h), labelled by the text of the key name, showing the icon of
// the icon strip, in its accent look while active. A left release over it runs script (noone:
// none) without arguments and returns true; a disabled button ignores the mouse. Its animation
// is filed under name and script, so buttons of the same two share one.
bool draw_panel_buttton(std::string_view name, double x, double y, double w, double h, bool active, int icon,
                        bool arrow = false, int script = noone, bool disabled = false);
