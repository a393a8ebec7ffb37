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

// The characters of line i that the visit pulls up when the line above ends inside a word, W
// wide: one more at a time while they fit beside it (a space or hyphen right after them comes
// along and ends the word), the last of them the first that does not fit. 1 moves nothing.
int pull_chars(Textbox& tbx, std::size_t i, double upper_width, double w) {
    const std::string_view lower = tbx.line[i];
    int j = 1;
    for (TextboxWidthWalk walk{lower}; walk.next(); ++j) {
        if (real_greater(upper_width + walk.width, w)) return j;
        const Utf8Char next = utf8_char(lower, walk.at);
        if (next.size > 0 && is_break(next)) {
            tbx.line_single[i - 1] = false;
            return j + 1;
        }
        // The whole line fits: the word ends where it ends, unless it runs on below.
        if (next.size == 0 && !tbx.line_single[i]) tbx.line_single[i - 1] = false;
    }
    return j;
}

// The next span of line i to pull up whole: up to its first space, else its first hyphen, else
// all of it; 0 when it does not fit beside the upper line, W wide, measured without its last
// character.
int pull_span(std::string_view lower, double upper_width, double w) {
    std::size_t end = lower.find(' ');
    if (end == std::string_view::npos) end = lower.find('-');
    const bool whole = end == std::string_view::npos;
    if (whole) end = lower.size();
    int p = 0;
    for (TextboxWidthWalk walk{lower.substr(0, end)}; walk.next();) {
        ++p;
        if (whole && walk.at >= end) break;  // the last character is not measured
        if (real_greater(upper_width + walk.width, w)) return 0;
    }
    return whole ? p : p + 1;
}

struct Break {
    int pos = 0;           // characters that stay on the line
    std::size_t byte = 0;  // their bytes
    bool cut = false;      // inside a word
};

// Where a line wider than w breaks. Widths only grow along the line, so both searches walk from
// its start and stop once the text before the candidate is no longer narrower than w: the last
// candidate met is the rightmost one that a backward scan from the end would find.
Break find_break(std::string_view line, double w) {
    const int length = string_length(line);
    Break b;
    if (length < 2) {
        b.pos = length;
        b.byte = line.size();
    } else {
        // The rightmost space or hyphen from character 2 on whose text before it is narrower
        // than w; it stays on the line.
        int k = 1;
        for (TextboxWidthWalk walk{line}; real_less(walk.width, w) && walk.next(); ++k) {
            if (k >= 2 && is_break(walk.c)) {
                b.pos = k;
                b.byte = walk.at;
            }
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
    TextboxWidthWalk walk{line};
    for (int p = 1; p <= length - 1 && walk.next(); ++p) {
        if (p >= 2 && !real_less(walk.width, w)) break;
        b.pos = p;
        b.byte = walk.at;
    }
    return b;
}

}  // namespace

bool textbox_rewrap_needed(const TextboxCall& call) {
    return call.rebuilt || real_not_equal(call.w, call.tbx.last_width) || !call.insert_text.empty() ||
           call.delete_request != 0;
}

void textbox_rewrap(Textbox& tbx, double w, TextboxState* s) {
    textbox_pull_back_pass(tbx, w, s);
    textbox_split_pass(tbx, w, s);
}

void textbox_pull_back(Textbox& tbx, int i, int n, TextboxState* s) {
    std::string& upper = tbx.line[std::size_t(i) - 1];
    std::string& lower = tbx.line[std::size_t(i)];
    if (s) {
        const int above = string_length(upper);
        each_point(s, [&](int& line, int& pos) {
            if (line != i) return;
            if (pos <= n) {
                line = i - 1;
                pos += above;
            } else {
                pos -= n;
            }
        });
    }
    const std::size_t bytes = textbox_skip_chars(lower, n);
    upper.append(lower, 0, bytes);
    lower.erase(0, bytes);
}

void textbox_remove_line(Textbox& tbx, int i, TextboxState* s) {
    if (s) {
        const int above = string_length(tbx.line[std::size_t(i) - 1]);
        each_point(s, [&](int& line, int& pos) {
            if (line > i) {
                --line;
            } else if (line == i) {
                // Past the last line, typed text would go where no line shows it.
                line = i - 1;
                pos = above;
            }
        });
    }
    textbox_lines_remove(tbx, i, 1);
}

void textbox_pull_back_pass(Textbox& tbx, double w, TextboxState* s) {
    for (int i = 1; i < tbx.lines;) {
        const std::size_t k = std::size_t(i);
        if (!tbx.line_wrap[k]) {
            ++i;
            continue;
        }
        // The upper line's width as the visit starts: every test of the visit measures against
        // it, and the split pass breaks what grows too wide.
        const double upper_width = textbox_width_upto(tbx.line[k - 1], w);
        if (real_greater(upper_width, w)) {
            ++i;
            continue;
        }
        if (tbx.line_single[k - 1]) {
            const int j = pull_chars(tbx, k, upper_width, w);
            if (j == 1) {
                ++i;
                continue;
            }
            textbox_pull_back(tbx, i, j, s);
        }
        while (!tbx.line[k].empty()) {
            const int p = pull_span(tbx.line[k], upper_width, w);
            if (p == 0) break;
            textbox_pull_back(tbx, i, p, s);
        }
        if (tbx.line[k].empty())
            textbox_remove_line(tbx, i, s);  // the next line is now at i
        else
            ++i;
    }
}

void textbox_split_pass(Textbox& tbx, double w, TextboxState* s) {
    for (int i = 0; i < tbx.lines; ++i) {
        const std::size_t k = std::size_t(i);
        if (!real_greater(textbox_width_upto(tbx.line[k], w), w)) continue;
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
            each_point(s, [&, last = tbx.lines](int& line, int&) {
                if (line > i && line <= last) ++line;
            });
            textbox_lines_open(tbx, i + 1, 1);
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
