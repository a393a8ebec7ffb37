// Rows of grouped number fields: the components of one quantity (x, y and z; red, green and
// blue) side by side in one framed box, each with its label at the left and its value at the
// right. The caller adds the fields, then draws the row once; the row is built anew each frame.
#pragma once
#include <string_view>

// Empties the row being built.
void textfield_group_reset();
// Appends a field: its language key, the value shown, the value a reset restores
// (textfield_no_default for none), the action (noone: the field only reports its text box), the
// axis set in axis_edit while it is handled, and its text box.
void textfield_group_add(std::string_view name, double value, double default_value, int script, int axis, int tbx);
// Draws the row (w x 28 at (x, y)) and empties it. A field's value changes by typing, by
// dragging its label sideways (step per pixel), and by a right click on its label (outside tab
// categories) or the value menu (inside them); each new value is snapped and held to min..max.
// A field with an action runs it with (difference, true) while dragged and (value, false)
// otherwise; one without reports its text box, holding the new value as text. Returns the last
// text box reported, noone for none, or 0 when the row lies outside the content area.
int draw_textfield_group(std::string_view name, double x, double y, double w, double step, double min, double max,
                         double snap_step);
