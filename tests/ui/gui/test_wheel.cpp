// The rotation wheel: the press turning the short way, the drag over any number of turns with
// its snap and limits, typing the value, the wrapped display, culling and the busy state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "util/strings.h"
#include "runtime/window.h"
#include "ui/gui/widget_test.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/wheel.h"
#include "ui/widgets/widget_state.h"
#include "view/interface_fonts.h"

namespace {

constexpr double cx = 150, cy = 120, r = 24;
constexpr double pi = 3.14159265358979;

struct Wheel : WidgetTest {
    // The value the stand-in action keeps: set by a number, or moved by it with the add flag.
    static inline double value = 0;
    static Value apply(const ScriptArgs& args) {
        record_run(args);
        value = args.values[1].real() > 0.5 ? value + args.values[0].real() : args.values[0].real();
        return 0;
    }
    int action = script_add("test_wheel_action", apply);
    Textbox* tbx = nullptr;
    double min = -100000000, max = 100000000, step = 1;
    bool wrapped = false;

    void SetUp() override {
        WidgetTest::SetUp();
        value = 0;
        tbx = rec<Textbox>(new_textbox(true, 0, ""));
        ASSERT_NE(tbx, nullptr);
        tbx->select_on_focus = false;
    }
    void draw() { draw_wheel("elementeditorrotationx", cx, cy, c_accent, value, min, max, 0, step, wrapped, *tbx, action); }
    // The pointer at a direction (degrees, counter-clockwise from the right) 20 pixels out.
    // Offsets are rounded to a billionth, so that the quarter turns are exact.
    void point(double direction) {
        const auto exact = [](double v) { return std::round(v * 1e9) / 1e9; };
        mouse_at(cx + exact(20 * std::cos(direction * pi / 180)), cy - exact(20 * std::sin(direction * pi / 180)));
    }
    void press(double direction) {
        point(direction);
        mouse_down();
        frame([&] { draw(); });
    }
    void drag(double direction) {
        point(direction);
        frame([&] { draw(); });
    }
    // Drags round in steps of at most 30 degrees to the direction `to` turns ahead.
    void turn(double from, double by) {
        const int steps = int(std::ceil(std::abs(by) / 30));
        for (int i = 1; i <= steps; ++i) drag(from + by * i / steps);
    }
    void release() {
        mouse_up();
        frame([&] { draw(); });
    }
    // The left edge of the value text, as the wheel lays out its label and value.
    double value_left(const std::string& shown) {
        const double label = string_width_font(text_get("elementeditorrotationx") + ":", record.font_emphasis) + 5;
        return cx - (label + string_width_font(shown, record.font_value)) / 2 + label;
    }
    void typed(const std::string& chars) {
        record.textbox_input = chars;
        frame([&] { draw(); });
        record.textbox_input.clear();
    }
};

}  // namespace

TEST_F(Wheel, APressTurnsTheShortWayToThePointerKeepingWholeTurns) {
    const struct {
        double value, direction, expected;
    } cases[] = {{370, 30, 390},     {370, 190.001, 190}, {370, 189.999, 550}, {10, 350, -10}, {-350, 0, -360},
                 // Exactly opposite turns back by half a turn.
                 {0, 180, -180}, {450, 270, 270}, {90, 270, -90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " pressed at " + std::to_string(c.direction));
        runs.clear();
        value = c.value;
        press(c.direction);
        EXPECT_DOUBLE_EQ(value, c.expected);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0][1], Value(true));
        EXPECT_EQ(record.window_busy, "elementeditorrotationx");
        EXPECT_EQ(record.window_focus, "elementeditorrotationx");
        EXPECT_DOUBLE_EQ(app_widgets()->wheel_drag_value, c.expected);
        EXPECT_EQ(record.mouse_cursor, cr_handpoint);
        release();
        EXPECT_EQ(record.window_busy, "");
    }
}

TEST_F(Wheel, ADragTurnsOneToOneAnyNumberOfTimesAndRunsEveryFrame) {
    press(170);
    EXPECT_DOUBLE_EQ(value, 170);
    // Across the left side: a small turn, not a whole one.
    drag(190);
    EXPECT_DOUBLE_EQ(value, 190);
    // Standing still runs the action with nothing to add.
    runs.clear();
    frame([&] { draw(); });
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<Value>{Value(0.0), Value(true)}));
    // Twice round and a bit more.
    turn(190, 750);
    EXPECT_DOUBLE_EQ(value, 940);
    EXPECT_GT(value - 190, 720);
    turn(940, -1000);
    EXPECT_DOUBLE_EQ(value, -60);
    release();
    EXPECT_EQ(record.window_busy, "");
    // After the release the wheel no longer follows the pointer.
    runs.clear();
    drag(90);
    EXPECT_TRUE(runs.empty());
    EXPECT_DOUBLE_EQ(value, -60);
}

