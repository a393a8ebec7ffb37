/*
 * Draws a text box line by line and its caret, and sets the mouse pointer over it.
 * textbox_paint_line cuts a line at the edges of the selection with textbox_single_pieces or
 * textbox_multi_pieces, and paint_pieces lays the pieces side by side. The pieces are views into
 * the box's own lines, so the lines must stay unchanged until they are drawn. Positions count
 * characters, not bytes, and widths come from the current font, which must therefore be the one
 * the lines are drawn in.
 */
#include "ui/textbox/textbox_paint.h"

#include <algorithm>
#include <cmath>

#include "bridge/window_state.h"
#include "runtime/clock.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/text.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/textbox/textbox_lines.h"

namespace {

// Whole pieces of a line: before its first n characters, and after them.
std::string_view first_chars(std::string_view s, int n) { return s.substr(0, textbox_skip_chars(s, n)); }
// textbox_skip_chars gives at most the size of s, so substr gets a valid offset even when n lies
// past the end.
std::string_view chars_after(std::string_view s, int n) { return s.substr(textbox_skip_chars(s, n)); }

void paint_pieces(const TextboxCall& call, const TextboxPieces& p, double y0) {
    // Widths add up character by character, so the joined width is the sum.
    const double w0 = string_width(p.before), w01 = w0 + string_width(p.selected);
    if (!p.before.empty()) {
        draw_set_colour(call.text_color);
        draw_text(call.x, y0, p.before);
    }
    if (!p.selected.empty()) {
        draw_set_colour(call.select_color);
        const double right = call.x + call.w;
        // Both edges of the band stop at the box's right side: with x 10, w 100, w0 80 and w01 130
        // it runs from 90 to 110. The text itself is not cut here.
        draw_rectangle(std::min(right, call.x + w0), y0, std::min(right, call.x + w01), y0 + call.line_height, false);
        draw_set_colour(call.select_text_color);
        draw_text(call.x + w0, y0, p.selected);
    }
    if (!p.after.empty()) {
        draw_set_colour(call.text_color);
        draw_text(call.x + w01, y0, p.after);
    }
}

}  // namespace

// A negative from counts as 0 without shortening count: from -2 with count 5 gives the first five
// characters.
std::string_view textbox_chars(std::string_view s, int from, int count) {
    if (count <= 0) return {};
    const std::string_view rest = chars_after(s, std::max(from, 0));
    return first_chars(rest, count);
}

TextboxPieces textbox_single_pieces(std::string_view line, int a, int c, int s, int e) {
    const int b = a + c;  // the position after the last visible character
    // A selection that only touches an edge of the visible part selects nothing in it. The cases
    // below rely on this test having left only selections that overlap that part.
    if (e <= a || s >= b) return {textbox_chars(line, a, c), {}, {}};
    if (s <= a && e > b) return {{}, textbox_chars(line, a, c), {}};
    if (s > a && e < b) return {textbox_chars(line, a, s - a), textbox_chars(line, s, e - s), textbox_chars(line, e, b - e)};
    if (s <= a) return {{}, textbox_chars(line, a, e - a), textbox_chars(line, e, b - e)};
    // What remains starts inside the visible part and reaches its end or beyond, so nothing
    // follows it.
    return {textbox_chars(line, a, s - a), textbox_chars(line, s, b - s), {}};
}

TextboxPieces textbox_multi_pieces(std::string_view line, int l, int sl, int sp, int el, int ep) {
    if (sl == l && el == l) return {first_chars(line, sp), textbox_chars(line, sp, ep - sp), chars_after(line, ep)};
    if (sl == l) return {first_chars(line, sp), chars_after(line, sp), {}};
    // The selection began on an earlier line, as the case of both ends on this line is already
    // taken.
    if (el == l) return {{}, first_chars(line, ep), chars_after(line, ep)};
    if (sl < l && el > l) return {{}, line, {}};
    return {line, {}, {}};
}

