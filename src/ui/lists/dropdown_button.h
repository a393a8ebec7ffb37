// The drop-down button: a caption over a box showing the current choice, which opens the
// program's drop-down menu of the choices under the box, or above it without room below.
#pragma once
#include <string_view>

#include "runtime/records.h"
#include "runtime/value.h"

// The caption (the text of name) at (x, y) and 20 pixels below it the w x h box with text on one
// line, cut to the room, an s x s preview of the image texture in front of it (s = h - 4) and the
// arrow at the right end. A release over the box opens the menu of the catalogue list name, of
// type, marking value, whose choice runs script; the result is true in that call only. While its
// menu is open the menu follows the box. A disabled button is faded and takes nothing.
bool draw_button_menu(std::string_view name, int type, double x, double y, double w, double h, const Value& value,
                      std::string_view text, int script, bool disabled = false, int image = noone);
