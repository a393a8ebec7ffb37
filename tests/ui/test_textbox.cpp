/*
 * Checks how a text box record and the shared editing state start out, how text becomes display
 * lines, and how a selection over those lines is read back. The record tests create instances and
 * so use the fixture; the line tests work on plain local values. In the line strings a slash
 * starts a new line, a tilde marks it as continuing the line above, and an exclamation mark flags
 * a line as cut.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/record_types.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/textbox_lines.h"
#include "ui/textbox_fixture.h"

namespace {

// Types are registered before a test makes instances, and destroying the instances afterwards
// keeps one test's records out of the next.
struct TextboxRecords : ::testing::Test {
    void SetUp() override { record_types_register(); }
    void TearDown() override { instance_destroy_all(); }
};

}  // namespace

TEST_F(TextboxRecords, NewBoxStoresItsArgumentsAndStartsWithOneEmptyLine) {
    const Textbox& t = *rec<Textbox>(new_textbox(false, -3, "xyz"));
    EXPECT_FALSE(t.single_line);
    // A limit below zero is stored as given, not raised to 0.
    EXPECT_EQ(t.max_chars, -3);
    EXPECT_EQ(t.filter_chars, "xyz");
    EXPECT_EQ(t.text, "");
    EXPECT_FALSE(t.read_only);
    EXPECT_EQ(t.replace_char, "");
    EXPECT_TRUE(t.select_on_focus);
    EXPECT_EQ(t.suffix, "");
    EXPECT_EQ(t.next_tbx, noone);
    EXPECT_EQ(t.start, 0);
    EXPECT_EQ(t.chars, 0);
    EXPECT_EQ(shown(t), "");
    EXPECT_EQ(t.lines, 1);
    EXPECT_EQ(t.last_text, "");
    EXPECT_EQ(t.last_width, 0);

    struct Variant {
        int (*make)();
        const char* filter;
    };
    // These makers differ only in their filter. The last filter has spaces around the minus, so a
    // space is one of its characters too.
    for (const Variant& v : {Variant{new_textbox_decimals, ".0123456789"}, Variant{new_textbox_integer, "0123456789"},
                             Variant{new_textbox_ndecimals, "-.0123456789"},
                             Variant{new_textbox_ninteger, " - 0123456789"}}) {
        const Textbox& n = *rec<Textbox>(v.make());
        EXPECT_TRUE(n.single_line);
        EXPECT_EQ(n.max_chars, 10);
        EXPECT_EQ(n.filter_chars, v.filter);
    }
}

TEST_F(TextboxRecords, StartupPutsTheSharedStateAtItsStartValuesButKeepsTheKeyTimers) {
    // The type is copied, changed and set again, because instance_create(obj_app) would otherwise
    // run its on_create.
    RecordType app_type = record_type_get(obj_app);
    app_type.on_create = nullptr;  // no start-up chain
    record_type_set(obj_app, app_type);
    app = rec<App>(instance_create(obj_app));
    TextboxState& s = *app_textbox();
    EXPECT_EQ(s.textbox_key_delay, (std::array<double, 8>{}));  // zeros before any start-up

    // Apart from the key timer, each value set here differs from the one expected after the reset,
    // so a field that textbox_startup() missed would show.
    select(s, 1, 2, 3, 4);
    s.textbox_lastfocus = s.textbox_mouseover = 7;
    s.textbox_click = s.textbox_marker = 5;
    s.textbox_isediting = s.textbox_isediting_respond = true;
    s.textbox_input = "q";
    s.textbox_key_delay[2] = 9;
    textbox_startup();
    expect_collapsed(s, 0, 0);
    EXPECT_EQ(s.textbox_lastfocus, -1);
    EXPECT_EQ(s.textbox_mouseover, -1);
    EXPECT_EQ(s.textbox_click, 0);
    EXPECT_EQ(s.textbox_marker, 0);
    EXPECT_FALSE(s.textbox_isediting);
    EXPECT_FALSE(s.textbox_isediting_respond);
    EXPECT_EQ(s.textbox_input, "");
    EXPECT_EQ(s.textbox_key_delay[2], 9);
    // Cleared here because TearDown destroys the instance that app points to.
    app = nullptr;
}

TEST(TextboxLines, TextSetFromOutsideBecomesOneUnwrappedLinePerParagraph) {
    struct Case {
        bool single_line;
        int max_chars;
        const char* text;
        const char* normalised;
        const char* lines;
    } cases[] = {
        {false, 0, "a\r\nb", "a\nb", "a/b"},
        {true, 0, "a\r\nb", "a b", "a b"},
        {false, 0, "ab\n", "ab\n", "ab/"},
        {false, 0, "", "", ""},
        {false, 10, "abcdefghijkl", "abcdefghij", "abcdefghij"},
        {false, 0, "a\rb", "a\rb", "a\rb"},  // a lone CR is a character
        {true, 3, "a\n\nb", "a  ", "a  "},   // cut first, then the breaks become spaces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Textbox t;
        t.single_line = c.single_line;
        t.max_chars = c.max_chars;
        layout(t, "wrapped!/~line!/~x/y");  // flags and leftovers of an earlier text
        // The text must differ from the one layout() left, or the reload would return false and
        // keep the old lines. That holds for the empty case too.
        t.text = c.text;
        EXPECT_TRUE(textbox_reload(t));
        EXPECT_EQ(t.text, c.normalised);
        EXPECT_EQ(shown(t), c.lines);
    }

    Textbox t;
    layout(t, "ab!/~c");
    EXPECT_FALSE(textbox_reload(t));  // the text is the one last drawn: the lines stay
    EXPECT_EQ(shown(t), "ab!/~c");
}

// Breaks follow paragraphs, not display lines: (0,2) to (2,1) in "abcd/~efg/hij" gives "cd" and
// "efg" run together, then CR LF and "h". Positions count characters, so "°" takes one.
TEST(TextboxLines, CopyTakesTheSelectionWithCrLfAtEveryLineBreak) {
    struct Case {
        const char* lines;
        int sl, sp, el, ep;
        const char* copied;
    } cases[] = {
        {"abcd/~efg/hij", 0, 2, 2, 1, "cdefg\r\nh"},
        {"abcd/~efg!/hij", 0, 2, 2, 1, "cdefg\r\nh"},  // a cut line before a break keeps it
        {"abcd/~efg!/~hij", 0, 2, 2, 1, "cdefgh"},
        {"ab//cd", 0, 0, 2, 2, "ab\r\n\r\ncd"},
        {"a°bc", 0, 1, 0, 3, "°b"},
        {"abc", 0, 1, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Textbox t;
        TextboxState s;
        layout(t, c.lines);
        select(s, c.sl, c.sp, c.el, c.ep);
        EXPECT_EQ(textbox_selection_text(t, s), c.copied);
    }
}

TEST(TextboxLines, SelectAllEndsWithTheCaretAtTheEndAndTheAnchorAtTheStart) {
    for (auto [lines, last_line, last_pos] : {std::tuple{"ab/~cd/efg", 2, 3}, std::tuple{"", 0, 0}}) {
        Textbox t;
        TextboxState s;
        layout(t, lines);
        select(s, 1, 1, 1, 1);
        s.textbox_marker = 3;
        textbox_select_all(t, s);
        EXPECT_EQ(std::pair(s.textbox_select_startline, s.textbox_select_startpos), std::pair(0, 0));
        // The click fields hold the anchor and the mouse fields the caret.
        EXPECT_EQ(std::pair(s.textbox_select_clickline, s.textbox_select_clickpos), std::pair(0, 0));
        EXPECT_EQ(std::pair(s.textbox_select_endline, s.textbox_select_endpos), std::pair(last_line, last_pos));
        EXPECT_EQ(std::pair(s.textbox_select_mouseline, s.textbox_select_mousepos), std::pair(last_line, last_pos));
        EXPECT_EQ(s.textbox_marker, 3);
    }
}
