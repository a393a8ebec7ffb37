#include "ui/textbox/textbox_wrap.h"

#include <cmath>
#include <string>
#include <string_view>

#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/text.h"
#include "ui/textbox/textbox_lines.h"

namespace {

// Calls f(line, pos) for each point in the order the carries take them: caret, anchor,
// selection end, selection start.
template <class F>
void each_point(TextboxState* s, F&& f) {
    if (!s) return;
    f(s->textbox_select_mouseline, s->textbox_select_mousepos);
    f(s->textbox_select_clickline, s->textbox_select_clickpos);
    f(s->textbox_select_endline, s->textbox_select_endpos);
    f(s->textbox_select_startline, s->textbox_select_startpos);
}

bool is_break(const Utf8Char& c) { return c.valid && (c.code == U' ' || c.code == U'-'); }

// Whether the line is wider than w; the walk stops once it is.
bool wider_than(std::string_view line, double w) {
    double sum = 0;
    for (std::size_t at = 0; at < line.size();) {
        const Utf8Char c = utf8_char(line, at);
        sum += char_width(c);
        if (real_greater(sum, w)) return true;
        at += c.size;
    }
    return real_greater(sum, w);
}

struct Break {
    int pos = 0;           // characters that stay on the line
    std::size_t byte = 0;  // their bytes
    bool cut = false;      // inside a word
};

// Where a line wider than w breaks. Widths only grow along the line, so both searches walk from
// its start and stop once the text before the candidate is no longer narrower than w: the last
// candidate met is the rightmost one that the Parts' backward scans find.
Break find_break(std::string_view line, double w) {
    const int length = string_length(line);
    Break b;
    if (length < 2) {
        b.pos = length;
        b.byte = line.size();
    } else {
        // The rightmost space or hyphen from character 2 on whose text before it is narrower
        // than w; it stays on the line.
        double before = 0;
        int k = 1;
        for (std::size_t at = 0; at < line.size() && real_less(before, w); ++k) {
            const Utf8Char c = utf8_char(line, at);
            if (k >= 2 && is_break(c)) {
                b.pos = k;
                b.byte = at + c.size;
            }
            before += char_width(c);
            at += c.size;
        }
        if (b.pos == 0) {
            b.pos = 1;
            b.byte = utf8_char(line, 0).size;
        }
    }
    if (b.pos != 1) return b;
    // Inside a word: the longest prefix of length - 1 down to 2 characters narrower than w, else
    // one character (none of a one-character line, which stays whole).
    b.cut = true;
    if (length < 2) {
        b.pos = 0;
        b.byte = 0;
        return b;
    }
    double sum = 0;
    std::size_t at = 0;
    for (int p = 1; p <= length - 1; ++p) {
        const Utf8Char c = utf8_char(line, at);
        sum += char_width(c);
        if (p >= 2 && !real_less(sum, w)) break;
        at += c.size;
        b.pos = p;
        b.byte = at;
    }
    return b;
}

}  // namespace

bool textbox_rewrap_needed(const TextboxCall& call) {
    return call.rebuilt || real_not_equal(call.w, call.tbx.last_width) || !call.insert_text.empty() ||
           call.delete_request != 0;
}

void textbox_split_pass(Textbox& tbx, double w, TextboxState* s) {
    for (int i = 0; i < tbx.lines; ++i) {
        const std::size_t k = std::size_t(i);
        if (!wider_than(tbx.line[k], w)) continue;
        tbx.line_single[k] = false;
        const Break b = find_break(tbx.line[k], w);
        tbx.line_single[k] = b.cut;
        if (b.pos == 0) continue;

        // Room for a line first: growing the arrays moves the strings the rest is read from.
        textbox_lines_reserve(tbx, tbx.lines + 1);
        const std::string_view rest = std::string_view(tbx.line[k]).substr(b.byte);
        bool prepended = false;
        if (i == tbx.lines - 1 || !tbx.line_wrap[k + 1]) {
            // A new continuation line; the later lines and the points on them move down one.
            for (std::size_t j = std::size_t(tbx.lines); j > k + 1; --j) {
                tbx.line[j] = std::move(tbx.line[j - 1]);
                tbx.line_wrap[j] = tbx.line_wrap[j - 1];
                tbx.line_single[j] = tbx.line_single[j - 1];
            }
            each_point(s, [&, last = tbx.lines](int& line, int&) {
                if (line > i && line <= last) ++line;
            });
            ++tbx.lines;
            tbx.line[k + 1].assign(rest);
            tbx.line_wrap[k + 1] = true;
            tbx.line_single[k + 1] = false;
        } else {
            tbx.line[k + 1].insert(0, rest);
            prepended = true;
        }
        // The points on the continuation first, so that those carried from the broken line
        // below are not moved twice. Only text put in front of a line moves them; counting the
        // characters of a long rest is left to that case.
        if (prepended) {
            const int moved = string_length(rest);
            each_point(s, [&](int& line, int& pos) {
                if (line == i + 1) pos += moved;
            });
        }
        each_point(s, [&](int& line, int& pos) {
            if (line == i && pos >= b.pos) {
                ++line;
                pos -= b.pos;
            }
        });
        tbx.line[k].resize(b.byte);
    }
}

void textbox_caret_line_in_view(const TextboxCall& call, const TextboxState& s) {
    Textbox& tbx = call.tbx;
    const int caret = s.textbox_select_mouseline, v = call.visible_lines();
    if (caret < tbx.start) tbx.start = caret;
    if (caret >= tbx.start + v) tbx.start = caret - v + 1;
}
