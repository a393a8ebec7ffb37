/*
 * Drives the sliding menu panel frame by frame and checks its position, its extension, the presses
 * that close it and the hook told about tabs it stops showing. A test writes the animation fields
 * in record, runs frames and reads back where the content was placed. The menu column and the
 * extension are 300 pixels wide each, and a registered header script notes the area given to the
 * extension. Animations advance by 0.08 a frame when delta is 1, so a full run takes 13 frames.
 * The last test draws the whole window for a picture.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/app_events.h"
#include "bridge/frame_clock.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/label.h"
#include "panel_area_fixture.h"
#include "view/interface_fonts.h"

namespace {

// What the extension's header saw of its content area.
struct Seen {
    int tab = noone;
    double x = 0, y = 0, w = 0, h = 0;
    bool mouseon = false;
    int runs = 0;
} seen;

// Copies the content area while the extension's tab is being drawn. After the frame it is too
// late: content_x then holds the menu column's position, 0 when fully out, and not the extension's
// 300.
Value header(const ScriptArgs&) {
    seen.tab = app->content_tab;
    seen.x = app->content_x;
    seen.y = app->content_y;
    seen.w = app->content_width;
    seen.h = app->content_height;
    seen.mouseon = app->content_mouseon;
    ++seen.runs;
    return {};
}

struct MenuPanel : PanelAreaTest {
    int settings = noone, recent = noone;
    void SetUp() override {
        PanelAreaTest::SetUp();
        // Forgets what an earlier test's header saw, so a stale area cannot pass for a fresh one.
        seen = {};
        const int script = script_add("test_menu_panel_header", header);
        settings = new_tab(noone, false, script);
        recent = new_tab(noone, false, script);
    }
    // One frame of the menu panel alone; the menu column's x, or nan when nothing was drawn.
    double menu_frame() {
        // Zero and negative numbers are real positions of the column, so nan marks a frame that
        // placed nothing. It compares unequal to everything, itself included, and has to be tested
        // with std::isnan.
        record.content_x = std::nan("");
        frame([] { menu_panel_draw(); });
        return record.content_x;
    }
    // Puts the panel straight into its resting open state, with no animation running. With noone
    // the extension is closed; with a tab it is fully out as well. Tests that start an animation
    // set its type after this call.
    void fully_out(int ext = noone) {
        record.menu_open = true;
        record.menu_panel_ani = 1;
        record.menu_panel_ani_type.clear();
        record.menu_panel_ext = ext;
        record.menu_panel_ext_ani = ext == noone ? 0 : 1;
        record.menu_panel_ext_ani_type.clear();
    }
};

}  // namespace

TEST_F(MenuPanel, SlidesOutAndInOnTheCircleCurves) {
    record.menu_panel_ani_type = "show";
    std::vector<double> xs;
    for (int i = 0; i < 13; ++i) xs.push_back(menu_frame());
    // Opening follows x = -300 + 300 * sqrt(1 - (1 - t)^2). After one frame t is 0.08 and the root
    // 0.392, giving -182.4; after five t is 0.4 and the root 0.8, giving -60. Twelve frames reach
    // only 0.96, and the thirteenth is held at 1.
    EXPECT_NEAR(xs[0], -182.4, 0.05);
    EXPECT_NEAR(xs[4], -60, 1e-6);
    EXPECT_LT(xs[11], 0);
    EXPECT_EQ(xs[12], 0);
    EXPECT_TRUE(record.menu_panel_ani_type.empty());

    record.menu_panel_ani_type = "hide";
    xs.clear();
    for (int i = 0; i < 13; ++i) xs.push_back(menu_frame());
    // Closing uses the other curve, 1 - sqrt(1 - t^2), with t running down from 1. At 0.92 it
    // gives 0.608 and x = -117.6, at 0.6 it gives 0.2 and x = -240.
    EXPECT_NEAR(xs[0], -117.6, 0.05);
    EXPECT_NEAR(xs[4], -240, 1e-6);
    EXPECT_FALSE(std::isnan(xs[11]));
    EXPECT_TRUE(std::isnan(xs[12])) << "the last frame of closing draws nothing";
    EXPECT_EQ(record.menu_panel_ani, 0);
    EXPECT_TRUE(record.menu_panel_ani_type.empty());
}

TEST_F(MenuPanel, TakesSevenFramesAtThirtyFramesASecond) {
    // A delta of 2 doubles the step to 0.16, so six frames reach 0.96 and the seventh completes
    // the run. It is set back to 1 at the end because the other tests count on single steps.
    delta = 2;
    record.menu_panel_ani_type = "show";
    for (int i = 0; i < 6; ++i) menu_frame();
    EXPECT_LT(record.menu_panel_ani, 1);
    menu_frame();
    EXPECT_EQ(record.menu_panel_ani, 1);
    record.menu_panel_ani_type = "hide";
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(std::isnan(menu_frame()));
    EXPECT_TRUE(std::isnan(menu_frame()));
    delta = 1;
}

TEST_F(MenuPanel, TheExtensionWidensThePanelAndTakesTheMouseOnlyRightOfTheColumn) {
    fully_out(settings);
    // Inside the extension, which spans x 300 to 600 and starts below the 36-pixel toolbar.
    mouse_at(450, 200);
    EXPECT_EQ(menu_frame(), 0);
    EXPECT_EQ(seen.tab, settings);
    EXPECT_EQ(seen.x, 300);
    EXPECT_EQ(seen.y, 36);
    EXPECT_EQ(seen.w, 300);
    EXPECT_EQ(seen.h, height - 36);
    EXPECT_TRUE(seen.mouseon);
    // The shadow runs along the right edge of the 600-pixel panel.
    EXPECT_NE(colour_at(601, 200), colour_at(595, 200));

    // Half way out, the part still under the menu column takes no mouse.
    record.menu_panel_ext_ani = 0.42;
    record.menu_panel_ext_ani_type = "show";
    mouse_at(280, 200);
    menu_frame();
    // The frame first advances 0.42 to 0.5, and the opening curve then gives sqrt(1 - 0.25) =
    // 0.866. The extension therefore starts at about 259.8, and the mouse at 280 is within it but
    // still under the column, which ends at 300.
    const double e = std::sqrt(0.75);
    EXPECT_NEAR(seen.x, 300 * e, 1e-9);
    EXPECT_FALSE(seen.mouseon);
    // Set again because the frame before moved it on; the second mouse position is thus checked at
    // the same stage of the slide.
    record.menu_panel_ext_ani = 0.42;
    record.menu_panel_ext_ani_type = "show";
    mouse_at(320, 200);
    menu_frame();
    EXPECT_TRUE(seen.mouseon);
}

TEST_F(MenuPanel, TheOtherExtensionTabTakesItsPlaceAtOnce) {
    fully_out(settings);
    menu_frame();
    // The extension is already fully out, so asking for "show" with another tab must swap the
    // content in a single frame, without sliding in again from 0.
    record.menu_panel_ext = recent;
    record.menu_panel_ext_ani_type = "show";
    menu_frame();
    EXPECT_EQ(seen.tab, recent);
    EXPECT_EQ(seen.x, 300);
    EXPECT_EQ(record.menu_panel_ext_ani, 1);
}

TEST_F(MenuPanel, ClosingThePanelResetsTheExtension) {
    fully_out(settings);
    record.menu_panel_ani_type = "hide";
    menu_frame();
    // The first closing frame passes the hiding on to the extension. Together with the twelve
    // frames that follow, that makes the 13 needed for the panel to close and the extension's tab
    // to be forgotten.
    EXPECT_EQ(record.menu_panel_ext_ani_type, "hide");
    for (int i = 0; i < 12; ++i) menu_frame();
    EXPECT_EQ(record.menu_panel_ext, noone);
    EXPECT_EQ(record.menu_panel_ext_ani, 0);
    EXPECT_TRUE(record.menu_panel_ext_ani_type.empty());
}

// The panel ends at x = 300 alone and at 600 with the extension, so a press at 450 or 500 is
// outside or inside depending on the case. The member pointers name the flag that says something
// lies above the panel; a null one means no such flag is set.
TEST_F(MenuPanel, OnlyAFreePressRightOfThePanelClosesIt) {
    struct Case {
        const char* where;
        bool extension;
        double x, y;
        bool closes;
        bool PanelState::*above = nullptr;
        bool ListState::*menu_above = nullptr;
        const char* busy = "";
    };
    const Case cases[] = {
        {"right of the panel", false, 500, 200, true},
        {"the column", false, 150, 200, false},
        {"the toolbar", false, 500, 20, false},
        {"the extension", true, 450, 200, false},
        {"right of the extension", true, 700, 200, true},
        {"a popup", false, 500, 200, false, &PanelState::popup_mouseon},
        {"a notification", false, 500, 200, false, &PanelState::snackbar_mouseon},
        {"a context menu", false, 500, 200, false, nullptr, &ListState::context_menu_mouseon},
        {"another interaction", false, 500, 200, false, nullptr, nullptr, "menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Undoes the previous case, which may have left the panel hiding and menu_open false.
        fully_out(c.extension ? settings : noone);
        PanelState& panels = record;
        ListState& lists = record;
        if (c.above) panels.*c.above = true;
        if (c.menu_above) lists.*c.menu_above = true;
        record.window_busy = c.busy;
        mouse_at(c.x, c.y);
        mouse_down();
        // The pressed flag is checked within the same frame, right after the panel has handled it,
        // because code drawn later must still see the press even when it closes the panel.
        frame([&] {
            menu_panel_draw();
            EXPECT_TRUE(record.mouse_left_pressed) << "the press goes on";
        });
        EXPECT_EQ(record.menu_panel_ani_type, c.closes ? "hide" : "");
        EXPECT_EQ(record.menu_open, !c.closes);
        mouse_up();
        record.window_busy.clear();
        // An empty frame uses up the release, so that the next case starts with a fresh press.
        frame([] {});
        if (c.above) panels.*c.above = false;
        if (c.menu_above) lists.*c.menu_above = false;
    }
}

TEST_F(MenuPanel, TheHookHearsOnceOfEachTabTheExtensionStopsShowing) {
    // Static, so that the hook's lambda can reach it without a capture. It then outlives the test
    // body and has to be emptied before use.
    static std::vector<int> left;
    left.clear();
    menu_panel_ext_closed_hook = [](int tab) { left.push_back(tab); };
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) menu_frame();
    };
    const struct {
        const char* what;
        void (*act)(MenuPanel&);
        bool settings_left, recent_left;
    } steps[] = {
        {"open and staying", [](MenuPanel&) {}, false, false},
        {"the recent models take its place",
         [](MenuPanel& t) {
             t.record.menu_panel_ext = t.recent;
             t.record.menu_panel_ext_ani_type = "show";
         },
         true, false},
        {"back to the settings",
         [](MenuPanel& t) {
             t.record.menu_panel_ext = t.settings;
             t.record.menu_panel_ext_ani_type = "show";
         },
         false, true},
        {"its close button", [](MenuPanel& t) { t.record.menu_panel_ext_ani_type = "hide"; }, true, false},
    };
    fully_out(settings);
    frames(2);
    // The steps build on each other: each starts with the tab the one before left showing. Twenty
    // frames are more than the 13 of a full slide, so a hook called again on a later frame would
    // raise the count above 1.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        left.clear();
        s.act(*this);
        frames(20);
        EXPECT_EQ(std::count(left.begin(), left.end(), settings), s.settings_left ? 1 : 0);
        EXPECT_EQ(std::count(left.begin(), left.end(), recent), s.recent_left ? 1 : 0);
    }
    // The whole menu hiding takes the extension with it.
    fully_out(settings);
    // Lets the panel show the settings again before the log is emptied, so that only the closing
    // below is recorded.
    frames(2);
    left.clear();
    record.menu_panel_ani_type = "hide";
    frames(20);
    EXPECT_EQ(left, std::vector<int>{settings});
    app_hooks_install();  // the program's hooks back
}

// Rows of text from the layout cursor, 36 pixels apart, standing in for the menu list and the
// extension's tab in the picture.
void draw_rows(std::initializer_list<const char*> rows) {
    // Reads the layout cursor when the rows are drawn, so the same function serves the menu column
    // and the extension, each at its own place.
    const PanelState& ps = *app_panels();
    double y = ps.dy + 18;
    for (const char* row : rows) {
        draw_label(row, ps.dx + 16, y, fa_left, fa_middle, c_text_main, a_text_main, app_fonts()->font_label);
        y += 36;
    }
}

TEST_F(MenuPanel, PictureOfThePanelHalfOutOverTheWash) {
    tab_menu_hook = [] { draw_rows({"New model", "Open model", "Save model", "Settings", "Recent models", "About"}); };
    const int rows = script_add("test_menu_panel_rows", [](const ScriptArgs&) {
        draw_rows({"Settings", "Language", "Theme", "Frame rate"});
        return Value();
    });
    // Replaces the recording header of the fixture, which draws nothing, with one that fills the
    // extension for the picture.
    tab(settings).header_script = rows;
    record.menu_panel_ext = settings;
    record.menu_panel_ext_ani = 1;
    add_tab("left", "Assets");
    add_tab("left", "Element editor", true);
    add_tab("right", "Preview");
    add_tab("right_secondary", "Textures");
    record.menu_panel_ani_type = "show";
    for (int i = 0; i < 2; ++i) window_frame();
    const double x = record.content_x;
    // Two frames bring t to 0.16, and 1 - 0.16 = 0.84. With the extension out the panel is 600
    // wide, so x is -600 + 600 * 0.5426, about -274.4, and its right edge stands near 325.6. The
    // first sample below, at x = 176, is therefore on the panel, and the one at 950 well to its
    // right.
    EXPECT_NEAR(x, -600 + 600 * std::sqrt(1 - 0.84 * 0.84), 1e-9);
    // The panel covers the strip of the panel below it; the strips further right are washed.
    EXPECT_EQ(colour_at(int(x) + 450, 60), c_background);
    EXPECT_NE(colour_at(950, 45), c_background_secondary);
    EXPECT_TRUE(picture_matches("menu_panel"));
}
