// The toolbar: undo and redo following the history, the mode tabs switching on the press as one
// undo step, the underline's goals and easing, the toggle of each mode with its tooltip, and
// pictures of the bar in both modes.
#include <gtest/gtest.h>

#include <string>

#include "actions/action_scripts.h"
#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "history/history.h"
#include "interface/toolbar.h"
#include "runtime/fonts.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/gui/element_list_fixture.h"
#include "util/strings.h"

namespace {

struct Toolbar : ElementListTest {
    Toolbar() {
        width = 800;
        height = 60;
    }
    void SetUp() override {
        ElementListTest::SetUp();
        actions_scripts_register();
        a().window_width = width;
        a().window_height = height;
        a().program_mode = program_mode_modeling;
    }
    static void draw() { toolbar_draw(); }
    // Where the tabs stand: the strip centred 8 pixels left of the middle, 16 between the tabs.
    double tab_w(const char* key) { return string_width_font(text_get(key), a().font_button) + 16; }
    double modeling_x() {
        return round_even(width / 2.0 - (tab_w("toolbarmodeling") + 16 + tab_w("toolbarpreview") + 16) / 2);
    }
    double preview_x() { return modeling_x() + tab_w("toolbarmodeling") + 16; }
    // Whether the control under (x, y) takes the mouse: it shows the hand.
    bool reacts(double x, double y = 18) {
        mouse_at(x, y);
        a().mouse_cursor = cr_default;
        frame(draw);
        return a().mouse_cursor == cr_handpoint;
    }
    void press(double x, double y = 18) {
        mouse_at(x, y);
        mouse_down();
        frame(draw);
    }
    void release() {
        mouse_up();
        frame(draw);
    }
};

}  // namespace

TEST_F(Toolbar, UndoAndRedoFollowTheHistoryAndTheOtherTabSwitchesOnThePressAsOneStep) {
    constexpr double undo_x = 58, redo_x = 90;
    EXPECT_FALSE(reacts(undo_x));
    EXPECT_FALSE(reacts(redo_x));

    // The current tab: a press and a release change nothing.
    press(modeling_x() + 20);
    release();
    EXPECT_EQ(a().program_mode, program_mode_modeling);
    EXPECT_EQ(a().history_amount, 0);

    // The other tab: switched in the press frame, before any release.
    press(preview_x() + 20);
    EXPECT_EQ(a().program_mode, program_mode_preview);
    EXPECT_EQ(a().history_amount, 1);
    EXPECT_EQ(a().toolbar_line_x_goal, preview_x() + 8);
    EXPECT_EQ(a().toolbar_line_width_goal, tab_w("toolbarpreview") - 16);
    release();
    EXPECT_EQ(a().history_amount, 1);
    EXPECT_TRUE(reacts(undo_x));
    EXPECT_FALSE(reacts(redo_x));

    press(undo_x);
    release();
    EXPECT_EQ(a().program_mode, program_mode_modeling);
    EXPECT_EQ(a().history_pos, 1);
    EXPECT_FALSE(reacts(undo_x));
    EXPECT_TRUE(reacts(redo_x));
}

TEST_F(Toolbar, NothingHoversOrSwitchesWhileAnInteractionOwnsTheMouseOrAnOverlayLiesOverTheBar) {
    a().window_busy = "panelresize";
    EXPECT_FALSE(reacts(preview_x() + 20));
    press(preview_x() + 20);
    release();
    a().window_busy.clear();
    // A popup dragged over the bar takes the click, not the bar under it.
    a().popup_mouseon = true;
    EXPECT_FALSE(reacts(preview_x() + 20));
    press(preview_x() + 20);
    EXPECT_EQ(a().program_mode, program_mode_modeling);
    EXPECT_EQ(a().history_amount, 0);
}

TEST_F(Toolbar, TheUnderlineSnapsOnceThenWidensUnderTheMouseAndNarrowsWhileHeld) {
    const double x = modeling_x(), w = tab_w("toolbarmodeling");
    frame(draw);
    EXPECT_EQ(a().toolbar_line_x, x + 8);
    EXPECT_EQ(a().toolbar_line_width, w - 16);

    mouse_at(x + 20, 18);
    frame(draw);
    EXPECT_EQ(a().toolbar_line_x_goal, x);
    EXPECT_EQ(a().toolbar_line_width_goal, w);
    EXPECT_LT(a().toolbar_line_x, x + 8);  // on its way

    mouse_down();
    frame(draw);
    EXPECT_EQ(a().toolbar_line_x_goal, x + 8);
    EXPECT_EQ(a().toolbar_line_width_goal, w - 16);
}

