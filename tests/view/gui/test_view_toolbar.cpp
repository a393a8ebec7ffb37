// The view's tool set and snap bar: layout, fading, clicks, the snap size field, tooltips with
// shortcuts, and nothing at all in the preview mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/action_scripts.h"
#include "render/widget_drawing.h"
#include "runtime/draw.h"
#include "bridge/texts.h"
#include "ui/panels/tooltip.h"
#include "util/colors.h"
#include "util/strings.h"
#include "settings/settings_defaults.h"
#include "settings/shortcut_settings.h"
#include "settings/theme_colors.h"
#include "ui/gui/widget_test.h"
#include "ui/textbox/textbox.h"
#include "view/view_toolbar.h"

namespace {

// Upright, the tool set covers x 100 to 136 and y 30 to 359, the snap bar x 200 to 350 and y 30 to
// 66. The fade test relies on the gap: a pointer in the middle of the tool set, at x 118, is 82
// pixels from the snap bar, just out of its reach.
constexpr double bar_x = 100, bar_y = 30, snap_x = 200, snap_y = 30, snap_w = 150;

struct ViewToolbar : WidgetTest {
    // Static because the create hook is a plain function pointer and can carry no fixture with it.
    // The list therefore outlives a test, and SetUp empties it.
    static inline std::vector<int> kinds;
    static void record_kind(int kind) { kinds.push_back(kind); }
    // The hook found at SetUp. It is global, so TearDown has to put it back or later tests would
    // go on recording here.
    void (*kept)(int) = nullptr;

    ViewToolbar() {
        // Set in the constructor, so that the size is known before WidgetTest::SetUp runs. The
        // horizontal tool set reaches x 429, which 460 still holds.
        width = 460;
        height = 460;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        actions_scripts_register();
        kinds.clear();
        kept = view_toolbar_element_create;
        view_toolbar_element_create = &record_kind;
        shortcut_settings_default();
        record.program_mode = program_mode_modeling;
        record.setting_tip_show = true;
        record.setting_snap = false;
        record.setting_snap_size = 1;
        // Works out snap_value from the two settings above, so it has to follow them.
        snap_value_update();
        record.tool_selected = tool_select;
        record.tbx_snap_size = new_textbox_decimals();
        // Alphas and goals start out equal, so no fade is under way when a test begins.
        record.toolset_alpha = record.toolset_snap_alpha = 1;
        record.toolset_alpha_goal = record.toolset_snap_alpha_goal = 1;
    }
    void TearDown() override {
        view_toolbar_element_create = kept;
        WidgetTest::TearDown();
    }
    // The draw call takes no orientation, only a size. The default is the upright bar, and tests
    // get the horizontal one by swapping the two numbers.
    static void tools(double w = 36, double h = 329) { view_toolbar_draw(bar_x, bar_y, w, h); }
    static void snap() { view_toolbar_snap_draw(snap_x, snap_y, snap_w, 36); }
    static void both() {
        tools();
        snap();
    }
    // The centre of the button at offset along the bar from its start.
    static double across(double offset) { return bar_y + offset + 14; }
    Textbox& snap_box() { return *rec<Textbox>(record.tbx_snap_size); }
};

// One trace line of a control: "name\tx\ty\tw\th\n".
std::string line(const std::string& name, double x, double y, double w, double h) {
    // Fractions are cut off, which matters for the snap size field, whose width comes from
    // measured text.
    auto n = [](double v) { return std::to_string(int(v)); };
    return name + "\t" + n(x) + "\t" + n(y) + "\t" + n(w) + "\t" + n(h) + "\n";
}

// In button order, and the index is also the kind that a click hands to the create hook.
const char* const add_keys[] = {"toolsetaddpart", "toolsetaddblock", "toolsetaddplane", "toolsetaddplane3d"};
// The index is taken as the tool's number too: clicks aim at 136 + 32 * tool, so toolsettoolmove
// at index 2 lies at offset 200.
const char* const tool_keys[] = {"toolsettoolselect", "toolsettoolpivot", "toolsettoolmove",
                                 "toolsettoolrotate", "toolsettoolscale", "toolsettooltransform"};

}  // namespace

