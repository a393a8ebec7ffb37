#include "ui/gui/textbox_frames.h"

namespace {

using TextboxScroll = TextboxFrames;

// Lines "0" to "n - 1", one character each.
std::string numbered_lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i > 0 ? "\n" : "") + std::string(1, char('a' + i));
    return text;
}

TEST_F(TextboxScroll, ASingleLineBoxShowsTheWholeCharactersThatFitNoFurtherThanItsEnd) {
    const std::string ten = "abcdefghij", thirty = ten + ten + ten;
    struct Case {
        std::string text;
        double w;
        int start, to_start, chars;
    } cases[] = {
        {ten, 45, 8, 6, 4},       {ten, 45, 2, 2, 4},  {ten, 40, 8, 6, 4},  // 40 holds 4 exactly
        {thirty, 100, 25, 20, 10}, {ten, 200, -1, 0, 10}, {ten, 200, 5, 0, 10},
        {"abc", 5, 1, 1, 0},       {"abc", 5, 9, 3, 0},  // narrower than a character
        {"", 50, 4, 0, 0},         {"\u00b05\u00b05\u00b05", 25, 9, 4, 2},
    };
    for (const Case& c : cases) {
        Textbox& t = box(true, c.text);
        t.start = c.start;
        draw(t, c.w);
        EXPECT_EQ(t.start, c.to_start) << c.text << " in " << c.w << " from " << c.start;
        EXPECT_EQ(t.chars, c.chars) << c.text << " in " << c.w << " from " << c.start;
    }
}

TEST_F(TextboxScroll, AnEditOrArrowKeyScrollsTheCaretIntoViewByTheLeastItNeeds) {
    // 60 characters, 20 in view from character 11 on.
    struct Case {
        int caret, key, start;
    } single[] = {{5, vk_left, 4}, {28, vk_right, 10}, {29, vk_right, 10}, {30, vk_right, 11}};
    double time = 1000;
    for (const Case& c : single) {
        Textbox& t = box(true, std::string(60, 'x'));
        t.start = 10;
        draw(t, 200);
        ASSERT_EQ(t.chars, 20);
        keyboard_in(t);
        select(s, 0, c.caret, 0, c.caret);
        frame(t, time += 1000, keys_down({c.key}), 200);
        release_all();
        EXPECT_EQ(t.start, c.start) << c.caret;
    }

    // 15 lines, 5 in view from line 3 on.
    Case multi[] = {{6, vk_down, 3}, {7, vk_down, 4}, {3, vk_up, 2}, {11, vk_down, 8}};
    for (const Case& c : multi) {
        Textbox& t = box(false, numbered_lines(15));
        t.start = 3;
        draw(t, 200, 5 * line_height);
        keyboard_in(t);
        select(s, c.caret, 0, c.caret, 0);
        frame(t, time += 1000, keys_down({c.key}), 200, 5 * line_height);
        release_all();
        EXPECT_EQ(t.start, c.start) << c.caret;
    }
}

// A number scrolled while typed would read wrong once the box is left ("98.7654" as
// "8.7654"): a single-line box shows its text from the start again when it gives up the keyboard.
// A multi-line box keeps the lines it shows.
TEST_F(TextboxScroll, ASingleLineBoxLeftShowsItsTextFromTheStart) {
    for (bool single : {true, false}) {
        Textbox& t = single ? box(true, std::string(60, 'x')) : box(false, numbered_lines(15));
        keyboard_in(t);
        select(s, single ? 0 : 14, single ? 60 : 0, single ? 0 : 14, single ? 60 : 0);
        frame(t, 1000, keys_down({vk_right}), 200, 5 * line_height);
        release_all();
        const int scrolled = t.start;
        ASSERT_GT(scrolled, 0) << single;
        frame(t, 2000, {}, 200, 5 * line_height);
        EXPECT_EQ(t.start, scrolled) << single;  // still typed in
        record.window_focus.clear();
        frame(t, 3000, {}, 200, 5 * line_height);
        EXPECT_EQ(t.start, single ? 0 : scrolled) << single;
    }
}

