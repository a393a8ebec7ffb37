// Which part of a text box shows: the mouse wheel, the caret kept in view after an edit or an
// arrow key, the end of a drag and scrolling while a selection is dragged past an edge, the
// selection ordered from anchor and caret, and the limits of the scroll offset `start`.
#pragma once
#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textbox_state.h"

struct WindowState;

// A multi-line box with the keyboard scrolls a line for each notch, wherever the mouse is.
void textbox_wheel(Textbox& tbx);
// After an insertion, a deletion or an arrow key, start moves the least that shows the caret:
// by characters (against the previous call's chars, then on until the characters from start to
// the caret fit in w) or by lines.
void textbox_caret_in_view(const TextboxCall& call, const TextboxState& s);
// The button up ends any drag; while the box owns a drag, the caret stays lit and the box
// scrolls a character or line per call when the mouse is past an edge.
void textbox_drag(const TextboxCall& call, TextboxState& s, WindowState& win);
// While textbox_click is set, the selection runs between the anchor and the caret in reading
// order.
void textbox_anchor_rule(TextboxState& s);
// A single-line box's visible span: start at least 0 and no further than leaves the end of the
// text at the right edge, then chars, the whole characters from start on that fit in w.
void textbox_span(Textbox& tbx, double w);
// A multi-line box's start within 0 and the last line's place in the bottom row.
void textbox_start_bound(const TextboxCall& call);
