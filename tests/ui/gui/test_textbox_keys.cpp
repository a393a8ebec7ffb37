#include "ui/gui/textbox_frames.h"

namespace {

constexpr int key_a = 65, key_c = 67, key_v = 86, key_x = 88;
constexpr int left_timer = 5;  // Left's place among the repeating keys

using TextboxKeys = TextboxFrames;

TEST_F(TextboxKeys, AHeldKeyActsOnItsPressAfter530MsThenEvery30) {
    Textbox& t = box(true, "abcdefghijklmnopqrstuvwxyz");
    const std::function<void()> tap = [] {
        input_key(vk_right, true);
        input_key(vk_right, false);
    };
    frame(t, 990);
    keyboard_in(t);
    select(s, 0, 0, 0, 0);
    struct Frame {
        double time;
        std::function<void()> events;
        int caret;
    } frames[] = {
        {1000, keys_down({vk_right}), 1},  // the press
        {1016, {}, 1},
        {1529, {}, 1},
        {1531, {}, 2},  // more than 530 ms after it
        {1561, {}, 2},
        {1562, {}, 3},  // more than 30 ms after the last
        {1593, {}, 4},
        {1600, keys_up({vk_right}), 4},
        {1610, keys_down({vk_right}), 5},  // a new press acts at once
        {1620, keys_up({vk_right}), 5},
        // Quick taps, each down and up within its frame: every press acts, none waits out the
        // first delay of the press before.
        {1630, tap, 6},
        {1646, tap, 7},
        {1662, tap, 8},
    };
    for (const Frame& f : frames) {
        frame(t, f.time, f.events);
        EXPECT_EQ(s.textbox_select_mousepos, f.caret) << "at " << f.time;
    }
}

TEST_F(TextboxKeys, AHeldKeyGoesOnRepeatingInTheNextBoxAndOnlyTheBoxWithTheKeyboardTimesIt) {
    Textbox& a = box(true, "abc");
    Textbox& b = box(true, "xyz");
    b.select_on_focus = false;
    frame(a, 990);
    keyboard_in(a);
    select(s, 0, 3, 0, 3);
    step(1000, keys_down({vk_left}));
    draw(a);
    draw(b);  // without the keyboard
    EXPECT_EQ(s.textbox_key_delay[left_timer], 1500);
    step(1531);
    draw(a);
    draw(b);
    EXPECT_EQ(s.textbox_select_mousepos, 1);

    // Another control hands the keyboard to b: no new first delay, the 30 ms go on.
    record.window_focus = id_text(b);
    step(1540);
    draw(a);
    draw(b);
    EXPECT_EQ(s.textbox_select_mousepos, 3);  // entered at the end, Left not yet again
    step(1562);
    draw(b);
    EXPECT_EQ(s.textbox_select_mousepos, 2);

    step(1570, keys_up({vk_left}));
    draw(a);
    EXPECT_EQ(s.textbox_key_delay[left_timer], 1562);
    draw(b);
    EXPECT_EQ(s.textbox_key_delay[left_timer], 0);
}

TEST_F(TextboxKeys, TabEntersTheNextBoxWithAllSelectedOrTheCaretAtTheEnd) {
    for (bool select_on_focus : {true, false}) {
        Textbox& a = box(true, "one");
        Textbox& b = box(true, "two words");
        a.next_tbx = b.id;
        b.select_on_focus = select_on_focus;
        keyboard_in(a);
        s.textbox_click = 500;  // a box was clicked earlier in the run
        step(1000);
        draw(a);
        draw(b);
        step(1016, keys_down({vk_tab}));
        draw(a);
        draw(b);
        input_key(vk_tab, false);
        EXPECT_EQ(record.window_focus, id_text(b));
        EXPECT_EQ(s.textbox_lastfocus, b.id);
        EXPECT_EQ(s.textbox_select_mousepos, 9);
        EXPECT_EQ(s.textbox_select_startpos, select_on_focus ? 0 : 9) << select_on_focus;
        EXPECT_EQ(s.textbox_select_endpos, 9);
        EXPECT_EQ(s.textbox_select_clickpos, select_on_focus ? 0 : 9) << select_on_focus;
    }
}

TEST_F(TextboxKeys, ShiftTabGoesBackRoundTheRingAndStaysWhereTheChainDoesNotComeBack) {
    Textbox& x = box(true, "x");
    Textbox& y = box(true, "y");
    Textbox& z = box(true, "z");
    textbox_ring({x.id, y.id, z.id});
    Textbox& open_end = box(true, "o");
    open_end.next_tbx = x.id;  // leads into the ring, which never leads back to it
    for (Textbox* b : {&x, &y, &z, &open_end}) b->drawn_pass = drawn_passes;  // all shown
    struct Case {
        Textbox& from;
        bool shift;
        const Textbox* to;  // null: the box keeps the keyboard
    } cases[] = {{y, true, &x}, {x, true, &z}, {z, true, &y}, {y, false, &z}, {open_end, true, nullptr}};
    double now = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.text + (c.shift ? " shift" : ""));
        keyboard_in(c.from);
        step(now += 16);
        draw(c.from);
        step(now += 16, c.shift ? keys_down({vk_shift, vk_tab}) : keys_down({vk_tab}));
        draw(c.from);
        release_all();
        EXPECT_EQ(record.window_focus, id_text(c.to ? *c.to : c.from));
        record.window_focus.clear();
    }
}

