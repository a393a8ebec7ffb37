// The input box: culling, its looks (hover, focus, error, disabled), the placeholder and the
// script run with the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "runtime/draw.h"
#include "runtime/maths.h"
#include "settings/theme_colors.h"
#include "ui/gui/widget_test.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/inputbox.h"
#include "ui/widgets/micro_animation.h"

namespace {

struct Inputbox : WidgetTest {
    Textbox* tbx = nullptr;

    void SetUp() override {
        WidgetTest::SetUp();
        tbx = rec<Textbox>(new_textbox(true, 0, ""));
        ASSERT_NE(tbx, nullptr);
        tbx->select_on_focus = false;
    }
    void focus() { record.window_focus = std::to_string(tbx->id); }
    // One frame in which the characters are typed (into the box when it has the keyboard).
    bool typed(const std::string& chars, const std::function<bool()>& draw) {
        record.textbox_input = chars;
        bool result = false;
        frame([&] { result = draw(); });
        record.textbox_input.clear();
        return result;
    }
    // Whether some pixel of the rectangle differs from the background.
    bool inked(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (colour_at(x, y) != c_background) return true;
        return false;
    }
    // The rightmost column of the rectangle holding a colour other than the background and the
    // plain ones (the frame, the overlay); -1 for none.
    int ink_right(int x0, int y0, int x1, int y1, std::initializer_list<int> plain = {}) {
        for (int x = x1 - 1; x >= x0; --x)
            for (int y = y0; y < y1; ++y) {
                const int c = colour_at(x, y);
                if (c != c_background && std::find(plain.begin(), plain.end(), c) == plain.end()) return x;
            }
        return -1;
    }
};

}  // namespace

