// Wrapping a multi-line text box to its width: when it re-wraps, the split pass that breaks each
// line wider than the box at its last space or hyphen that fits (or inside a word when none
// does), and the caret line brought into view afterwards. The points of the editing state
// (caret, anchor, selection end and start) are carried with the characters they stand by, in
// the box with the keyboard only: they describe that box.
#pragma once
#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textbox_state.h"

// Whether this call re-wraps a multi-line box: its lines were rebuilt from text, its width
// changed, or the call inserted or deleted.
bool textbox_rewrap_needed(const TextboxCall& call);
// Breaks every line wider than w, the lines it opens included; s is null for a box without the
// keyboard, whose points are not its own.
void textbox_split_pass(Textbox& tbx, double w, TextboxState* s);
// The least scroll that shows the caret line.
void textbox_caret_line_in_view(const TextboxCall& call, const TextboxState& s);
