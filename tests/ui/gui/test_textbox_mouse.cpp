#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/gui/textbox_frames.h"

namespace {

using TextboxMouse = TextboxFrames;

std::function<void()> press(double x, double y = 5, bool shift = false) {
    return [=] {
        input_mouse_position(x, y);
        if (shift) input_key(vk_shift, true);
        input_mouse_button(1, true);
    };
}
std::function<void()> move_to(double x, double y = 5) {
    return [=] { input_mouse_position(x, y); };
}
std::function<void()> release() {
    return [] {
        input_mouse_button(1, false);
        input_key(vk_shift, false);
    };
}

void expect_selection(const TextboxState& s, int sl, int sp, int el, int ep, const std::string& when) {
    EXPECT_EQ(s.textbox_select_startline, sl) << when;
    EXPECT_EQ(s.textbox_select_startpos, sp) << when;
    EXPECT_EQ(s.textbox_select_endline, el) << when;
    EXPECT_EQ(s.textbox_select_endpos, ep) << when;
}

TEST_F(TextboxMouse, PressesSelectAllThenPlaceTheCaretSelectAWordOrExtendFromTheAnchor) {
    // 'hello world' in 10-pixel characters: x 24 lies on the left half of the first 'l'.
    Textbox& t = box(true, "hello world");
    frame(t, 900);
    const std::string id = id_text(t);

    // The first press selects everything wherever it lands, and holds the mouse until released.
    frame(t, 1000, press(24));
    expect_selection(s, 0, 0, 0, 11, "first press");
    EXPECT_EQ(s.textbox_select_mousepos, 11);
    EXPECT_EQ(s.textbox_select_clickpos, 0);
    EXPECT_EQ(record.window_focus, id);
    EXPECT_EQ(record.window_busy, id + "click");
    EXPECT_EQ(s.textbox_marker, 1000);
    frame(t, 1016, move_to(64));
    expect_selection(s, 0, 0, 0, 11, "dragged after the first press");
    frame(t, 1032, release());
    EXPECT_EQ(record.window_busy, "");

    // The anchor is at the start, so the next press is at another place: a plain click.
    frame(t, 1100, press(24));
    expect_collapsed(s, 0, 2);
    EXPECT_EQ(s.textbox_click, 1100);
    EXPECT_EQ(record.window_busy, id);
    frame(t, 1116, release());

    // The same place 300 ms later: the word and the space after it, the held button let go.
    frame(t, 1400, press(24));
    expect_selection(s, 0, 0, 0, 6, "double click");
    EXPECT_EQ(s.textbox_select_mousepos, 6);
    EXPECT_EQ(s.textbox_click, 0);
    frame(t, 1416, move_to(90));
    expect_selection(s, 0, 0, 0, 6, "held after the double click");
    EXPECT_EQ(record.window_busy, "");
    frame(t, 1432, release());

    // A third quick press there is a plain click, and so is one 600 ms after the last.
    for (double time : {1500.0, 2100.0}) {
        frame(t, time, press(24));
        expect_collapsed(s, 0, 2);
        EXPECT_EQ(s.textbox_click, time);
        frame(t, time + 16, release());
    }

    // 300 ms later at another place: a plain click that moves the anchor.
    frame(t, 2300, press(74));
    expect_collapsed(s, 0, 7);
    frame(t, 2316, release());

    // Shift and a press keep the anchor: the selection runs from it to the new caret.
    frame(t, 2400, press(24, 5, true));
    EXPECT_EQ(s.textbox_select_clickpos, 7);
    EXPECT_EQ(s.textbox_select_mousepos, 2);
    frame(t, 2416);
    expect_selection(s, 0, 2, 0, 7, "Shift and a press");
    EXPECT_EQ(record.window_focus, id);

    // A drag moves the caret with the mouse and the selection from the anchor.
    frame(t, 2432, move_to(96));
    frame(t, 2448);
    expect_selection(s, 0, 7, 0, 10, "dragged");
    frame(t, 2464, release());
    EXPECT_EQ(record.window_busy, "");
}

TEST_F(TextboxMouse, ShiftAndAPressOnAnotherBoxActsAsAPlainPress) {
    Textbox& a = box(true, "abcdef");
    Textbox& b = box(true, "uvwxyz");
    b.select_on_focus = false;
    keyboard_in(a);
    select(s, 0, 1, 0, 5);
    step(1000, press(33, 45, true));
    textbox_draw(a, 0, 0, 300, 30);
    textbox_draw(b, 0, 40, 300, 30);
    EXPECT_EQ(record.window_focus, id_text(b));
    expect_collapsed(s, 0, 3);
}

TEST_F(TextboxMouse, AButtonHeldFromEmptySpaceOntoABoxSelectsAllOrDragsAndItsReleaseFreesTheMouse) {
    struct Case {
        const char* name;
        bool select_on_focus, last_focused;
        bool selects_all;
    } cases[] = {
        {"a box that selects on focus", true, false, true},
        {"a box without select on focus", false, false, false},
        {"the last-focused box while another control has the keyboard", true, true, false},
    };
    for (const Case& c : cases) {
        Textbox& t = box(true, "hello world");
        t.select_on_focus = c.select_on_focus;
        record.window_focus = "other";
        s.textbox_isediting = false;
        s.textbox_lastfocus = c.last_focused ? t.id : -1;
        select(s, 0, 0, 0, 0);
        frame(t, 1000, press(350));  // on nothing
        frame(t, 1016, move_to(24));
        if (c.selects_all) {
            EXPECT_EQ(record.window_focus, id_text(t)) << c.name;
            expect_selection(s, 0, 0, 0, 11, c.name);
        } else {
            // The box owns the drag without the keyboard; its caret follows the mouse.
            EXPECT_EQ(record.window_focus, "other") << c.name;
            EXPECT_EQ(record.window_busy, id_text(t)) << c.name;
            EXPECT_EQ(s.textbox_select_mousepos, 2) << c.name;
        }
        frame(t, 1032, release());
        EXPECT_EQ(record.window_busy, "") << c.name;
    }
}

TEST_F(TextboxMouse, ADragPastTheEdgesOfAMultiLineBoxTakesTheFirstOrTheLastRowShown) {
    // Ten lines "0" to "9" of one character, four rows shown from line 3.
    std::string text;
    for (int i = 0; i < 10; ++i) text += std::to_string(i) + (i < 9 ? "\n" : "");
    Textbox& t = box(false, text);
    const double h = 4 * line_height + 2;
    frame(t, 900, {}, 100, h);
    t.start = 3;
    keyboard_in(t);
    frame(t, 1000, press(5, line_height + 1), 100, h);
    EXPECT_EQ(s.textbox_select_mouseline, 4);
    // Above the box: the first row; right of it: the row at the mouse's height; below: the last
    // row shown, while the drag scrolls the view a line a frame.
    frame(t, 1016, move_to(200, 2 * line_height + 1), 100, h);
    EXPECT_EQ(s.textbox_select_mouseline, 5);
    EXPECT_EQ(s.textbox_select_mousepos, 1);
    frame(t, 1032, move_to(5, -30), 100, h);
    EXPECT_EQ(t.start, 2);
    EXPECT_EQ(s.textbox_select_mouseline, 2);
    frame(t, 1048, move_to(5, h + 30), 100, h);
    EXPECT_EQ(t.start, 3);
    EXPECT_EQ(s.textbox_select_mouseline, 6);
    frame(t, 1064, release(), 100, h);

    // A press below the text of a box taller than it lands on its last line.
    Textbox& u = box(false, "ab\ncd");
    u.select_on_focus = false;
    frame(u, 2000, press(15, 3 * line_height), 100, h);
    expect_collapsed(s, 1, 2);
}

TEST_F(TextboxMouse, TheMousePointerIsAnIBeamOverABoxAndOnlyTheBoxThatSetItGivesItBack) {
    Textbox& a = box(true, "a");
    Textbox& b = box(true, "b");
    auto both = [&](double time, std::function<void()> events) {
        step(time, std::move(events));
        textbox_draw(a, 0, 0, 100, 30);
        textbox_draw(b, 0, 40, 100, 30);
    };
    both(1000, move_to(5, 5));
    EXPECT_EQ(record.mouse_cursor, cr_beam);
    EXPECT_EQ(s.textbox_mouseover, a.id);
    both(1016, move_to(5, 45));
    EXPECT_EQ(record.mouse_cursor, cr_beam);
    EXPECT_EQ(s.textbox_mouseover, b.id);
    both(1032, move_to(5, 80));
    EXPECT_EQ(record.mouse_cursor, cr_default);
    EXPECT_EQ(s.textbox_mouseover, -1);
    // Another control's pointer is left alone by a box that did not set it.
    both(1048, {});
    record.mouse_cursor = cr_size_we;
    textbox_draw(a, 0, 0, 100, 30);
    EXPECT_EQ(record.mouse_cursor, cr_size_we);
}

TEST_F(TextboxPaint, TheSelectionIsWhiteOnABandClippedAtTheRightEdgeAndHidesTheSuffix) {
    const int lh = int(line_height);
    Textbox& percent = box(true, "50");
    percent.suffix = "%";
    Textbox& wide = box(false, "abcde ");  // the space reaches past a 55-pixel box
    step(5000);
    draw_at(percent, 20, 20, 100, lh);
    draw_focused(wide, 20, 60, 55, 2 * lh, 0, 0, 0, 6);
    draw_end();
    drawing = false;
    EXPECT_TRUE(inked(40, 20, 50, 20 + lh));  // the suffix after "50"
    EXPECT_EQ(colour_at(20 + 53, 61), c_accent);
    EXPECT_EQ(colour_at(20 + 53, 60 + lh - 1), c_accent);
    EXPECT_EQ(colour_at(20 + 56, 61), c_background);
    EXPECT_EQ(colour_at(20 + 53, 60 + lh), c_background);
    EXPECT_TRUE(has_colour(20, 60, 70, 60 + lh, c_white));
    EXPECT_FALSE(has_colour(20, 60, 70, 60 + lh, c_text_main));

    // Selected, the same box shows no suffix.
    step(5016);
    draw_focused(percent, 20, 20, 100, lh, 0, 0, 0, 2);
    draw_end();
    drawing = false;
    EXPECT_EQ(colour_at(21, 21), c_accent);
    EXPECT_FALSE(inked(41, 20, 50, 20 + lh));  // the caret stands at 40
}

TEST_F(TextboxPaint, TheCaretBlinksFromTheMarkerAndABoxLowerThanALineDrawsNothing) {
    const int lh = int(line_height);
    Textbox& t = box(true, "ab");
    keyboard_in(t);
    select(s, 0, 2, 0, 2);
    struct Frame {
        double time;
        bool caret;
    } frames[] = {{5000, true}, {5499, true}, {5500, false}, {5600, false}, {5999, false}, {6000, true}};
    for (const Frame& f : frames) {
        step(f.time);
        s.textbox_marker = 5000;
        textbox_draw(t, 20, 20, 100, lh);
        draw_end();
        drawing = false;
        EXPECT_EQ(colour_at(40, 20 + lh / 2) == c_text_main, f.caret) << f.time;
        EXPECT_EQ(colour_at(39, 20 + lh / 2) == c_text_main, false) << f.time;
    }
    // Read-only: no caret.
    t.read_only = true;
    step(6016);
    s.textbox_marker = 6016;
    textbox_draw(t, 20, 20, 100, lh);
    draw_end();
    drawing = false;
    EXPECT_NE(colour_at(40, 20 + lh / 2), c_text_main);

    Textbox& low = box(true, "xyz");
    step(7000);
    EXPECT_FALSE(textbox_draw(low, 20, 100, 100, lh - 1));
    draw_end();
    drawing = false;
    EXPECT_FALSE(inked(20, 100, 120, 100 + lh));
    EXPECT_EQ(low.last_text, "xyz");
    EXPECT_EQ(low.last_width, 100);
}

TEST_F(TextboxPaint, SingleAndMultiLineBoxesMatchTheirPictures) {
    const int lh = int(line_height);
    Textbox& plain = box(true, "plain text");
    Textbox& selected = box(true, "hello wide world");
    Textbox& caret = box(true, "caret here");
    Textbox& suffix = box(true, "45");
    suffix.suffix = "%";
    Textbox& suffix_selected = box(true, "45");
    suffix_selected.suffix = "%";
    step(5000);
    draw_at(plain, 20, 20, 150, lh);
    draw_focused(selected, 20, 50, 150, lh, 0, 6, 0, 10);
    draw_focused(caret, 20, 80, 150, lh, 0, 5, 0, 5);
    draw_at(suffix, 20, 110, 150, lh);
    draw_focused(suffix_selected, 20, 140, 150, lh, 0, 0, 0, 2);
    draw_end();
    drawing = false;
    EXPECT_TRUE(picture_matches("textbox_single", 16, 16, 160, 152));

    Textbox& multi = box(false, "first line\nsecond one\n\nlast");
    Textbox& multi_plain = box(false, "two plain\nlines");
    step(6000);
    draw_focused(multi, 20, 20, 150, 5 * lh, 0, 6, 3, 2);
    draw_at(multi_plain, 200, 20, 150, 5 * lh);
    draw_end();
    drawing = false;
    EXPECT_TRUE(picture_matches("textbox_multi", 16, 16, 364, 120));
}

}  // namespace
