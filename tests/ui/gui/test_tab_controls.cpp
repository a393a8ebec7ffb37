// The controls of tab contents: toggle-button rows, radio buttons and the panel side button, and
// a picture of them beside the texture preview.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/selection.h"
#include "model/texture_record.h"
#include "render/shader_registry.h"
#include "runtime/containers.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "bridge/texts.h"
#include "settings/theme_colors.h"
#include "ui/gui/widget_test.h"
#include "ui/lists/radiobutton.h"
#include "ui/lists/texture_preview.h"
#include "ui/lists/togglebutton.h"
#include "ui/panels/panel_button.h"
#include "ui/widgets/micro_animation.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"

namespace {

// Exercises toggle-button rows, radio options and the panel side button by drawing them in
// simulated frames, then checks which script ran, with which arguments, the traced boxes and
// single pixels. Each fixture wraps the drawing in a helper that the tests pass as a callback to
// click, frame or traced. The controls read shared state such as record.dw, content_y and
// window_busy, so a test sets these before drawing. Toggle segments have to be queued before the
// row is drawn, and drawing empties the queue. The last tests compare a whole panel with a stored
// picture and trace the box of each control.
const char* const segment_keys[] = {"settingsthemelight", "settingsthemedark", "settingsthemedarker"};

// Segments 1, 2, 3 ... of the theme keys, the row at (0, 20): its buttons span y 44 to 72.
struct ToggleRow : WidgetTest {
    // The values axis_edit had while the script ran, one for each run. Static because the script
    // callback is a static function without a fixture to write to; SetUp has to empty it, or runs
    // of an earlier test would still be counted.
    static inline std::vector<int> axes;
    static Value record_axis(const ScriptArgs& args) {
        axes.push_back(axis_edit);
        // Passes the call on, so runs gets its entry too and a test can compare arguments and axes
        // side by side.
        return record_run(args);
    }
    int axis_script = script_add("test_toggle_axis", record_axis);

    void SetUp() override {
        WidgetTest::SetUp();
        axes.clear();
    }
    void TearDown() override {
        // axis_edit outlives the fixture, so a value left by one test would reach the next.
        axis_edit = 0;
        WidgetTest::TearDown();
    }
    void row(int segments, int active, const char* caption = "settingstheme") {
        // Values count from 1 while active counts from 0: row(3, 1) marks the segment with value
        // 2. At most three segments, the length of segment_keys.
        for (int i = 0; i < segments; ++i) togglebutton_add(segment_keys[i], noone, i + 1, i == active, script);
        draw_togglebutton(caption, 0, 20);
    }
    // The first column right of the outline with anything drawn in the buttons' band.
    int first_ink() {
        // Goes column by column, so the result is the leftmost drawn x whatever its height.
        // Starting at 2 and staying within y 46 to 69 keeps the outline out of the search; -1
        // means the band is blank.
        for (int x = 2; x < 100; ++x)
            for (int y = 46; y < 70; ++y)
                if (colour_at(x, y) != c_background) return x;
        return -1;
    }
};

}  // namespace

// 301 / 2 = 150.5 goes to the even 150; the last column belongs to no segment.
TEST_F(ToggleRow, SegmentsShareTheWidthRoundedHalfToEven) {
    record.dw = 301;
    EXPECT_EQ(traced([&] { row(2, 0); }),
              "settingsthemelight\t0\t44\t150\t28\nsettingsthemedark\t150\t44\t150\t28\n");
    // 301 / 3 = 100.33 gives 100, so here too column 300 is left over.
    EXPECT_EQ(traced([&] { row(3, 0); }), "settingsthemelight\t0\t44\t100\t28\nsettingsthemedark\t100\t44\t100\t28\n"
                                          "settingsthemedarker\t200\t44\t100\t28\n");
    struct Case {
        int segments;
        double x;
        std::vector<Value> run;  // empty: nothing runs
    };
    // Both sides of a border are tried: 149 is the last column of the first segment and 150 the
    // first of the second. With two segments x 300 lies past 150 + 150 and hits nothing, and with
    // three, x 299 is the last column of the third.
    const std::vector<Case> cases{{2, 149, {1}}, {2, 150, {2}}, {2, 300, {}}, {3, 199, {2}}, {3, 299, {3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.segments) + " segments, x " + std::to_string(c.x));
        runs.clear();
        // The row is queued again inside the callback because each drawing uses up the segments.
        // What the callback returns does not matter here; the check is on runs.
        click(c.x, 58, [&] {
            row(c.segments, 0);
            return false;
        });
        if (c.run.empty())
            EXPECT_TRUE(runs.empty());
        else
            EXPECT_EQ(runs, std::vector<std::vector<Value>>{c.run});
    }
}

