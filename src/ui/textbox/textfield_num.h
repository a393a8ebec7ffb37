// The number field: a caption at the left and an input box showing a number. Typing applies
// each change of the text; pressing the caption and moving sideways drags the value with the
// pointer hidden; a right click opens the value menu.
#pragma once
#include <string_view>

#include "ui/textbox/textbox.h"

// Draws the field at (x, y): the caption (name's text) and right of it the box, w wide and 28
// high. Every new value goes to script as script(number, add): a drag passes the difference
// with add true, typing the value with add false, each snapped and held to min..max; text that
// is no number counts as default, which the empty box also shows. A disabled field is greyed
// and takes no input, and always shows value. Outside the content area it does nothing. Given a
// room above 0, caption and box stay that wide: a longer caption is cut short.
void draw_textfield_num(std::string_view name, double x, double y, double w, double value, double step, double min,
                        double max, double default_value, double snap_step, Textbox& tbx, int script,
                        bool disabled = false, double room = 0);
