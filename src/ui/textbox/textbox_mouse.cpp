#include "ui/textbox/textbox_mouse.h"

#include <algorithm>
#include <string>

#include "bridge/window_state.h"
#include "runtime/clock.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/text.h"
#include "ui/textbox/textbox_lines.h"

namespace {

bool is_boundary(char32_t c) {
    return c == U' ' || c == U',' || c == U'(' || c == U')' || c == U'[' || c == U']' || c == U'+';
}

// A line's code points, taken when a walk enters it; indexes as the runtime's character reads
// take them: below 1 the first character, past the end none.
struct LineCodes {
    std::u32string codes;
    void take(std::string_view line) {
        codes.clear();
        for (std::size_t at = 0; at < line.size();) {
            const Utf8Char c = utf8_char(line, at);
            codes += c.code;
            at += c.size;
        }
    }
    int length() const { return int(codes.size()); }
    bool boundary_at(int n) const {
        if (codes.empty() || n > length()) return false;
        return is_boundary(codes[std::size_t(std::max(n, 1) - 1)]);
    }
};

// The word runs on from line k into line k + 1 only where text has no break between them.
bool runs_on(const Textbox& tbx, int k) {
    return k + 1 < tbx.lines && tbx.line_single[std::size_t(k)] && tbx.line_wrap[std::size_t(k) + 1];
}

}  // namespace

int textbox_caret_from_x(std::string_view line, int from, double x, double mx) {
    std::size_t at = 0;
    int i = 0;
    for (; i < from && at < line.size(); ++i) at += utf8_char(line, at).size;
    for (TextboxWidthWalk walk{line, at}; walk.next(); ++i)
        if (real_less(mx, x + walk.width - walk.last / 2)) break;
    return i;
}

bool textbox_line_hit(const TextboxCall& call, const WindowState& win, int l, double line_y) {
    const bool owns = call.id == win.window_busy;
    if (!(owns || (call.mouse_on && win.window_busy.empty()))) return false;
    const bool last_line = l == call.tbx.lines - 1, first_row = real_equal(line_y, 0);
    // The first row shown reaches up to the frame's top, the last line down to its bottom.
    const double top = first_row ? call.frame.y : call.y + line_y;
    const double bottom = last_line ? call.frame.y + call.frame.h : call.y + line_y + call.line_height;
    // While dragging, a mouse below the box goes to the last row the pass visits, so the caret
    // keeps up with the view that the drag scrolls down.
    const bool last_row = last_line || real_greater(line_y + 2 * call.line_height, call.h);
    return (owns || real_greater_equal(mouse_x, call.frame.x)) &&
           (owns || real_less(mouse_x, call.frame.x + call.frame.w)) &&
           (real_greater_equal(mouse_y, top) || (owns && first_row)) && (real_less(mouse_y, bottom) || (owns && last_row));
}

void textbox_press(const TextboxCall& call, TextboxState& s, WindowState& win, int l) {
    const Textbox& tbx = call.tbx;
    if (tbx.select_on_focus && s.textbox_lastfocus != tbx.id) {
        textbox_select_all(tbx, s);
        s.textbox_marker = current_time;
        win.window_focus.assign(call.id.view());
        win.window_busy.assign(call.id.view());
        win.window_busy += "click";
        return;
    }
    if (!(call.id == win.window_busy)) win.window_busy.assign(call.id.view());
    s.textbox_select_mouseline = l;
    s.textbox_select_mousepos =
        textbox_caret_from_x(tbx.line[std::size_t(l)], tbx.single_line ? tbx.start : 0, call.x, mouse_x);
    if (!win.mouse_left_pressed) return;

    const bool at_anchor =
        s.textbox_select_mouseline == s.textbox_select_clickline && s.textbox_select_mousepos == s.textbox_select_clickpos;
    if (at_anchor && real_less(current_time - s.textbox_click, 500)) {
        textbox_select_word(tbx, s);
    } else {
        s.textbox_click = current_time;
        // Shift on the box that already had the keyboard keeps the anchor, extending the selection.
        if (at_anchor || !(keyboard_check(vk_shift) && s.textbox_lastfocus == tbx.id)) {
            s.textbox_select_startline = s.textbox_select_endline = s.textbox_select_clickline = l;
            s.textbox_select_startpos = s.textbox_select_endpos = s.textbox_select_clickpos = s.textbox_select_mousepos;
        }
    }
    s.textbox_marker = current_time;
    win.window_focus.assign(call.id.view());
    s.textbox_lastfocus = tbx.id;
}

void textbox_select_word(const Textbox& tbx, TextboxState& s) {
    const int m = std::clamp(s.textbox_select_mouseline, 0, tbx.lines - 1), p = s.textbox_select_mousepos;
    LineCodes codes;

    int sl = m, sp = std::max(1, p - 1);
    codes.take(tbx.line[std::size_t(sl)]);
    for (;;) {
        if (codes.boundary_at(sp)) break;
        if (--sp <= 0) {
            if (sl == 0 || !runs_on(tbx, sl - 1)) break;
            codes.take(tbx.line[std::size_t(--sl)]);
            sp = codes.length();
        }
        if (sp <= 0) break;
    }
    sp = std::max(sp, 0);

    int el = m, ep = std::max(1, p);
    codes.take(tbx.line[std::size_t(el)]);
    for (;;) {
        if (codes.boundary_at(ep)) break;
        if (++ep >= codes.length()) {
            if (!runs_on(tbx, el)) {
                ep = codes.length();
                break;
            }
            codes.take(tbx.line[std::size_t(++el)]);
            ep = 0;
        }
        if (ep >= codes.length()) break;
    }

    s.textbox_select_startline = sl;
    s.textbox_select_startpos = sp;
    s.textbox_select_endline = el;
    s.textbox_select_endpos = ep;
    s.textbox_select_mouseline = el;
    s.textbox_select_mousepos = ep;
    // The word's start anchors it, so Shift and an arrow extend the word.
    s.textbox_select_clickline = sl;
    s.textbox_select_clickpos = sp;
    s.textbox_click = 0;
    mouse_clear(1);
}
