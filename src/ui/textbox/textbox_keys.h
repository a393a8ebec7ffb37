// The keyboard stages of the text box with the keyboard, in the order textbox_draw runs them:
// the box being entered, key repeat, keeping or losing the keyboard, typing, Enter, the arrow
// keys, and cut, copy, paste and select all from Control keys or the context menu.
#pragma once
#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textbox_state.h"

struct WindowState;

// The box has just received the keyboard without a click in it (Tab, say): the caret goes to
// the end of the text, with the whole text selected when the box selects on focus.
void textbox_focus_gain(const Textbox& tbx, TextboxState& s);
// Which keys of textbox_repeat_keys act now: a key acts on its press, again after more than
// 530 ms held, then whenever more than 30 ms have passed since it last acted.
void textbox_key_repeat(TextboxCall& call, TextboxState& s);
// The focus click ends with the button's release; a left press (without Shift, off the context
// menu) or Enter in a single-line box gives the keyboard up.
void textbox_focus_keys(const TextboxCall& call, WindowState& win, bool on_context_menu);
// Typed characters, Backspace and Delete, unless the box is read-only, the mouse is busy or
// Control is held.
void textbox_typing(TextboxCall& call, const TextboxState& s, const WindowState& win);
// How much wider the text of a single-line box with the keyboard may grow in this frame's edit,
// in the current font: what was typed since the last Step, less the selection it replaces. A
// box sized to its text measures with it before it is drawn, so that the typed characters are
// not scrolled out of the frame that shows them (on a slow frame, for as long as it lasts).
double textbox_typing_growth(const Textbox& tbx);
// Enter in a multi-line box that is not read-only: a line feed in place of the typed text.
void textbox_enter(TextboxCall& call);
// The arrow keys move the caret by a character or, in a multi-line box, to the line above or
// below at the same pixel offset; the anchor follows unless Shift is held.
void textbox_arrows(const TextboxCall& call, TextboxState& s);
// Cut, copy, paste and select all from Control keys or requests of the context menu; the last
// asked for wins. The requests are cleared.
void textbox_commands(TextboxCall& call, TextboxState& s, const WindowState& win);
