#include "ui/textbox/textbox_edit.h"

#include <string_view>
#include <utility>

#include "runtime/clock.h"
#include "runtime/text.h"
#include "ui/textbox/textbox_lines.h"

namespace {

std::string filtered(const std::string& text, const std::string& allowed) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view c = std::string_view(text).substr(at, utf8_char(text, at).size);
        if (string_pos(c, allowed) > 0) out += c;
        at += c.size();
    }
    return out;
}

// Each of the two removes the character of text before or after (l, p) and returns 1, or 0 at
// the start or end of the text. A line break is a character; a wrapped break is none, so there
// the neighbouring line's character goes. A joined line ends as the lower line did and takes its
// cut flag.
int delete_back(Textbox& tbx, int& l, int& p) {
    if (p > 0) {
        tbx.line[std::size_t(l)] = string_delete(tbx.line[std::size_t(l)], p, 1);
        --p;
        return 1;
    }
    // An empty line that this one continues has no character to lose: drop it and look above.
    while (l > 0 && tbx.line_wrap[std::size_t(l)] && tbx.line[std::size_t(l) - 1].empty()) {
        const bool wrap = tbx.line_wrap[std::size_t(l) - 1];
        textbox_lines_remove(tbx, l - 1, 1);
        --l;
        tbx.line_wrap[std::size_t(l)] = wrap;
    }
    if (l == 0) return 0;
    const std::size_t up = std::size_t(l) - 1, lower = std::size_t(l);
    p = string_length(tbx.line[up]);
    if (tbx.line_wrap[lower]) tbx.line[up] = string_copy(tbx.line[up], 1, --p);
    tbx.line[up] += tbx.line[lower];
    tbx.line_single[up] = tbx.line_single[lower];
    textbox_lines_remove(tbx, l, 1);
    --l;
    return 1;
}

int delete_forward(Textbox& tbx, int l, int p) {
    const std::size_t k = std::size_t(l);
    if (p < string_length(tbx.line[k])) {
        tbx.line[k] = string_delete(tbx.line[k], p + 1, 1);
        return 1;
    }
    while (l < tbx.lines - 1 && tbx.line_wrap[k + 1] && tbx.line[k + 1].empty()) textbox_lines_remove(tbx, l + 1, 1);
    if (l >= tbx.lines - 1) return 0;
    if (tbx.line_wrap[k + 1]) {
        tbx.line[k + 1] = string_delete(tbx.line[k + 1], 1, 1);
        return 1;
    }
    tbx.line[k] += tbx.line[k + 1];
    tbx.line_single[k] = tbx.line_single[k + 1];
    textbox_lines_remove(tbx, l + 1, 1);
    return 1;
}

void delete_stage(Textbox& tbx, TextboxState& s, int delete_request) {
    textbox_points_clamp(tbx, s);
    int &sl = s.textbox_select_startline, &sp = s.textbox_select_startpos;
    int &el = s.textbox_select_endline, &ep = s.textbox_select_endpos;
    if (std::pair(sl, sp) > std::pair(el, ep)) {
        std::swap(sl, el);
        std::swap(sp, ep);
    }
    // A masked box's lines hold the mask, so its text loses the same span by offsets instead of
    // being spelt from the lines.
    const bool masked = !tbx.replace_char.empty();
    int from = 0, count = 0;
    if (sl != el || sp != ep) {
        if (masked) {
            from = textbox_offset(tbx, sl, sp);
            count = textbox_offset(tbx, el, ep) - from;
        }
        std::string& first = tbx.line[std::size_t(sl)];
        if (sl == el) {
            first = string_delete(first, sp + 1, ep - sp);
        } else {
            first = string_copy(first, 1, sp) + string_delete(tbx.line[std::size_t(el)], 1, ep);
            tbx.line_single[std::size_t(sl)] = tbx.line_single[std::size_t(el)];
            textbox_lines_remove(tbx, sl + 1, el - sl);
        }
    } else if (delete_request == textbox_delete_back || delete_request == textbox_delete_forward) {
        const int at = masked ? textbox_offset(tbx, sl, sp) : 0;
        if (delete_request == textbox_delete_back) {
            count = delete_back(tbx, sl, sp);
            from = at - count;
        } else {
            count = delete_forward(tbx, sl, sp);
            from = at;
        }
    }
    if (masked) tbx.text = string_delete(tbx.text, from + 1, count);
    else textbox_text_from_lines(tbx);
    s.textbox_select_clickline = s.textbox_select_mouseline = el = sl;
    s.textbox_select_clickpos = s.textbox_select_mousepos = ep = sp;
}

// Text with line feeds: its pieces go into the lines from the caret line on, the later lines
// moving down once by the number of breaks; the caret ends after the last piece.
void insert_lines(Textbox& tbx, TextboxState& s, const std::string& insert) {
    int n = 0;
    for (char c : insert) n += c == '\n';
    const int m = s.textbox_select_mouseline, p = s.textbox_select_mousepos;
    textbox_lines_open(tbx, m, n);
    const std::string old = std::move(tbx.line[std::size_t(m + n)]);
    // The first line still starts where the caret line did and the last ends where it ended.
    std::size_t from = 0;
    for (int i = 0; i <= n; ++i) {
        const std::size_t at = i < n ? insert.find('\n', from) : insert.size();
        std::string piece = textbox_masked(tbx, std::string_view(insert).substr(from, at - from));
        const std::size_t k = std::size_t(m + i);
        if (i == 0) {
            tbx.line[k] = string_copy(old, 1, p) + piece;
            tbx.line_single[k] = false;
        } else if (i == n) {
            s.textbox_select_mousepos = string_length(piece);
            tbx.line[k] = std::move(piece) + string_delete(old, 1, p);
            tbx.line_wrap[k] = false;
        } else {
            tbx.line[k] = std::move(piece);
            tbx.line_wrap[k] = false;
            tbx.line_single[k] = false;
        }
        from = at + 1;
    }
    s.textbox_select_mouseline = m + n;
}

}  // namespace

bool textbox_edit(Textbox& tbx, TextboxState& s, std::string& insert_text, int delete_request) {
    if (!tbx.filter_chars.empty() && !insert_text.empty()) insert_text = filtered(insert_text, tbx.filter_chars);
    if (delete_request == textbox_delete_none && insert_text.empty()) return false;

    delete_stage(tbx, s, delete_request);

    if (tbx.max_chars > 0) {
        const int room = tbx.max_chars - string_length(tbx.text);
        if (string_length(insert_text) > room) insert_text = string_copy(insert_text, 1, room);
    }
    if (!insert_text.empty()) {
        s.textbox_marker = current_time;
        if (tbx.single_line) insert_text = string_replace_all(insert_text, "\n", " ");
        int &ml = s.textbox_select_mouseline, &mp = s.textbox_select_mousepos;
        tbx.text = string_insert(insert_text, tbx.text, textbox_offset(tbx, ml, mp) + 1);
        if (insert_text.find('\n') != std::string::npos) {
            insert_lines(tbx, s, insert_text);
            insert_text.assign(1, ' ');
        } else {
            insert_text = textbox_masked(tbx, insert_text);
            std::string& caret_line = tbx.line[std::size_t(ml)];
            caret_line = string_insert(insert_text, caret_line, mp + 1);
            mp += string_length(insert_text);
        }
        s.textbox_select_clickline = s.textbox_select_startline = s.textbox_select_endline = ml;
        s.textbox_select_clickpos = s.textbox_select_startpos = s.textbox_select_endpos = mp;
    }
    return !insert_text.empty() || delete_request != textbox_delete_none;
}
