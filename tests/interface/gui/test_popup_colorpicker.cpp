// The colour picker: opened for one value at a time by the colour buttons, its square and hue
// bar picked with the mouse (clamped to their edges, every frame), its fields typed into, the Tab
// ring of its boxes, and a picture with its marks.
#include <gtest/gtest.h>

#include <string>

#include "app/app_events.h"
#include "app/keyboard_shortcuts.h"
#include "interface/interface_startup.h"
#include "interface/tabs/popup_colorpicker.h"
#include "runtime/colours.h"
#include "runtime/input.h"
#include "ui/gui/widget_test.h"
#include "ui/panels/popup.h"
#include "ui/textbox/textbox.h"
#include "ui/widgets/button_color.h"

namespace {

// Runs the picker on a small surface and checks the values it holds, the colours it hands to the
// value's script and the pixels it draws. Tests reach it either by clicking one of two colour
// buttons drawn beneath it or by showing it directly with a colour. Frames then turn mouse or
// typed input into a new colour, which is read back from the recorded script runs. Positions are
// counted from the popup's resting corner, so they hold only once it has finished sliding in.
struct ColorPicker : WidgetTest {
    ColorPicker() {
        width = 300;
        height = 480;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        app_startup_interface_popups();
        record.window_width = width;
        record.window_height = height;
        record.dw = 200;
    }
    void TearDown() override {
        app_hooks_install();  // the program's hooks back
        WidgetTest::TearDown();
    }
    Popup& picker() { return *rec<Popup>(record.popup_colorpicker); }
    Textbox& box(int id) { return *rec<Textbox>(id); }
    // The popup's box: centred in the surface.
    double x0() const { return std::floor(width / 2.0 - 114); }
    // On the 300 by 480 surface the corner is at (36, 20): 150 - 114 across and 240 - 220 down.
    double y0() const { return std::floor(height / 2.0 - 220); }
    void buttons() {
        draw_button_color("elementeditorblendcolor", 20, 20, 255, 16777215, script);
        draw_button_color("elementeditormixcolor", 20, 60, 65280, 0, script_b);
    }
    // A click on a button, then frames until the popup has slid in or out.
    void click_button(double y) {
        const auto draw = [&] {
            // The buttons' tab, as the panel sets its area before drawing it.
            record.content_x = record.content_y = 0;
            record.content_width = width;
            record.content_height = height;
            record.content_mouseon = true;
            record.dw = 200;
            buttons();
            popup_draw();
            return false;
        };
        // x 34 is on the button, which starts at 20, but left of the popup's edge at 36, so the
        // buttons can still be clicked while the picker is open.
        click(34, y + 14, draw);
        settle([&] { draw(); });
    }
    // The picker opened on a colour, slid in.
    void open(int colour) {
        popup_colorpicker_show("elementeditorblendcolor", colour, 16777215, script);
        settle([] { popup_draw(); });
        // Emptied so that a test sees just the runs its own input causes.
        runs.clear();
    }
    void draw_frame() { frame([] { popup_draw(); }); }
    // Types the characters into the box, as one frame's input.
    void type(int tbx, const std::string& chars) {
        // Focus is held as the box's id in text form. It stays on the box after this call, so a
        // test can see what the box shows while it is still being edited.
        record.window_focus = std::to_string(tbx);
        box(tbx).text.clear();
        record.textbox_input = chars;
        draw_frame();
        record.textbox_input.clear();
    }
    // The first argument of the latest run, or -1, which is no colour, when the script has not
    // run.
    int last_colour() const { return runs.empty() ? -1 : int(runs.back().at(0).real()); }
};

}  // namespace