// Content starts at sx + w / 2 - width / 2 snapped to an even pixel: in a 100-pixel segment at 0,
// captions 58, 60 and 62 wide all start at 20, one 64 wide at 18.
TEST_F(ToggleRow, CaptionsStartOnEvenPixels) {
    // Unsnapped, the widths 58, 60, 62 and 64 would start at 50 - w / 2 = 21, 20, 19 and 18. Both
    // 21 and 19 have to land on 20, which neither rounding down nor rounding up alone would do.
    record.dw = 100;
    std::map<int, std::string> by_width;
    // Builds 256 captions from wide and narrow letters to find one for each width needed, as the
    // widths depend on the font. Each begins with H, so the gap between the caption's start and
    // its first ink is the same and cancels out when starts are compared.
    for (int n = 0; n < 16; ++n)
        for (int i = 0; i < 16; ++i) {
            const std::string text = "H" + std::string(std::size_t(n), 'n') + std::string(std::size_t(i), 'i');
            by_width.emplace(string_width_font(text, app_fonts()->font_button), text);
        }
    std::map<int, int> starts;
    for (int w : {58, 60, 62, 64}) {
        // Stops here if no caption has this width; by_width[w] below would otherwise insert an
        // empty text and the row would be measured without ink.
        ASSERT_TRUE(by_width.count(w)) << w;
        // The row takes its caption through a text key, so the measured text is put in the
        // language map under a key of the test's own.
        ds_map_set(language_map, "testsegment", by_width[w]);
        frame([&] {
            togglebutton_add("testsegment", noone, 1, false, noone);
            draw_togglebutton("", 0, 20);
        });
        starts[w] = first_ink();
    }
    // Only differences are compared, since first_ink finds the letter's edge and not the x at
    // which the text was placed.
    EXPECT_EQ(starts[58], starts[60]);
    EXPECT_EQ(starts[62], starts[60]);
    EXPECT_EQ(starts[64], starts[60] - 2);
}

TEST_F(ToggleRow, AClickRunsTheSegmentAfterTheRowWithItsAxis) {
    record.dw = 300;
    // Starts at a value other than 0, so the 0 expected at the end shows that the click resets the
    // axis and does not put the old one back.
    axis_edit = 1;
    const auto axis_row = [&] {
        // The last argument is the segment's axis, 2 here and 1 for the next. The segments are 150
        // wide, so x 75 hits the first and x 225 the second.
        togglebutton_add("settingsfps30", noone, 30, true, axis_script, 2);
        togglebutton_add("settingsfps60", noone, noone, false, axis_script, 1);
        draw_togglebutton("settingsfps", 0, 20);
        return false;
    };
    // The active segment runs again; a press elsewhere released over a segment runs it.
    click(75, 58, axis_row);
    click_from_elsewhere(225, 58, axis_row);
    // A segment valued noone runs its script without an argument.
    EXPECT_EQ(runs, (std::vector<std::vector<Value>>{{30}, {}}));
    // The script saw the axis of its own segment, so axis_edit is set before the script runs and
    // reset only afterwards.
    EXPECT_EQ(axes, (std::vector<int>{2, 1}));
    EXPECT_EQ(axis_edit, 0);
    // Pressed on a segment and released off the row: nothing.
    click(75, 58, 75, 120, axis_row);
    EXPECT_EQ(runs.size(), 2u);
    // The queue is emptied by the drawing itself, also when no segment was clicked.
    EXPECT_EQ(record.togglebutton_amount, 0);
}

