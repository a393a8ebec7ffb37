/*
 * Checks how a text box wraps its lines, with a font that makes each expected break countable by
 * hand. Layouts go in and come out as strings through layout() and shown(), and a caret or
 * selection set beforehand must stand at the same character after the pass. Tables check the split
 * and pull-back passes alone, random texts compare the split pass with a slow reference, and
 * random edits run the whole rewrap. Scrolling is checked last, without a font.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/text.h"
#include "ui/textbox/textbox_edit.h"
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
        // One of the three characters takes two bytes in UTF-8, so 30 shows that widths go by
        // character. A failure here keeps the test body from running on wrong widths.
        ASSERT_EQ(string_width("aé-"), 30);
    }
    void TearDown() override {
        draw_set_font(-1);
        font_delete(font);
    }
};

// Lines count from 0, and pos is the number of characters in front of the point, so a line's
// length is its end.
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

// A break goes after a space or hyphen, and only the characters in front of that one must be
// narrower than w. In "aaaa bbbb cc" at 100 the second space is character 10 and the 9 before it
// take 90, so 10 characters stay and the caret goes from 12 to 12 - 10 = 2 on the next line.
TEST_F(TextboxWrap, TheSplitPassBreaksAtTheLastSpaceOrHyphenThatFitsElseInsideTheWord) {
    // A line of exactly w is left alone, but a prefix of exactly w is refused. So "aaaaa bbbbb" at
    // 50 cannot use its space and is cut after 4 characters; the rest, "a bbbbb", is 70 wide and
    // breaks after its space. The caret ends at 11 - 4 - 2 = 5.
    struct Case {
        const char* name;
        const char* lines;
        double w;
        Point caret;
        // A "!" can appear though nothing moved: "x" is too wide at 5, but a cut at length - 1 = 0
        // would leave the line empty.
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
        // A carried point must not take the shift too: (0, 3) becomes (1, 0), not (1, 3), where
        // the point from (1, 0) belongs.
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
    // Position 1 is not tried as a break, so ending there means that none was found.
    while (pos > 1) {
        const std::string c = string_char_at(line, pos);
        if ((c == " " || c == "-") && real_less(string_width(string_copy(line, 1, pos - 1)), w)) break;
        --pos;
    }
    cut = false;
    if (pos == 1) {
        cut = true;
        // Starts one short of the length so that at least one character moves on, and stops at 1
        // so that one stays: "xy" at 5 gives 1, although 10 is too wide.
        pos = n - 1;
        while (pos > 1 && !real_less(string_width(string_copy(line, 1, pos)), w)) --pos;
    }
    return pos;
}

// tbx.lines is read anew each turn, so a line just opened or lengthened is measured next. That is
// how "abcdefghij" at 35 becomes lines of 3, 3, 3 and 1 characters in one pass.
void reference_split(Textbox& tbx, double w) {
    for (int i = 0; i < tbx.lines; ++i) {
        const std::size_t k = std::size_t(i);
        if (!real_greater(string_width(tbx.line[k]), w)) continue;
        // A mark from an earlier cut may no longer hold, so it is cleared and set again only for a
        // cut inside a word. Lines that fit are skipped above and keep theirs.
        tbx.line_single[k] = false;
        bool cut = false;
        const int pos = reference_break(tbx.line[k], w, cut);
        if (cut) tbx.line_single[k] = true;
        if (pos == 0) continue;
        const std::string rest = string_delete(tbx.line[k], 1, pos);
        // The last-line test must come first, as line k + 1 is not in use then. Before a paragraph
        // start a new line is opened, since joining the rest to that line would lose the line
        // break.
        if (i == tbx.lines - 1 || !tbx.line_wrap[k + 1]) {
            textbox_lines_reserve(tbx, tbx.lines + 1);
            // Runs from the bottom up, so that each line is copied before it is overwritten.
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

// Widths run from -10 to 79.5, so empty lines also meet a negative width. The fixed seed and plain
// remainders give the same texts on each run.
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
        // A line may be wider than w in two cases: a single character cannot be split, and a
        // closing space or hyphen may stand past the edge if the text before it is narrower than
        // w.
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

// Words are measured against the upper line's width before the first pull. "aaa " is 40, and with
// "bb ", "cc " or "dd" alone it reaches at most 70, so all three come up at 100 though the joined
// line is 120 wide.
TEST_F(TextboxWrap, ThePullBackPassFillsLinesFromTheirContinuations) {
    struct Case {
        const char* name;
        const char* lines;
        double w;
        Point caret;
        // When the whole next line fits under a cut line, the joined line takes over that line's
        // mark: "abc!" and "de!" give "abcde!", but adding the unmarked "fgh" ends it.
        const char* pulled;
        Point moved;
    } cases[] = {
        {"widened: the caret after the pulled word", "aaa /~bbb", 100, {1, 3}, "aaa bbb", {0, 7}},
        {"widened: the caret before it", "aaa /~bbb", 100, {1, 0}, "aaa bbb", {0, 4}},
        {"a paragraph start is never joined", "aaa /bbb", 100, {1, 0}, "aaa /bbb", {1, 0}},
        {"each word against the width at the start", "aaa /~bb cc dd", 100, {1, 8}, "aaa bb cc dd", {0, 12}},
        {"a hyphen ends a word", "aaaaa /~ab-cdefgh", 100, {1, 4}, "aaaaa ab-/~cdefgh", {1, 1}},
        {"a space before a hyphen", "aaaaa /~ab-cdefgh xyz", 100, {1, 0}, "aaaaa /~ab-cdefgh xyz", {1, 0}},
        {"a cut word character by character", "abcdefgh!/~ijklmn", 100, {1, 2}, "abcdefghijklmn!", {0, 10}},
        {"a cut word reaching a space", "abcdefgh!/~ij klm", 100, {1, 4}, "abcdefghij klm", {0, 12}},
        {"the first character does not fit", "abcdefghij!/~kl", 105, {1, 1}, "abcdefghij!/~kl", {1, 1}},
        {"the whole line fits and runs on", "abc!/~de!", 100, {1, 2}, "abcde!", {0, 5}},
        {"the next line is visited at the same place", "abc!/~de!/~fgh", 100, {2, 0}, "abcdefgh", {0, 5}},
        {"an empty line under a cut line stays", "abc!/~", 100, {1, 0}, "abc!/~", {1, 0}},
        {"and is filled from below", "abc!/~/~de", 100, {2, 1}, "abc!/~de", {1, 1}},
        {"an empty line under a word goes", "abc /~/~de", 100, {1, 0}, "abc de", {0, 4}},
        {"a leading space under a full line", "aaaaaaaaaa/~ bbb", 100, {1, 1}, "aaaaaaaaaa /~bbb", {0, 11}},
        {"the upper line too wide", "aaaaaaaaaaa/~b", 100, {1, 1}, "aaaaaaaaaaa/~b", {1, 1}},
        // The scan: 80 and 90 fit, 110 does not; 100 is exactly w; 110 is skipped.
        {"scan: three characters, then the rest", "aaaaaaaa!/~bbbbbb", 100, {1, 6}, "aaaaaaaabbbbbb!", {0, 14}},
        {"scan: the first does not fit", "aaaaaaaaaa!/~bbbbbb", 100, {1, 0}, "aaaaaaaaaa!/~bbbbbb", {1, 0}},
        {"scan: the line skipped", "aaaaaaaaaaa!/~bbbbbb", 100, {1, 0}, "aaaaaaaaaaa!/~bbbbbb", {1, 0}},
        {"scan: the whole line", "aaaaaaa!/~bb", 100, {1, 2}, "aaaaaaabb", {0, 9}},
        // An emptied last line, or one before a paragraph: its points end where its text went.
        {"an emptied last line", "aaa /~", 100, {1, 0}, "aaa ", {0, 4}},
        {"an emptied line before a paragraph", "aaa /~/ccc", 100, {1, 0}, "aaa /ccc", {0, 4}},
        {"lines after a removed one move up", "aaa /~/ccc", 100, {2, 2}, "aaa /ccc", {1, 2}},
    };
    for (const Case& c : cases) {
        Textbox tbx;
        layout(tbx, c.lines);
        const std::string text = tbx.text;
        TextboxState s;
        select(s, c.caret.line, c.caret.pos, c.caret.line, c.caret.pos);
        // No split pass follows here, which is why some expected lines are wider than w.
        textbox_pull_back_pass(tbx, c.w, &s);
        EXPECT_EQ(shown(tbx), c.pulled) << c.name;
        EXPECT_EQ(Point(s.textbox_select_mouseline, s.textbox_select_mousepos), c.moved) << c.name;
        textbox_text_from_lines(tbx);
        EXPECT_EQ(tbx.text, text) << c.name;
    }
}

TEST_F(TextboxWrap, APulledSpanTakesThePointsInItAndShiftsTheOthers) {
    struct Case {
        const char* lines;
        int n;
        Point before, after;
    } cases[] = {
        {"ab/~cd efg", 3, {1, 0}, {0, 2}}, {"ab/~cd efg", 3, {1, 1}, {0, 3}}, {"ab/~cd efg", 3, {1, 3}, {0, 5}},
        {"ab/~cd efg", 3, {1, 4}, {1, 1}}, {"ab/~cd efg", 3, {1, 5}, {1, 2}}, {"ab/~cd efg", 3, {0, 1}, {0, 1}},
        {"/~abc", 2, {1, 1}, {0, 1}},  // an empty line above
    };
    for (const Case& c : cases) {
        Textbox tbx;
        layout(tbx, c.lines);
        TextboxState s;
        select(s, c.before.line, c.before.pos, c.before.line, c.before.pos);
        textbox_pull_back(tbx, 1, c.n, &s);
        EXPECT_EQ(Point(s.textbox_select_mouseline, s.textbox_select_mousepos), c.after) << c.lines << " " << c.before.pos;
        EXPECT_EQ(Point(s.textbox_select_startline, s.textbox_select_startpos), c.after);
    }
    // Two pulls: a point at the end of the line ends at the end of the lengthened line above.
    Textbox tbx;
    layout(tbx, "ab/~cd ef");
    TextboxState s;
    // Pulling "cd " takes the point from 5 to 2. The line above is then 5 long, so pulling "ef"
    // puts it at 5 + 2 = 7.
    select(s, 1, 5, 1, 5);
    textbox_pull_back_pass(tbx, 100, &s);
    EXPECT_EQ(shown(tbx), "abcd ef");
    EXPECT_EQ(Point(s.textbox_select_mouseline, s.textbox_select_mousepos), Point(0, 7));
}

// Each rewrap starts from the lines left by the one before, so it meets breaks and marks made for
// another width or before an edit. A fresh layout at each step would not test that.
TEST_F(TextboxWrap, RewrapsAfterEditsAndWidthChangesKeepTextAndPoints) {
    std::mt19937 random(11);
    const std::vector<std::string> pieces = {"a", "é", " ", " ", "-", "\n", "word", "ab cd", "xyz-"};
    auto piece = [&] { return pieces[random() % pieces.size()]; };
    for (int round = 0; round < 60; ++round) {
        Textbox tbx;
        TextboxState s;
        std::string text;
        for (int i = int(random() % 30); i > 0; --i) text += piece();
        tbx.text = text;
        textbox_lines_from_text(tbx);
        double w = 60;
        for (int step = 0; step < 40; ++step) {
            const int what = int(random() % 6);
            if (what == 0) {
                // A width change, widening as often as narrowing.
                w = double(int(random() % 120) - 10) + (random() % 2 ? 0.5 : 0);
            } else if (what == 1) {
                tbx.text.clear();
                for (int i = int(random() % 30); i > 0; --i) tbx.text += piece();
                textbox_lines_from_text(tbx);
                // The old points may lie past the end of the new text.
                select(s, 0, 0, 0, 0);
            } else {
                // An edit at a random caret: typing, a paste with line breaks, Backspace, Delete.
                const int line = int(random() % std::uint32_t(tbx.lines));
                const int pos = int(random() % std::uint32_t(string_length(tbx.line[std::size_t(line)]) + 1));
                select(s, line, pos, line, pos);
                std::string insert = what == 2 ? piece() : what == 3 ? piece() + "\n" + piece() : "";
                textbox_edit(tbx, s, insert, what == 4 ? textbox_delete_back : what == 5 ? textbox_delete_forward : 0);
            }
            const std::string text_before = tbx.text;
            const int caret = textbox_offset(tbx, s.textbox_select_mouseline, s.textbox_select_mousepos);
            textbox_rewrap(tbx, w, &s);
            const std::string at = "'" + text_before + "' at " + std::to_string(w) + ", step " + std::to_string(step);
            textbox_text_from_lines(tbx);
            ASSERT_EQ(tbx.text, text_before) << at;
            ASSERT_EQ(textbox_offset(tbx, s.textbox_select_mouseline, s.textbox_select_mousepos), caret) << at;
            ASSERT_LT(s.textbox_select_mouseline, tbx.lines) << at;
            ASSERT_LE(s.textbox_select_mousepos, string_length(tbx.line[std::size_t(s.textbox_select_mouseline)])) << at;
            for (int i = 0; i < tbx.lines; ++i) {
                const std::string& l = tbx.line[std::size_t(i)];
                const int n = string_length(l);
                const std::string last = string_char_at(l, n);
                ASSERT_TRUE(!real_greater(string_width(l), w) || n <= 1 ||
                            ((last == " " || last == "-") && real_less(string_width(string_copy(l, 1, n - 1)), w)))
                    << at << ": line " << i << " '" << l << "'";
            }
        }
    }
}

// V is the number of whole rows of 20 that fit in h, so 58 gives 2. A caret below the view sets
// start to caret - V + 1, here 5 - 5 + 1 = 1. The bound then keeps start between 0 and lines - V,
// so 7 becomes 8 - 2 = 6.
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
