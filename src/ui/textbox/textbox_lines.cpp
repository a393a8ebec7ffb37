/*
 * Keeps a text box's text and its lines in step, the lines being parallel arrays of string, wrap
 * flag and single flag of which the first tbx.lines entries count. Text replaced by the owner is
 * split into lines; after an edit of an unmasked box the text is spelt again from them. A wrapped
 * break stands for no character of the text and any other break for one LF, and offsets, copying
 * and joining all follow this rule. The selection helpers work on the points in TextboxState,
 * whose positions count characters, not bytes.
 */
#include "ui/textbox/textbox_lines.h"

#include <algorithm>
#include <utility>

#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/text.h"

namespace {

// The line is clamped first because the range of pos depends on it. Needs at least one line.
void clamp_point(const Textbox& tbx, int& line, int& pos) {
    line = std::clamp(line, 0, tbx.lines - 1);
    pos = std::clamp(pos, 0, string_length(tbx.line[std::size_t(line)]));
}

}  // namespace

std::size_t textbox_skip_chars(std::string_view s, int n) {
    std::size_t at = 0;
    for (; n > 0 && at < s.size(); --n) at += utf8_char(s, at).size;
    return at;
}

// Stops at the first running width past limit, so a long line is not measured to its end; a result
// above limit means only that the text does not fit.
double textbox_width_upto(std::string_view s, double limit) {
    TextboxWidthWalk walk{s};
    while (!real_greater(walk.width, limit) && walk.next()) {
    }
    return walk.width;
}

// The arrays grow but never shrink, so their size is no line count and entries from tbx.lines on
// are leftovers.
void textbox_lines_reserve(Textbox& tbx, int count) {
    const std::size_t n = std::size_t(std::max(count, 1));
    if (tbx.line.size() < n) tbx.line.resize(n);
    if (tbx.line_wrap.size() < n) tbx.line_wrap.resize(n, false);
    if (tbx.line_single.size() < n) tbx.line_single.resize(n, false);
}

namespace {

void line_move(Textbox& tbx, std::size_t to, std::size_t from) {
    tbx.line[to] = std::move(tbx.line[from]);
    tbx.line_wrap[to] = tbx.line_wrap[from];
    tbx.line_single[to] = tbx.line_single[from];
}

}  // namespace

void textbox_lines_remove(Textbox& tbx, int k, int d) {
    tbx.lines -= d;
    for (std::size_t i = std::size_t(k); i < std::size_t(tbx.lines); ++i) line_move(tbx, i, i + std::size_t(d));
}

// Runs downwards for the same reason. The caller must fill the opened lines, but line k keeps its
// wrap flag, which insert_lines relies on.
void textbox_lines_open(Textbox& tbx, int k, int n) {
    if (n <= 0) return;
    tbx.lines += n;
    textbox_lines_reserve(tbx, tbx.lines);
    for (std::size_t i = std::size_t(tbx.lines) - 1; i >= std::size_t(k + n); --i)
        line_move(tbx, i, i - std::size_t(n));
}

std::string textbox_masked(const Textbox& tbx, std::string_view s) {
    if (tbx.replace_char.empty()) return std::string(s);
    // One shown character per character of text keeps the positions of lines and text alike.
    return string_repeat(string_char_at(tbx.replace_char, 1), string_length(s));
}

// textbox_draw stores last_text after the frame's edit, so the box's own edits do not count as a
// replacement.
bool textbox_reload(Textbox& tbx) {
    if (tbx.text == tbx.last_text) return false;
    textbox_lines_from_text(tbx);
    return true;
}

void textbox_lines_from_text(Textbox& tbx) {
    std::string t = string_replace_all(tbx.text, "\r\n", "\n");
    // Cut after the line ends are unified, so a CR LF uses up one character of max_chars.
    if (tbx.max_chars > 0) t = string_copy(t, 1, tbx.max_chars);
    if (tbx.single_line) t = string_replace_all(t, "\n", " ");
    int count = 0;
    for (std::size_t from = 0;; ++count) {
        // Without a further LF the piece ends at the text's end. Empty text thus gives one empty
        // line, and "a\n" gives "a" and an empty line.
        const std::size_t at = std::min(t.find('\n', from), t.size());
        textbox_lines_reserve(tbx, count + 1);
        const std::size_t k = std::size_t(count);
        tbx.line[k] = textbox_masked(tbx, std::string_view(t).substr(from, at - from));
        tbx.line_wrap[k] = false;
        tbx.line_single[k] = false;
        if (at == t.size()) break;
        from = at + 1;
    }
    tbx.lines = count + 1;
    tbx.text = std::move(t);
}

