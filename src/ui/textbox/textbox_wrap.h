// Wrapping a multi-line text box to its width: when it re-wraps, the pull-back pass that fills
// each line from the continuation below it (a word cut by the wrapping character by character,
// other text word by word, emptied lines removed), then the split pass that breaks each line
// wider than the box at its last space or hyphen that fits (or inside a word when none does),
// and the caret line brought into view afterwards. The points of the editing state
// (caret, anchor, selection end and start) are carried with the characters they stand by, in
// the box with the keyboard only: they describe that box.
#pragma once
#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textbox_state.h"

// Whether this call re-wraps a multi-line box: its lines were rebuilt from text, its width
// changed, or the call inserted or deleted.
bool textbox_rewrap_needed(const TextboxCall& call);
// The pull-back pass and then the split pass.
void textbox_rewrap(Textbox& tbx, double w, TextboxState* s);
// Fills each line that has room from the continuation line below it; a paragraph start is never
// joined, and a line it empties is removed.
void textbox_pull_back_pass(Textbox& tbx, double w, TextboxState* s);
// Moves the first n characters of line i onto the end of line i - 1. Points on line i at a
// position up to n go with them; the others on line i move left by n.
void textbox_pull_back(Textbox& tbx, int i, int n, TextboxState* s);
// Removes line i (emptied, after the first); the points on later lines move up one and those on
// it go to the end of the line above, where its text went.
void textbox_remove_line(Textbox& tbx, int i, TextboxState* s);
// Breaks every line wider than w, the lines it opens included; s is null for a box without the
// keyboard, whose points are not its own.
void textbox_split_pass(Textbox& tbx, double w, TextboxState* s);
// The least scroll that shows the caret line.
void textbox_caret_line_in_view(const TextboxCall& call, const TextboxState& s);