TEST_F(ColorPicker, AClickShowsItForTheValueAnotherClickClosesItAndAnotherValueSwitchesIt) {
    ASSERT_NE(rec<Popup>(record.popup_colorpicker), nullptr);
    EXPECT_EQ(record.popup, noone);
    click_button(20);
    EXPECT_EQ(record.popup, record.popup_colorpicker);
    EXPECT_EQ(picker().value_name, "elementeditorblendcolor");
    EXPECT_EQ(picker().value_script, script);
    EXPECT_EQ(picker().def, 16777215);
    EXPECT_EQ(picker().color, 255);
    EXPECT_EQ(box(picker().tbx_red).text, "255");
    EXPECT_EQ(box(picker().tbx_hexadecimal).text, "FF0000");

    // The other button takes over the open picker: its name, script, default and colour all
    // replace the first button's.
    click_button(60);
    EXPECT_EQ(record.popup, record.popup_colorpicker);
    EXPECT_EQ(picker().value_name, "elementeditormixcolor");
    EXPECT_EQ(picker().value_script, script_b);
    EXPECT_EQ(picker().def, 0);
    EXPECT_EQ(picker().color, 65280);
    // A full turn of hue is 255, so green, a third of the way round, is 85.
    EXPECT_EQ(picker().hue, 85);

    click_button(60);
    EXPECT_EQ(record.popup, noone);
    // Opening, switching and closing change no value, so neither script may have run.
    EXPECT_TRUE(runs.empty());
}

TEST_F(ColorPicker, TheSquareShowsThePureHueAtItsTopRightAndBlackAlongItsBottom) {
    open(make_color_rgb(0, 0, 255));
    mouse_at(0, 0);
    draw_frame();
    // The square starts at (36, 64) and is 228 pixels wide, so an offset of 227 is its last column
    // or row.
    const int sx = int(x0()), sy = int(y0()) + 44;
    EXPECT_TRUE(colour_near(colour_at(sx + 227, sy), make_color_rgb(0, 0, 255), 4));
    EXPECT_TRUE(colour_near(colour_at(sx, sy), 16777215, 4));
    for (int x : {sx, sx + 100, sx + 227}) EXPECT_TRUE(colour_near(colour_at(x, sy + 227), 0, 4)) << x;
    EXPECT_TRUE(picture_matches("popup_colorpicker"));
}

TEST_F(ColorPicker, PicksBeyondTheSquareAreHeldToItsEdgesAndAStillMouseRunsTheActionEveryFrame) {
    open(make_color_rgb(255, 0, 0));
    const double sx = x0(), sy = y0() + 44;
    mouse_at(sx + 10, sy + 10);
    mouse_down();
    draw_frame();
    EXPECT_EQ(record.window_busy, "colorpickersatbripick");
    // The press marked the square as busy, so the drag goes on although the pointer is now outside
    // it. Past the top left corner the pick is saturation 0 at full brightness, which is white.
    mouse_at(sx - 50, sy - 50);
    draw_frame();
    EXPECT_EQ(picker().saturation, 0);
    EXPECT_EQ(picker().brightness, 255);
    EXPECT_EQ(last_colour(), 16777215);
    mouse_at(sx + 400, sy + 400);
    draw_frame();
    EXPECT_EQ(picker().saturation, 255);
    EXPECT_EQ(picker().brightness, 0);
    EXPECT_EQ(last_colour(), 0);
    EXPECT_EQ(picker().hue, 0);  // black keeps the hue

    runs.clear();
    for (int i = 0; i < 3; ++i) draw_frame();
    EXPECT_EQ(runs.size(), 3u);

    // The release frame still picks, then the mouse is free.
    mouse_at(sx + 114, sy);
    // The button goes up before the frame is drawn, yet that frame still picks at the new
    // position, making the fourth run after the three still ones.
    mouse_up();
    draw_frame();
    EXPECT_EQ(record.window_busy, "");
    EXPECT_EQ(runs.size(), 4u);
    // Halfway across, 114 of 228 pixels, is 127.5 of 255, and the fraction is dropped.
    EXPECT_EQ(picker().saturation, 127);
    EXPECT_EQ(last_colour(), make_color_hsv(0, 127, 255));
}