TEST_F(ToggleRow, TheActiveSegmentShowsActiveFromItsFirstFrame) {
    record.dw = 300;
    // A single frame and not settle: a segment fading in would still be below 1 here. The caption
    // is part of the animation's name, so one used by no other test in this file keeps an already
    // finished animation from being found.
    frame([&] { row(3, 1, "firstframe"); });
    EXPECT_EQ(microani_find("firstframesettingsthemedark-4")->value_ani_ease, 1);
    EXPECT_EQ(microani_find("firstframesettingsthemelight-4")->value_ani_ease, 0);
}

TEST_F(ToggleRow, OutOfTheContentAreaOrEmptyItTakesNoClick) {
    record.dw = 300;
    // The buttons end at y 72, so a content area starting at 73 leaves the whole row above it.
    record.content_y = 73;
    click(75, 58, [&] {
        row(3, 0);
        return false;
    });
    EXPECT_TRUE(runs.empty());
    // A row that is not drawn still has to drop its segments, or they would turn up in the next
    // row.
    EXPECT_EQ(record.togglebutton_amount, 0);
    EXPECT_EQ(colour_at(0, 50), c_background);
    record.content_y = 0;
    // With no segments: the caption and the outline.
    frame([&] { draw_togglebutton("settingstheme", 0, 20); });
    // x 0 is on the outline; the point checked next is in the middle of the band, where a segment
    // would have been.
    EXPECT_NE(colour_at(0, 50), c_background);
    EXPECT_EQ(colour_at(150, 58), c_background);
}

namespace {

// Three options 28 high at y 20, 48 and 76, 200 wide; the second is the chosen one. Their marks
// are centred at x 190.
struct RadioGroup : WidgetTest {
    // Id of the animation the three options share; it holds the hover state that fades the chosen
    // dot.
    int group = noone;
    bool results[3] = {};
    void SetUp() override {
        WidgetTest::SetUp();
        record.dw = 200;
        group = new_animation("testradiogroup")->id;
    }
    // -1 stands for the fixture's script, which leaves noone free to mean an option without a
    // script. The results are stored first and joined afterwards, because joining the calls with
    // || would stop drawing at the first option that reports a click.
    bool options(int target_script = -1) {
        radiobutton_group_set(group);
        for (int i = 0; i < 3; ++i)
            results[i] = draw_radiobutton(segment_keys[i], 0, 20 + 28 * i, i == 1, i + 1,
                                          target_script == -1 ? script : target_script);
        return results[0] || results[1] || results[2];
    }
    MicroAnimation& g() { return *rec<MicroAnimation>(group); }
};

}  // namespace

TEST_F(RadioGroup, AClickOnAnOptionRunsIt) {
    // The chosen option runs again.
    EXPECT_TRUE(click(100, 62, [&] { return options(); }));
    EXPECT_TRUE(results[1]);
    EXPECT_EQ(runs, std::vector<std::vector<Value>>{{2}});
    EXPECT_TRUE(click_from_elsewhere(100, 30, [&] { return options(); }));
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1], std::vector<Value>{1});
    // Without a script the click is reported and nothing runs.
    EXPECT_TRUE(click(100, 90, [&] { return options(noone); }));
    EXPECT_EQ(runs.size(), 2u);
    // Pressed on an option, released elsewhere.
    EXPECT_FALSE(click(100, 90, 100, 200, [&] { return options(); }));
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(RadioGroup, AnotherOptionUnderTheMouseFadesTheChosenDot) {
    mouse_at(100, 62);
    frame([&] { options(); });
    // The group's hover means that an option other than the chosen one is under the mouse, so the
    // chosen option itself leaves it at 0.
    EXPECT_EQ(g().hover, 0);  // over the chosen option
    EXPECT_EQ(colour_at(190, 62), c_accent);
    mouse_at(100, 30);
    frame([&] { options(); });
    EXPECT_EQ(g().hover, 1);
    EXPECT_EQ(record.mouse_cursor, cr_handpoint);
    // hover changes in the first frame but the dot fades over several, so the pixels are only
    // looked at once the animation has come to rest.
    settle([&] { options(); });
    EXPECT_EQ(g().hover_ani_ease, 1);
    // The chosen ring stays; its dot has gone.
    EXPECT_EQ(colour_at(190, 62), c_background);
    // Seven pixels right of the mark's centre, on the ring.
    EXPECT_EQ(colour_at(197, 62), c_accent);
}

