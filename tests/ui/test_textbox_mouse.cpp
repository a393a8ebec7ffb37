#include <gtest/gtest.h>

#include <string>

#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/text.h"
#include "ui/textbox/textbox_mouse.h"
#include "ui/textbox/textbox_paint.h"
#include "ui/textbox_fixture.h"

namespace {

TEST(TextboxMouse, TheCaretGoesToTheNearestBoundaryOfCharactersLaidFromTheLeftEdge) {
    const int font = font_add("/usr/share/fonts/truetype/noto/NotoSansMono-Medium.ttf", 12, false, false, 32, 127);
    draw_set_font(font);
    ASSERT_EQ(string_width("b"), 10);
    struct Case {
        const char* line;
        int from;
        double mouse_x;
        int caret;
    } cases[] = {
        {"foo bar", 0, 100 + 41, 4},   // left half of the 'b'
        {"foo bar", 0, 100 + 46, 5},   // right half
        {"foo bar", 0, 100 + 45, 5},   // its middle puts the caret after it
        {"foo bar", 0, 100 + 44.999995, 5},  // within the tolerance of the middle
        {"foo bar", 0, 100 + 300, 7},  // right of the text
        {"foo bar", 0, 50, 0},         // left of the box
        {"", 0, 130, 0},
        {"0123456789abc", 5, 100 + 3, 5},  // scrolled by 5: the first visible character
        {"0123456789abc", 5, 100 + 16, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textbox_caret_from_x(c.line, c.from, 100, c.mouse_x), c.caret) << c.line << " at " << c.mouse_x;
    draw_set_font(-1);
    font_delete(font);
}

TEST(TextboxMouse, TheCaretStepsOverBorrowedCharactersAndBoxesOneCharacterAtATime) {
    ASSERT_TRUE(font_fallback_add(working_directory + "Data/Fonts/fallback_cjk.ttc"));
    ASSERT_TRUE(font_fallback_add(working_directory + "Data/Fonts/fallback_symbols.ttf"));
    const int font = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 9, false, false, 32, 1024);
    draw_set_font(font);
    // 木箱 x🎁, a character no font has, and é: one, two, three and four bytes.
    const std::string line = "\u6728\u7BB1 x\U0001F381\U0010FFFD\u00E9";
    const int n = string_length(line);
    ASSERT_EQ(n, 7);
    double left = 100;
    for (int k = 0; k < n; ++k) {
        const std::string c = string_char_at(line, k + 1);
        const double right = 100 + string_width(string_copy(line, 1, k + 1));
        ASSERT_GE(right - left, 3) << k;  // every character takes room
        EXPECT_EQ(right - left, string_width(c)) << k;
        // A click in a character's left part puts the caret before it, in its right part after it.
        EXPECT_EQ(textbox_caret_from_x(line, 0, 100, left + 1), k) << k;
        EXPECT_EQ(textbox_caret_from_x(line, 0, 100, right - 1), k + 1) << k;
        // Scrolled to start at it, the box lays it at the left edge.
        EXPECT_EQ(textbox_caret_from_x(line, k, 100, 101), k) << k;
        left = right;
    }
    EXPECT_EQ(textbox_caret_from_x(line, 0, 100, left + 50), n);
    draw_set_font(-1);
    font_delete(font);
    font_fallback_clear();
}

TEST(TextboxMouse, ADoubleClickSelectsTheWordWithTheBoundaryAfterIt) {
    struct Case {
        const char* lines;  // as layout() reads them
        int line, pos;
        int sl, sp, el, ep;
    } cases[] = {
        {"hello world", 0, 2, 0, 0, 0, 6},
        {"hello world", 0, 6, 0, 0, 0, 6},
        {"hello world", 0, 7, 0, 6, 0, 11},
        {"hello world", 0, 8, 0, 6, 0, 11},
        {"hello world", 0, 11, 0, 6, 0, 11},
        {"x,y", 0, 1, 0, 0, 0, 2},
        {"f(a+b)", 0, 3, 0, 2, 0, 4},
        {" ab", 0, 0, 0, 1, 0, 1},
        {"(abc", 0, 0, 0, 1, 0, 1},
        {"(abc", 0, 1, 0, 1, 0, 1},
        {"a-b", 0, 2, 0, 0, 0, 3},
        {"1,5", 0, 3, 0, 2, 0, 3},
        {"ab/~/cd", 1, 0, 1, 0, 1, 0},  // an empty line
        // A word the wrapping cut runs on across the lines, from either half.
        {"abcd!/~efgh", 0, 2, 0, 0, 1, 4},
        {"abcd!/~efgh", 1, 2, 0, 0, 1, 4},
        {"abcd/~efgh", 1, 2, 1, 0, 1, 4},
        {"abcd/~efgh", 0, 2, 0, 0, 0, 4},
        {"aaaa(!/~bbb", 0, 2, 0, 0, 1, 3},  // a line's last character never ends the walk
        {"aaaa!/~(bbb", 0, 2, 0, 0, 1, 0},
        // A cut line followed by a line break: text breaks there, so the word ends with the line.
        {"abcd!/efgh", 0, 2, 0, 0, 0, 4},
        {"abcd!/efgh", 1, 2, 1, 0, 1, 4},
    };
    for (const Case& c : cases) {
        Textbox tbx;
        layout(tbx, c.lines);
        TextboxState s;
        s.textbox_click = 1000;
        select(s, c.line, c.pos, c.line, c.pos);
        textbox_select_word(tbx, s);
        const std::string at = std::string(c.lines) + " at " + std::to_string(c.line) + "," + std::to_string(c.pos);
        EXPECT_EQ(s.textbox_select_startline, c.sl) << at;
        EXPECT_EQ(s.textbox_select_startpos, c.sp) << at;
        EXPECT_EQ(s.textbox_select_endline, c.el) << at;
        EXPECT_EQ(s.textbox_select_endpos, c.ep) << at;
        EXPECT_EQ(s.textbox_select_mouseline, c.el) << at;
        EXPECT_EQ(s.textbox_select_mousepos, c.ep) << at;
        EXPECT_EQ(s.textbox_select_clickline, c.sl) << at;  // the anchor at the word's start
        EXPECT_EQ(s.textbox_select_clickpos, c.sp) << at;
        EXPECT_EQ(s.textbox_click, 0);
    }
}

std::string pieces(const TextboxPieces& p) {
    return std::string(p.before) + "|" + std::string(p.selected) + "|" + std::string(p.after);
}

TEST(TextboxMouse, ASingleLineBoxCutsItsVisibleCharactersAroundTheSelection) {
    // "0123456789" scrolled by 2 with 5 characters visible: "23456", positions 2 to 7.
    struct Case {
        int s, e;
        const char* pieces;
    } cases[] = {
        {0, 2, "23456||"},   // ends at the left edge
        {7, 9, "23456||"},   // starts at the end of the visible part
        {8, 9, "23456||"},   // one after it: no character past the visible ones
        {1, 8, "|23456|"},   // over both edges
        {3, 5, "2|34|56"},   // inside
        {0, 4, "|23|456"},   // over the left edge
        {2, 7, "|23456|"},   // exactly the visible part
        {4, 9, "23|456|"},   // over the right edge
        {4, 7, "23|456|"},
    };
    for (const Case& c : cases) EXPECT_EQ(pieces(textbox_single_pieces("0123456789", 2, 5, c.s, c.e)), c.pieces) << c.s << "-" << c.e;
    // Characters are code points.
    EXPECT_EQ(pieces(textbox_single_pieces("°5°6", 1, 2, 2, 3)), "5|°|");
}

TEST(TextboxMouse, AMultiLineBoxCutsEachLineAroundTheSelection) {
    const char* lines[] = {"abc", "de", "fgh"};
    struct Case {
        int sl, sp, el, ep;
        const char* pieces[3];
    } cases[] = {
        {0, 1, 2, 2, {"a|bc|", "|de|", "|fg|h"}},
        {0, 3, 2, 0, {"abc||", "|de|", "||fgh"}},  // from a line's end to a line's start
        {1, 0, 1, 1, {"abc||", "|d|e", "fgh||"}},
        {1, 1, 2, 3, {"abc||", "d|e|", "|fgh|"}},
    };
    for (const Case& c : cases)
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(pieces(textbox_multi_pieces(lines[l], l, c.sl, c.sp, c.el, c.ep)), c.pieces[l])
                << c.sl << "," << c.sp << "-" << c.el << "," << c.ep << " line " << l;
}

}  // namespace
