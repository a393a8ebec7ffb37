// Meters: ticks, dragging, the value box and typing, the disabled meter and the range meter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/fonts.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/gui/textbox_frames.h"
#include "ui/gui/widget_test.h"
#include "ui/textbox/textbox.h"
#include "ui/widgets/label.h"
#include "ui/textbox/meters.h"

namespace {

// A meter at (20, 20), 234 wide: its slider row starts at 38, its centre line is 53, its track
// runs 180 pixels from 26 and its value box from 206 to 254.
constexpr double mx = 20, my = 20, mw = 234, row = 38, centre = 53, track_x = 26, track_w = 180;

struct Meters : WidgetTest {
    int tbx = noone;
    void SetUp() override {
        WidgetTest::SetUp();
        tbx = new_textbox_decimals();
    }
    void meter(double value, double min, double max, double step, double w = mw) {
        draw_meter("settingsbackupmodelsminutes", mx, my, w, value, 48, min, max, min, step, tbx, script);
    }
    // Groups of drawn columns along a row of pixels, from x0 to x1.
    int groups(int y, int x0, int x1) {
        int n = 0;
        bool in = false;
        for (int x = x0; x < x1; ++x) {
            const bool ink = colour_at(x, y) != c_background;
            if (ink && !in) ++n;
            in = ink;
        }
        return n;
    }
};

}  // namespace