TEST_F(ViewToolbar, ButtonsLieAlongTheBarWithADividerBetweenTheGroups) {
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const double w = vertical ? 36 : 329, h = vertical ? 329 : 36;
        const std::string trace = traced([&] {
            record.toolset_alpha = 1;  // the pointer is far: the Step fades the bar
            tools(w, h);
        });
        // Steps of 32, a button of 28 and a gap of 4, except between the groups: the first group
        // ends at 128, the divider lies at 132 and the second group starts at 136.
        const double offsets[] = {4, 36, 68, 100, 136, 168, 200, 232, 264, 296};
        for (int i = 0; i < 10; ++i) {
            const std::string name = i < 4 ? add_keys[i] : tool_keys[i - 4];
            const double x = vertical ? bar_x + 4 : bar_x + offsets[i], y = vertical ? bar_y + offsets[i] : bar_y + 4;
            EXPECT_NE(trace.find(line(name, x, y, 28, 28)), std::string::npos) << name << "\n" << trace;
        }
        // The divider: a line of the border colour across the bar at 132, background beside it.
        const int bg = colour_at(int(bar_x + 2), int(bar_y + 2));
        // Offset 18 is the middle of the 36 pixel bar. The sample one pixel further along must be
        // background again, so the line is a single pixel thick.
        const int at = vertical ? colour_at(int(bar_x + 18), int(bar_y + 132))
                                : colour_at(int(bar_x + 132), int(bar_y + 18));
        const int beside = vertical ? colour_at(int(bar_x + 18), int(bar_y + 133))
                                    : colour_at(int(bar_x + 133), int(bar_y + 18));
        EXPECT_NE(at, bg);
        EXPECT_EQ(beside, bg);
        // Offset 2 lies in the 4 pixel margin before the buttons, which cover 4 to 32 across the
        // bar.
        const int along = vertical ? colour_at(int(bar_x + 2), int(bar_y + 132)) : colour_at(int(bar_x + 132), int(bar_y + 2));
        EXPECT_EQ(along, bg) << "the line stays within the 28 pixels of the buttons";
    }
}

TEST_F(ViewToolbar, TooltipsOpenRightOfAVerticalBarOnlyAndNameTheShortcut) {
    // A key other than the default shows that the tooltip reads the setting and not a fixed text.
    record.setting_key_tool_move = 'G';
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const double w = vertical ? 36 : 329, h = vertical ? 329 : 36;
        // Offset 200 is the move button, and 14 more is the middle of its 28 pixels.
        if (vertical) mouse_at(bar_x + 18, bar_y + 200 + 14);
        else mouse_at(bar_x + 200 + 14, bar_y + 18);
        frame([&] { tools(w, h); });
        const PanelState& p = record;
        EXPECT_EQ(p.tip_right, vertical);
        EXPECT_EQ(p.tip_text, text_get("toolsettoolmove") + "\n" + text_get("tooltipshortcut", "G"));
        EXPECT_FALSE(p.tip_force_right) << "switched off when the bar closes";
        EXPECT_EQ(p.tip_shortcut_key, -1) << "cleared after the bar";
        record.tip_box_x = record.tip_box_y = -4;  // lays the next tooltip out afresh
    }
    // The snap toggle names its own shortcut and says what a click does.
    record.setting_key_snap = 'F';
    mouse_at(snap_x + 18, snap_y + 18);
    frame(snap);
    EXPECT_EQ(record.tip_text, text_get("tooltipsnapenable") + "\n" + text_get("tooltipshortcut", "F"));
    // The pointer stays where it is and the tooltip's box is not reset, so the text has to follow
    // the setting alone.
    record.setting_snap = true;
    frame(snap);
    EXPECT_EQ(record.tip_text, text_get("tooltipsnapdisable") + "\n" + text_get("tooltipshortcut", "F"));
    EXPECT_EQ(record.tip_shortcut_key, -1);
}

