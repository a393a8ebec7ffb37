#include "ui/gui/textbox_frames.h"

namespace {

using TextboxWrapFrames = TextboxPaint;

TEST_F(TextboxWrapFrames, TypingWrapsTheBoxWithTheKeyboardAndKeepsItsCaretLineInView) {
    // 'aaaa bbbb ' in a box ten characters wide and two rows high, the caret at its end.
    Textbox& t = box(false, "aaaa bbbb ");
    const double h = 2 * line_height + 1;
    frame(t, 1000, {}, 100, h);  // exactly as wide: nothing to break
    EXPECT_EQ(shown(t), "aaaa bbbb ");
    keyboard_in(t);
    select(s, 0, 10, 0, 10);
    frame(t, 1016, {}, 100, h);
    // Narrower: the trailing space opens an empty line and the caret goes there.
    frame(t, 1032, {}, 95, h);
    EXPECT_EQ(shown(t), "aaaa bbbb /~");
    expect_collapsed(s, 1, 0);
    // Typed words wrap on; the view follows the caret line.
    keyboard_string = "cccc dddd eeee";
    frame(t, 1048, {}, 95, h);
    EXPECT_EQ(shown(t), "aaaa bbbb /~cccc dddd /~eeee");
    EXPECT_EQ(t.text, "aaaa bbbb cccc dddd eeee");
    expect_collapsed(s, 2, 4);
    EXPECT_EQ(t.start, 1);
    // A view scrolled by the wheel stays while nothing re-wraps.
    frame(t, 1064, [] { input_mouse_wheel(1); }, 95, h);
    EXPECT_EQ(t.start, 0);
    frame(t, 1080, {}, 95, h);
    EXPECT_EQ(t.start, 0);
}

TEST_F(TextboxWrapFrames, AResizedBoxWithoutTheKeyboardLeavesTheEditingPointsAndItsCaretLineAlone) {
    Textbox& edited = box(true, "hello wide world");
    Textbox& other = box(false, "aaaa bbbb cccc dddd");
    const double h = 2 * line_height + 1;
    keyboard_in(edited);
    step(1000);
    draw(edited);
    textbox_draw(other, 0, 50, 200, h);
    select(s, 0, 6, 0, 16);
    other.start = 2;
    step(1016);
    draw(edited);
    textbox_draw(other, 0, 50, 45, h);
    EXPECT_EQ(shown(other), "aaaa /~bbbb /~cccc /~dddd");
    EXPECT_EQ(other.start, 2);  // only bounded
    EXPECT_EQ(s.textbox_select_startline, 0);
    EXPECT_EQ(s.textbox_select_startpos, 6);
    EXPECT_EQ(s.textbox_select_mouseline, 0);
    EXPECT_EQ(s.textbox_select_mousepos, 16);
}

TEST_F(TextboxWrapFrames, AWideAndANarrowBoxMatchTheirPicture) {
    const char* text =
        "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs.\n"
        "Sphinx of black quartz, judge my vow.";
    Textbox& wide = box(false, text);
    Textbox& narrow = box(false, text);
    step(5000);
    // The same characters selected in both: from the 11th of the first paragraph to the 7th of
    // the second, placed on the paragraphs before they wrap.
    draw_focused(wide, 20, 20, 250, 8 * line_height, 0, 10, 1, 6);
    draw_focused(narrow, 290, 20, 110, 10 * line_height, 0, 10, 1, 6);
    draw_end();
    drawing = false;
    EXPECT_GT(wide.lines, 3);
    EXPECT_GT(narrow.lines, wide.lines);
    EXPECT_TRUE(picture_matches("textbox_wrap"));
}

TEST_F(TextboxWrapFrames, ANarrowedBoxWidenedBackPullsItsTextBackWithTheSelectionOnTheSameCharacters) {
    Textbox& t = box(false, "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs.");
    const double h = 5 * line_height;
    step(5000);
    // Drawn three times in one frame as the box with the keyboard: wide, narrow, wide again.
    keyboard_in(t);
    select(s, 0, 16, 0, 50);
    s.textbox_click = 0;
    draw_at(t, 20, 20, 250, h);
    const std::string wide = shown(t), selected = textbox_selection_text(t, s);
    keyboard_in(t);
    draw_at(t, 290, 20, 110, 2 * h);
    EXPECT_GT(t.lines, 4);
    EXPECT_EQ(textbox_selection_text(t, s), selected);
    keyboard_in(t);
    draw_at(t, 20, 30 + h, 250, h);
    EXPECT_EQ(shown(t), wide);
    EXPECT_EQ(textbox_selection_text(t, s), selected);
    EXPECT_EQ(selected, "fox jumps over the lazy dog. Pack ");
    draw_end();
    drawing = false;
    EXPECT_TRUE(picture_matches("textbox_rewrap"));
}

}  // namespace