TEST_F(Meters, TicksAndTheThumb) {
    struct Case {
        const char* what;
        double value, min, max, step;
        int ticks;         // right of the thumb, which stands at the start
        double thumb_x;    // the thumb's left edge
    } cases[] = {
        {"backup minutes: 9 segments, 10 ticks", 1, 1, 10, 1, 9, track_x - 6},
        {"light rotation: 360 segments, none", 0, 0, 360, 1, 0, track_x - 6},
        {"a range narrower than one step: none", 0, 0, 0.5, 1, 0, track_x - 6},
        {"min equal to max: centred, none", 3, 3, 3, 1, 0, track_x + track_w / 2 - 6},
        {"ticks put the thumb on the nearest one", 3.4, 1, 10, 1, 7, track_x + 40 - 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame([&] { meter(c.value, c.min, c.max, c.step); });
        EXPECT_EQ(groups(int(centre - 5), int(c.thumb_x + 13), int(track_x + track_w + 2)), c.ticks);
        EXPECT_NE(colour_at(int(c.thumb_x + 6), int(centre - 8)), c_background);  // the thumb
        EXPECT_EQ(colour_at(int(c.thumb_x - 1), int(centre - 8)), c_background);
    }
}

TEST_F(Meters, APressJumpsADragFollowsPastBothEndsAndTheReleaseIsConsumed) {
    mouse_at(mx - 5, centre);  // 14 px before the track, still in its hover area
    mouse_down();
    frame([&] { meter(5, 1, 10, 1); });
    EXPECT_EQ(record.window_busy, "settingsbackupmodelsminutes");
    EXPECT_EQ(record.window_focus, "settingsbackupmodelsminutes");
    mouse_at(600, 0);
    frame([&] { meter(5, 1, 10, 1); });
    mouse_at(track_x + 80, 290);  // the middle: 1 + 80 x 9 / 180 = 5, no change
    frame([&] { meter(5, 1, 10, 1); });
    const std::vector<std::vector<Value>> expected{{-4.0, true}, {5.0, true}};
    EXPECT_EQ(runs, expected);
    mouse_up();
    bool seen = true;
    frame([&] {
        meter(5, 1, 10, 1);
        seen = record.mouse_left_released;
    });
    EXPECT_FALSE(seen);
    EXPECT_EQ(record.window_busy, "");
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(Meters, ADisabledMeterSendsItsOnlyValueOnce) {
    double value = 5;
    const auto draw = [&] {
        draw_meter("elementeditorbendanglex", mx, my, mw, value, 48, 3, 3, 0, 1, tbx, script);
        for (const auto& r : runs) (void)r;
        if (!runs.empty()) value = 3;
    };
    mouse_at(track_x + 100, centre);
    mouse_down();
    frame(draw);
    frame(draw);
    mouse_up();
    frame(draw);
    const std::vector<std::vector<Value>> expected{{-2.0, true}};
    EXPECT_EQ(runs, expected);
    // Its value box never opens the text box.
    mouse_at(mx + mw - 10, centre);
    mouse_down();
    frame(draw);
    mouse_up();
    frame(draw);
    EXPECT_EQ(record.window_focus, std::to_string(tbx));
    EXPECT_FALSE(rec<Textbox>(tbx)->text.empty());
}

TEST_F(Meters, ATrackWithoutWidthShowsItsValueButTakesNoDrag) {
    const auto draw = [&] { meter(5, 1, 10, 1, 54); };
    mouse_at(mx + 2, centre);
    mouse_down();
    frame(draw);
    mouse_at(300, centre);
    frame(draw);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(record.window_busy, "");
    EXPECT_GT(groups(int(centre), int(mx), int(mx + 54)), 0);  // the value
    // Its box shows as that label: shown all the same, so Tab goes to it (the colour picker's).
    Textbox& before = *rec<Textbox>(new_textbox(true, 0, ""));
    textbox_ring({before.id, tbx});
    EXPECT_EQ(textbox_ring_next_shown(before, false), tbx);
}

TEST_F(Meters, AValueFarOutOfTheLimitsIsCutToTheRow) {
    // Values a model file may hold: the texts stay between the row's ends, with "..." where cut.
    const auto outside = [&](double x0, double x1) {
        for (int y = int(centre) - 10; y < int(centre) + 10; ++y)
            if (groups(y, 0, int(x0)) > 0 || groups(y, int(x1) + 1, width) > 0) return true;
        return false;
    };
    for (const double huge : {1e300, -1e300}) {
        SCOPED_TRACE(huge);
        frame([&] { meter(huge, 0, 10, 1); });
        EXPECT_FALSE(outside(mx, mx + mw));
        const int tbx_max = new_textbox_decimals();
        frame([&] {
            draw_meter_range("elementeditorbendrangex", mx, my, 276, -180, 180, 1, huge, -huge, -180, 180, tbx, tbx_max,
                             script, script_b);
        });
        EXPECT_FALSE(outside(mx, mx + 276));
    }
}

TEST_F(Meters, TheValueBoxShowsTwoDecimalsAndOpensTheShortForm) {
    frame([&] { meter(0.5, 0, 1, 0.05); });
    const Image meter_pixels = pixels();
    frame([&] {
        draw_label("settingsbackupmodelsminutes", mx, my + 15, fa_left, fa_bottom, c_text_secondary, a_text_secondary,
                   record.font_label);
    });
    // The value as the runtime writes it, right-aligned at the meter's right edge.
    frame([&] { meter(0.5, 0, 1, 0.05); });
    const int right = int(mx + mw);
    Image label_only;
    frame([&] { draw_label("0.50", mx + mw, centre, fa_right, fa_middle, c_text_main, a_text_main, record.font_value); });
    label_only = pixels();
    frame([&] { meter(0.5, 0, 1, 0.05); });
    for (int y = int(row); y < int(row + 30); ++y)
        for (int x = right - 40; x < right; ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            ASSERT_EQ(meter_pixels.pixels[at], label_only.pixels[at]) << x << ", " << y;
        }
    mouse_at(right - 10, centre);
    mouse_down();
    frame([&] { meter(0.5, 0, 1, 0.05); });
    EXPECT_EQ(rec<Textbox>(tbx)->text, "0.5");
    EXPECT_EQ(record.window_focus, std::to_string(tbx));
    mouse_up();
    frame([&] { meter(0.5, 0, 1, 0.05); });
    // A press anywhere in the value box keeps it open, also left of a short number's text.
    mouse_at(600, 0);
    mouse_down();
    frame([&] { meter(2, 1, 10, 1); });
    mouse_up();
    frame([&] { meter(2, 1, 10, 1); });
    EXPECT_EQ(record.window_focus, "");
    mouse_at(right - 44, centre);
    mouse_down();
    frame([&] { meter(2, 1, 10, 1); });
    mouse_up();
    frame([&] { meter(2, 1, 10, 1); });
    frame([&] { meter(2, 1, 10, 1); });
    EXPECT_EQ(record.window_focus, std::to_string(tbx));
    EXPECT_EQ(rec<Textbox>(tbx)->text, "2");
}

namespace {

struct MeterTyping : TextboxFrames {
    std::vector<std::vector<Value>> sent;
    static inline MeterTyping* current = nullptr;
    static Value record_sent(const ScriptArgs& a) {
        current->sent.emplace_back(a.values, a.values + a.count);
        return 0;
    }
};

}  // namespace

TEST_F(MeterTyping, EachEditSendsTheTypedValueHeldToTheLimits) {
    current = this;
    const int action = script_add("test_meter_typing", record_sent);
    Textbox& t = *rec<Textbox>(new_textbox_decimals());
    t.text = "";
    keyboard_in(t);
    double time = 2000;
    const auto typed = [&](const char* text) {
        step(time += 20, [&] { input_text(text); });
        draw_meter("previewlightrange", 20, 20, 234, 200, 48, 100, 500, 200, 10, t.id, action);
    };
    typed("2");
    typed("5");
    typed("0");
    const std::vector<std::vector<Value>> expected{{100.0, false}, {100.0, false}, {250.0, false}};
    EXPECT_EQ(sent, expected);
    // Emptying the box sends the nearest allowed value to 0.
    step(time += 20, keys_down({vk_backspace}));
    draw_meter("previewlightrange", 20, 20, 234, 250, 48, 100, 500, 200, 10, t.id, action);
    EXPECT_EQ(t.text, "25");
    sent.clear();
    for (int i = 0; i < 2; ++i) {
        step(time += 20, keys_up({vk_backspace}));
        draw_meter("previewlightrange", 20, 20, 234, 250, 48, 100, 500, 200, 10, t.id, action);
        step(time += 20, keys_down({vk_backspace}));
        draw_meter("previewlightrange", 20, 20, 234, 250, 48, 100, 500, 200, 10, t.id, action);
    }
    EXPECT_EQ(t.text, "");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (std::vector<Value>{100.0, false}));
    step(time += 20, keys_up({vk_backspace}));
    draw_end();
    drawing = false;
}

TEST_F(Meters, TheRangeMeterTakesTheMinimumOnOverlapAndResetsOnARightPress) {
    const int tbx_max = new_textbox_decimals();
    // Limits -180..180 over a 180-pixel track (x = 20, w = 276): both thumbs in the middle.
    const auto draw = [&](double lo, double hi) {
        return [=, this] {
            draw_meter_range("elementeditorbendrangex", 20, 20, 276, -180, 180, 1, lo, hi, -180, 180, tbx, tbx_max,
                             script, script_b);
        };
    };
    const double middle = 20 + 48 + 90;
    mouse_at(middle, centre);
    mouse_down();
    frame(draw(0, 0));
    EXPECT_EQ(record.window_busy, "elementeditorbendrangexmin");
    EXPECT_EQ(record.window_focus, "elementeditorbendrangex");
    // Dragged past the maximum, the values sent pass it; the thumb stays drawn on the maximum's.
    mouse_at(middle + 40, centre);
    frame(draw(0, 0));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<Value>{80.0, true}));
    mouse_up();
    frame(draw(0, 0));
    runs.clear();
    // A right press resets the minimum, then the maximum.
    mouse_at(middle + 60, centre);
    mouse_down(2);
    frame(draw(-20, 40));
    const std::vector<std::vector<Value>> expected{{-180.0, false}, {"b", 180.0, false}};
    EXPECT_EQ(runs, expected);
    mouse_up(2);
    frame(draw(-20, 40));
    // A press where the track area overlaps the minimum's value box takes the meter's focus.
    mouse_at(20 + 48 - 4, centre);
    mouse_down();
    frame(draw(-20, 40));
    EXPECT_EQ(record.window_focus, "elementeditorbendrangex");
    EXPECT_EQ(record.window_busy, "");
}