void textbox_text_from_lines(Textbox& tbx) {
    tbx.text.clear();
    for (int i = 0; i < tbx.lines; ++i) {
        const std::size_t k = std::size_t(i);
        if (i > 0 && !tbx.line_wrap[k]) tbx.text += '\n';
        tbx.text += tbx.line[k];
    }
}

// With lines "ab" and "cd", the point (1, 1) is offset 4 across a real break and 3 across a
// wrapped one.
int textbox_offset(const Textbox& tbx, int line, int pos) {
    clamp_point(tbx, line, pos);
    int offset = pos;
    for (int i = 0; i < line; ++i)
        offset += string_length(tbx.line[std::size_t(i)]) + (tbx.line_wrap[std::size_t(i) + 1] ? 0 : 1);
    return offset;
}

std::string textbox_selection_text(const Textbox& tbx, const TextboxState& s) {
    int sl = s.textbox_select_startline, sp = s.textbox_select_startpos;
    int el = s.textbox_select_endline, ep = s.textbox_select_endpos;
    clamp_point(tbx, sl, sp);
    clamp_point(tbx, el, ep);
    if (sl == el) return string_copy(tbx.line[std::size_t(sl)], sp + 1, ep - sp);
    std::string out;
    for (int l = sl; l <= el; ++l) {
        const std::string& text = tbx.line[std::size_t(l)];
        if (l == sl) out += string_delete(text, 1, sp);
        else if (l == el) out += string_copy(text, 1, ep);
        else out += text;
        // The clipboard gets CR LF, which textbox_commands turns back into LF on paste.
        if (l < el && !tbx.line_wrap[std::size_t(l) + 1]) out += "\r\n";
    }
    return out;
}

void textbox_select_all(const Textbox& tbx, TextboxState& s) {
    s.textbox_select_startline = s.textbox_select_startpos = 0;
    s.textbox_select_endline = tbx.lines - 1;
    s.textbox_select_endpos = string_length(tbx.line[std::size_t(tbx.lines) - 1]);
    s.textbox_select_mouseline = s.textbox_select_endline;
    s.textbox_select_mousepos = s.textbox_select_endpos;
    s.textbox_select_clickline = s.textbox_select_clickpos = 0;
}

// Start never comes after end: anchor (2, 5) and caret (1, 3) select from (1, 3) to (2, 5).
void textbox_select_from_anchor(TextboxState& s) {
    const int ml = s.textbox_select_mouseline, mp = s.textbox_select_mousepos;
    const int cl = s.textbox_select_clickline, cp = s.textbox_select_clickpos;
    if (ml == cl) {
        s.textbox_select_startline = s.textbox_select_endline = ml;
        s.textbox_select_startpos = std::min(mp, cp);
        s.textbox_select_endpos = std::max(mp, cp);
    } else if (ml > cl) {
        s.textbox_select_startline = cl;
        s.textbox_select_startpos = cp;
        s.textbox_select_endline = ml;
        s.textbox_select_endpos = mp;
    } else {
        s.textbox_select_startline = ml;
        s.textbox_select_startpos = mp;
        s.textbox_select_endline = cl;
        s.textbox_select_endpos = cp;
    }
}

// Clamping can reverse a pair: in 3 lines, (2, 4) and (5, 1) become (2, 4) and (2, 1), so
// delete_stage orders start and end afterwards.
void textbox_points_clamp(const Textbox& tbx, TextboxState& s) {
    clamp_point(tbx, s.textbox_select_mouseline, s.textbox_select_mousepos);
    clamp_point(tbx, s.textbox_select_clickline, s.textbox_select_clickpos);
    clamp_point(tbx, s.textbox_select_startline, s.textbox_select_startpos);
    clamp_point(tbx, s.textbox_select_endline, s.textbox_select_endpos);
}
