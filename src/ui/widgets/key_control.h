// The key control: a row of the controls settings that shows one shortcut and binds it anew. An
// edit button fades in with the pointer; once clicked, the row waits (window_busy holds its
// name) for the next key, which goes to script with whether Ctrl was held.
#pragma once
#include <string_view>

// The row (x, y, w, 28), hit-tested over the tab column (dx, dw). key and control are the
// binding (control noone for a row without a Control flag, which then passes the key alone);
// the defaults are what the row's context menu resets to. Escape or a left press cancels a
// capture; Ctrl alone and a key pressed in the same frame as Ctrl are ignored. Shift and Alt are
// stored by their side.
void draw_keycontrol(std::string_view name, double x, double y, double w, double key, double control,
                     double default_key, double default_control, int script);