TEST_F(Meters, LooksMatchTheirPictures) {
    const int tbx_min = new_textbox_decimals(), tbx_max = new_textbox_decimals();
    // A meter with ticks, one without, a disabled one and a range meter, one under another.
    const auto draw = [&] {
        draw_meter("settingsbackupmodelsminutes", 20, 20, 234, 4, 48, 1, 10, 2, 1, tbx, noone);
        draw_meter("previewlightrotation", 20, 76, 234, 225, 48, 0, 360, 225, 1, tbx_min, noone);
        draw_meter("elementeditorbendanglex", 20, 132, 234, 0, 48, 0, 0, 0, 1, tbx_max, noone);
        draw_meter_range("elementeditorbendrangex", 20, 188, 276, -180, 180, 1, -90, 45, -180, 180, tbx_min, tbx_max,
                         noone, noone);
    };
    struct Look {
        const char* name;
        double x, y;  // the mouse; negative: away
        bool held;
    } looks[] = {{"rest", -1, -1, false},
                 {"hover", track_x + 60, centre, false},
                 {"held", track_x + 60, centre, true},
                 {"range_thumb_hover", 20 + 48 + 45, 188 + 33, false}};
    PictureSheet sheet(4);  // a row per theme
    for (const bool dark : {false, true}) {
        record.setting_theme = dark ? theme_dark : theme_light;
        interface_update_call();
        for (const Look& l : looks) {
            mouse_at(l.x < 0 ? 390 : l.x, l.y < 0 ? 290 : l.y);
            if (l.held) mouse_down();
            settle(draw);
            sheet.add(image_crop(pixels(), 14, 16, 292, 224));
            mouse_up();
            mouse_at(390, 290);
            settle(draw);
        }
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "meters"));
}