TEST_F(RadioGroup, NothingReactsWhileTheMouseIsOwnedAndNoGroupIsNeeded) {
    // Any name in window_busy means something else owns the mouse: no click, no hover and no hand
    // cursor.
    record.window_busy = "scrollbar";
    EXPECT_FALSE(click(100, 30, [&] { return options(); }));
    EXPECT_EQ(g().hover, 0);
    EXPECT_EQ(record.mouse_cursor, cr_default);
    EXPECT_TRUE(runs.empty());
    record.window_busy.clear();
    // Drawn without a group, the options still work.
    record.radiobutton_group = noone;
    EXPECT_TRUE(click(100, 30, [&] { return draw_radiobutton("settingsthemelight", 0, 20, false, 1, script); }));
    EXPECT_EQ(record.radiobutton_group, noone);
    EXPECT_EQ(runs.size(), 1u);
}

namespace {

struct SideButton : WidgetTest {
    // The button spans x 20 to 220 and y 20 to 56, so (100, 38) is inside and (100, 100) is below
    // it. As in RadioGroup, -1 picks the fixture's script and noone means none.
    bool button(bool disabled = false, int target_script = -1) {
        return draw_panel_buttton("menusettings", 20, 20, 200, 36, false, icon_settings, true,
                                  target_script == -1 ? script : target_script, disabled);
    }
};

}  // namespace

