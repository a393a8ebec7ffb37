// What every clickable widget shares: a release over it fires wherever the press began, a busy
// interface blocks it, and a culled one returns false without making its animation.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "settings/theme_colors.h"
#include "ui/lists/button_menu.h"
#include "ui/gui/widget_test.h"
#include "ui/widgets/accent_item.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/toggles.h"
#include "view/icons.h"

namespace {

// The tests loop over one table of widgets, so a widget added as a row goes through the click,
// busy, culling and trace tests alike.
struct WidgetClicks : WidgetTest {
    struct Case {
        const char* what;
        std::function<bool(double x, double y)> draw;
        double px, py;            // a point over the widget drawn at (x, y)
        std::string animation;    // its animation key
        bool runs_script;         // a click runs the test script
        bool culled = true;       // skipped outside the content area
    };
    // Set record.dw before calling: the switch's px is computed from it here, not at draw time.
    // With dw 200 it is 188, so a switch drawn at 40 is clicked at 228, the middle of the 24-pixel
    // track traced at 216. The lambdas refer to the fixture, so the rows must not outlive it.
    std::vector<Case> cases() {
        return {
            {"icon button", [&](double x, double y) { return draw_button_icon("clickicon", x, y, 28, 28, false, icon_undo, script); },
             14, 14, "clickicon" + std::to_string(script), true},
            {"primary button", [&](double x, double y) { return draw_button_primary("recentfilename", x, y, 0, script); },
             10, 14, "recentfilename" + std::to_string(script), true},
            {"secondary button", [&](double x, double y) { return draw_button_secondary("recentlastopened", x, y, 0, script); },
             10, 14, "recentlastopened" + std::to_string(script), true, false},
            {"check box, on its label", [&](double x, double y) { return draw_checkbox("settingsbackupmodels", x, y, false, script); },
             4, 14, "settingsbackupmodels" + std::to_string(script), true},
            {"switch, on its track", [&](double x, double y) { return draw_switch("settingsslowgeneration", x, y, true, script); },
             record.dw - 12, 14, "settingsslowgeneration" + std::to_string(script), true},
            {"options button: opens its menu",
             [&](double x, double y) {
                 draw_button_options("startupnewmodeloptions", x, y, 24, 36);
                 // The menu taking window_busy is what shows that the click fired; it becomes the
                 // row's result.
                 const bool opened = record.window_busy == "buttonmenu";
                 // Given back at once, or the open menu would still hold the interface and block
                 // the widgets drawn after it.
                 if (opened) record.window_busy.clear();
                 return opened;
             },
             12, 18, "startupnewmodeloptions-4", false, false},
            {"accent swatch", [&](double x, double y) { return draw_accent_item(x, y, 40, 48, 3); },
             20, 24, "accentlistitem3", false},
        };
    }
};

}  // namespace

TEST_F(WidgetClicks, AReleaseOverAWidgetFiresWhereverThePressBegan) {
    record.dw = 200;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        runs.clear();
        EXPECT_TRUE(click_from_elsewhere(40 + c.px, 40 + c.py, [&] { return c.draw(40, 40); }));
        // The options button and the accent swatch act without the script, so for them a recorded
        // run is the failure.
        EXPECT_EQ(runs.size(), c.runs_script ? 1u : 0u);
        // A press over it released elsewhere does nothing.
        runs.clear();
        EXPECT_FALSE(click(40 + c.px, 40 + c.py, 390, 290, [&] { return c.draw(40, 40); }));
        EXPECT_TRUE(runs.empty());
    }
}

TEST_F(WidgetClicks, ABusyInterfaceBlocksEveryWidget) {
    record.dw = 200;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // The holder must not be "buttonmenu": the options row would take that for its own menu
        // and report a click.
        record.window_busy = "scrollbar";
        EXPECT_FALSE(click(40 + c.px, 40 + c.py, [&] { return c.draw(40, 40); }));
        EXPECT_TRUE(runs.empty());
    }
}

// The secondary button has no culling: its callers place it themselves.
TEST_F(WidgetClicks, ACulledWidgetReturnsFalseAndMakesNoAnimation) {
    record.dw = 200;
    // The content area now covers y 150 to 250. The swatch, the tallest size given, ends at 40 +
    // 48 = 88, well above it.
    record.content_y = 150;
    record.content_height = 100;
    for (const Case& c : cases()) {
        if (!c.culled) continue;
        SCOPED_TRACE(c.what);
        std::string trace;
        // The steps of click() are written out because the release frame has to run inside
        // traced().
        mouse_at(40 + c.px, 40 + c.py);
        mouse_down();
        frame([&] { c.draw(40, 40); });
        mouse_up();
        // Starts true, so the check below also fails if the draw never ran.
        bool fired = true;
        trace = traced([&] { fired = c.draw(40, 40); });
        EXPECT_FALSE(fired);
        EXPECT_EQ(trace, "");
        // Looked up after both frames, so neither the press nor the release may have made one.
        EXPECT_EQ(microani_find(c.animation), nullptr);
    }
}

TEST_F(WidgetClicks, EachWritesItsTraceLine) {
    record.dw = 200;
    const std::string trace = traced([&] {
        for (const Case& c : cases()) c.draw(40, 40);
    });
    // The fields are name, x, y, width and height, parted by tabs. The check box spans all 200 of
    // record.dw, while the switch traces only its track, which ends at the right edge: 40 + 200 -
    // 24 = 216.
    for (const char* name : {"clickicon\t40\t40\t28\t28", "settingsbackupmodels\t40\t40\t200\t28",
                             "settingsslowgeneration\t216\t46\t24\t16", "accentlistitem3\t40\t40\t40\t48"})
        EXPECT_NE(trace.find(name), std::string::npos) << name << " in\n" << trace;
}