TEST_F(Inputbox, ABoxWhollyOutsideTheAreaIsSkippedEvenWithTheKeyboard) {
    record.content_x = record.content_y = 100;
    record.content_width = record.content_height = 100;
    struct Case {
        double x, y;
        bool shown;
    } cases[] = {{39, 150, false}, {40, 150, true}, {201, 150, false}, {200, 150, true},
                 {150, 71, false}, {150, 72, true}, {150, 201, false}, {150, 200, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const std::string name = "field" + std::to_string(n++);
        tbx->text = "ab";
        focus();
        bool changed = false;
        const std::string trace = traced([&] { changed = draw_inputbox(name, c.x, c.y, 60, 28, "", *tbx, script); });
        EXPECT_EQ(typed("c", [&] { return draw_inputbox(name, c.x, c.y, 60, 28, "", *tbx, script); }), c.shown);
        EXPECT_EQ(tbx->text, c.shown ? "abc" : "ab");
        EXPECT_EQ(trace.empty(), !c.shown);
        EXPECT_EQ(microani_find(std::to_string(tbx->id) + name + std::to_string(script)) != nullptr, c.shown);
        EXPECT_FALSE(changed);
    }
}

TEST_F(Inputbox, TheScriptGetsTheWholeTextOnceInEachFrameThatChangedIt) {
    tbx->text = "ab";
    focus();
    const auto draw = [&] { return draw_inputbox("name", 20, 20, 200, 28, "", *tbx, script); };
    EXPECT_TRUE(typed("c", draw));
    EXPECT_FALSE(typed("", draw));
    EXPECT_TRUE(typed("de", draw));
    EXPECT_EQ(runs, (std::vector<std::vector<Value>>{{Value("abc")}, {Value("abcde")}}));
    // Without a script the change is still reported.
    EXPECT_TRUE(typed("f", [&] { return draw_inputbox("name", 20, 20, 200, 28, "", *tbx, noone); }));
    EXPECT_EQ(tbx->text, "abcdef");
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(Inputbox, ADisabledBoxTakesNoEditingNoHoverAndShowsItsTextCutInTheTertiaryColour) {
    tbx->text = std::string(60, 'w');
    const auto draw = [&] { return draw_inputbox("off", 20, 20, 120, 28, "", *tbx, script, true); };
    settle([&] { draw(); });
    const Image away = pixels();
    mouse_at(60, 34);
    settle([&] { draw(); });
    EXPECT_EQ(pixels().pixels, away.pixels);  // no hover look
    EXPECT_EQ(record.mouse_cursor, 0);
    focus();
    EXPECT_FALSE(typed("x", draw));
    EXPECT_EQ(tbx->text, std::string(60, 'w'));
    EXPECT_TRUE(runs.empty());
    // The text is cut to the box's width less 6, from 10 pixels in; under the overlay.
    EXPECT_EQ(colour_at(22, 22), merge_color(c_background, c_overlay, a_overlay));
    const int right = ink_right(21, 21, 170, 47, {colour_at(22, 22), colour_at(20, 34)});
    EXPECT_GT(right, 100);
    EXPECT_LE(right, 20 + 10 + 120 - 6);
}

TEST_F(Inputbox, TheOutlineLightsUpUnderTheMouseTakesTheAccentWithTheKeyboardAndTheErrorLookWinsOverAll) {
    // The left edge of the frame, on the background.
    const auto edge = [&] { return colour_at(20, 34); };
    const auto look = [&](bool disabled, bool error) {
        settle([&] { draw_inputbox("look", 20, 20, 200, 28, "", *tbx, noone, disabled, error); });
        return edge();
    };
    const int idle = look(false, false);
    EXPECT_EQ(idle, merge_color(c_background, c_border, a_border));
    EXPECT_EQ(look(false, true), c_error);
    // Disabled, the overlay lies over the frame too.
    const int disabled = look(true, false), disabled_error = look(true, true);
    EXPECT_NE(disabled, idle);
    EXPECT_NE(disabled_error, disabled);
    mouse_at(100, 34);
    EXPECT_EQ(look(false, false), merge_color(c_background, c_text_secondary, a_text_secondary));
    EXPECT_EQ(look(false, true), c_error);
    EXPECT_EQ(look(true, false), disabled);  // disabled: no hover
    EXPECT_EQ(look(true, true), disabled_error);
    mouse_at(300, 200);
    focus();
    EXPECT_EQ(look(false, false), merge_color(c_background, c_accent, a_accent));
    EXPECT_EQ(look(false, true), c_error);
    // Focused and disabled: the accent gives way to the border.
    EXPECT_EQ(look(true, false), disabled);
    EXPECT_EQ(look(true, true), disabled_error);
}

TEST_F(Inputbox, TheErrorIconTakes28PixelsAtTheRightEnd) {
    tbx->text = std::string(80, 'w');
    record.window_focus.clear();
    settle([&] { draw_inputbox("err", 20, 20, 200, 28, "", *tbx, noone, false, true); });
    // The icon, in the error colour, centred 14 pixels in from the right and bottom edges.
    bool icon = false;
    for (int y = 28; y < 40; ++y)
        for (int x = 200; x < 212; ++x) icon = icon || colour_at(x, y) == c_error;
    EXPECT_TRUE(icon);
    // The text stops before the icon's 28 pixels and their 10-pixel margin (left of the icon).
    const int right = ink_right(21, 21, 193, 47);
    EXPECT_GT(right, 150);
    settle([&] { draw_inputbox("err", 20, 20, 200, 28, "", *tbx, noone, false, false); });
    const int right_without = ink_right(21, 21, 193, 47);
    EXPECT_LE(right, 220 - 28 - 10);
    EXPECT_GT(right_without, 220 - 28 - 10);
}

TEST_F(Inputbox, ThePlaceholderShowsWhileTheTextIsEmptyAlsoWithTheKeyboardAndIsCut) {
    const auto draw = [&](const std::string& placeholder) {
        return [&, placeholder] { draw_inputbox("ph", 20, 20, 120, 28, placeholder, *tbx, noone); };
    };
    frame(draw(""));
    EXPECT_FALSE(inked(24, 24, 136, 44));
    frame(draw("Name"));
    EXPECT_TRUE(inked(24, 24, 136, 44));
    focus();
    frame(draw("Name"));
    EXPECT_TRUE(inked(34, 24, 136, 44));  // right of where the caret may blink
    record.window_focus.clear();
    frame(draw(std::string(80, 'w')));
    const int right = ink_right(21, 21, 200, 47, {colour_at(20, 34)});
    EXPECT_GT(right, 100);
    EXPECT_LE(right, 20 + 10 + 120 - 6);
    tbx->text = "x";
    frame(draw("Name"));
    EXPECT_FALSE(inked(42, 24, 136, 44));
}

TEST_F(Inputbox, APressAnywhereInTheFrameEditsTheTextWithTheCaretAtTheNearestPoint) {
    // The frame is (20, 20, 200, 28); the text lies 10 pixels in from the sides, 6 from the top.
    struct Case {
        double x, y;
        bool error;
        bool takes;
        int caret;  // -1: the end of the text
    } cases[] = {
        {25, 34, false, true, 0},     // left of the text
        {215, 34, false, true, -1},   // right of it
        {100, 21, false, true, -1},   // above the line, past the text's end
        {22, 46, false, true, 0},     // below it, in the corner
        {210, 34, true, true, -1},    // on the error icon
        {19, 34, false, false, 0},    // beside the frame
        {100, 48, false, false, 0},   // below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        tbx->text = "hi";
        record.window_focus.clear();
        record.textbox_click = -1000;  // long before: the press is no second one of a double click
        const auto draw = [&] { return draw_inputbox("frame", 20, 20, 200, 28, "", *tbx, script, false, c.error); };
        settle([&] { draw(); }, 2);
        click(c.x, c.y, draw);
        EXPECT_EQ(record.window_focus == std::to_string(tbx->id), c.takes);
        if (!c.takes) continue;
        EXPECT_EQ(record.textbox_select_mousepos, c.caret < 0 ? 2 : c.caret);
        // Typed text goes in at the caret.
        EXPECT_TRUE(typed("x", draw));
        EXPECT_EQ(tbx->text, c.caret < 0 ? "hix" : "xhi");
    }
}