void textbox_paint_line(const TextboxCall& call, const TextboxState& s, const WindowState& win, int l, double line_y) {
    const Textbox& tbx = call.tbx;
    const std::string_view line = tbx.line[std::size_t(l)];
    const double y0 = call.y + line_y;
    // The selection belongs to the box with the keyboard; any other box draws plain.
    const bool focused = call.id == win.window_focus;
    if (tbx.single_line) {
        // Every piece lies within the shown characters, so they are cut from those alone.
        const std::string_view shown = textbox_chars(line, tbx.start, tbx.chars);
        const int sp = s.textbox_select_startpos, ep = s.textbox_select_endpos;
        if (focused && sp != ep) {
            // The selection is shifted to count from the first shown character. With start 5,
            // chars 10 and a selection from 3 to 7 it becomes -2 to 2: two characters selected,
            // eight after them.
            paint_pieces(call, textbox_single_pieces(shown, 0, tbx.chars, sp - tbx.start, ep - tbx.start), y0);
            return;
        }
        draw_set_colour(call.text_color);
        draw_text(call.x, y0, shown);
        if (!tbx.suffix.empty()) draw_text(call.x + string_width(shown), y0, tbx.suffix);
        return;
    }
    const int sl = s.textbox_select_startline, sp = s.textbox_select_startpos;
    const int el = s.textbox_select_endline, ep = s.textbox_select_endpos;
    if (focused && (sl != el || sp != ep)) {
        paint_pieces(call, textbox_multi_pieces(line, l, sl, sp, el, ep), y0);
        return;
    }
    draw_set_colour(call.text_color);
    draw_text(call.x, y0, line);
}

void textbox_paint_caret(const TextboxCall& call, const TextboxState& s, const WindowState& win) {
    const Textbox& tbx = call.tbx;
    if (!(call.id == win.window_focus) || tbx.read_only) return;
    const int ml = s.textbox_select_mouseline;
    // The caret is shared by all boxes and its line may not exist in this one, so it is checked
    // before it indexes the lines.
    if (ml < 0 || ml >= tbx.lines) return;
    const std::string_view line = tbx.line[std::size_t(ml)];
    const int mp = s.textbox_select_mousepos;
    // Widths add up, so the caret's offset is the width of the characters between the first
    // shown one and the caret, measured only as far as the box reaches.
    const int from = tbx.single_line ? tbx.start : 0;
    // A caret scrolled off to the left gets a negative offset. Its sign alone decides, so the
    // limit of 0 ends that walk at the first character with a width.
    const double cx = mp >= from ? textbox_width_upto(textbox_chars(line, from, mp - from), call.w)
                           : -textbox_width_upto(textbox_chars(line, mp, from - mp), 0);
    const double cy = tbx.single_line ? 0 : (ml - tbx.start) * call.line_height;
    // The caret's whole row must fit: with rows of 20 and a height of 50, a caret at cy 40 is not
    // drawn.
    if (real_less(cx, 0) || real_greater(cx, call.w) || real_less(cy, 0) || real_greater(cy + call.line_height, call.h) ||
        !textbox_caret_lit(s))
        return;
    draw_set_colour(c_text_main);
    draw_line(call.x + cx, call.y + cy, call.x + cx, call.y + cy + call.line_height);
}

// Setting the marker to the current time restarts the blink lit; 1700 ms later the remainder is
// 700 and the caret is dark.
bool textbox_caret_lit(const TextboxState& s) {
    // The remainder keeps the sign of the elapsed time, as a truncating division leaves it.
    return real_less(std::fmod(current_time - s.textbox_marker, 1000), 500);
}

void textbox_pointer(const TextboxCall& call, TextboxState& s, WindowState& win) {
    const std::string& busy = win.window_busy;
    // The click form of the id is what textbox_press leaves in window_busy after selecting all on
    // focus.
    if (call.mouse_on && (busy.empty() || call.id == busy || call.id.is_click(busy))) {
        s.textbox_mouseover = call.tbx.id;
        win.mouse_cursor = cr_beam;
    } else if (s.textbox_mouseover == call.tbx.id) {
        // Only the box recorded in textbox_mouseover resets the pointer, so a box drawn later does
        // not undo the I-beam that another has just set.
        s.textbox_mouseover = -1;
        win.mouse_cursor = cr_default;
    }
}

void textbox_trace(const TextboxCall& call) {
    if (!control_trace_on) return;
    char name[32] = "textbox";
    const std::string_view id = call.id.view();
    // The id starts at index 7, right after "textbox"; the view passed on carries the length, so
    // no closing zero is needed.
    std::copy(id.begin(), id.end(), name + 7);
    control_trace(std::string_view(name, 7 + id.size()), call.x, call.y, call.w, call.h);
}
