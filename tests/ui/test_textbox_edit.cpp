/*
 * Drives textbox_edit() with insertions, deletions, filters, limits and masks, and checks that the
 * text, the display lines and the caret stay in step. The table tests lay out lines from a short
 * string, place a selection, make one edit and compare the result. In those strings a slash starts
 * a line, a tilde marks it as continuing the one above and an exclamation mark flags a line as
 * cut. The last test runs long series of random edits against a simple model that works on the
 * text by character offsets.
 */
#include <gtest/gtest.h>

#include <random>

#include "runtime/clock.h"
#include "runtime/text.h"
#include "ui/textbox/textbox_edit.h"
#include "ui/textbox_fixture.h"

namespace {

struct TextboxEdit : ::testing::Test {
    Textbox t;
    TextboxState s;
    // Fixed and not zero, so a marker set by an edit can be told from one still at 0.
    static constexpr double now = 5000;
    void SetUp() override { clock_set(now, 0); }
};

}  // namespace

TEST_F(TextboxEdit, InsertionGoesIntoTextAndTheLinesAndLeavesTheCaretAfterIt) {
    struct Case {
        const char* lines;
        int line, pos;
        const char* insert;
        const char* after;
        int caret_line, caret_pos;
        // Only a line that does not continue the one above has an LF before it here, so
        // "abc/~def/gh" stands for "abcdef\ngh".
        const char* text;
    } cases[] = {
        {"hello", 0, 2, "x", "hexllo", 0, 3, "hexllo"},
        {"hello", 0, 2, "\n", "he/llo", 1, 0, "he\nllo"},
        {"hello", 0, 2, "X\nY\nZ", "heX/Y/Zllo", 2, 1, "heX\nY\nZllo"},
        {"hello", 0, 2, "X\n", "heX/llo", 1, 0, "heX\nllo"},
        {"hello", 0, 2, "\n\n", "he//llo", 2, 0, "he\n\nllo"},
        {"AB", 0, 1, "x\ny\nz", "Ax/y/zB", 2, 1, "Ax\ny\nzB"},
        // The lines after the caret line move down once, with their flags.
        {"hello/~ab!/~c/d", 0, 2, "X\nY\nZ", "heX/Y/Zllo/~ab!/~c/d", 2, 1, "heX\nY\nZlloabc\nd"},
        // The caret on the last line: only the caret line moves.
        {"ab/cd", 1, 1, "X\nY", "ab/cX/Yd", 2, 1, "ab\ncX\nYd"},
        // A wrapped caret line: the first half keeps its wrap, the second follows a break.
        {"abc/~def/gh", 1, 1, "\n", "abc/~d/ef/gh", 2, 0, "abcd\nef\ngh"},
        {"abc/~def/gh", 1, 1, "X\nY\nZ", "abc/~dX/Y/Zef/gh", 3, 1, "abcdX\nY\nZef\ngh"},
        // A cut caret line: the flag goes with its end to the last new line.
        {"abc!/~def!/~gh", 1, 1, "\n", "abc!/~d/ef!/~gh", 2, 0, "abcd\nefgh"},
        {"abc!/~def!/~gh", 1, 1, "X\nY", "abc!/~dX/Yef!/~gh", 2, 1, "abcdX\nYefgh"},
        // A cut line before a break still has its break in text.
        {"ab!/cd", 1, 1, "x", "ab!/cxd", 1, 2, "ab\ncxd"},
        {"°5", 0, 0, "x", "x°5", 0, 1, "x°5"},
        {"°5", 0, 1, "x", "°x5", 0, 2, "°x5"},
        {"°5", 0, 2, "x", "°5x", 0, 3, "°5x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lines) + " + " + c.insert);
        // A new state for each case puts the marker back to 0; the box is reused and laid out
        // afresh.
        TextboxState state;
        layout(t, c.lines);
        select(state, c.line, c.pos, c.line, c.pos);
        std::string insert = c.insert;
        EXPECT_TRUE(textbox_edit(t, state, insert, textbox_delete_none));
        EXPECT_EQ(shown(t), c.after);
        EXPECT_EQ(t.text, c.text);
        expect_collapsed(state, c.caret_line, c.caret_pos);
        EXPECT_EQ(state.textbox_marker, now);
        // The insertion is passed by reference and changed: one that held a line break comes back
        // as a single space, any other as it was.
        EXPECT_EQ(insert, std::string(c.insert).find('\n') == std::string::npos ? c.insert : " ");
    }
}

// The filter drops characters first, then the limit cuts what is left. Room is counted after the
// selection has gone and includes line breaks: "ab\ncd" is 5 characters, so a limit of 6 lets in
// only the "x" of "xyz", while "123" with its last two selected has room for "45" under a limit of
// 3. A limit of 0 or less cuts nothing.
TEST_F(TextboxEdit, FilterAndLimitCutTheInsertion) {
    struct Case {
        bool single_line;
        int max_chars;
        const char* filter;
        const char* lines;
        int sl, sp, el, ep;
        const char* insert;
        const char* text;
        bool edited;
    } cases[] = {
        {true, 10, "", "abcdefghij", 0, 10, 0, 10, "a", "abcdefghij", false},
        {true, 10, "", "abcdefgh", 0, 8, 0, 8, "uvwxyz", "abcdefghuv", true},
        {false, 6, "", "ab/cd", 1, 2, 1, 2, "xyz", "ab\ncdx", true},
        {false, 6, "", "ab/cd", 1, 2, 1, 2, "x\ny", "ab\ncdx", true},
        {true, 0, "", "abc", 0, 3, 0, 3, "uvwxyz", "abcuvwxyz", true},
        {true, -2, "", "abc", 0, 3, 0, 3, "uvwxyz", "abcuvwxyz", true},
        {true, 3, "", "123", 0, 1, 0, 3, "45", "145", true},
        {true, 10, "0123456789", "", 0, 0, 0, 0, "a1b2", "12", true},
        {true, 10, "0123456789", "", 0, 0, 0, 0, "ab", "", false},
        {true, 10, " - 0123456789", "", 0, 0, 0, 0, "1\n2", "12", true},
        {true, 0, "", "", 0, 0, 0, 0, "one\ntwo", "one two", true},
        {true, 0, "°0123456789", "", 0, 0, 0, 0, "a°5", "°5", true},
        // A letter typed over a selected number changes nothing.
        {true, 10, "0123456789", "12", 0, 0, 0, 2, "a", "12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lines) + " + " + c.insert);
        TextboxState state;
        // The box is shared by the cases, so each one sets all three options rather than inherit
        // them.
        t.single_line = c.single_line;
        t.max_chars = c.max_chars;
        t.filter_chars = c.filter;
        layout(t, c.lines);
        select(state, c.sl, c.sp, c.el, c.ep);
        std::string insert = c.insert;
        EXPECT_EQ(textbox_edit(t, state, insert, textbox_delete_none), c.edited);
        EXPECT_EQ(t.text, c.text);
        // Read after the edit, when the insertion has been cut down to what went in; empty means
        // that nothing was inserted.
        EXPECT_EQ(state.textbox_marker, insert.empty() ? 0 : now);  // the blink restarts on insertion only
        EXPECT_EQ(t.lines, c.single_line ? 1 : 2);
    }
}

// What goes is a character of the text, not a step on screen. At the start of "cd" in "ab/cd"
// Backspace removes the LF and joins the lines, but in "abc/~de" there is no LF between the lines,
// so it removes the "c" and gives "abde".
TEST_F(TextboxEdit, BackspaceAndDeleteRemoveOneCharacterOfText) {
    struct Case {
        const char* name;
        const char* lines;
        int sl, sp, el, ep;
        // 1 is Backspace, -1 is Delete and 2 is a cut, which removes a selection but no character
        // beside a bare caret.
        int request;
        const char* after;
        int caret_line, caret_pos;
        const char* text;
    } cases[] = {
        {"hard join, Backspace", "ab/cd/ef/~gh", 1, 0, 1, 0, 1, "abcd/ef/~gh", 0, 2, "abcd\nefgh"},
        {"hard join, Delete", "ab/cd/ef/~gh", 0, 2, 0, 2, -1, "abcd/ef/~gh", 0, 2, "abcd\nefgh"},
        {"wrapped, Backspace", "abc/~de", 1, 0, 1, 0, 1, "abde", 0, 2, "abde"},
        {"wrapped, Delete", "abc/~de", 0, 3, 0, 3, -1, "abc/~e", 0, 3, "abce"},
        {"inside, Backspace", "abc", 0, 2, 0, 2, 1, "ac", 0, 1, "ac"},
        {"inside, Delete", "abc", 0, 2, 0, 2, -1, "ab", 0, 2, "ab"},
        {"start, Backspace", "ab/cd", 0, 0, 0, 0, 1, "ab/cd", 0, 0, "ab\ncd"},
        {"end, Delete", "ab/cd", 1, 2, 1, 2, -1, "ab/cd", 1, 2, "ab\ncd"},
        // A joined line ends as the lower line did.
        {"join takes the lower cut flag, Backspace", "ab/cd!/~ef", 1, 0, 1, 0, 1, "abcd!/~ef", 0, 2, "abcdef"},
        {"join takes the lower cut flag, Delete", "ab!/cd/~ef", 0, 2, 0, 2, -1, "abcd/~ef", 0, 2, "abcdef"},
        {"selection in a line", "abcdef", 0, 1, 0, 4, 1, "aef", 0, 1, "aef"},
        {"selection across lines", "abc/~def/gh!/~ij", 0, 1, 2, 1, -1, "ah!/~ij", 0, 1, "ahij"},
        {"cut", "abc", 0, 0, 0, 2, 2, "c", 0, 0, "c"},
        {"cut with nothing selected", "abc", 0, 1, 0, 1, 2, "abc", 0, 1, "abc"},
        // An empty line holds no character: it goes, and the key acts on what lies beyond.
        {"Backspace after an empty line", "ab//~cd", 2, 0, 2, 0, 1, "abcd", 0, 2, "abcd"},
        {"Backspace after an empty wrapped line", "ab/~/~cd", 2, 0, 2, 0, 1, "acd", 0, 1, "acd"},
        {"Backspace after an empty first line", "/~cd", 1, 0, 1, 0, 1, "cd", 0, 0, "cd"},
        {"Delete before an empty line", "ab/~/cd", 0, 2, 0, 2, -1, "abcd", 0, 2, "abcd"},
        {"Delete before an empty wrapped line", "ab/~/~cd", 0, 2, 0, 2, -1, "ab/~d", 0, 2, "abd"},
        {"Delete before an empty last line", "ab/~", 0, 2, 0, 2, -1, "ab", 0, 2, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextboxState state;
        layout(t, c.lines);
        select(state, c.sl, c.sp, c.el, c.ep);
        std::string insert;
        // A deletion request counts as an edit even when there is nothing to remove, as with
        // Backspace at the very start.
        EXPECT_TRUE(textbox_edit(t, state, insert, c.request));
        EXPECT_EQ(shown(t), c.after);
        EXPECT_EQ(t.text, c.text);
        expect_collapsed(state, c.caret_line, c.caret_pos);
        EXPECT_EQ(state.textbox_marker, 0);
    }

    // Both keys at once ask for nothing: no edit, and the selection stays.
    layout(t, "abc");
    select(s, 0, 1, 0, 2);
    std::string insert;
    EXPECT_FALSE(textbox_edit(t, s, insert, textbox_delete_none));
    EXPECT_EQ(t.text, "abc");
    EXPECT_EQ(s.textbox_select_endpos, 2);
}

// The lines hold one mask character for each real one while the text keeps the real ones, so an
// edit has to find its place in the text by counting characters, not by comparing the two.
TEST_F(TextboxEdit, MaskedBoxKeepsTheRealCharactersInText) {
    t.replace_char = "*";
    std::string insert = "ab";
    EXPECT_TRUE(textbox_edit(t, s, insert, textbox_delete_none));
    EXPECT_EQ(t.text, "ab");
    EXPECT_EQ(shown(t), "**");
    expect_collapsed(s, 0, 2);
    // The string still holds "ab" from the first edit and would be typed again along with the
    // deletion.
    insert.clear();
    EXPECT_TRUE(textbox_edit(t, s, insert, textbox_delete_back));
    EXPECT_EQ(t.text, "a");
    EXPECT_EQ(shown(t), "*");

    // Text from outside is masked too; a longer mask shows its first character.
    t.replace_char = "#+";
    t.text = "abc\nd°";
    ASSERT_TRUE(textbox_reload(t));
    EXPECT_EQ(shown(t), "###/##");
    select(s, 1, 1, 1, 1);
    insert = "X\nYZ";
    EXPECT_TRUE(textbox_edit(t, s, insert, textbox_delete_none));
    EXPECT_EQ(t.text, "abc\ndX\nYZ°");
    EXPECT_EQ(shown(t), "###/##/###");
    expect_collapsed(s, 2, 2);

    select(s, 0, 2, 2, 1);
    EXPECT_EQ(textbox_selection_text(t, s), "#\r\n##\r\n#");  // a copy takes what is shown
    // The selection covers "c", a break, "dX", a break and "Y", which leaves "abZ°" on one line.
    EXPECT_TRUE(textbox_edit(t, s, insert = "", textbox_delete_forward));
    EXPECT_EQ(t.text, "abZ°");
    EXPECT_EQ(shown(t), "####");
    select(s, 0, 2, 0, 2);
    EXPECT_TRUE(textbox_edit(t, s, insert = "", textbox_delete_forward));
    EXPECT_EQ(t.text, "ab°");
}

namespace {

// text spelt from the lines by hand: an LF before each line that does not continue the last.
std::string joined(const Textbox& t) {
    std::string out;
    for (int i = 0; i < t.lines; ++i) out += (i > 0 && !t.line_wrap[std::size_t(i)] ? "\n" : "") + t.line[std::size_t(i)];
    return out;
}

int place(const Textbox& t, int line, int pos) {
    int n = pos;
    for (int i = 0; i < line; ++i) n += string_length(t.line[std::size_t(i)]) + (t.line_wrap[std::size_t(i) + 1] ? 0 : 1);
    return n;
}

// Steps by whole characters, so "°" becomes one asterisk although it takes two bytes; line breaks
// stay.
std::string masked(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += utf8_char(text, at).size) out += text[at] == '\n' ? '\n' : '*';
    return out;
}

}  // namespace

TEST_F(TextboxEdit, RandomEditsKeepTextTheLinesJoinedAndTheCaretAtItsPlace) {
    // The fixed seed and the plain remainder in pick() give the same series on each run; the
    // library's distributions may differ between implementations.
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    // LF is listed twice to make breaks more frequent. A lone CR is an ordinary character.
    const char* chars[] = {"a", "b", "-", " ", "°", "\r", "\n", "\n"};
    auto random_text = [&](int most) {
        std::string out;
        for (int n = pick(most + 1); n > 0; --n) out += chars[pick(8)];
        return out;
    };
    // Random display lines for text: paragraphs cut into wrapped lines, some of one character
    // or none, the lines before a continuation sometimes marked as cut.
    auto random_layout = [&](Textbox& box, const std::string& text) {
        std::string spec;
        bool wrap = false;
        std::size_t at = 0;
        for (bool first = true;; first = false) {
            std::string l;
            // A line can stop before any character with a chance of one in four, which also yields
            // empty lines. A single-line box is never cut.
            while (at < text.size() && text[at] != '\n' && (box.single_line || pick(4) != 0)) {
                const std::size_t size = utf8_char(text, at).size;
                l += box.replace_char.empty() ? text.substr(at, size) : "*";
                at += size;
            }
            if (!first) spec += '/';
            spec += (wrap ? "~" : "") + l;
            if (at == text.size()) break;
            // A stop at an LF uses it up and starts a new paragraph; a stop elsewhere uses up
            // nothing, and the next line continues this one.
            wrap = text[at] != '\n';
            if (!wrap) ++at;
            else if (pick(2)) spec += '!';
        }
        layout(box, spec);
        // Set after layout(), which fills the text from the lines and would leave asterisks in a
        // masked box.
        box.text = box.last_text = text;
    };

    for (int trial = 0; trial < 300; ++trial) {
        Textbox box;
        TextboxState state;
        box.single_line = pick(5) == 0;
        box.max_chars = pick(3) == 0 ? 4 + pick(20) : 0;
        box.filter_chars = pick(4) == 0 ? "a\n°" : "";
        box.replace_char = pick(4) == 0 ? "*" : "";
        // The model needs a text within the limit from the start. The filter is not applied here,
        // as it governs insertions only.
        std::string text = string_copy(random_text(16), 1, box.max_chars > 0 ? box.max_chars : 99);
        if (box.single_line) text = string_replace_all(text, "\n", " ");
        random_layout(box, text);
        for (int step = 0; step < 25; ++step) {
            if (!box.single_line && pick(4) == 0) random_layout(box, text);
            int points[2][2];
            for (auto& p : points) {
                p[0] = pick(box.lines);
                p[1] = pick(string_length(box.line[std::size_t(p[0])]) + 1);
            }
            // Pairs compare by line, then by position, which puts the start of the selection
            // first.
            if (std::pair(points[0][0], points[0][1]) > std::pair(points[1][0], points[1][1])) std::swap(points[0], points[1]);
            // Half of the time the end is copied from the start, leaving a bare caret.
            if (pick(2)) std::copy(points[0], points[0] + 2, points[1]);
            select(state, points[0][0], points[0][1], points[1][0], points[1][1]);
            const int request = pick(4) - 1;
            std::string insert = pick(2) ? random_text(4) : "";

            // What the edit must do to text, by offsets.
            int from = place(box, points[0][0], points[0][1]), to = place(box, points[1][0], points[1][1]);
            std::string typed;
            for (std::size_t at = 0; at < insert.size(); at += utf8_char(insert, at).size) {
                const std::string c = insert.substr(at, utf8_char(insert, at).size);
                if (box.filter_chars.empty() || string_pos(c, box.filter_chars) > 0) typed += c;
            }
            // Decided before the limit is applied: a typed character that passes the filter but
            // finds no room still collapses the selection, though the edit then returns false.
            const bool runs = request != 0 || !typed.empty();
            if (runs) {
                // Two places of a selection may be one place of text (either side of a wrap).
                const bool selected = points[0][0] != points[1][0] || points[0][1] != points[1][1];
                // A selection from (0,2) to (1,0) in "ab/~cd" has both ends at offset 2. It still
                // counts as selected, so Backspace only collapses it and removes nothing.
                if (!selected && request == 1 && from > 0) --from;
                if (!selected && request == -1 && from < string_length(text)) ++to;
                text = string_delete(text, from + 1, to - from);
                if (box.max_chars > 0) typed = string_copy(typed, 1, box.max_chars - string_length(text));
                if (box.single_line) typed = string_replace_all(typed, "\n", " ");
                // The string functions count from 1 and the offsets from 0, hence the + 1.
                text = string_insert(typed, text, from + 1);
                from += string_length(typed);
            }

            SCOPED_TRACE(testing::Message() << "trial " << trial << " step " << step << ": " << shown(box) << " from "
                                            << points[0][0] << "," << points[0][1] << " to " << points[1][0] << ","
                                            << points[1][1] << " request " << request << " insert " << insert);
            // Typing that does not fit a full box is no edit.
            EXPECT_EQ(textbox_edit(box, state, insert, request), request != 0 || !typed.empty());
            // A mismatch stops the test, since later steps build on this text.
            ASSERT_EQ(box.text, text);
            ASSERT_EQ(joined(box), box.replace_char.empty() ? text : masked(text));
            // Without an edit the selection stays as it was, so there is no caret to check.
            if (!runs) continue;
            // Checks only that the selection has closed up on the caret, because one offset at a
            // wrap can be shown on either line; the offset itself is compared next.
            expect_collapsed(state, state.textbox_select_mouseline, state.textbox_select_mousepos);
            ASSERT_EQ(place(box, state.textbox_select_mouseline, state.textbox_select_mousepos), from);
            // textbox_offset() must agree with the count made by hand in place().
            EXPECT_EQ(textbox_offset(box, state.textbox_select_mouseline, state.textbox_select_mousepos), from);
            if (box.single_line) {
                EXPECT_EQ(box.lines, 1);
            }
        }
    }
}
