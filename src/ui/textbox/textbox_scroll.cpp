#include "ui/textbox/textbox_scroll.h"

#include <algorithm>
#include <cmath>

#include "bridge/window_state.h"
#include "runtime/clock.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/text.h"
#include "ui/textbox/textbox_lines.h"

int TextboxCall::visible_lines() const {
    const double v = std::floor(h / line_height);
    if (!(v > 0)) return 0;  // also a height that is no number
    return v < 1e9 ? int(v) : 1000000000;
}

void textbox_wheel(Textbox& tbx) { tbx.start += int(mouse_wheel_down()) - int(mouse_wheel_up()); }

void textbox_caret_in_view(const TextboxCall& call, const TextboxState& s) {
    const bool arrow = call.hit(vk_left) || call.hit(vk_right) || call.hit(vk_up) || call.hit(vk_down);
    if (call.insert_text.empty() && call.delete_request == 0 && !arrow) return;
    Textbox& tbx = call.tbx;
    if (tbx.single_line) {
        // The caret stands between characters: chars of them lie between the two edges.
        const int p = s.textbox_select_mousepos;
        if (p < tbx.start) tbx.start = p;
        if (p > tbx.start + tbx.chars - 1) tbx.start = p - tbx.chars;
        // chars was counted from the old start, so wider characters before the caret (or marks
        // of no width that counted) can leave it past the right edge: go on until they fit.
        const std::string& line = tbx.line[0];
        tbx.start = std::max(0, tbx.start);
        std::size_t from = textbox_skip_chars(line, tbx.start);
        TextboxWidthWalk walk{line, from};
        for (int k = tbx.start; k < p && walk.next();) ++k;
        double width = walk.width;
        while (tbx.start < p && real_greater(width, call.w)) {
            const Utf8Char c = utf8_char(line, from);
            from += c.size;
            width -= char_width(c);
            ++tbx.start;
        }
    } else {
        const int l = s.textbox_select_mouseline, v = call.visible_lines();
        if (l < tbx.start) tbx.start = l;
        if (l >= tbx.start + v) tbx.start = l - v + 1;
    }
}

void textbox_drag(const TextboxCall& call, TextboxState& s, WindowState& win) {
    if (!win.mouse_left) win.window_busy.clear();
    if (!(call.id == win.window_busy)) return;
    s.textbox_marker = current_time;
    Textbox& tbx = call.tbx;
    const double at = tbx.single_line ? mouse_x : mouse_y;
    const double from = tbx.single_line ? call.x : call.y, size = tbx.single_line ? call.w : call.h;
    if (real_less(at, from)) --tbx.start;
    if (real_greater(at, from + size)) ++tbx.start;
}

void textbox_anchor_rule(TextboxState& s) {
    if (s.textbox_click > 0) textbox_select_from_anchor(s);
}

void textbox_span(Textbox& tbx, double w) {
    const std::string& line = tbx.line[0];
    tbx.start = std::max(0, tbx.start);

    // The latest start: the characters after it fit together, the one at it does not. Both
    // walks stop once the width is passed.
    int latest = 0;
    double sum = 0;
    std::size_t at = line.size();
    for (int i = string_length(line); i >= 1; --i) {
        const Utf8Char c = utf8_char_before(line, at);
        at -= c.size;
        sum += char_width(c);
        if (real_greater(sum, w)) {
            latest = i;
            break;
        }
    }
    tbx.start = std::min(tbx.start, latest);

    tbx.chars = 0;
    TextboxWidthWalk walk{line, textbox_skip_chars(line, tbx.start)};
    while (walk.next() && !real_greater(walk.width, w)) ++tbx.chars;
}

void textbox_start_bound(const TextboxCall& call) {
    Textbox& tbx = call.tbx;
    tbx.start = std::max(0, std::min(tbx.start, tbx.lines - call.visible_lines()));
}
