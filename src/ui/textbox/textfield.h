// The labelled text field: a caption above or left of an input box that edits a free text (a
// name, a colour in hexadecimal).
#pragma once
#include <string_view>

#include "runtime/value.h"
#include "ui/textbox/textbox.h"

// Draws the field at (x, y) and runs tbx in its box, h high: with the caption above ("top") the
// box is w wide and 20 lower; otherwise the caption stands at its left and the box takes the
// rest of w. value is the caller's value, which the field does not read: the box shows tbx's
// text. script (noone: none) runs with the text when it changed; error shows the caption and
// the box in the error colour. True when the text changed in this frame; false when the box lies
// outside the content area, where nothing is drawn or run.
bool draw_textfield(std::string_view name, double x, double y, double w, double h, const Value& value, Textbox& tbx,
                    int script,
                    std::string_view placeholder = "", std::string_view label_position = "top", bool error = false);
