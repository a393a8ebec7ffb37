// Text box layouts written as one string: lines separated by "/", a leading "~" marks a wrapped
// continuation and a trailing "!" a line cut inside a word ("abc!/~de/fg").
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ui/textbox/textbox.h"
#include "ui/textbox/textbox_lines.h"
#include "ui/textbox/textbox_state.h"

// Lays the box out and spells its text from the lines (unless masked), as after a draw.
inline void layout(Textbox& tbx, const std::string& lines) {
    tbx.lines = 0;
    for (std::size_t from = 0;; ++tbx.lines) {
        std::size_t at = std::min(lines.find('/', from), lines.size());
        std::string l = lines.substr(from, at - from);
        const bool wrap = !l.empty() && l.front() == '~';
        if (wrap) l.erase(0, 1);
        const bool single = !l.empty() && l.back() == '!';
        if (single) l.pop_back();
        textbox_lines_reserve(tbx, tbx.lines + 1);
        tbx.line[std::size_t(tbx.lines)] = l;
        tbx.line_wrap[std::size_t(tbx.lines)] = wrap;
        tbx.line_single[std::size_t(tbx.lines)] = single;
        if (at == lines.size()) break;
        from = at + 1;
    }
    ++tbx.lines;
    if (tbx.replace_char.empty()) textbox_text_from_lines(tbx);
    tbx.last_text = tbx.text;
}

// The lines in use, written as layout() reads them.
inline std::string shown(const Textbox& tbx) {
    std::string out;
    for (std::size_t i = 0; i < std::size_t(tbx.lines); ++i) {
        if (i > 0) out += '/';
        out += (tbx.line_wrap[i] ? "~" : "") + tbx.line[i] + (tbx.line_single[i] ? "!" : "");
    }
    return out;
}

// Selection from (sl, sp) to (el, ep), the anchor at its start and the caret at its end.
inline void select(TextboxState& s, int sl, int sp, int el, int ep) {
    s.textbox_select_startline = s.textbox_select_clickline = sl;
    s.textbox_select_startpos = s.textbox_select_clickpos = sp;
    s.textbox_select_endline = s.textbox_select_mouseline = el;
    s.textbox_select_endpos = s.textbox_select_mousepos = ep;
}

// The caret, anchor and both selection ends all stand at (line, pos).
inline void expect_collapsed(const TextboxState& s, int line, int pos) {
    EXPECT_EQ(s.textbox_select_mouseline, line);
    EXPECT_EQ(s.textbox_select_mousepos, pos);
    for (auto [l, p] : {std::pair{s.textbox_select_clickline, s.textbox_select_clickpos},
                        std::pair{s.textbox_select_startline, s.textbox_select_startpos},
                        std::pair{s.textbox_select_endline, s.textbox_select_endpos}}) {
        EXPECT_EQ(l, line);
        EXPECT_EQ(p, pos);
    }
}
