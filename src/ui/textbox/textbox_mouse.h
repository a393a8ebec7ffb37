// The left button on a text box: which line of the per-line pass takes the mouse, the caret
// under the mouse, the press (focus, a new caret, Shift extending, a double click) and the word
// a double click selects.
#pragma once
#include <string_view>

#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textbox_state.h"

struct WindowState;

// The caret place on a line for the mouse at mx: the characters from position `from` on are laid
// from x, each measured alone, and the caret goes before the first one whose middle lies right of
// the mouse (a mouse on a middle puts it after that character); at the line's end when none does.
int textbox_caret_from_x(std::string_view line, int from, double x, double mx);
// Whether line l, whose row starts line_y below the box's top, takes the mouse in this call.
// Only when the mouse is on the box's frame and nothing holds the mouse, or the box owns the drag;
// then its sides fall away, a mouse above goes to the first row and one below to the last row
// visited. The frame's margins belong to the nearest row.
bool textbox_line_hit(const TextboxCall& call, const WindowState& win, int l, double line_y);
// The left button held on line l: the first press on a box that selects on focus selects all
// and holds the mouse until the release; otherwise the box owns the drag and the caret follows
// the mouse, and a press also places the anchor, extends with Shift or selects a word.
void textbox_press(const TextboxCall& call, TextboxState& s, WindowState& win, int l);
// The word at the caret, with the space or bracket after it: the selection runs between the
// boundaries " , ( ) [ ] +" and follows a word cut by the wrapping across lines. The caret goes
// to its end and the anchor to its start.
void textbox_select_word(const Textbox& tbx, TextboxState& s);