TEST_F(ViewToolbar, FadeGoalFollowsThePointerWithinEightyPixels) {
    // The last two columns are the expected goals: 1 for a bar with the pointer near it, and for
    // the snap bar also while snapping is on, otherwise 0.25. Nearness is measured on each axis by
    // itself: the last case is 79 pixels off both to the right and below, about 112 in a straight
    // line, and still counts as near.
    struct Case {
        const char* what;
        double x, y;
        const char* busy;
        bool snapping;
        double tools, snap;
    } cases[] = {
        {"on the tool set", bar_x + 18, bar_y + 100, "", false, 1, 0.25},
        {"79 px left of the tool set", bar_x - 79, bar_y + 300, "", false, 1, 0.25},
        {"81 px left of the tool set", bar_x - 81, bar_y + 300, "", false, 0.25, 0.25},
        {"below both", bar_x + 18, bar_y + 329 + 81, "", false, 0.25, 0.25},
        {"near while the camera turns", bar_x - 79, bar_y + 300, "viewrotatecamera", false, 1, 0.25},
        {"far, snapping on", 410, 390, "", true, 0.25, 1},
        {"near the snap bar", snap_x + snap_w + 79, snap_y + 36 + 79, "", false, 0.25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mouse_at(c.x, c.y);
        record.setting_snap = c.snapping;
        frame([&] {
            // Set inside the callback, directly before the bars, so that nothing frame does
            // earlier meets the value.
            record.window_busy = c.busy;
            both();
        });
        EXPECT_DOUBLE_EQ(record.toolset_alpha_goal, c.tools);
        EXPECT_DOUBLE_EQ(record.toolset_snap_alpha_goal, c.snap);
        EXPECT_EQ(record.window_busy, c.busy) << "put back";
        // The table sets the value only inside the callback, so without this the next frame would
        // begin with the camera still busy.
        record.window_busy.clear();
    }
    // A popup over the bar hides it from the pointer.
    mouse_at(bar_x + 18, bar_y + 100);
    // The pointer is on the bar, so the low goal below can only come from the popup's flag. The
    // second frame clears the flag, leaves the pointer alone and gets the bar's hover back.
    frame([&] {
        record.popup_mouseon = true;
        tools();
    });
    EXPECT_DOUBLE_EQ(record.toolset_alpha_goal, 0.25);
    EXPECT_FALSE(record.content_mouseon);
    record.popup_mouseon = false;
    frame([] { tools(); });
    EXPECT_TRUE(record.content_mouseon);
}

TEST_F(ViewToolbar, TheBarIsDrawnAtItsAlphaAndLeavesTheAlphaAtOne) {
    // Both are set, so that no fade between them moves the alpha before the bar is drawn.
    record.toolset_alpha = record.toolset_alpha_goal = 0.25;
    clear_alpha = 1;
    const int background = c_background;
    frame([] {
        // The bar has the same background colour as the surface, so blended over that it would
        // look alike at any alpha. Over black the share shows: a channel of 200 comes out as 50 at
        // a quarter.
        draw_box(0, 0, 460, 460, false, c_black, 1);
        tools();
        // Checked inside the frame, right after the bar, since an alpha left at 0.25 would fade
        // whatever is drawn next.
        EXPECT_DOUBLE_EQ(draw_get_alpha(), 1);
    });
    // The bar's background a quarter over black.
    const int c = colour_at(int(bar_x + 2), int(bar_y + 2));
    // The blend is rounded to whole channel levels, hence the tolerance of 3.
    EXPECT_TRUE(colour_near(c, merge_color(c_black, background, 0.25), 3)) << std::hex << c;

    // Faded out, the bar and its shadow leave no trace.
    record.toolset_alpha = record.toolset_alpha_goal = 0;
    frame([] { tools(); });
    // The three points are the shadow 4 pixels outside the bar, its margin, and the middle of the
    // selected tool's button, which covers offsets 136 to 164. No black box lies beneath this
    // time, so an untouched pixel is plain background.
    for (int x : {int(bar_x - 4), int(bar_x + 2), int(bar_x + 18)}) EXPECT_EQ(colour_at(x, int(bar_y + 150)), background);
}

TEST_F(ViewToolbar, AddButtonsCreateTheirKindOnceEach) {
    for (int kind = 0; kind < 4; ++kind) {
        // Emptied for each button, so that comparing with a list of one element proves both the
        // kind and that it was created once.
        kinds.clear();
        click(bar_x + 18, across(4 + 32 * kind), [] {
            tools();
            return false;
        });
        EXPECT_EQ(kinds, std::vector<int>{kind}) << add_keys[kind];
    }
}

TEST_F(ViewToolbar, ToolButtonsSelectTheirToolAndNeverUnselectIt) {
    record.tool_selected = tool_move;
    // With tool_scale, for instance, the offset is 136 + 32 * 4 = 264 and the click lands at y
    // 308.
    auto click_tool = [&](int tool) { click(bar_x + 18, across(136 + 32 * tool), [] {
                                          tools();
                                          return false;
                                      }); };
    // Clicked while already active, since a button that worked as a toggle would switch it off
    // here.
    click_tool(tool_move);
    EXPECT_EQ(record.tool_selected, tool_move) << "the active tool stays";
    // No tool follows itself, and tool_move, active at the start, is left out, so each click has
    // to change the selection.
    for (int tool : {tool_rotate, tool_select, tool_transform, tool_pivot, tool_scale}) {
        click_tool(tool);
        EXPECT_EQ(record.tool_selected, tool);
    }
    // The add buttons share the bar, and no click on a tool may reach the create hook.
    EXPECT_TRUE(kinds.empty());
}

TEST_F(ViewToolbar, SnapToggleTurnsSnappingAndItsStep) {
    // Differs from the size SetUp gives, so the step checked below must come from this setting.
    record.setting_snap_size = 2.5;
    auto toggle = [&] {
        click(snap_x + 18, snap_y + 18, [] {
            snap();
            return false;
        });
    };
    toggle();
    EXPECT_TRUE(record.setting_snap);
    // The test does not call snap_value_update itself, so the click has to bring the step up to
    // date.
    EXPECT_DOUBLE_EQ(record.snap_value, 2.5);
    toggle();
    EXPECT_FALSE(record.setting_snap);
    // With snapping off the step is tiny but not zero, while the chosen size stays in
    // setting_snap_size.
    EXPECT_DOUBLE_EQ(record.snap_value, 0.0001);
}

TEST_F(ViewToolbar, SnapSizeFieldTakesInputOnlyWhileSnappingIsOn) {
    const std::string trace = traced(snap);
    const double field_x = snap_x + 42;
    // The label's measured width and a gap of 10. The trace line adds 64 for the box, as label and
    // box are traced as one control.
    const double label = string_width_font(text_get("toolsetsnapsize"), record.font_emphasis) + 10;
    EXPECT_NE(trace.find(line("toolsetsnapsize", field_x, snap_y + 4, label + 64, 28)), std::string::npos) << trace;

    const std::string box_id = std::to_string(record.tbx_snap_size);
    // Rest, press, move and release each get a frame of their own, so that the control sees them
    // in turn. The pointer travels from 5 to 25 pixels into the label, which at 0.01 a pixel makes
    // 0.2.
    auto drag_label = [&] {
        mouse_at(field_x + 5, snap_y + 18);
        frame(snap);
        mouse_down();
        frame(snap);
        mouse_at(field_x + 25, snap_y + 18);
        frame(snap);
        mouse_up();
        frame(snap);
    };
    // Focus and typed text are given as data for one frame. A second frame then runs without
    // either, so the box is left unfocused for the next step.
    auto type = [&](const char* text) {
        record.window_focus = box_id;
        record.textbox_input = text;
        frame(snap);
        record.textbox_input.clear();
        record.window_focus.clear();
        frame(snap);
    };

    // Snapping off: a drag on the label and typing change nothing.
    drag_label();
    type("7");
    EXPECT_DOUBLE_EQ(record.setting_snap_size, 1);
    EXPECT_EQ(snap_box().text, "1");

    // Snapping on: the drag adds 0.01 a pixel, typing sets the value, within the limits.
    record.setting_snap = true;
    // The setting was changed directly and not by a click, so the step has to be worked out by
    // hand.
    snap_value_update();
    drag_label();
    EXPECT_NEAR(record.setting_snap_size, 1.2, 1e-9);
    EXPECT_NEAR(record.snap_value, 1.2, 1e-9);
    // Emptied first, so that the 4 makes up the whole text and does not join what the drag left
    // there.
    snap_box().text.clear();
    type("4");
    EXPECT_DOUBLE_EQ(record.setting_snap_size, 4);
    EXPECT_DOUBLE_EQ(record.snap_value, 4);
}

TEST_F(ViewToolbar, NothingInThePreviewMode) {
    record.program_mode = program_mode_preview;
    mouse_at(bar_x + 18, bar_y + 18);
    // Run with both values, to show that the hidden bars neither set the flag nor clear it.
    for (bool mouseon : {true, false}) {
        record.content_mouseon = mouseon;
        // The pointer is at offset 18, within the first add button, so a bar that was hidden but
        // still took input could show up in kinds.
        mouse_down();
        const std::string trace = traced([&] {
            both();
            EXPECT_EQ(record.content_mouseon, mouseon);
        });
        mouse_up();
        EXPECT_EQ(trace, "");
        for (int y : {int(bar_y + 2), int(bar_y + 18), int(bar_y + 100)})
            EXPECT_EQ(colour_at(int(bar_x + 18), y), c_background);
        EXPECT_EQ(colour_at(int(snap_x + 18), int(snap_y + 18)), c_background);
    }
    EXPECT_TRUE(kinds.empty());
}

// The widgets come from the interface through hooks: a bar drawn with one of them missing stops,
// naming it, rather than quietly showing its background.
TEST_F(ViewToolbar, AMissingInterfaceWidgetStopsAndIsNamed) {
    // A child forked with the window's connection would break it: it starts afresh instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    record.setting_snap = true;
    // A copy of all the hooks, put back after each case so that just one is missing at a time.
    const ViewToolbarWidgets installed = view_toolbar_widgets;
    const struct {
        void (*remove)(ViewToolbarWidgets&);
        const char* name;
    } cases[] = {
        {[](ViewToolbarWidgets& w) { w.button_icon = nullptr; }, "button_icon"},
        {[](ViewToolbarWidgets& w) { w.textfield_num = nullptr; }, "textfield_num"},
        {[](ViewToolbarWidgets& w) { w.tip_set_shortcut = nullptr; }, "tip_set_shortcut"},
    };
    for (const auto& c : cases) {
        c.remove(view_toolbar_widgets);
        // In the threadsafe style the child runs this test again from its start up to this
        // statement, so the removal above happens there as well. The parent lives on with the hook
        // removed, which is why it is restored below.
        EXPECT_DEATH(frame([] { both(); }), std::string("hook view_toolbar_widgets.") + c.name + " called before")
            << c.name;
        view_toolbar_widgets = installed;
    }
}

TEST_F(ViewToolbar, BothBarsWithATooltipMatchTheirPicture) {
    record.tool_selected = tool_move;
    record.setting_snap = true;
    record.setting_snap_size = 0.5;
    snap_value_update();
    // Rests on the move button, which is also the selected tool, so the picture holds its selected
    // look together with the tooltip.
    mouse_at(bar_x + 18, across(200));
    settle([&] {
        // The tooltip takes the content box; the window gives the view its own back each frame.
        record.content_x = record.content_y = 0;
        record.content_width = width;
        record.content_height = height;
        both();
        tip_draw();
    });
    // The cut spans x 90 to 370 and y 20 to 380, both bars with at least 10 pixels around them for
    // their shadows.
    EXPECT_TRUE(picture_matches("view_toolbar_bars", 90, 20, 280, 360));
}
