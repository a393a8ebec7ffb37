// The two toggles of the tabs: the check box row and the on/off switch. Each is a 28-pixel row
// at the tab layout width dw with its label (language key name) on the left; a click runs
// script with the new value (not active) and returns true.
#pragma once
#include <string_view>

#include "runtime/value.h"

// A row whose 18-pixel box sits at its right end; the whole row is clickable.
bool draw_checkbox(std::string_view name, double x, double y, bool active, int script);
// A row with a 24 x 16 switch at its right end; only the switch is clickable. help is the
// language key of the help text behind an icon after the label (empty: no icon). Disabled keeps
// showing the value under a cover and takes no mouse. The sixth argument is not used.
bool draw_switch(std::string_view name, double x, double y, bool active, int script, const Value& = noone,
                 std::string_view help = {}, bool disabled = false);