TEST_F(TextboxKeys, EnterEndsTheEditOfASingleLineBoxYetInsertsTheFramesCharactersAndBreaksAMultiLineOne) {
    for (bool single_line : {true, false}) {
        Textbox& t = box(single_line, "ab");
        frame(t, 990);
        keyboard_in(t);
        select(s, 0, 2, 0, 2);
        EXPECT_TRUE(frame(t, 1000, [] {
            input_text("cd");
            input_key(vk_enter, true);
        }));
        release_all();
        EXPECT_EQ(t.text, single_line ? "abcd" : "ab\n") << single_line;
        EXPECT_EQ(record.window_focus, single_line ? "" : id_text(t));
        EXPECT_EQ(s.textbox_lastfocus, single_line ? -1 : t.id);
        record.window_focus.clear();
    }
}

// Whether the press is on the open context menu is judged where the pointer is now: a pointer
// that leaves the menu and presses in one slow frame was on it only in the frame before.
TEST_F(TextboxKeys, APressEndsTheEditUnlessShiftIsHeldOrItIsOnTheContextMenu) {
    Textbox& t = box(true, "ab");
    struct Case {
        bool shift, menu_under_press, on_menu_a_frame_before, keeps;
    } cases[] = {{false, false, false, false},
                 {true, false, false, true},
                 {false, true, true, true},
                 {false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shift << c.menu_under_press << c.on_menu_a_frame_before);
        keyboard_in(t);
        record.context_menu_mouseon = c.on_menu_a_frame_before;
        record.context_menu_boxes[0] = {490, 490, 20, 20};
        record.context_menu_box_count = c.menu_under_press ? 1 : 0;
        frame(t, 1000, [&] {
            input_mouse_position(500, 500);
            input_mouse_button(1, true);
            if (c.shift) input_key(vk_shift, true);
        });
        EXPECT_EQ(record.window_focus, c.keeps ? id_text(t) : "");
        release_all();
        step(1016);
    }
    record.context_menu_mouseon = false;
    record.context_menu_box_count = 0;
}

TEST_F(TextboxKeys, ABoxNotDrawnLosesTheKeyboardAtTheNextStepAndTheMenuRequestsMadeForIt) {
    Textbox& a = box(true, "first");
    Textbox& b = box(true, "second");
    keyboard_in(a);
    frame(a, 1000);
    // Cut chosen from the context menu, drawn after a, which is then not drawn.
    record.context_menu_tbx_action = record.context_menu_tbx_cut = true;
    step(1016);
    EXPECT_EQ(record.window_focus, id_text(a));
    step(1032);
    EXPECT_EQ(record.window_focus, "");
    EXPECT_FALSE(record.textbox_isediting);
    EXPECT_FALSE(record.context_menu_tbx_action || record.context_menu_tbx_cut);
    // The next box to be edited gets no cut it was never asked for.
    record.window_focus = id_text(b);
    EXPECT_FALSE(draw(b));
    EXPECT_EQ(b.text, "second");
}

TEST_F(TextboxKeys, TypingAndDeletingWaitForControlTheMouseAndAWritableBox) {
    struct Case {
        bool control;
        std::string busy;
        bool read_only;
        const char* text;
    } cases[] = {
        {false, "", false, "axy"}, {true, "", false, "ab"}, {false, "menu", false, "ab"}, {false, "", true, "ab"}};
    for (const Case& c : cases) {
        Textbox& t = box(true, "ab");
        t.read_only = c.read_only;
        frame(t, 990);
        keyboard_in(t);
        select(s, 0, 2, 0, 2);
        step(1000, [&] {
            input_text("xy");
            input_key(vk_backspace, true);
            if (c.control) input_key(vk_control, true);
        });
        record.window_busy = c.busy;
        EXPECT_EQ(draw(t), c.text == std::string("axy")) << c.control << c.busy << c.read_only;
        EXPECT_EQ(t.text, c.text) << c.control << c.busy << c.read_only;
        release_all();
    }
}

