// The borderless button and the text button (link): sizes, where the label sits, clicks and
// scripts, the underline, cursor and tooltip.
#include <gtest/gtest.h>

#include <sstream>

#include "bridge/texts.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/gui/widget_test.h"
#include "ui/widgets/borderless_buttons.h"
#include "view/icons.h"

namespace {

struct Borderless : WidgetTest {
    double text_width(const std::string& text, int font) {
        // string_width measures in the current font, so the font has to be set first.
        draw_set_font(font);
        return string_width(text);
    }
    // The box a control traced: x, y, width and height.
    std::array<double, 4> box(const std::string& trace) {
        std::istringstream in(trace);
        std::string name;
        std::array<double, 4> b{};
        // The name is read up to the tab because it may hold spaces, as "Plain words" does; the
        // numbers after it are split by the stream itself.
        std::getline(in, name, '\t');
        in >> b[0] >> b[1] >> b[2] >> b[3];
        return b;
    }
};

}  // namespace

TEST_F(Borderless, SizeFollowsTheLabelAndTheIcon) {
    // shown is the text the width must follow. For "snackbaropenimage" that is the text found
    // under the key, not the key itself.
    struct Case {
        const char* name;
        std::string shown;
        int icon;
        double extra_w, h;
    } cases[] = {{"Plain words", "Plain words", noone, 0, 28},
                 {"Plain words", "Plain words", icon_undo, 28, 36},
                 {"snackbaropenimage", text_get("snackbaropenimage"), noone, 0, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 28 is the label's padding, 14 on each side. A label 70 wide gives a button of 98 x 28,
        // or 126 x 36 with an icon.
        const double tw = text_width(c.shown, record.font_button) + 28;
        const auto b = box(traced([&] { draw_button_borderless(c.name, 40, 50, 0, noone, c.icon); }));
        EXPECT_EQ(b, (std::array<double, 4>{40, 50, tw + c.extra_w, c.h}));
    }
}

TEST_F(Borderless, TheLabelIsCentredRightOfTheIcon) {
    const double tw = text_width("Label", record.font_button) + 28;
    frame([&] { draw_button_borderless("Label", 40, 50, 0, noone, icon_undo); });
    // The label's ink lies right of the icon's 36-pixel square.
    double left = 1e9, right = -1;
    // Starts at x 76, past the icon's square, so the icon's ink can't count as the label's.
    for (int x = 40 + 36; x < 40 + 36 + int(tw) + 20; ++x)
        for (int y = 50; y < 86; ++y)
            if (colour_at(x, y) != c_background) {
                left = std::min<double>(left, x);
                // One past the pixel, so that right is an edge like left: ink on pixels 80 to 129
                // has its centre at 105.
                right = std::max<double>(right, x + 1);
            }
    // Without ink, left stays at 1e9 and right at -1, so the test stops here and does not compare
    // meaningless positions.
    ASSERT_GT(right, left);
    // The icon takes 28 pixels off the front, and the label is centred in the remaining tw. The
    // tolerances allow for the space glyphs leave at their sides.
    EXPECT_NEAR((left + right) / 2, 40 + 28 + tw / 2, 1.5);
    EXPECT_NEAR(left, 40 + 28 + 14, 2);
    // The icon in the square around (58, 68).
    int icon_ink = 0;
    for (int y = 56; y < 80; ++y)
        for (int x = 46; x < 70; ++x) icon_ink += colour_at(x, y) != c_background;
    // A low bound shows that an icon was drawn without tying the test to its shape.
    EXPECT_GT(icon_ink, 20);
}

// A caption taken as it stands keeps its "#" on its one line, inside the button.
TEST_F(Borderless, ACaptionTakenAsItStandsIsOneLine) {
    const double tw = text_width("x#y", record.font_button) + 28;
    const auto b = box(traced([&] { draw_button_borderless("x#y", 40, 50, 0, noone, noone, true); }));
    // The height is that of a button with a one-line label.
    EXPECT_EQ(b, (std::array<double, 4>{40, 50, tw, 28}));
    int inside = 0, outside = 0;
    // The button covers rows 50 to 77. Ink above or below them would mean the caption was broken
    // into lines or moved out of the button.
    for (int y = 30; y < 110; ++y)
        for (int x = 30; x < 40 + int(tw) + 10; ++x)
            if (colour_at(x, y) != c_background) ++(y >= 50 && y < 78 ? inside : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(Borderless, AClickIsAReleaseOverItAndRunsOnlyARegisteredScript) {
    // result and runs are checked apart: a click is reported even when the action names no script,
    // and then nothing runs.
    struct Case {
        const char* what;
        Value action;
        bool from_elsewhere, release_over, result;
        std::size_t runs;
    } cases[] = {
        {"pressed on it, released away", Value(script), false, false, false, 0},
        {"pressed elsewhere, released over it", Value(noone), true, true, true, 0},
        {"a registered script runs once", Value(script), false, true, true, 1},
        {"noone runs nothing", Value(noone), false, true, true, 0},
        {"a number naming no script", Value(99999), false, true, true, 0},
        {"a fraction is no script", Value(script + 0.5), false, true, true, 0},
        // The notification bar passes a record id as text; it is never a script.
        {"a text, even of a script's number", Value(std::to_string(script)), false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the count is that of one click.
        runs.clear();
        const auto draw = [&] { return draw_button_borderless("Act", 40, 50, 0, c.action); };
        // x 50 is on the button, which starts at 40, and 300 is well to its right.
        const double px = c.from_elsewhere ? 300 : 50, rx = c.release_over ? 50 : 300;
        EXPECT_EQ(click(px, 60, rx, 60, draw), c.result);
        // Stops the test on a wrong count, so runs[0] below is read only when there is a run.
        ASSERT_EQ(runs.size(), c.runs);
        if (c.runs) {
            EXPECT_TRUE(runs[0].empty());  // run without arguments
        }
    }
}

TEST_F(Borderless, HoverAndHoldingLooks) {
    // The action is a text, which is never run as a script, so this test is about looks alone.
    const auto draw = [&] { draw_button_borderless("Looks", 40, 50, 0, "7"); };
    settle(draw);
    // (42, 52) is inside the corner, left of where the label starts at x 54, so it shows the bare
    // fill. (39, 49) is one pixel outside the corner, where the hover frame is drawn.
    EXPECT_EQ(colour_at(42, 52), c_background);
    EXPECT_EQ(colour_at(39, 49), c_background);
    mouse_at(45, 55);
    settle(draw);
    // The expected colour blends the overlay over the background by its own alpha, so the check
    // holds for whatever theme colours are set.
    EXPECT_EQ(colour_at(42, 52), merge_color(c_background, c_overlay, a_overlay));
    EXPECT_NE(colour_at(39, 49), c_background);  // the hover frame
    EXPECT_EQ(record.mouse_cursor, cr_handpoint);
    mouse_down();
    settle(draw);
    // The held overlay is blended with the plain background, so it replaces the hover overlay and
    // does not lie on top of it.
    EXPECT_EQ(colour_at(42, 52), merge_color(c_background, c_accent_overlay, a_accent_overlay));
}

namespace {

struct TextButton : WidgetTest {
    // y is the bottom of the text, not its top: the link's box runs from y - h to y.
    static constexpr double x = 40, y = 100;
    const char* text = "Version 1.0";  // no descenders: below the baseline only the underline
    double w = 0, h = 0;

    void SetUp() override {
        WidgetTest::SetUp();
        record.setting_tip_show = true;
        draw_set_font(record.font_value);
        // Measured after the font is set, since both sizes depend on it.
        w = string_width(text);
        h = string_height(text);
    }
    void draw(std::string_view tip = "https://example.org") {
        draw_button_text(text, x, y, script, "about", tip);
    }
    bool underlined() {
        // Looks down the middle column over rows 99 to 101, so the underline may sit a pixel
        // either way.
        for (int row = int(y) - 1; row <= int(y) + 1; ++row)
            if (colour_at(int(x + w / 2), row) != c_background) return true;
        return false;
    }
};

}  // namespace

TEST_F(TextButton, UnderlineCursorAndTooltipFollowTheMouseAndTheButton) {
    // Holding keeps the underline but drops the hand cursor and the tooltip. A mouse at y itself
    // is already off the link, as its box ends there. With the content area's mouse off, the link
    // still reacts but gives no tooltip.
    struct Case {
        const char* what;
        double mx, my;
        bool held, mouseon;
        bool underline, cursor, tip;
    } cases[] = {
        {"away", 300, 250, false, true, false, false, false},
        {"over", x + 5, y - 5, false, true, true, true, true},
        {"over, held", x + 5, y - 5, true, true, true, false, false},
        {"just below the text", x + 5, y, false, true, false, false, false},
        // A link is not scrolled content: the content area is not asked.
        {"over, outside the content area's mouse", x + 5, y - 5, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mouse_at(c.mx, c.my);
        if (c.held) mouse_down();
        record.content_mouseon = c.mouseon;
        // Cleared before the frame, or a tooltip from an earlier case would pass for one shown
        // now.
        record.tip_show = false;
        frame([&] { draw(); });
        EXPECT_EQ(underlined(), c.underline);
        EXPECT_EQ(record.mouse_cursor == cr_handpoint, c.cursor);
        EXPECT_EQ(record.tip_show, c.tip);
        if (c.tip) {
            EXPECT_EQ(record.tip_text, "https://example.org");
        }
        mouse_up();
        // The release goes by in a frame that doesn't draw the link, so the held case makes no
        // click; the check for no runs at the end relies on this.
        frame([] {});
    }
    // The last case left it false.
    record.content_mouseon = true;
    EXPECT_TRUE(runs.empty());
}

TEST_F(TextButton, AnEmptyTipNeverAsksForATooltip) {
    // Every request for a tooltip sets tip_wrap again; none may be made.
    record.tip_wrap = false;
    mouse_at(x + 5, y - 5);
    frame([&] { draw(""); });
    // Shows the mouse really was on the link, so the missing tooltip is due to the empty tip.
    EXPECT_TRUE(underlined());
    EXPECT_FALSE(record.tip_wrap);
    EXPECT_FALSE(record.tip_show);
}

TEST_F(TextButton, AReleaseRunsTheScriptWithTheValue) {
    click_from_elsewhere(x + 5, y - 5, [&] {
        draw();
        // draw returns nothing, so the lambda supplies the result the click helper takes from its
        // callback.
        return true;
    });
    ASSERT_EQ(runs.size(), 1u);
    // The value given to the link arrives as the script's one argument.
    EXPECT_EQ(runs[0], std::vector<Value>{Value("about")});
    // The traced box starts at y - h: a text 16 high would be traced at 84. The sizes are cut to
    // whole numbers.
    EXPECT_EQ(traced([&] { draw(); }), "Version 1.0\t40\t" + std::to_string(int(y - h)) + "\t" +
                                           std::to_string(int(w)) + "\t" + std::to_string(int(h)) + "\n");
}