TEST_F(Toolbar, AMouseAlreadyOnTheCurrentTabInTheFirstFrameLetsTheUnderlineSlideIn) {
    mouse_at(modeling_x() + 20, 18);
    frame(draw);
    EXPECT_EQ(a().toolbar_line_x_goal, modeling_x());
    EXPECT_NEAR(a().toolbar_line_x, modeling_x() / 3, 1e-9);
}

TEST_F(Toolbar, TheUnderlineCoversAThirdOfTheWayAtSixtyFramesTwoThirdsAtThirtyAndJumpsAtTwenty) {
    const struct {
        double delta, left;
    } rows[] = {{1, 60}, {2, 30}, {3, 0}, {6, 0}};
    for (const auto& r : rows) {
        frame(draw);  // the goals
        const double goal = a().toolbar_line_x_goal, width_goal = a().toolbar_line_width_goal;
        a().toolbar_line_x = goal + 90;
        a().toolbar_line_width = width_goal - 90;
        delta = r.delta;
        frame(draw);
        delta = 1;
        EXPECT_NEAR(a().toolbar_line_x - goal, r.left, 1e-9) << r.delta;
        EXPECT_NEAR(width_goal - a().toolbar_line_width, r.left, 1e-9) << r.delta;
    }
}

TEST_F(Toolbar, EachModeShowsItsOwnToggleAndOnlyTheUvEditorsTooltipNamesItsShortcut) {
    a().setting_key_uv_editor = 'U';
    a().setting_key_uv_editor_control = true;
    std::string trace = traced(draw);
    for (const char* name : {"menu", "toolbarundo", "toolbarredo", "toolbarmodeling", "toolbarpreview",
                             "toolbaruveditor"})
        EXPECT_NE(trace.find(std::string(name) + "\t"), std::string::npos) << name;
    EXPECT_EQ(trace.find("toolbaroverlay"), std::string::npos);
    EXPECT_NE(trace.find("toolbaruveditor\t" + std::to_string(width - 32) + "\t4\t28\t28"), std::string::npos);

    const std::string shortcut = text_get("tooltipshortcut", text_control_name('U', true));
    mouse_at(width - 18, 18);
    frame(draw);
    ASSERT_GE(a().tip_text.size(), shortcut.size());
    EXPECT_TRUE(a().tip_text.ends_with(shortcut)) << a().tip_text;
    EXPECT_TRUE(a().tip_text.starts_with(text_get("tooltipuveditorshow")));

    // A click toggles it with the negated state.
    press(width - 18);
    release();
    EXPECT_TRUE(a().setting_show_uv_editor);

    a().program_mode = program_mode_preview;
    trace = traced(draw);
    EXPECT_EQ(trace.find("toolbaruveditor"), std::string::npos);
    EXPECT_NE(trace.find("toolbaroverlay\t"), std::string::npos);
    mouse_at(width - 18, 20);
    frame(draw);
    EXPECT_EQ(a().tip_text, text_get(a().setting_preview_overlay ? "tooltipoverlayhide" : "tooltipoverlayshow"));
}

TEST_F(Toolbar, BothModesMatchTheirPicture) {
    settle(draw);
    // The bar in the background colour, the shadow below it, the accent underline under the
    // current tab.
    EXPECT_EQ(colour_at(width - 60, 2), c_background);
    EXPECT_EQ(colour_at(int(modeling_x() + 20), 35), c_accent);
    EXPECT_NE(colour_at(int(preview_x() + 20), 35), c_accent);
    EXPECT_NE(colour_at(width - 60, 36), c_background);
    EXPECT_EQ(colour_at(width - 60, 45), c_background);
    PictureSheet sheet(1);
    sheet.add(pixels());

    mouse_at(preview_x() + 20, 18);
    mouse_down();
    frame(draw);
    mouse_up();
    mouse_at(width / 2.0, 55);
    settle(draw);
    EXPECT_EQ(colour_at(int(preview_x() + 20), 35), c_accent);
    EXPECT_NE(colour_at(int(modeling_x() + 20), 35), c_accent);
    sheet.add(pixels());
    EXPECT_TRUE(matches_reference(sheet.image(), "toolbar"));
}