// In a proportional font the characters near the caret may be wider than those that showed
// before, or than marks of no width: the view must still reach the caret, whichever way it came.
TEST_F(TextboxScroll, TheCaretStaysInViewWhereCharactersDifferInWidth) {
    const int sans = font_add("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 12, false, false, 32, 1024);
    draw_set_font(sans);
    // What stood in the box before "WWWWWWWW123" is typed after it.
    std::string marked;
    for (int k = 0; k < 30; ++k) marked += "a\u0301\u0301\u0301";
    const std::string befores[] = {std::string(53, 'i'), marked};
    const double w = 120;
    // The caret's offset from the box's left edge: the characters from start to the caret.
    const auto caret_x = [](const Textbox& t, int p) {
        const std::string& line = t.line[0];
        std::size_t at = 0;
        for (int k = 0; k < t.start; ++k) at += utf8_char(line, at).size;
        std::size_t to = at;
        for (int k = t.start; k < p; ++k) to += utf8_char(line, to).size;
        return string_width(std::string_view(line).substr(at, to - at));
    };
    double time = 1000;
    // A frame of the box drawn in the proportional font.
    const auto sans_frame = [&](Textbox& t, const std::function<void()>& events) {
        step(time += 1000, events);
        draw_set_font(sans);
        draw(t, w);
    };
    for (const std::string& before : befores) {
        Textbox& t = box(true, before);
        keyboard_in(t);
        select(s, 0, 0, 0, 0);
        sans_frame(t, {});
        const int n = string_length(before);
        select(s, 0, n, 0, n);
        // One character a frame, as typed.
        for (const char typed : std::string("WWWWWWWW123")) {
            sans_frame(t, [&] { keyboard_string = std::string(1, typed); });
            const int x = caret_x(t, s.textbox_select_mousepos);
            EXPECT_LE(x, w) << before << " + " << typed;
            if (x > w) break;
        }
        // The end shows, and stays in view as the caret goes left and right again.
        const int end = string_length(t.text);
        EXPECT_EQ(t.start + t.chars, end) << before;
        for (int key : {vk_left, vk_left, vk_right, vk_right, vk_right}) {
            sans_frame(t, keys_down({key}));
            release_all();
            EXPECT_LE(caret_x(t, s.textbox_select_mousepos), w) << before << " key " << key;
        }
        EXPECT_EQ(s.textbox_select_mousepos, end);
        EXPECT_EQ(t.start + t.chars, end) << before;
    }
    draw_set_font(font);
    font_delete(sans);
}

TEST_F(TextboxScroll, TheWheelScrollsAMultiLineBoxThatKeepsItsViewUntilAKeyActs) {
    Textbox& t = box(false, numbered_lines(15));
    const double h = 5 * line_height;
    draw(t, 200, h);
    keyboard_in(t);
    select(s, 0, 0, 0, 0);
    double time = 1000;
    for (int notch = 0; notch < 12; ++notch) frame(t, time += 16, [] { input_mouse_wheel(-1); }, 200, h);
    EXPECT_EQ(t.start, 10);  // the last line in the bottom row
    frame(t, time += 16, [] { input_mouse_wheel(1); }, 200, h);
    frame(t, time += 16, {}, 200, h);
    EXPECT_EQ(t.start, 9);
    frame(t, time += 16, keys_down({vk_right}), 200, h);
    EXPECT_EQ(t.start, 0);
    EXPECT_EQ(s.textbox_select_mousepos, 1);
}

TEST_F(TextboxScroll, ADragPastAnEdgeScrollsAUnitAFrameAndTheButtonUpEndsAnyDrag) {
    struct Case {
        bool single_line;
        double mouse_x, mouse_y;
        int step;
    } cases[] = {{true, -1, 5, -1}, {true, 201, 5, 1}, {true, 200, 5, 0}, {false, 5, -1, -1}, {false, 5, 61, 1}};
    for (const Case& c : cases) {
        Textbox& t = box(c.single_line, c.single_line ? std::string(60, 'x') : numbered_lines(15));
        t.start = 5;
        keyboard_in(t);
        double time = 1000;
        frame(t, time, [&] {
            input_mouse_position(c.mouse_x, c.mouse_y);
            input_mouse_button(1, true);
        }, 200, 60);
        // The press took the keyboard; a press on one of the box's lines gives it back and starts
        // the box's drag.
        keyboard_in(t);
        record.window_busy = id_text(t);
        for (int f = 1; f <= 2; ++f) {
            s.textbox_marker = 0;
            frame(t, time += 16, {}, 200, 60);
            EXPECT_EQ(t.start, 5 + f * c.step) << c.single_line << " " << c.mouse_x << "," << c.mouse_y;
            EXPECT_EQ(s.textbox_marker, time);
        }
        frame(t, time += 16, [] { input_mouse_button(1, false); }, 200, 60);
        EXPECT_EQ(t.start, 5 + 2 * c.step);
        EXPECT_EQ(record.window_busy, "");
    }
    // Whoever set it, the box with the keyboard frees the mouse once the button is up.
    Textbox& t = box(true, "abc");
    keyboard_in(t);
    record.window_busy = "menu";
    frame(t, 2000);
    EXPECT_EQ(record.window_busy, "");
}

TEST_F(TextboxScroll, WithoutAFontLinesCountAsOnePixelHigh) {
    font_delete(font);
    font = -1;
    Textbox& t = box(false, numbered_lines(10));
    draw(t, 200, 3);
    keyboard_in(t);
    select(s, 8, 0, 8, 0);
    frame(t, 1000, keys_down({vk_down}), 200, 3);
    EXPECT_EQ(s.textbox_select_mouseline, 9);
    EXPECT_EQ(t.start, 7);
}

}  // namespace
