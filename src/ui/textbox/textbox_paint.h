// Painting a text box: each visible line plain or in three pieces around the selection (white
// text on an accent band), the suffix of a single-line box, the blinking caret, and the I-beam
// pointer while the mouse is over the box.
#pragma once
#include <string_view>

#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textbox_state.h"

struct WindowState;

// A line cut around the selection; the pieces that are not empty are, in order, characters of
// the line each once.
struct TextboxPieces {
    std::string_view before, selected, after;
};
// The `count` characters of s from position `from` on (after its first `from` characters),
// fewer where s ends; empty for a count of 0 or less.
std::string_view textbox_chars(std::string_view s, int from, int count);
// A single-line box's visible characters, from position a on c of them, around the selection
// from s to e.
TextboxPieces textbox_single_pieces(std::string_view line, int a, int c, int s, int e);
// Line l of a multi-line box around the selection from (sl, sp) to (el, ep).
TextboxPieces textbox_multi_pieces(std::string_view line, int l, int sl, int sp, int el, int ep);

// Draws line l of the pass, whose row starts line_y below the box's top: plain (with the suffix
// in a single-line box) unless the box has the keyboard and something is selected.
void textbox_paint_line(const TextboxCall& call, const TextboxState& s, const WindowState& win, int l, double line_y);
// The caret of the box with the keyboard, unless read-only: a line one row high at the caret,
// drawn when it lies inside the box and in the first half of each second from the marker.
void textbox_paint_caret(const TextboxCall& call, const TextboxState& s, const WindowState& win);
// Whether the caret is in the lit half of its blink now.
bool textbox_caret_lit(const TextboxState& s);
// The I-beam while the mouse is on the box and the mouse is free or the box's own; the box that
// set it gives it back.
void textbox_pointer(const TextboxCall& call, TextboxState& s, WindowState& win);
// The box's line in the control trace: "textbox" and its id.
void textbox_trace(const TextboxCall& call);
