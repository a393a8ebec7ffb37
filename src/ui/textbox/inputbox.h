// The input box: the framed one-line text field that name fields and number fields draw their
// text boxes in.
#pragma once
#include <string_view>

#include "runtime/value.h"
#include "ui/textbox/textbox.h"

// Draws the frame (w x h at (x, y)) and runs the text box inside it. The outline lights up under
// the mouse and takes the accent while the box has the keyboard; the placeholder shows while the
// text is empty. A disabled box shows its text and takes no editing; the error look draws the
// frame in the error colour with the error icon at the right end, the editable area 28 pixels
// shorter. Right-clicking the box while it is edited offers the text-box menu. When the text
// changed in this frame, script runs with the whole text (noone: none) and the result is true.
// name keys its animation and its trace line.
bool draw_inputbox(std::string_view name, double x, double y, double w, double h, std::string_view placeholder,
                   Textbox& textbox, int script, bool disabled = false, bool error = false);
