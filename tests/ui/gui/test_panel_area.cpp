/*
 * Checks the four dockable side panels around the view: how they share the window's width, and how
 * their tabs and inner edges answer the mouse. The tests put tabs into the panels, then alternate
 * mouse calls with frames, since a press, move or release counts only once a frame is drawn. A
 * traced frame gives the boxes of what was drawn by name, and these tell the next mouse call where
 * to go. State lives in the shared record: window_busy names the gesture under way ("tabclick",
 * "tabmove" or "panelresize") and is empty between gestures, while tab_move holds the tab in hand.
 * In a panel, size is the width asked for and size_real the width shown, so many tests check them
 * apart.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bridge/frame_clock.h"
#include "interface/panel_startup.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/window.h"
#include "settings/settings_file.h"
#include "settings/theme_colors.h"
#include "util/strings.h"
#include "panel_area_fixture.h"

namespace {

using PanelArea = PanelAreaTest;

// A tab that is being dragged: shown, in no strip, held in tab_move.
int dragged_tab(PanelAreaTest& t, const std::string& from) {
    const int id = new_tab(from, false);
    t.tab(id).show = true;
    // These two fields make the drag, so no press on a tab is needed first. The mouse button is
    // left as it is: when it is up, the next frame already counts as the release and drops the
    // tab. A test that wants the drag to last must call mouse_down() before it draws.
    t.record.tab_move = id;
    t.record.window_busy = "tabmove";
    return id;
}

}  // namespace

TEST_F(PanelArea, PanelsFitTheWindowAsTheLayoutLinesSay) {
    // The wanted values are the widths shown for left, left_secondary, right and right_secondary,
    // then the view's x and width.
    struct Case {
        int window;
        double left, left_secondary, right, right_secondary;  // 0: the panel holds no tab
        double want_l, want_ls, want_r, want_rs, view_x, view_w;
    };
    // In each row the shown widths and the view add up to the window, and view_x is the sum of the
    // two left widths. In the third, -100 + 200 + 300 + 0 + 100 = 500 and view_x is -100 + 200 =
    // 100. The last row shows that even a panel without tabs can get a negative width, when the
    // right one is wider than the window.
    const Case cases[] = {
        {1000, 200, 200, 200, 200, 200, 200, 200, 200, 400, 200},
        {1000, 600, 0, 600, 0, 400, 0, 600, 0, 400, 0},
        {500, 300, 300, 300, 0, -100, 200, 300, 0, 100, 100},
        {1000, 0, 0, 1200, 0, -200, -200, 1200, 0, -400, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " px, " << c.left << "/" << c.left_secondary << "/" << c.right
                                        << "/" << c.right_secondary);
        record.window_width = c.window;
        const std::pair<const char*, double> sizes[] = {
            {"left", c.left}, {"left_secondary", c.left_secondary}, {"right", c.right}, {"right_secondary", c.right_secondary}};
        for (const auto& [location, size] : sizes) {
            // Panels outlive a case, so the tabs of the last one are taken out first. Removing
            // index 0 until the amount is 0 avoids walking a list that shrinks.
            Panel& p = panel(location);
            while (p.tab_list_amount > 0) panel_tab_list_remove(p.id, p.tab_list[0]);
            if (size > 0) {
                p.size = size;
                add_tab(location, location);
            }
        }
        // size_real and the view's fields are set while a frame is drawn, so the checks come after
        // this call.
        const std::string trace = area_trace();
        EXPECT_DOUBLE_EQ(panel("left").size_real, c.want_l);
        EXPECT_DOUBLE_EQ(panel("left_secondary").size_real, c.want_ls);
        EXPECT_DOUBLE_EQ(panel("right").size_real, c.want_r);
        EXPECT_DOUBLE_EQ(panel("right_secondary").size_real, c.want_rs);
        EXPECT_DOUBLE_EQ(record.view_area_x, c.view_x);
        EXPECT_DOUBLE_EQ(record.view_area_width, c.view_w);
        EXPECT_EQ(record.panel_area_y, 36);
        EXPECT_EQ(record.panel_area_height, height - 36);
        // Each shown panel's first tab starts at the panel's left edge; one narrower than a
        // pixel is not drawn.
        const std::pair<const char*, double> starts[] = {
            {"left", 0},
            {"left_secondary", c.want_l},
            {"right", c.window - c.want_r},
            {"right_secondary", c.window - c.want_r - c.want_rs}};
        // A panel hidden to the left of the window still shifts the next one: in the third row
        // left_secondary starts at x = -100. In the last row the right panel starts at 1000 - 1200
        // = -200.
        for (const auto& [location, x] : starts) {
            const auto box = box_of(trace, location);
            if (panel(location).size_real < 1) {
                EXPECT_FALSE(box) << location;
            } else {
                ASSERT_TRUE(box) << location;
                EXPECT_EQ(box->x, x) << location;
                EXPECT_EQ(box->y, 36) << location;
            }
        }
    }
}

// The part of the window not covered by panels is split into drop zones. On a side with no tabs
// its half is shared by the outer and the inner panel; on a side with one panel open the whole
// half goes to the other one.
TEST_F(PanelArea, AReleaseDropsTheDraggedTabByTheZoneOfTheMouseX) {
    struct Case {
        const char* open;  // panels holding a tab, 300 wide
        double x;
        const char* into;
    };
    // With nothing open the 1000 pixels make four zones of 250, and x = 250 still belongs to the
    // left one. With "l" open the free part runs from 300 to 1000: its middle is 650, the last x
    // for left_secondary, and its last quarter starts at 1000 - 175 = 825, the first x for right.
    // With "l ls" it runs from 600, so right starts at 800.
    const Case cases[] = {
        {"", 250, "left"},
        {"", 251, "left_secondary"},
        {"", 500, "left_secondary"},
        {"", 600, "right_secondary"},
        {"", 750, "right"},
        {"l", 100, "left_secondary"},
        {"l", 650, "left_secondary"},
        {"l", 651, "right_secondary"},
        {"l", 825, "right"},
        {"r rs", 200, "left"},
        {"r rs", 201, "left_secondary"},
        {"r rs", 400, "left_secondary"},
        {"r rs", 990, "right_secondary"},
        {"l ls", 100, "right_secondary"},
        {"l ls", 799, "right_secondary"},
        {"l ls", 800, "right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "open: " << c.open << ", x " << c.x);
        // The spaces at both ends let each key match a whole word; without them "l" would also be
        // found in "ls" and "r" in "rs".
        const std::string open = std::string(" ") + c.open + " ";
        const std::pair<const char*, const char*> keys[] = {
            {"left", " l "}, {"left_secondary", " ls "}, {"right", " r "}, {"right_secondary", " rs "}};
        for (const auto& [location, key] : keys) {
            Panel& p = panel(location);
            while (p.tab_list_amount > 0) panel_tab_list_remove(p.id, p.tab_list[0]);
            if (open.find(key) != std::string::npos) add_tab(location, location);
        }
        // The button was never pressed here, so the single frame below sees a drag with the button
        // up and drops the tab at once.
        const int t = dragged_tab(*this, "left");
        mouse_at(c.x, 400);
        area_frame();
        EXPECT_TRUE(record.window_busy.empty());
        EXPECT_EQ(tab(t).panel, panel(c.into).id);
        // This says most in the "r rs" row with x = 990, where the target already holds a tab and
        // the dropped one must go in front of it.
        EXPECT_EQ(panel(c.into).tab_list[0], t) << "the first tab of its panel";
        EXPECT_EQ(panel(c.into).tab_list[std::size_t(panel(c.into).tab_selected)], t);
    }
}

TEST_F(PanelArea, AReleaseOverAStripDropsAtTheTabUnderTheMouseOrAtTheEnd) {
    const int a = add_tab("right", "Alpha"), b = add_tab("right", "Beta");
    // The button has to be down before the drag is set up, or the first traced frame would already
    // drop the tab.
    mouse_down();
    for (const bool at_end : {false, true}) {
        const int t = dragged_tab(*this, "left");
        const std::string trace = area_trace();
        const Box beta = *box_of(trace, "Beta");
        // Past Beta's right end there is no tab under the mouse but still the strip, which means
        // the end of the list.
        mouse_at(at_end ? beta.x + beta.w + 20 : beta.cx(), beta.cy());
        // One frame with the button held lets the strip find what is under the mouse before the
        // release.
        area_frame();
        mouse_up();
        area_frame();
        EXPECT_TRUE(record.window_busy.empty());
        if (at_end) {
            EXPECT_EQ(strip("right").back(), t);
        } else {
            // The tab goes in front of the one under the mouse, so Beta moves from index 1 to 2.
            EXPECT_EQ(strip("right"), (std::vector<int>{a, t, b}));
        }
        // The strip goes back to Alpha and Beta and the button is pressed again, so that the
        // second pass starts like the first.
        panel_tab_list_remove(panel("right").id, t);
        mouse_down();
    }
}

TEST_F(PanelArea, ADropWithTheDraggedTabGoneOnlyEndsTheDrag) {
    add_tab("right", "Alpha");
    dragged_tab(*this, "left");
    // window_busy still says "tabmove" while no tab is held. The mouse is in the left zone, where
    // a held tab would have landed, so the counts below show that nothing was inserted.
    record.tab_move = noone;
    mouse_at(100, 400);
    area_frame();
    EXPECT_TRUE(record.window_busy.empty());
    EXPECT_EQ(panel("left").tab_list_amount, 0);
    EXPECT_EQ(panel("right").tab_list_amount, 1);
}

TEST_F(PanelArea, TheReleaseThatEndsADragIsNoClickForTheControlsDrawnAfter) {
    // The tool bar, drawn after the panels, undoes on a release.
    add_tab("left", "Tab");
    for (const char* drag : {"tab", "edge"}) {
        SCOPED_TRACE(drag);
        if (std::string(drag) == "tab") {
            dragged_tab(*this, "left");
        } else {
            // This pass starts a real resize through the edge's box, as the drag of an edge has no
            // helper that sets its state.
            const Box edge = *box_of(area_trace(), "panelresize left");
            mouse_at(edge.x + 2, 300);
            mouse_down();
            area_frame();
            ASSERT_EQ(record.window_busy, "panelresize");
        }
        mouse_down();
        // This is above the panel area, which starts at y = 36, so the release comes where another
        // control could take it.
        mouse_at(60, 18);
        area_frame();
        mouse_up();
        bool released_after = true;
        // The flag is read inside the same frame, right after the panels are drawn, because that
        // is the moment at which later controls would look at it.
        frame([&] {
            panel_area_draw();
            released_after = record.mouse_left_released;
        });
        EXPECT_TRUE(record.window_busy.empty());
        EXPECT_FALSE(released_after);
    }
}

TEST_F(PanelArea, DraggingTheInnerEdgeResizesThePanel) {
    struct Case {
        const char* location;
        double size, move;
        bool shift;
        double want;
    };
    // The width follows the mouse away from the window's side: 50 to the right widens a left panel
    // to 350, and 50 to the left does the same for a right one. Results under 288 are raised to
    // it, even for a press without a move on a panel 200 wide. With shift the width snaps: 337
    // becomes 340 and 305 becomes 300.
    const Case cases[] = {
        {"left", 300, 0, false, 300},
        {"left", 200, 0, false, 288},
        {"left", 300, 50, false, 350},
        {"left", 300, -100, false, 288},
        {"left", 300, -400, false, 288},  // released outside the window
        {"right", 300, -50, false, 350},
        {"right", 300, 50, false, 288},
        {"right_secondary", 300, -50, false, 350},
        {"left_secondary", 300, 50, false, 350},
        {"left", 300, 37, true, 340},
        {"left", 300, 5, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.location << " " << c.size << " moved " << c.move);
        Panel& p = panel(c.location);
        while (p.tab_list_amount > 0) panel_tab_list_remove(p.id, p.tab_list[0]);
        p.size = c.size;
        add_tab(c.location, "Tab");
        if (c.shift) key_down(vk_shift);
        const Box edge = *box_of(area_trace(), std::string("panelresize ") + c.location);
        EXPECT_EQ(edge.w, 5);
        // The handle is 5 pixels wide, so 2 past its start is its middle. The move is added to
        // this same x, which makes the mouse's travel exactly c.move.
        const double x = edge.x + 2;
        mouse_at(x, 300);
        mouse_down();
        area_frame();
        EXPECT_EQ(record.window_busy, "panelresize");
        mouse_at(x + c.move, 300);
        area_frame();
        // Also checked in the row that drags far to the left, where the mouse is no longer over
        // the edge: the cursor belongs to the drag and not to the hover.
        EXPECT_EQ(record.mouse_cursor, cr_size_we);
        mouse_up();
        area_frame();
        EXPECT_EQ(p.size, c.want);
        EXPECT_TRUE(record.window_busy.empty());
        // Released in the rows without shift too, so that no later row is snapped by a key still
        // held.
        key_up(vk_shift);
        panel_tab_list_remove(p.id, p.tab_list[0]);
    }
}

TEST_F(PanelArea, TheResizeTooltipShowsTheWidthOnlyWithTooltipsOn) {
    add_tab("left", "Tab");
    for (const bool tips : {true, false}) {
        record.setting_tip_show = tips;
        // Emptied so that the pass with tooltips off cannot find the text of the pass before it.
        record.tip_text.clear();
        // The first pass leaves the panel 350 wide, and the press at x = 297 hits the edge only at
        // a width of 300.
        panel("left").size = 300;
        mouse_at(297, 300);
        mouse_down();
        area_frame();
        // Above the panel area the tooltip stays at its top.
        mouse_at(347, 10);
        // The mouse has gone 50 to the right, so the text already gives 300 + 50 = 350, while the
        // panel in this frame is still laid out at 300. The new width shows from the next frame
        // on.
        frame([] { panel_area_draw(); });
        if (tips) {
            EXPECT_EQ(record.tip_text, "350px");
            EXPECT_EQ(record.tip_box_x, 300) << "at the edge as this frame draws it";
            EXPECT_EQ(record.tip_box_y, 36);
        } else {
            EXPECT_EQ(record.tip_text, "");
        }
        mouse_up();
        area_frame();
    }
}

TEST_F(PanelArea, AStoredWidthTooWideForTheWindowIsShownNarrowerUntilResized) {
    record.setting_panel_left_size = record.setting_panel_left_secondary_size = 300;
    record.setting_panel_right_secondary_size = 300;
    record.setting_panel_right_size = 1200;
    // The panels are built from the settings only at startup, so the old ones are thrown away and
    // startup is run again. Tabs are added after that, because they must go into the new panels.
    ds_map_destroy(record.panel_map);
    app_startup_interface_panels();
    add_tab("right", "Tab");
    const std::string trace = area_trace();
    // Only size_real gives way, by just enough to leave the view its least width; size goes on
    // holding the 1200 that was stored.
    EXPECT_EQ(panel("right").size_real, 1000 - view_width_min);
    EXPECT_EQ(record.view_area_width, view_width_min);
    EXPECT_EQ(panel("right").size, 1200) << "the stored width is kept";
    const Box edge = *box_of(trace, "panelresize right");
    // The handle lies inside the panel, so for a right panel it starts where the view ends.
    EXPECT_EQ(edge.x, view_width_min);

    // A press on the edge takes the width shown; from then on the panel keeps what it is given.
    mouse_at(edge.x + 2, 300);
    mouse_down();
    area_frame();
    mouse_up();
    area_frame();
    EXPECT_EQ(panel("right").size, 1000 - view_width_min);
    // The same 1200 as before, but now no longer a width from the settings: it is shown whole,
    // even though it is wider than the window.
    panel("right").size = 1200;
    area_frame();
    EXPECT_EQ(panel("right").size_real, 1200);

    // Widths that leave the view its least width are shown as stored.
    ds_map_destroy(record.panel_map);
    // 340 and the left panel's 300 leave 1000 - 640 = 360 for the view.
    record.setting_panel_right_size = 340;
    app_startup_interface_panels();
    add_tab("right", "Tab");
    add_tab("left", "Tab");
    area_frame();
    EXPECT_EQ(panel("right").size_real, 340);
    EXPECT_EQ(panel("left").size_real, 300);
}

TEST_F(PanelArea, StoredWidthsNarrowEvenlyToTheirLeastBeforeTheViewDoes) {
    // Take 900 with 320 and 290 stored: the view's 360 leaves 540 for 610, so each gives 35 and
    // they show 285 and 255. At 800 there are 440 for them; giving 85 each would put the second at
    // 205, so it stops at 220 and the first gives the other 100. At 760 only 400 are left, less
    // than 220 + 220, so right_secondary goes and right is back at its 300.
    const struct Case {
        double window, right, right_secondary, left;  // stored widths; 0 for a panel without tabs
        double shown_right, shown_right_secondary, shown_left, view;
    } cases[] = {
        {800, 300, 300, 0, 220, 220, 0, 360},    // the first start in an 800 pixel window
        {800, 320, 290, 0, 220, 220, 0, 360},    // the wider gives more
        {900, 320, 290, 0, 285, 255, 0, 360},    // evenly, while both can give
        {800, 200, 300, 0, 200, 240, 0, 360},    // a stored width below the least stays
        {1280, 300, 300, 0, 300, 300, 0, 680},   // room enough: as stored
        // Too narrow for them all at their least: the inner ones give way whole, right_secondary
        // first, then left, and what stays takes its width back where there is room.
        {760, 300, 300, 0, 300, 0, 0, 460},
        {640, 300, 300, 0, 280, 0, 0, 360},      // the first start on a 640 pixel screen
        {700, 300, 300, 300, 300, 0, 0, 400},
        {500, 300, 300, 0, 220, 0, 0, 280},      // "right" alone at its least: the view takes the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        record.window_width = c.window;
        // Each case needs new panels, since the narrowing applies to widths that come from the
        // settings at startup.
        ds_map_destroy(record.panel_map);
        record.setting_panel_right_size = c.right;
        record.setting_panel_right_secondary_size = c.right_secondary;
        // Where the case has no left panel any width will do, because a panel without tabs takes
        // no room.
        record.setting_panel_left_size = c.left > 0 ? c.left : 300;
        app_startup_interface_panels();
        add_tab("right", "Assets");
        add_tab("right_secondary", "Editor");
        if (c.left > 0) add_tab("left", "Left");
        area_frame();
        EXPECT_EQ(panel("right").size_real, c.shown_right);
        EXPECT_EQ(panel("right_secondary").size_real, c.shown_right_secondary);
        EXPECT_EQ(panel("left").size_real, c.shown_left);
        EXPECT_EQ(record.view_area_width, c.view);
        EXPECT_EQ(panel("right").size, c.right) << "the stored width is kept";
    }
}

// A press on the edge of a panel the window narrowed, let go where it was, changes no width: the
// least width a drag gives would widen it and push the panel beside it out.
TEST_F(PanelArea, APressOnANarrowedPanelsEdgeLeftWhereItWasChangesNoWidth) {
    record.window_width = 800;
    record.setting_tip_show = true;
    ds_map_destroy(record.panel_map);
    record.setting_panel_right_size = record.setting_panel_right_secondary_size = 300;
    app_startup_interface_panels();
    add_tab("right", "Assets");
    add_tab("right_secondary", "Editor");
    const Box edge = *box_of(area_trace(), "panelresize right");
    ASSERT_EQ(panel("right").size_real, 220);
    mouse_at(edge.x + 2, 300);
    mouse_down();
    area_frame();
    // The first frame handles the press and the second is drawn with the edge held, which is when
    // the tooltip can show the width.
    area_frame();
    EXPECT_EQ(record.tip_text, "220px") << "the width shown";
    mouse_up();
    area_frame();
    // A frame lays out the panels before it handles the drag, so a width changed by the release
    // would reach size_real only in this second frame.
    area_frame();
    EXPECT_EQ(panel("right").size_real, 220);
    EXPECT_EQ(panel("right_secondary").size_real, 220);
    // Unlike the 1200 pixel panel in the earlier test, whose press settles the width shown, this
    // one shows less than a drag may give, and its stored width stays.
    EXPECT_EQ(panel("right").size, 300) << "the stored width is kept";

    // Moved, the drag sets the width, at least the least a drag gives.
    mouse_at(edge.x + 2, 300);
    mouse_down();
    area_frame();
    // Ten pixels to the left of the press asks for 220 + 10 = 230, which is still under the least
    // width and is raised to it.
    mouse_at(edge.x - 8, 300);
    area_frame();
    mouse_up();
    area_frame();
    EXPECT_EQ(panel("right").size, panel_size_min);
    EXPECT_EQ(panel("right").size_real, panel_size_min);
}

// A panel the user widens in this run pushes no other out of sight: it gives up the overflow.
TEST_F(PanelArea, APanelWidenedByTheUserHidesNoOtherPanel) {
    record.window_width = 1280;
    ds_map_destroy(record.panel_map);
    record.setting_panel_right_size = record.setting_panel_right_secondary_size = 300;
    app_startup_interface_panels();
    add_tab("right", "Assets");
    add_tab("right_secondary", "Editor");
    add_tab("left", "Left");
    const Box edge = *box_of(area_trace(), "panelresize left");
    mouse_at(edge.x + 2, 300);
    mouse_down();
    area_frame();
    // The press was at 297, so this asks for 300 + 973 = 1273 of the window's 1280 pixels, far
    // more than the other two panels and the view can spare.
    mouse_at(1270, 300);
    area_frame();
    mouse_up();
    area_frame();
    // The release is handled in the frame before; this one shows the layout that stays.
    area_frame();
    EXPECT_FALSE(panel("right_secondary").collapsed);
    EXPECT_GE(panel("right_secondary").size_real, 220) << "the editor stays in sight";
    EXPECT_GE(panel("right").size_real, 220);
    // Nothing overlaps and nothing is left over: the three panels and the view fill the window
    // exactly.
    EXPECT_EQ(panel("left").size_real + panel("right_secondary").size_real + panel("right").size_real +
                  record.view_area_width,
              1280);
}

// A panel given no room keeps its tabs, takes no dropped tab and shows again in a wider window.
TEST_F(PanelArea, APanelGivenNoRoomKeepsItsTabsAndTakesNoneDropped) {
    ds_map_destroy(record.panel_map);
    app_startup_interface_panels();
    add_tab("right", "Assets");
    const int editor = add_tab("right_secondary", "Editor");
    record.window_width = 640;
    area_frame();
    // Checked with ASSERT, as the drops below prove nothing unless the panel really is out of
    // sight.
    ASSERT_TRUE(panel("right_secondary").collapsed);
    for (const double x : {100.0, 300.0}) {
        // The button is up, so each of these drags ends in the next frame with a drop at x.
        const int t = dragged_tab(*this, "right");
        mouse_at(x, 400);
        area_frame();
        EXPECT_NE(tab(t).panel, panel("right_secondary").id) << x;
    }
    // Neither drop added a tab, and the tab the panel had is still there although it had no room.
    EXPECT_EQ(strip("right_secondary"), std::vector<int>{editor});
    record.window_width = 2000;  // room for all four panels that now hold tabs
    area_frame();
    EXPECT_FALSE(panel("right_secondary").collapsed);
    EXPECT_EQ(panel("right_secondary").size_real, 300);
}

// A press on a tab first counts as "tabclick", and turns into "tabmove" once the mouse is more
// than 10 pixels from where it went down.
TEST_F(PanelArea, APressMovedTenPixelsIsAClickElevenStartADrag) {
    for (const double distance : {10.0, 11.0}) {
        SCOPED_TRACE(distance);
        const int a = add_tab("left", "Alpha"), b = add_tab("left", "Beta");
        const Box beta = *box_of(area_trace(), "Beta");
        mouse_at(beta.cx(), beta.cy());
        mouse_down();
        area_frame();
        EXPECT_EQ(record.window_busy, "tabclick");
        EXPECT_EQ(record.tab_move, b);
        mouse_at(beta.cx(), beta.cy() + distance);
        area_frame();
        if (distance > 10) {
            EXPECT_EQ(record.window_busy, "tabmove");
            EXPECT_EQ(strip("left"), std::vector<int>{a});
            EXPECT_EQ(record.tab_move_name, "Beta");
            EXPECT_EQ(record.tab_move_width, beta.w);
            EXPECT_EQ(record.tab_move_x, beta.x);
            // The panel's box is kept relative to the mouse, so that it can be drawn along with
            // it. Adding the mouse position gives the panel's corner back: x is 0, and y is 36,
            // the top of the panel area.
            EXPECT_EQ(record.tab_move_box_x, 0 - beta.cx());
            EXPECT_EQ(record.tab_move_box_y, 36 - (beta.cy() + distance));
            EXPECT_EQ(record.tab_move_box_width, 300);
            EXPECT_EQ(record.tab_move_box_height, height - 36);
        } else {
            EXPECT_EQ(record.window_busy, "tabclick");
        }
        mouse_up();
        area_frame();
        EXPECT_TRUE(record.window_busy.empty());
        // Released over the free strip where it was, the dragged tab lands at the end again.
        EXPECT_EQ(strip("left"), (std::vector<int>{a, b}));
        EXPECT_EQ(panel("left").tab_selected, 1);
        // The second distance adds its own Alpha and Beta, so the ones from the first have to go.
        for (Panel* p : {&panel("left"), &panel("right"), &panel("left_secondary"), &panel("right_secondary")})
            while (p->tab_list_amount > 0) panel_tab_list_remove(p->id, p->tab_list[0]);
    }
}

TEST_F(PanelArea, APressOnAnotherTabSelectsIt) {
    const int a = add_tab("left", "Alpha");
    add_tab("left", "Beta");
    const Box alpha = *box_of(area_trace(), "Alpha");
    // A frame with the mouse over the tab but no press yet, to see the hover cursor alone.
    mouse_at(alpha.cx(), alpha.cy());
    area_frame();
    EXPECT_EQ(record.mouse_cursor, cr_handpoint);
    mouse_down();
    area_frame();
    // Beta was added last and was selected, so the press changes the selection from 1 to 0, and
    // does so before the release.
    EXPECT_EQ(panel("left").tab_selected, 0);
    EXPECT_EQ(record.tab_move, a);
    mouse_up();
    area_frame();
    EXPECT_TRUE(record.window_busy.empty());
    EXPECT_EQ(panel("left").tab_selected, 0);
}

TEST_F(PanelArea, ACloseButtonClosesItsTabWithoutSelectingItAndEndsThePanel) {
    const int a = add_tab("left", "Alpha", true), b = add_tab("left", "Beta");
    const std::string name = "tabclose" + std::to_string(a);
    const Box close = *box_of(area_trace(), name);
    EXPECT_EQ(close.w, 24);
    mouse_at(close.cx(), close.cy());
    mouse_down();
    area_frame();
    // Beta is selected at index 1; had the press reached the tab under the button, this would be
    // 0.
    EXPECT_EQ(panel("left").tab_selected, 1) << "a press on the close button selects nothing";
    mouse_up();
    // The frame that handles the release is itself the one traced, so the checks on the trace see
    // what the panel drew after its tab list had changed.
    const std::string trace = area_trace();
    EXPECT_EQ(strip("left"), std::vector<int>{b});
    EXPECT_FALSE(tab(a).show);
    EXPECT_EQ(trace.find("Beta"), std::string::npos) << "the panel draws nothing after the click";
    // The tab character ends the name, so "panelresize left_secondary" would not match here.
    EXPECT_EQ(trace.find("panelresize left\t"), std::string::npos);
    EXPECT_TRUE(record.window_busy.empty());
}

// A title too long for its panel is cut short a margin before its close button.
TEST_F(PanelArea, ACutTitleStopsShortOfItsCloseButton) {
    const int a = add_tab("left", "A title far too long to fit in its panel", true);
    panel("left").size = 180;
    const Box close = *box_of(area_trace(), "tabclose" + std::to_string(a));
    // The 6 columns before the button must be plain background over its whole height; a title cut
    // too late would leave ink in them.
    for (int y = int(close.y); y < int(close.y + close.h); ++y)
        for (int x = int(close.x) - 6; x < int(close.x); ++x)
            EXPECT_EQ(colour_at(x, y), c_background) << x << ", " << y;
}

// Tabs too wide together for their panel share it, the widest narrowed first to one width: every
// tab, its close button and what it draws stay in the panel, and a press hits what is drawn.
TEST_F(PanelArea, TabsTooWideTogetherNarrowWidestFirstToFitThePanel) {
    const std::string tractor = "Left front wheel of the big red tractor";
    struct Case {
        const char* location;
        double size;
        std::vector<std::pair<std::string, bool>> tabs;  // titles, closeable; the last is selected
    };
    const Case cases[] = {
        {"left", 288, {{"Assets", false}, {tractor, true}}},
        {"right", 288, {{"Assets", false}, {tractor, true}}},
        {"left", 288, {{"Assets", false}, {tractor + " and its trailer", true}, {tractor, true}}},
        {"left", 288, {{tractor + " and its trailer", true}, {"Assets", false}, {"Preview", false}}},
        {"left_secondary", 300, {{tractor, false}, {tractor + " again", false}, {"Assets", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.location << " " << c.tabs[0].first << " + " << c.tabs.size() - 1);
        for (const char* location : {"left", "right", "left_secondary", "right_secondary"}) {
            Panel& p = panel(location);
            while (p.tab_list_amount > 0) panel_tab_list_remove(p.id, p.tab_list[0]);
        }
        // With the left panel open, left_secondary does not begin at the window's edge, which
        // catches positions counted from 0 instead of from the panel.
        if (std::string(c.location) == "left_secondary") add_tab("left", "Left");
        panel(c.location).size = c.size;
        std::vector<int> ids;
        for (const auto& [title, closeable] : c.tabs) ids.push_back(add_tab(c.location, title, closeable));
        // Moved into the view, so that no tab or edge is drawn as hovered.
        mouse_at(500, 450);
        const std::string trace = area_trace();
        const Box edge = *box_of(trace, std::string("panelresize ") + c.location);
        const bool left_side = c.location[0] == 'l';
        // The handle is the last 5 pixels of a left panel and the first 5 of a right one. For left
        // at 288 it starts at 283, and 283 + 5 - 288 gives 0.
        const double panel_x = left_side ? edge.x + edge.w - c.size : edge.x;
        const double panel_right = panel_x + c.size;

        // -1 means that no narrowed tab has been met yet, and x is where the next tab must start
        // if the tabs join without gaps.
        double x = panel_x, narrowed = -1, widest_kept = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const auto& [title, closeable] = c.tabs[i];
            const Box t = *box_of(trace, title);
            EXPECT_EQ(t.x, x) << title;
            x += t.w;
            // The width a tab takes when there is room: its title, 16 more, and another 26 for a
            // close button. A tab drawn under this width counts as narrowed.
            const double natural = string_width_font(title, record.font_label) + 16 + (closeable ? 26 : 0);
            if (t.w < natural) {
                if (narrowed >= 0) {
                    // All the narrowed tabs of a strip share one width, so each is compared with
                    // the one met before it.
                    EXPECT_EQ(t.w, narrowed) << title;
                }
                narrowed = t.w;
            } else {
                widest_kept = std::max(widest_kept, t.w);
            }
            if (!closeable) continue;
            const std::optional<Box> close = box_of(trace, "tabclose" + std::to_string(ids[i]));
            ASSERT_TRUE(close) << title;
            EXPECT_LE(close->x + close->w, std::min(t.x + t.w, panel_right)) << title;
        }
        EXPECT_LE(x, panel_right);
        // Three tabs may leave just under three pixels free, which gives each tab's width room to
        // be rounded to whole pixels.
        EXPECT_GT(x, panel_right - double(ids.size())) << "the strip fills its panel";
        // A tab keeps its full width only while it is narrower than the shared one. If no tab had
        // been narrowed, narrowed would still be -1 and this would fail.
        EXPECT_GT(narrowed, widest_kept);
        // Nothing of the strip shows beside the panel, past its shadow.
        const double strip_y = edge.y + 14, view_y = edge.y + 200;
        for (double px = left_side ? panel_right + 6 : panel_x - 40; px < (left_side ? panel_right + 40 : panel_x - 6);
             ++px)
            ASSERT_EQ(colour_at(int(px), int(strip_y)), colour_at(int(px), int(view_y))) << px;

        // A press on the narrowed first tab selects it; its close button closes it.
        const Box first = *box_of(trace, c.tabs[0].first);
        // Near the tab's left end, away from the close button on its right.
        mouse_at(first.x + 4, first.cy());
        mouse_down();
        area_frame();
        mouse_up();
        area_frame();
        EXPECT_EQ(panel(c.location).tab_selected, 0);
        const int last = ids.back();
        if (!c.tabs.back().second) continue;
        // The press above selected the first tab. The last one is selected again and its button
        // looked up in a new frame, since the boxes traced before belong to the earlier selection.
        panel(c.location).tab_selected = int(ids.size()) - 1;
        const Box close = *box_of(area_trace(), "tabclose" + std::to_string(last));
        mouse_at(close.cx(), close.cy());
        mouse_down();
        area_frame();
        mouse_up();
        area_frame();
        EXPECT_FALSE(tab(last).show) << "the close button closed its tab";
    }
}

// A title holding line breaks (an element's name from a file) keeps to the strip's one line.
TEST_F(PanelArea, ATitleHoldingLineBreaksStaysOnOneLine) {
    add_tab("left", "robot\narm\rpiece");
    // The name in the trace shows that both kinds of line break are drawn as a space.
    const Box tab = *box_of(area_trace(), "robot arm piece");
    int top = -1, bottom = -1;
    for (int y = int(tab.y); y < int(tab.y + tab.h); ++y)
        for (int x = int(tab.x) + 2; x < int(tab.x + tab.w) - 2; ++x)
            if (colour_at(x, y) != c_background) {
                if (top < 0) top = y;
                bottom = y;
            }
    // An empty tab would leave both at -1 and pass the next check with a height of 0.
    ASSERT_GE(top, 0);
    EXPECT_LT(bottom - top, string_height_font("", record.font_label)) << top << " to " << bottom;
}

TEST_F(PanelArea, ATabDroppedOnTheTabThatFollowedItIsBackInPlace) {
    const int a = add_tab("left", "Alpha"), b = add_tab("left", "Beta"), c = add_tab("left", "Gamma");
    panel("left").tab_selected = 1;
    const Box beta = *box_of(area_trace(), "Beta");
    mouse_at(beta.cx(), beta.cy());
    mouse_down();
    area_frame();
    // 40 pixels down is past the limit for a click, so Beta leaves the strip.
    mouse_at(beta.cx(), beta.cy() + 40);
    area_frame();
    ASSERT_EQ(strip("left"), (std::vector<int>{a, c}));
    // Looked up again because Gamma has moved into the place Beta left.
    const Box gamma = *box_of(area_trace(), "Gamma");
    mouse_at(gamma.cx(), gamma.cy());
    area_frame();
    EXPECT_GT(tab(c).glow, 0);
    mouse_up();
    area_frame();
    // Dropping on Gamma inserts in front of it, at index 1, which is where Beta came from.
    EXPECT_EQ(strip("left"), (std::vector<int>{a, b, c}));
    EXPECT_EQ(panel("left").tab_selected, 1);
    // No glow is left anywhere after a drop.
    for (const int t : {a, b, c}) EXPECT_EQ(tab(t).glow, 0);
    for (const char* location : {"left", "right", "left_secondary", "right_secondary"}) {
        EXPECT_EQ(panel(location).glow, 0) << location;
        EXPECT_EQ(panel(location).list_glow, 0) << location;
    }
}

TEST_F(PanelArea, GlowsFallByFramesAndTheStripHighlightByTime) {
    const int t = add_tab("left", "Alpha");
    for (const double frame_delta : {1.0, 2.0}) {
        SCOPED_TRACE(frame_delta);
        Panel& p = panel("left");
        Panel& empty = panel("right");
        p.glow = p.list_glow = tab(t).glow = empty.glow = 1;
        // A step of 2 lowers list_glow from 1 to 0.9, while the other glows lose 5 hundredths in
        // either pass. The right panel holds no tab, so its glow has to fall without a strip being
        // drawn.
        frame([&] {
            delta = frame_delta;
            panel_area_draw();
        });
        EXPECT_DOUBLE_EQ(p.glow, 0.95);
        EXPECT_DOUBLE_EQ(empty.glow, 0.95);
        EXPECT_DOUBLE_EQ(tab(t).glow, 0.95);
        EXPECT_DOUBLE_EQ(p.list_glow, 1 - 0.05 * frame_delta);
    }
    // The last pass leaves delta at 2, which would make what is timed by it run twice as fast.
    delta = 1;
}

TEST_F(PanelArea, APanelLowerThanTheStripHasNoContentHeight) {
    // This leaves the panel area 20 pixels. The tab is cut to that height, and the content below
    // it gets 0 and not a negative height.
    record.window_height = 36 + 20;
    add_tab("left", "Alpha");
    const Box alpha = *box_of(area_trace(), "Alpha");
    EXPECT_EQ(alpha.h, 20);
    EXPECT_EQ(record.content_height, 0);
}

TEST_F(PanelArea, NothingReactsInThePanelsWhileTheMenuPanelIsOut) {
    const int a = add_tab("left", "Alpha");
    add_tab("left", "Beta");
    const std::string trace = area_trace();
    const Box alpha = *box_of(trace, "Alpha");
    const Box edge = *box_of(trace, "panelresize left");
    // Halfway through its movement, so the panels are already blocked before the menu panel is
    // fully out.
    record.menu_panel_ani = 0.5;
    for (const Box& at : {alpha, edge}) {
        mouse_at(at.cx(), at.cy());
        mouse_down();
        area_frame();
        mouse_up();
        area_frame();
        EXPECT_EQ(panel("left").tab_selected, 1);
        EXPECT_EQ(panel("left").size, 300);
        EXPECT_TRUE(record.window_busy.empty());
    }
    // A drag in progress is neither carried on nor ended.
    record.window_busy = "tabmove";
    // Alpha is taken out of its strip and put into tab_move, as a real drag would do. The button
    // is up, so without the menu panel the next frame would drop it.
    panel_tab_list_remove(panel("left").id, a);
    record.tab_move = a;
    area_frame();
    EXPECT_EQ(record.window_busy, "tabmove");
    EXPECT_EQ(panel("left").tab_list_amount, 1);
}

TEST_F(PanelArea, TheAssetsTabDraggedLeftAndTheWidenedPanelAreSaved) {
    namespace fs = std::filesystem;
    const std::string home = test_temp_folder(), kept_directory = working_directory;
    // The settings go into a Data folder under working_directory, so it is created in the
    // temporary folder before anything is saved.
    fs::create_directories(home + "Data");
    working_directory = home;
    ds_map_destroy(record.panel_map);
    record.setting_panel_left_size = record.setting_panel_right_size = 300;
    record.setting_panel_left_secondary_size = record.setting_panel_right_secondary_size = 300;
    app_startup_interface_panels();
    // record.assets has to name this tab, as the test expects the saved settings to tell where it
    // stands.
    record.assets = add_tab("right", "Assets");

    const Box assets = *box_of(area_trace(), "Assets");
    mouse_at(assets.cx(), assets.cy());
    mouse_down();
    area_frame();
    mouse_at(100, 300);
    area_frame();
    // The first frame after the move turns the press into a drag; the second has the drag from its
    // start and lights up the zone under the mouse.
    area_frame();
    EXPECT_GT(panel("left").glow, 0) << "the left zone's panel glows";
    EXPECT_TRUE(picture_matches("panel_area_drop_zone"));
    mouse_up();
    area_frame();
    ASSERT_EQ(strip("left"), std::vector<int>{record.assets});

    const Box edge = *box_of(area_trace(), "panelresize left");
    mouse_at(edge.x + 2, 300);
    mouse_down();
    area_frame();
    // 60 pixels from the press at edge.x + 2, which makes 300 + 60 = 360.
    mouse_at(edge.x + 62, 300);
    area_frame();
    mouse_up();
    area_frame();
    EXPECT_EQ(panel("left").size, 360);

    const bool saved = settings_save();
    // Put back before the first ASSERT, because a failed one leaves the test at once and later
    // tests would then work in the temporary folder.
    working_directory = kept_directory;
    ASSERT_TRUE(saved);
    std::string text;
    ASSERT_TRUE(file_read_text(home + "Data/settings.kvdata", text));
    EXPECT_NE(text.find("\"assets_location\": \"left\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"panel_left_size\": 360"), std::string::npos) << text;
}

TEST_F(PanelArea, PictureOfFourPanelsWithATabBeingDragged) {
    add_tab("left", "Assets");
    add_tab("left", "Element editor", true);
    add_tab("left_secondary", "Preview");
    add_tab("left_secondary", "A title far too long to fit in its panel", true);
    add_tab("right_secondary", "Recent models");
    add_tab("right", "Settings");
    add_tab("right", "Textures", true);
    panel("left").size = 240;
    panel("left_secondary").size = 220;
    panel("right_secondary").size = 200;
    panel("right").size = 260;

    const Box preview = *box_of(area_trace(), "Preview");
    mouse_at(preview.cx(), preview.cy());
    mouse_down();
    area_frame();
    const Box settings = *box_of(area_trace(), "Settings");
    // One jump far beyond the limit for a click, so this frame already starts the drag.
    mouse_at(settings.cx() - 60, settings.cy() + 120);
    area_frame();
    EXPECT_EQ(record.window_busy, "tabmove");
    // The mouse creeps to the middle of Settings, from 14 pixels left of it and 6 below to 1 left
    // and level with it. The many frames give that tab's glow time to rise above 0.5 before the
    // picture is taken.
    for (int i = 0; i < 14; ++i) {
        mouse_at(settings.cx() - 14 + i, settings.cy() + 6 - i / 2);
        area_frame();
    }
    EXPECT_EQ(record.tab_move_mouseon_panel, panel("right").id);
    EXPECT_EQ(record.tab_move_mouseon_position, 0);
    EXPECT_GT(tab(strip("right")[0]).glow, 0.5);
    EXPECT_TRUE(picture_matches("panel_area"));
    // Released only after the picture, so that the picture shows the tab in hand.
    mouse_up();
    area_frame();
}