TEST_F(Wheel, PastItsLimitTheValueWaitsUntilTheWholeExcessIsTurnedBack) {
    max = 90;
    press(0);
    turn(0, 150);
    EXPECT_DOUBLE_EQ(value, 90);
    EXPECT_NEAR(app_widgets()->wheel_drag_value, 150, 1e-6);
    turn(150, -50);
    EXPECT_DOUBLE_EQ(value, 90);
    turn(100, -40);
    EXPECT_DOUBLE_EQ(value, 60);
}

TEST_F(Wheel, WithASnapStepTheValueMovesInStepsAtHalfAStep) {
    step = 15;
    press(0);
    const struct {
        double direction, expected;
    } cases[] = {{7, 0}, {8, 15}, {22, 15}, {23, 30}, {-7, 0}, {-8, -15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        drag(c.direction);
        EXPECT_DOUBLE_EQ(value, c.expected);
    }
}

TEST_F(Wheel, TypedTextAppliesItsNumberSnappedAndHeldOrZero) {
    min = 10;
    max = 100;
    tbx->text.clear();
    record.window_focus = std::to_string(tbx->id);
    const struct {
        const char* chars;
        double expected;
    } cases[] = {{"5", 10}, {"0", 50}, {"0", 100}};
    for (const auto& c : cases) {
        runs.clear();
        typed(c.chars);
        ASSERT_EQ(runs.size(), 1u) << tbx->text;
        EXPECT_EQ(runs[0], (std::vector<Value>{Value(c.expected), Value(false)})) << tbx->text;
    }
    for (const char* text : {"-", "abc"}) {
        tbx->text.clear();
        runs.clear();
        typed(text);
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0], (std::vector<Value>{Value(10.0), Value(false)})) << text;
    }
    // A frame that types nothing applies nothing.
    runs.clear();
    frame([&] { draw(); });
    EXPECT_TRUE(runs.empty());
}

// The keyboard may reach the box by Tab, not by the click that fills it: it finds the value as
// it stands, not the text an edit of another element left, so one Backspace edits the value shown.
TEST_F(Wheel, TheBoxReachedByTabHoldsTheValueAsItStands) {
    tbx->text = "45";
    value = 0;
    Textbox& before = *rec<Textbox>(new_textbox(true, 0, ""));
    textbox_ring({before.id, tbx->id});
    frame([&] { draw(); });
    // Shown as a label, the box is shown all the same: Tab goes to it.
    EXPECT_EQ(textbox_ring_next_shown(before, false), tbx->id);
    record.window_focus = std::to_string(tbx->id);
    frame([&] { draw(); });
    EXPECT_EQ(tbx->text, "0");
}

TEST_F(Wheel, TheValueTextIsClickedWithinTheRadiusAndTypingStartsFromTheUnwrappedValue) {
    wrapped = true;
    value = -90;
    // The wrapped display is the one of 270 (the pointer points the same way).
    frame([&] { draw(); });
    const Image shown = pixels();
    wrapped = false;
    value = 270;
    frame([&] { draw(); });
    EXPECT_EQ(pixels().pixels, shown.pixels);
    value = -90;
    frame([&] { draw(); });
    EXPECT_NE(pixels().pixels, shown.pixels);

    wrapped = true;
    const double left = value_left("270");
    const double row = cy + 40;  // below the dial's press area
    mouse_at(left + r + 1, row);
    mouse_down();
    frame([&] { draw(); });
    EXPECT_NE(record.window_focus, std::to_string(tbx->id));
    mouse_up();
    frame([&] { draw(); });
    mouse_at(left + r - 1, row);
    mouse_down();
    frame([&] { draw(); });
    EXPECT_EQ(record.window_focus, std::to_string(tbx->id));
    EXPECT_EQ(tbx->text, "-90");
    EXPECT_TRUE(runs.empty());
}

TEST_F(Wheel, AWheelWhollyOutsideTheAreaNeitherDrawsNorDrags) {
    record.content_x = 200;
    record.content_width = 150;
    const struct {
        double x;
        bool shown;
    } cases[] = {{175, false}, {176, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        runs.clear();
        record.window_busy = "elementeditorrotationx";
        mouse_down();
        const auto draw_at = [&] {
            draw_wheel("elementeditorrotationx", c.x, cy, c_accent, value, min, max, 0, 1, false, *tbx, action);
        };
        const std::string trace = traced(draw_at);
        EXPECT_EQ(trace.empty(), !c.shown);
        EXPECT_EQ(runs.empty(), !c.shown);
        mouse_up();
        frame(draw_at);
        EXPECT_EQ(record.window_busy.empty(), c.shown);
    }
}

TEST_F(Wheel, ADragWhoseWheelIsNoLongerDrawnEndsOnTheReleaseAllTheSame) {
    press(0);
    // Another tab shows: the wheel is not drawn while the button is held, then let go.
    frame([] {});
    wheel_drag_release_unseen();
    EXPECT_EQ(record.window_busy, "elementeditorrotationx");
    mouse_up();
    frame([] {});
    wheel_drag_release_unseen();
    EXPECT_EQ(record.window_busy, "");
    // A drag still drawn is left to its wheel.
    mouse_down();
    press(0);
    drag(20);
    wheel_drag_release_unseen();
    EXPECT_EQ(record.window_busy, "elementeditorrotationx");
}