TEST_F(TextboxKeys, AReadOnlyBoxCopiesAndSelectsAllWhileItsMenuRequestsStillCutAndPaste) {
    Textbox& t = box(true, "abc");
    t.read_only = true;
    frame(t, 990);
    keyboard_in(t);
    select(s, 0, 1, 0, 2);
    clipboard_set_text("Q");
    double time = 1000;
    auto control = [&](int key) {
        const bool edited = frame(t, time += 16, keys_down({vk_control, key}));
        release_all();
        return edited;
    };
    EXPECT_FALSE(control(key_x));
    EXPECT_FALSE(control(key_v));
    EXPECT_EQ(t.text, "abc");
    EXPECT_EQ(clipboard_get_text(), "Q");
    EXPECT_FALSE(control(key_c));
    EXPECT_EQ(clipboard_get_text(), "b");
    control(key_a);
    EXPECT_EQ(s.textbox_select_startpos, 0);
    EXPECT_EQ(s.textbox_select_endpos, 3);

    record.context_menu_tbx_action = record.context_menu_tbx_cut = true;
    EXPECT_TRUE(frame(t, time += 16));
    EXPECT_EQ(t.text, "");
    EXPECT_EQ(clipboard_get_text(), "abc");
    record.context_menu_tbx_action = record.context_menu_tbx_paste = true;
    EXPECT_TRUE(frame(t, time += 16));
    EXPECT_EQ(t.text, "abc");
    EXPECT_FALSE(record.context_menu_tbx_action || record.context_menu_tbx_paste);
}

TEST_F(TextboxKeys, CommandsCutCopyPasteAndSelectAllTheLastAskedWinning) {
    // Control+X and Control+A together: everything selected, nothing cut.
    Textbox& t = box(true, "abc");
    frame(t, 990);
    keyboard_in(t);
    select(s, 0, 0, 0, 2);
    clipboard_set_text("Q");
    EXPECT_FALSE(frame(t, 1000, keys_down({vk_control, key_x, key_a})));
    release_all();
    EXPECT_EQ(t.text, "abc");
    EXPECT_EQ(clipboard_get_text(), "Q");
    EXPECT_EQ(s.textbox_select_endpos, 3);

    // A cut takes the selection; with nothing selected it leaves the clipboard and still edits.
    select(s, 0, 0, 0, 2);
    EXPECT_TRUE(frame(t, 1016, keys_down({vk_control, key_x})));
    release_all();
    EXPECT_EQ(t.text, "c");
    EXPECT_EQ(clipboard_get_text(), "ab");
    clipboard_set_text("Q");
    EXPECT_TRUE(frame(t, 1032, keys_down({vk_control, key_x})));
    release_all();
    EXPECT_EQ(t.text, "c");
    EXPECT_EQ(clipboard_get_text(), "Q");

    // A pasted CR LF is one line break, a space in a single-line box.
    for (bool single_line : {true, false}) {
        Textbox& p = box(single_line, "x");
        frame(p, 990);
        keyboard_in(p);
        select(s, 0, 1, 0, 1);
        clipboard_set_text("a\r\nb");
        EXPECT_TRUE(frame(p, 1000, keys_down({vk_control, key_v})));
        release_all();
        EXPECT_EQ(p.text, single_line ? "xa b" : "xa\nb");
        EXPECT_EQ(shown(p), single_line ? "xa b" : "xa/b");
        clipboard_set_text("");
        EXPECT_FALSE(frame(p, 1016, keys_down({vk_control, key_v})));
        release_all();
    }
}

