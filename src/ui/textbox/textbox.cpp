/*
 * Makes text box records, chains them into Tab rings and finds the next or previous box on a ring.
 * A ring lives only in the next_tbx ids, so finding the box before means walking forwards all the
 * way round. Boxes stamped with the current drawn_passes count as shown, and the search for a
 * shown box passes over the others.
 */
#include "ui/textbox/textbox.h"

#include "runtime/frame_loop.h"
#include "ui/textbox/textbox_state.h"

// next_tbx stays noone here, so Tab leads nowhere until textbox_ring links the box.
int new_textbox(bool single_line, int max_chars, const std::string& filter_chars) {
    Textbox* tbx = instance_new<Textbox>();
    if (!tbx) return noone;
    tbx->single_line = single_line;
    tbx->max_chars = max_chars;
    tbx->filter_chars = filter_chars;
    return tbx->id;
}

int new_textbox_decimals() { return new_textbox(true, 10, ".0123456789"); }
int new_textbox_integer() { return new_textbox(true, 10, "0123456789"); }
int new_textbox_ndecimals() { return new_textbox(true, 10, "-.0123456789"); }
int new_textbox_ninteger() { return new_textbox(true, 10, " - 0123456789"); }

void textbox_ring(std::initializer_list<int> boxes) {
    const int* b = boxes.begin();
    // For boxes 5, 6 and 7 the modulo links 5 to 6, 6 to 7 and 7 back to 5; a lone box leads to
    // itself.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (Textbox* t = rec<Textbox>(b[i])) t->next_tbx = b[(i + 1) % boxes.size()];
}

int textbox_ring_before(const Textbox& tbx) {
    // The rings are a few boxes round; a chain that has not come back by then never will.
    int at = tbx.id;
    for (int steps = 0; steps < 64; ++steps) {
        const Textbox* t = rec<Textbox>(at);
        if (!t || t->next_tbx == noone) return noone;
        if (t->next_tbx == tbx.id) return at;
        at = t->next_tbx;
    }
    return noone;
}

void textbox_shown(Textbox& tbx) { tbx.drawn_pass = drawn_passes; }

int textbox_ring_next_shown(const Textbox& tbx, bool back) {
    const Textbox* at = &tbx;
    for (int steps = 0; steps < 64; ++steps) {
        const int next = back ? textbox_ring_before(*at) : at->next_tbx;
        // Back at the start without a hit, even if this box itself is shown. In a ring of 5, 6 and
        // 7 with 6 hidden, 5 leads to 7.
        if (next == tbx.id) return noone;
        at = rec<Textbox>(next);
        if (!at) return noone;
        if (at->drawn_pass == drawn_passes) return next;
    }
    return noone;
}

// Resets only the state shared between boxes; the records and their rings stay untouched.
void textbox_startup() {
    TextboxState& s = *app_textbox();
    s.textbox_lastfocus = -1;
    s.textbox_click = 0;
    s.textbox_marker = 0;
    s.textbox_mouseover = -1;
    s.textbox_select_startline = s.textbox_select_startpos = 0;
    s.textbox_select_endline = s.textbox_select_endpos = 0;
    s.textbox_select_mouseline = s.textbox_select_mousepos = 0;
    s.textbox_select_clickline = s.textbox_select_clickpos = 0;
    s.textbox_isediting = false;
    s.textbox_isediting_respond = false;
    s.textbox_input.clear();
    s.textbox_focus_stepped.clear();
}
