// The text box record: one editable text of the interface, made once at start-up and kept for
// the whole run. Its text is held twice: as `text`, the value with each line break one LF, and as
// the display lines the box draws and moves its caret in.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/object_types.h"
#include "runtime/records.h"

struct Textbox : Record {
    static constexpr int object_index = obj_textbox;
    std::string text;
    bool single_line = false;  // line feeds become spaces and the box keeps one line
    bool read_only = false;
    int max_chars = 0;         // greatest length of text; 0 or less is no limit
    std::string filter_chars;  // the characters that may be typed or pasted; "" allows all
    std::string replace_char;  // the mask shown in place of the characters; "" shows them
    bool select_on_focus = true;
    std::string suffix;        // drawn after the visible text of a single-line box
    int next_tbx = noone;      // the text box Tab moves to
    // Single-line: characters hidden at the left. Multi-line: the first visible line.
    int start = 0;
    // Entries 0 to lines - 1 of the three arrays are in use; later ones are left over from
    // longer texts and never read. Text has an LF between lines k and k + 1 exactly when
    // line_wrap[k + 1] is false.
    int lines = 1;
    std::vector<std::string> line{""};
    std::vector<bool> line_wrap{false};    // the line continues the one above (a soft break)
    std::vector<bool> line_single{false};  // the line was cut inside a word
    int chars = 0;                         // single-line: characters drawn from start on
    std::string last_text;                 // text at the end of the previous draw
    double last_width = 0;                 // width of the previous draw
    bool had_keyboard = false;             // the box had the keyboard in its previous draw
    long long drawn_pass = -1;             // the pass (drawn_passes) that drew it last
};

// A new box with the arguments stored as given; noone when no record can be made.
int new_textbox(bool single_line, int max_chars, const std::string& filter_chars);
// Single-line boxes of at most 10 characters for numbers: non-negative and signed, decimal and
// whole (the signed whole filter lets spaces through).
int new_textbox_decimals();
int new_textbox_integer();
int new_textbox_ndecimals();
int new_textbox_ninteger();
// Chains the boxes for Tab: from each to the next, and from the last back to the first.
void textbox_ring(std::initializer_list<int> boxes);
// The box whose Tab leads to this one, for Shift+Tab: found round the ring; noone when the chain
// does not come back to the box.
int textbox_ring_before(const Textbox& tbx);
// A box that a widget shows as a label until it takes the keyboard (a wheel's, a meter's): shown
// all the same, so that Tab goes to it.
void textbox_shown(Textbox& tbx);
// The box Tab (or, back, Shift+Tab) leads to from this one: the next round the ring that the last
// Draw showed, so that a field hidden for now (a combined scale's Y and Z) is passed over; noone
// when no other box of the ring shows.
int textbox_ring_next_shown(const Textbox& tbx, bool back);