TEST_F(TextboxKeys, ArrowsMoveTheCaretByCharactersAndByPixelColumns) {
    struct Case {
        int line, pos, key, to_line, to_pos;
    } cases[] = {
        {0, 0, vk_left, 0, 0},  // the start of the text
        {4, 5, vk_right, 4, 5},  // its end
        {0, 6, vk_right, 1, 0},  // onto the wrapped line
        {1, 0, vk_left, 0, 6},
        {2, 1, vk_left, 2, 0},
        {1, 2, vk_down, 2, 2},
        {0, 5, vk_down, 1, 3},  // onto a shorter line: its end
        {2, 2, vk_down, 3, 0},  // onto an empty line
        {4, 3, vk_up, 3, 0},
        {3, 0, vk_up, 2, 0},
    };
    for (const Case& c : cases) {
        Textbox& t = box(false, "");
        layout(t, "abcdef/~ghi/jk//lmnop");
        t.last_width = 300;  // laid out at the width drawn: arrows alone do not re-wrap
        keyboard_in(t);
        select(s, 0, 1, c.line, c.pos);
        s.textbox_marker = 0;
        frame(t, 1000, keys_down({c.key}));
        release_all();
        expect_collapsed(s, c.to_line, c.to_pos);
        EXPECT_EQ(s.textbox_marker, 1000);
    }

    // Up on the first line does nothing at all.
    Textbox& t = box(false, "");
    layout(t, "abc/def");
    keyboard_in(t);
    select(s, 0, 1, 0, 2);
    s.textbox_marker = 0;
    frame(t, 1000, keys_down({vk_up}));
    release_all();
    EXPECT_EQ(s.textbox_select_startpos, 1);
    EXPECT_EQ(s.textbox_select_endpos, 2);
    EXPECT_EQ(s.textbox_marker, 0);
}

// Shift and an arrow keep the anchor and select from it to the caret in every state: after a
// click, and also where no click set the anchor rule going (before any, after a word selection,
// after the select-all of a focusing press).
TEST_F(TextboxKeys, ShiftAndAnArrowExtendTheSelectionFromTheAnchorWhateverMadeIt) {
    struct Case {
        const char* what;
        double click;
        int anchor, caret, key, start, end;
    } cases[] = {
        {"after a click", 500, 1, 1, vk_right, 1, 2},
        {"before any click", 0, 1, 1, vk_right, 1, 2},
        {"a word selected", 0, 4, 7, vk_left, 4, 6},
        {"all selected", 0, 0, 7, vk_left, 0, 6},
        {"all selected, to the end", 0, 0, 7, vk_right, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Textbox& t = box(true, "abc def");
        frame(t, 990);
        keyboard_in(t);
        select(s, 0, std::min(c.anchor, c.caret), 0, std::max(c.anchor, c.caret));
        s.textbox_select_clickpos = c.anchor;
        s.textbox_select_mousepos = c.caret;
        s.textbox_click = c.click;
        frame(t, 1000, keys_down({vk_shift, c.key}));
        frame(t, 1016);
        release_all();
        EXPECT_EQ(s.textbox_select_clickpos, c.anchor);
        EXPECT_EQ(s.textbox_select_startpos, c.start);
        EXPECT_EQ(s.textbox_select_endpos, c.end);
        // Without Shift the arrow drops the selection at the caret.
        frame(t, 1100, keys_down({vk_left}));
        release_all();
        expect_collapsed(s, 0, c.end - 1);
    }
}

// The same through the mouse: a double click selects a word, and Shift with the arrows stretches
// it; the first press of a box that selects on focus selects all, and Shift with Left keeps all
// but the last character.
TEST_F(TextboxKeys, ShiftAndAnArrowExtendAWordOrTheWholeTextAPressSelected) {
    Textbox& t = box(true, "abc def");
    t.select_on_focus = false;
    frame(t, 900);
    auto press_at = [](double x) {
        return [x] {
            input_mouse_position(x, 5);
            input_mouse_button(1, true);
        };
    };
    auto up = [] { input_mouse_button(1, false); };
    auto shift_left_selects = [&](Textbox& b, double time, int start, int end) {
        frame(b, time, keys_down({vk_shift, vk_left}));
        frame(b, time + 16);
        release_all();
        EXPECT_EQ(s.textbox_select_startpos, start);
        EXPECT_EQ(s.textbox_select_endpos, end);
    };
    frame(t, 1000, press_at(54));
    frame(t, 1016, up);
    frame(t, 1200, press_at(54));
    frame(t, 1216, up);
    ASSERT_EQ(s.textbox_click, 0);  // the word "def" selected
    ASSERT_EQ(s.textbox_select_startpos, 4);
    shift_left_selects(t, 1300, 4, 6);

    Textbox& all = box(true, "abc def");
    all.select_on_focus = true;
    frame(all, 2000);
    frame(all, 2100, press_at(24));
    frame(all, 2116, up);
    ASSERT_EQ(s.textbox_select_endpos, 7);
    shift_left_selects(all, 2200, 0, 6);
}

TEST_F(TextboxKeys, ATextReplacedFromOutsideTakesTheCaretAndSelectionIntoItsLines) {
    Textbox& t = box(false, "one\ntwo\nthree");
    frame(t, 990);
    keyboard_in(t);
    select(s, 1, 1, 2, 5);
    t.text = "x";
    frame(t, 1000);
    expect_collapsed(s, 0, 1);
}

}  // namespace