TEST_F(SideButton, AReleaseOverItRunsItsScriptFirst) {
    EXPECT_TRUE(click(100, 38, [&] {
        const bool clicked = button();
        // Checked inside the frame, at the moment the button reports the click: its script has
        // already run by then, so a caller can rely on the script's effects. Frames without a
        // click are passed over.
        if (clicked) {
            EXPECT_EQ(runs.size(), 1u);
        }
        return clicked;
    }));
    EXPECT_EQ(runs, std::vector<std::vector<Value>>{{}});
    EXPECT_FALSE(click(100, 38, 100, 100, [&] { return button(); }));
    EXPECT_TRUE(click(100, 38, [&] { return button(false, noone); }));
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(SideButton, DisabledOrBusyItTakesNothing) {
    mouse_at(100, 38);
    frame([&] { button(true); });
    // A disabled button under the mouse does not ask for the hand cursor either.
    EXPECT_EQ(record.mouse_cursor, cr_default);
    EXPECT_FALSE(click(100, 38, [&] { return button(true); }));
    record.window_busy = "previewmove";
    EXPECT_FALSE(click(100, 38, [&] { return button(); }));
    EXPECT_EQ(record.mouse_cursor, cr_default);
    EXPECT_TRUE(runs.empty());
}

TEST_F(SideButton, DisabledItTakesTheTertiaryLookEvenWhenActive) {
    const auto draw = [&] { draw_panel_buttton("menusettings", 20, 20, 200, 36, true, icon_settings, false, noone, true); };
    settle(draw);
    const MicroAnimation& m = *microani_find("menusettings-4");
    // Both animations reach 1 together, so being active does not hold back the disabled look.
    EXPECT_EQ(m.disabled_ani_ease, 1);
    EXPECT_EQ(m.value_ani_ease, 1);
    // The shade still follows active.
    EXPECT_NE(colour_at(200, 22), c_background);
}

namespace {

// A 32 x 32 texture of four coloured quarters with a white cross.
int test_texture() {
    Image image{32, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The cross is two pixels thick, columns and rows 15 and 16, which centres it in 32.
            // The dark quarters are top left and bottom right, where x and y lie on the same side
            // of 16.
            const bool cross = x == 15 || x == 16 || y == 15 || y == 16, dark = (x < 16) == (y < 16);
            if (cross)
                image.pixels.insert(image.pixels.end(), {255, 255, 255, 255});
            else
                image.pixels.insert(image.pixels.end(), {std::uint8_t(dark ? 60 : 45), std::uint8_t(dark ? 100 : 180),
                                                         std::uint8_t(dark ? 230 : 240), 255});
        }
    // The picture belongs to a new texture instance, and its id is what res_edit takes.
    Texture* tex = instance_new<Texture>();
    tex->sprite = sprite_create_from_frames({image});
    return tex->id;
}

struct TabControlsPicture : WidgetTest {
    TabControlsPicture() {
        // Set in the constructor because gtest calls SetUp only after it, so the size is in place
        // before any set-up work.
        width = 360;
        height = 470;
    }
};

}  // namespace

TEST_F(TabControlsPicture, PreviewToggleRowRadioGroupAndSideButtons) {
    ASSERT_TRUE(shader_startup());
    const int preview = instance_create(obj_preview);
    record.tex_preview = preview;
    res_edit = test_texture();
    record.dw = 336;
    const int group = new_animation("picturegroup")->id;
    // Everything is queued and drawn anew on each call, as settle repeats it over several frames.
    const auto draw = [&] {
        preview_draw(preview, 12, 14, 336, 160);
        togglebutton_add("settingsthemelight", noone, 0, false, script);
        togglebutton_add("settingsthemedark", noone, 1, true, script);
        togglebutton_add("settingsthemedarker", noone, 2, false, script);
        draw_togglebutton("settingstheme", 12, 190);
        radiobutton_group_set(group);
        for (int i = 0; i < 3; ++i) draw_radiobutton(segment_keys[i], 12, 264 + 28 * i, i == 0, i, script);
        draw_panel_buttton("menusettings", 12, 370, 336, 36, false, icon_settings, true, script);
        draw_panel_buttton("menuabout", 12, 410, 336, 36, false, icon_info, false, script, true);
    };
    // The mouse rests on the first theme segment.
    mouse_at(60, 228);
    settle(draw);
    EXPECT_TRUE(picture_matches("tab_controls"));
    // res_edit is global and would otherwise still name this texture in later tests.
    res_edit = noone;
    surface_free(rec<Preview>(preview)->surface);
}

namespace {

struct TabControlsTrace : WidgetTest {};

}  // namespace

TEST_F(TabControlsTrace, EveryControlTracesItsBox) {
    record.dw = 200;
    const int preview = instance_create(obj_preview);
    const std::string trace = traced([&] {
        // A single segment takes the full 200 pixels; its box starts at y 24, below the caption.
        togglebutton_add("settingsfps30", noone, 30, true, noone);
        draw_togglebutton("settingsfps", 0, 0);
        draw_radiobutton("settingsthemelight", 0, 60, false, 0, noone);
        draw_panel_buttton("menusettings", 0, 100, 200, 36, false, icon_settings);
        preview_draw(preview, 0, 140, 200, 60);
    });
    // One line for each control in drawing order: name, x, y, width and height, separated by tabs.
    EXPECT_EQ(trace,
              "settingsfps30\t0\t24\t200\t28\nsettingsthemelight\t0\t60\t200\t28\nmenusettings\t0\t100\t200\t36\n"
              "preview\t0\t140\t200\t60\n");
}
