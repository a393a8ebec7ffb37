// The edit of one frame in the text box with the keyboard: filter the text to insert, delete the
// selection or one character, limit the insertion to the room max_chars leaves, insert it at the
// caret, and leave nothing selected.
#pragma once
#include <string>

#include "ui/textbox/textbox.h"
#include "ui/textbox/textbox_state.h"

// Delete requests: Backspace, Delete, and the selection only (after a cut).
constexpr int textbox_delete_none = 0, textbox_delete_back = 1, textbox_delete_forward = -1,
              textbox_delete_selection = 2;

// Applies the frame's edit. insert_text holds the typed or pasted characters (an LF for Enter)
// and is left as the lines received it: masked, " " after an insertion of several lines, ""
// when nothing was inserted. Returns whether the frame edited the box: something was inserted or
// a deletion was asked for, even one that found nothing to delete.
bool textbox_edit(Textbox& tbx, TextboxState& s, std::string& insert_text, int delete_request);
