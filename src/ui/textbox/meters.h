// The meters: a labelled slider with a value box that edits one number between limits, and its
// two-thumb twin that edits a minimum and a maximum. A meter is 48 pixels high: an 18-pixel label
// line, then the 30-pixel slider row. A change leaves it only through its script, run as
// script(difference, true) while dragging and script(value, false) after typing.
#pragma once
#include <string_view>

// One thumb from x + 6 over w - 54 pixels, then a 48-pixel value box that becomes the text box
// textbox when pressed. A press anywhere on the track moves the value there and drags it; the
// value snaps to step, and with at most 32 steps the track shows ticks. A right release over the
// track opens the value menu (reset to def). min equal to max disables it. The sixth argument
// (a value box width) is not used.
void draw_meter(std::string_view name, double x, double y, double w, double value, double, double min, double max,
                double def, double step, int textbox, int script);
// Two thumbs between value boxes at both ends, over x + 48 to x + w - 48; a drag starts on a
// thumb (the minimum's when both are under the mouse); a right press resets both values to their
// defaults, the minimum first.
void draw_meter_range(std::string_view name, double x, double y, double w, double min, double max, double step,
                      double value_min, double value_max, double def_min, double def_max, int textbox_min,
                      int textbox_max, int script_min, int script_max);
