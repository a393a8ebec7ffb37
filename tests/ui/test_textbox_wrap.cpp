#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/text.h"
#include "ui/textbox/textbox_scroll.h"
#include "ui/textbox/textbox_wrap.h"
#include "ui/textbox_fixture.h"

namespace {

// Widths in Noto Sans Mono: every character 10 pixels, a carriage return none.
struct TextboxWrap : ::testing::Test {
    int font = -1;
    void SetUp() override {
        font = font_add("/usr/share/fonts/truetype/noto/NotoSansMono-Medium.ttf", 12, false, false, 32, 255);
        draw_set_font(font);
        ASSERT_EQ(string_width("aé-"), 30);
    }
    void TearDown() override {
        draw_set_font(-1);
        font_delete(font);
    }
};

struct Point {
    int line, pos;
    bool operator==(const Point&) const = default;
};

// The caret at the point (the other points with it), after the split pass at w.
Point split(Textbox& tbx, double w, Point caret) {
    TextboxState s;
    select(s, caret.line, caret.pos, caret.line, caret.pos);
    textbox_split_pass(tbx, w, &s);
    return {s.textbox_select_mouseline, s.textbox_select_mousepos};
}

TEST_F(TextboxWrap, TheSplitPassBreaksAtTheLastSpaceOrHyphenThatFitsElseInsideTheWord) {
    struct Case {
        const char* name;
        const char* lines;
        double w;
        Point caret;
        const char* wrapped;
        Point moved;
    } cases[] = {
        {"a third word moves on", "aaaa bbbb cc", 100, {0, 12}, "aaaa bbbb /~cc", {1, 2}},
        {"no break: cut inside", "abcdefghijkl", 100, {0, 0}, "abcdefghi!/~jkl", {0, 0}},
        {"a hyphen", "aaaaaaa-bbbb", 100, {0, 8}, "aaaaaaa-/~bbbb", {1, 0}},
        {"in front of the continuation", "aaaa bbbb x/~cccc dd", 100, {0, 11}, "aaaa bbbb /~xcccc dd", {1, 1}},
        {"a trailing space opens an empty line", "aaaa bbbb ", 95, {0, 10}, "aaaa bbbb /~", {1, 0}},
        {"a line exactly w wide", "aaaa bbbb ", 100, {0, 10}, "aaaa bbbb ", {0, 10}},
        {"candidates from the right", "aa bb cc dd", 70, {0, 5}, "aa bb /~cc dd", {0, 5}},
        {"the first of three words", "aaa bbb ccc", 50, {0, 4}, "aaa /~bbb /~ccc", {1, 0}},
        {"a prefix exactly w is refused", "aaaaa bbbbb", 50, {0, 11}, "aaaa!/~a /~bbbbb", {2, 5}},
        {"spaces only", "      ", 35, {0, 6}, "    /~  ", {1, 2}},
        {"two spaces in a row", "ab  cd", 35, {0, 3}, "ab  /~cd", {0, 3}},
        {"a space at position 1 is no break", " abcd", 35, {0, 1}, " ab!/~cd", {0, 1}},
        {"one character stays whole", "x", 5, {0, 1}, "x!", {0, 1}},
        {"two characters", "xy", 5, {0, 1}, "x!/~y!", {1, 0}},
        {"length - 1 fits", "abcd", 35, {0, 4}, "abc!/~d", {1, 1}},
        {"a long word in one pass", "abcdefghij", 35, {0, 9}, "abc!/~def!/~ghi!/~j", {3, 0}},
        {"an empty line", "/x", 5, {0, 0}, "/x!", {0, 0}},
        {"a hard line after it moves down", "ab cd/ef", 35, {1, 1}, "ab /~cd/ef", {2, 1}},
        {"characters of several bytes", "éééééé", 35, {0, 4}, "ééé!/~ééé", {1, 1}},
        {"nothing wide: the flags stay", "ab!/~cd", 100, {0, 1}, "ab!/~cd", {0, 1}},
    };
    for (const Case& c : cases) {
        Textbox tbx;
        layout(tbx, c.lines);
        const std::string text = tbx.text;
        EXPECT_EQ(split(tbx, c.w, c.caret), c.moved) << c.name;
        EXPECT_EQ(shown(tbx), c.wrapped) << c.name;
        textbox_text_from_lines(tbx);
        EXPECT_EQ(tbx.text, text) << c.name;
    }
}

TEST_F(TextboxWrap, OpeningALineMovesTheLaterLinesAndTheirPointsOnceAndCarriesTheOverflowsPoints) {
    // Lines K, L, M, N, the fourth continuing the third; line 1 breaks after "ll ".
    struct Case {
        Point before, after;
    } cases[] = {
        {{0, 1}, {0, 1}}, {{1, 2}, {1, 2}},  // before the break
        {{1, 3}, {2, 0}},                    // at the break: the start of the new line
        {{1, 6}, {2, 3}},                    // at the end
        {{2, 1}, {3, 1}}, {{3, 0}, {4, 0}},  // later lines
        {{4, 0}, {5, 0}}, {{5, 0}, {5, 0}},  // as the shift takes them: the slot past the last line too
    };
    for (const Case& c : cases) {
        Textbox tbx;
        layout(tbx, "k/ll lll/m/~n");
        EXPECT_EQ(split(tbx, 45, c.before), c.after) << c.before.line << "," << c.before.pos;
        EXPECT_EQ(shown(tbx), "k/ll /~lll/m/~n");
    }
    // In front of a continuation: its points move right by the carried length, once.
    for (const Case& c : {Case{{1, 0}, {1, 3}}, Case{{0, 3}, {1, 0}}, Case{{0, 2}, {0, 2}}}) {
        Textbox tbx;
        layout(tbx, "ab cde/~f");
        EXPECT_EQ(split(tbx, 45, c.before), c.after) << c.before.line << "," << c.before.pos;
        EXPECT_EQ(shown(tbx), "ab /~cdef");
    }
    // A selection from before the break to after it keeps its characters.
    Textbox tbx;
    layout(tbx, "abc def");
    TextboxState s;
    select(s, 0, 2, 0, 6);
    textbox_split_pass(tbx, 45, &s);
    EXPECT_EQ(textbox_selection_text(tbx, s), "c de");
    // A box without the keyboard carries no points.
    select(s, 0, 6, 0, 6);
    layout(tbx, "abc def");
    textbox_split_pass(tbx, 45, nullptr);
    EXPECT_EQ(shown(tbx), "abc /~def");
}

// The scans as the lines describe them: every candidate prefix measured afresh.
int reference_break(const std::string& line, double w, bool& cut) {
    const int n = string_length(line);
    int pos = n;
    while (pos > 1) {
        const std::string c = string_char_at(line, pos);
        if ((c == " " || c == "-") && real_less(string_width(string_copy(line, 1, pos - 1)), w)) break;
        --pos;
    }
    cut = false;
    if (pos == 1) {
        cut = true;
        pos = n - 1;
        while (pos > 1 && !real_less(string_width(string_copy(line, 1, pos)), w)) --pos;
    }
    return pos;
}

void reference_split(Textbox& tbx, double w) {
    for (int i = 0; i < tbx.lines; ++i) {
        const std::size_t k = std::size_t(i);
        if (!real_greater(string_width(tbx.line[k]), w)) continue;
        tbx.line_single[k] = false;
        bool cut = false;
        const int pos = reference_break(tbx.line[k], w, cut);
        if (cut) tbx.line_single[k] = true;
        if (pos == 0) continue;
        const std::string rest = string_delete(tbx.line[k], 1, pos);
        if (i == tbx.lines - 1 || !tbx.line_wrap[k + 1]) {
            textbox_lines_reserve(tbx, tbx.lines + 1);
            for (int j = tbx.lines; j > i + 1; --j) {
                tbx.line[std::size_t(j)] = tbx.line[std::size_t(j) - 1];
                tbx.line_wrap[std::size_t(j)] = tbx.line_wrap[std::size_t(j) - 1];
                tbx.line_single[std::size_t(j)] = tbx.line_single[std::size_t(j) - 1];
            }
            ++tbx.lines;
            tbx.line[k + 1] = rest;
            tbx.line_wrap[k + 1] = true;
            tbx.line_single[k + 1] = false;
        } else {
            tbx.line[k + 1] = rest + tbx.line[k + 1];
        }
        tbx.line[k] = string_copy(tbx.line[k], 1, pos);
    }
}

TEST_F(TextboxWrap, RandomTextsKeepTheirTextAndPointsAndEveryLineFits) {
    std::mt19937 random(7);
    const std::vector<std::string> pieces = {"a", "b", "é", "°", " ", " ", "-", "\n", "\r", "ab", "word"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        const double w = double(int(random() % 90) - 10) + (random() % 2 ? 0.5 : 0);
        Textbox tbx, reference;
        tbx.text = reference.text = text;
        textbox_lines_from_text(tbx);
        textbox_lines_from_text(reference);
        // Points anywhere in the text.
        TextboxState s;
        const int chars = string_length(tbx.text);  // a CR LF became one LF
        std::vector<int> offsets;
        for (int p = 0; p < 4; ++p) offsets.push_back(int(random() % std::uint32_t(chars + 1)));
        auto place = [&](int offset, int& line, int& pos) {
            line = 0;
            while (line < tbx.lines - 1 && offset > string_length(tbx.line[std::size_t(line)])) {
                offset -= string_length(tbx.line[std::size_t(line)]) + 1;
                ++line;
            }
            pos = offset;
        };
        place(offsets[0], s.textbox_select_mouseline, s.textbox_select_mousepos);
        place(offsets[1], s.textbox_select_clickline, s.textbox_select_clickpos);
        place(offsets[2], s.textbox_select_endline, s.textbox_select_endpos);
        place(offsets[3], s.textbox_select_startline, s.textbox_select_startpos);

        textbox_split_pass(tbx, w, &s);
        reference_split(reference, w);
        const std::string at = "'" + tbx.text + "' at " + std::to_string(w);
        ASSERT_EQ(shown(tbx), shown(reference)) << at;
        const std::string before = tbx.text;
        textbox_text_from_lines(tbx);
        ASSERT_EQ(tbx.text, before) << at;
        EXPECT_EQ(textbox_offset(tbx, s.textbox_select_mouseline, s.textbox_select_mousepos), offsets[0]) << at;
        EXPECT_EQ(textbox_offset(tbx, s.textbox_select_clickline, s.textbox_select_clickpos), offsets[1]) << at;
        EXPECT_EQ(textbox_offset(tbx, s.textbox_select_endline, s.textbox_select_endpos), offsets[2]) << at;
        EXPECT_EQ(textbox_offset(tbx, s.textbox_select_startline, s.textbox_select_startpos), offsets[3]) << at;
        for (int i = 0; i < tbx.lines; ++i) {
            const std::string& line = tbx.line[std::size_t(i)];
            const int n = string_length(line);
            const std::string last = string_char_at(line, n);
            const bool fits = !real_greater(string_width(line), w) || n <= 1 ||
                              ((last == " " || last == "-") && real_less(string_width(string_copy(line, 1, n - 1)), w));
            EXPECT_TRUE(fits) << at << ": line " << i << " '" << line << "'";
        }
    }
}

TEST(TextboxWrapView, TheCaretLineComesIntoViewAfterARewrapAndStartStaysInBounds) {
    struct Case {
        double h;
        int lines, start, caret;
        int after_view, after_bound;
    } cases[] = {
        {100, 8, 0, 5, 1, 1},  // V 5: the caret line becomes the last row
        {100, 8, 3, 0, 0, 0},  // above: the first row
        {100, 3, 2, 1, 1, 0},  // fewer lines than fit: from line 0
        {0, 8, 2, 4, 5, 5},    // V 0
        {58, 8, 0, 4, 3, 3},   // 2.9 lines: V 2
        {58, 8, 7, 7, 7, 6},
    };
    for (const Case& c : cases) {
        Textbox tbx;
        layout(tbx, "a");
        tbx.lines = c.lines;
        textbox_lines_reserve(tbx, c.lines);
        tbx.start = c.start;
        TextboxCall call(tbx, 0, 0, 100, c.h, true);
        call.line_height = 20;
        TextboxState s;
        s.textbox_select_mouseline = c.caret;
        textbox_caret_line_in_view(call, s);
        EXPECT_EQ(tbx.start, c.after_view) << c.h << " " << c.lines << " " << c.start << " " << c.caret;
        textbox_start_bound(call);
        EXPECT_EQ(tbx.start, c.after_bound) << c.h << " " << c.lines << " " << c.start << " " << c.caret;
    }
}

}  // namespace
