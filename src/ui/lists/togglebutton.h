// Toggle-button rows: a caption above a row of equally wide segments, one of them the current
// choice. A tab's content adds the row's segments with togglebutton_add, then draws the row with
// draw_togglebutton, which runs the clicked segment's script after the row and empties the
// segments for the next row.
#pragma once
#include <string_view>

#include "runtime/value.h"

// No segments.
void togglebutton_reset();
// One more segment: its caption's language key, an icon of the icon strip or noone, the value
// its script receives (noone: the script runs without one), whether it is the current choice,
// the script run on a click or noone, and what axis_edit holds while that script runs.
void togglebutton_add(std::string_view name, int icon, const Value& value, bool active, int script, double axis = 0);
// The row of the segments added, captioned by the text of the key name, at (x, y), dw wide and
// 52 high (24 for the caption, 28 for the buttons). A row outside the content area, or with no
// segments, takes no click.
void draw_togglebutton(std::string_view name, double x, double y);
