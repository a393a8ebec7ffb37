// The flat buttons made of text: the borderless button (an accent label whose background shows
// only under the mouse, with an optional icon on its left) and the text button, an accent link
// underlined under the mouse.
#pragma once
#include <string_view>

#include "runtime/value.h"

// A borderless button at (x, y), as wide as its label in the button font plus 28 (and 28 more
// with an icon), 28 high (36 with an icon). A w above 0 is the most it may take: a label too
// wide for it is cut with "..."; otherwise the width follows the label. name is a language
// key, or the text itself when no English text has that key or as_text is set. action tells the
// button's animation apart (its key is name + string(action)); when it is a whole number naming
// a script, a click also runs that script without arguments, while a text, noone or any other
// number runs nothing. icon is a frame of the icon strip, or noone. True in the frame the left
// button is released over it.
bool draw_button_borderless(std::string_view name, double x, double y, double w, const Value& action,
                            int icon = noone, bool as_text = false);

// A link: text (shown as it is) in the accent colour with its bottom-left corner at (x, y), in
// font (noone: the value font), underlined exactly while the mouse is over it. A release over it
// runs script with value. While the left button is up, the mouse over it shows the hand cursor
// and tip, when not empty, as its tooltip.
void draw_button_text(std::string_view text, double x, double y, int script, const Value& value,
                      std::string_view tip = {}, int font = noone);