TEST_F(ColorPicker, DraggingTheHueOfAGreyKeepsTheGreyAndMovesTheMarker) {
    open(make_color_rgb(128, 128, 128));
    EXPECT_EQ(picker().hue, 0);
    const double hx = x0() + 16, hy = y0() + 284;
    mouse_at(hx + 5, hy + 10);
    mouse_down();
    draw_frame();
    EXPECT_EQ(record.window_busy, "colorpickerhuepick");
    // The pointer is also 80 pixels down, off the bar, and the held drag still follows its x. With
    // no saturation every hue gives the same grey, so the hue has to be kept apart from the colour
    // or the marker could not move.
    for (double x : {hx + 50, hx + 120, hx + 500}) {
        mouse_at(x, hy + 80);
        draw_frame();
        EXPECT_EQ(last_colour(), make_color_rgb(128, 128, 128)) << x;
    }
    // The last position, 500 pixels along, is past the bar's end and is held to the top of the
    // range.
    EXPECT_EQ(picker().hue, 255);
    mouse_up();
    draw_frame();
}

TEST_F(ColorPicker, HoveringTheHueBarTakesTheKeyboardAndTheSquareDoesNot) {
    open(0);
    record.window_focus = std::to_string(picker().tbx_red);
    mouse_at(x0() + 100, y0() + 100);
    draw_frame();
    EXPECT_EQ(record.window_focus, std::to_string(picker().tbx_red));
    // No button is pressed here: resting the pointer on the bar is enough to move the focus from
    // the red box.
    mouse_at(x0() + 100, y0() + 294);
    draw_frame();
    EXPECT_EQ(record.window_focus, "colorpickerhuepick");
}

TEST_F(ColorPicker, TypedNumbersAreHeldTo255AndTheHexadecimalBoxKeepsItsText) {
    open(0);
    const Popup& p = picker();
    // The picker opened on black, so green and blue are 0 and a red held to 255 gives pure red.
    type(p.tbx_red, "999");
    EXPECT_EQ(box(p.tbx_red).text, "255");
    EXPECT_EQ(last_colour(), make_color_rgb(255, 0, 0));
    EXPECT_EQ(box(p.tbx_hexadecimal).text, "FF0000");

    type(p.tbx_hue, "999");
    // While the hue box has the focus it keeps the typed 999, although the hue itself is already
    // held to 255. Once the focus is gone, the next frame rewrites the text as 0.
    EXPECT_EQ(box(p.tbx_hue).text, "999");
    EXPECT_EQ(p.hue, 255);
    EXPECT_EQ(last_colour(), make_color_rgb(255, 0, 0));  // a full turn
    record.window_focus.clear();
    draw_frame();
    EXPECT_EQ(box(p.tbx_hue).text, "0");

    // Short input is filled up with zeros on the right: "abc" reads as ABC000, giving 171, 192 and
    // 0, and "F" as F00000, giving 240, 0 and 0. The box's own text is not filled up, while the
    // red box follows the result.
    const struct {
        const char* typed;
        int r, g, b;
    } hex[] = {{"abc", 171, 192, 0}, {"F", 240, 0, 0}};
    for (const auto& h : hex) {
        type(p.tbx_hexadecimal, h.typed);
        EXPECT_EQ(last_colour(), make_color_rgb(h.r, h.g, h.b)) << h.typed;
        EXPECT_EQ(box(p.tbx_hexadecimal).text, h.typed);
        EXPECT_EQ(box(p.tbx_red).text, std::to_string(h.r)) << h.typed;
    }
}

TEST_F(ColorPicker, TabGoesFromRedToGreenToBlueToTheHexadecimalBoxAndBackToRed) {
    open(0);
    const Popup& p = picker();
    // Red stands at both ends, so the last step checks that the ring closes.
    const int ring[] = {p.tbx_red, p.tbx_green, p.tbx_blue, p.tbx_hexadecimal, p.tbx_red};
    record.window_focus = std::to_string(ring[0]);
    draw_frame();
    for (int i = 1; i < 5; ++i) {
        // The frame is spelled out here so that the keyboard update runs after the input step and
        // before the popup is drawn.
        key_down(vk_tab);
        step();
        app_update_keyboard();
        draw_begin();
        popup_draw();
        draw_end();
        EXPECT_EQ(record.window_focus, std::to_string(ring[i])) << i;
        // Released and followed by a frame, so that the next round's Tab counts as a new press.
        key_up(vk_tab);
        draw_frame();
    }
    // The hue, saturation and brightness boxes are outside the ring.
    EXPECT_EQ(box(p.tbx_hue).next_tbx, noone);
}
