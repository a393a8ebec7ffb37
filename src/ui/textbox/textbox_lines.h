// The display lines of a text box and the text they spell: rebuilding the lines from a text set
// from outside, the text from the lines, a point's place in the text, the selected text and
// selecting all. A point is a line index and the characters of that line before it.
#pragma once
#include <string>
#include <string_view>

#include "runtime/fonts.h"
#include "runtime/text.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/textbox_state.h"

// When text differs from last_text (the owner replaced it), rebuilds the lines from it
// (textbox_lines_from_text); returns whether it did.
bool textbox_reload(Textbox& tbx);
// Normalises text (each CR LF one LF, cut to max_chars, each LF a space in a single-line box)
// and makes one line per paragraph, none wrapped or cut, shown masked in a masked box.
void textbox_lines_from_text(Textbox& tbx);
// text from the lines, an LF before every line but the first that is not a wrapped
// continuation. Not for a masked box, whose lines hold the mask.
void textbox_text_from_lines(Textbox& tbx);
// The number of characters of text before the point: one pass over the lines above it. The
// point is taken into the lines first.
int textbox_offset(const Textbox& tbx, int line, int pos);
// The selected text as the clipboard takes it, CR LF at each line break; "" when nothing is
// selected. A masked box gives its mask.
std::string textbox_selection_text(const Textbox& tbx, const TextboxState& s);
// Selects the whole text: the caret at its end, the anchor at its start.
void textbox_select_all(const Textbox& tbx, TextboxState& s);
// The selection runs between the anchor and the caret, the earlier of the two its start.
void textbox_select_from_anchor(TextboxState& s);
// Moves the caret, the anchor and the selection into the box's lines: a text replaced from
// outside can leave them past its end.
void textbox_points_clamp(const Textbox& tbx, TextboxState& s);
// s as the lines show it: in a masked box the mask's first character once per character.
std::string textbox_masked(const Textbox& tbx, std::string_view s);
// Byte offset after the first n characters of s (its size when it is shorter).
std::size_t textbox_skip_chars(std::string_view s, int n);
// A walk along a text one character at a time from the byte at, adding up the characters' widths
// in the current font. Widths are whole pixels, so the sums are exact in any order.
struct TextboxWidthWalk {
    std::string_view text;
    std::size_t at = 0;  // where the next character starts
    double width = 0;    // the characters taken so far
    Utf8Char c{};        // the character taken last, and its width
    double last = 0;

    // Takes the next character; false at the end of the text.
    bool next() {
        if (at >= text.size()) return false;
        c = utf8_char(text, at);
        at += c.size;
        last = char_width(c);
        width += last;
        return true;
    }
};

// Width of s in the current font, the walk stopping once it passes limit: exact whenever it is
// not above the limit, and enough to tell whether it is.
double textbox_width_upto(std::string_view s, double limit);
// Makes the three line arrays hold at least count entries.
void textbox_lines_reserve(Textbox& tbx, int count);
// Takes the d lines from line k on out of the three arrays; the later lines move up with their
// flags.
void textbox_lines_remove(Textbox& tbx, int k, int d);
// Makes room for n lines at line k: the lines from k on move down n with their flags, the arrays
// growing as needed. Entries k to k + n - 1 are left for the caller to fill.
void textbox_lines_open(Textbox& tbx, int k, int n);
