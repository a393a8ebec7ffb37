/*
 * Checks the right-click menu by drawing a region that offers it and then the menu itself, frame
 * by frame, with a simulated mouse. A right release over the region opens the first level, resting
 * on a row opens a further one, and a left release runs an action or closes the menu. The tests
 * read the outcome from the shared record, from the level instances and from what the setter
 * scripts leave behind. The region has to be drawn before the menu in each frame, which the
 * fixture's run does. The last test instead brings three kinds of menu to rest and compares them
 * with one reference picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/element_record.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "render/widget_drawing.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/records.h"
#include "settings/theme_colors.h"
#include "ui/lists/button_menu.h"
#include "ui/lists/context_menu.h"
#include "ui/lists/list.h"
#include "ui/lists/list_catalogue.h"
#include "ui/lists/menu.h"
#include "ui/gui/menu_fixture.h"

namespace {

// The region that offers the menu, and a point inside it.
constexpr double ax = 50, ay = 50, aw = 100, ah = 28, px = 60, py = 60;

int axis_seen = -1;
// Notes the axis in force at the moment of the call as well as the arguments, so a test can tell
// whether the menu put the field's axis back first.
Value setter(const ScriptArgs& a) {
    axis_seen = axis_edit;
    menu_runs.emplace_back(a.values, a.values + a.count);
    return {};
}
// Stands for an action that hands the interface to something else, here by marking the window busy
// itself.
Value setter_taking_the_mouse(const ScriptArgs&) {
    app_window()->window_busy = "popupcolorpicker";
    return {};
}

// The fields are the arguments run passes to context_menu_area in every frame, so a test changes
// them before its right click to offer another menu.
struct ContextMenu : MenuTest {
    int element = noone;
    std::string name = "contextmenuelement";
    Value value;
    int type = 0, script = noone;
    void SetUp() override {
        MenuTest::SetUp();
        element = instance_create(obj_model_element);
        value = element;
        room_speed = 60;
    }
    void TearDown() override {
        // Both are globals that outlive a test, so a changed speed or axis would otherwise reach
        // the next one.
        room_speed = 60;
        axis_edit = 0;
        MenuTest::TearDown();
    }
    // A frame of the control offering the menu, then the menu.
    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            frame([&] {
                context_menu_area(ax, ay, aw, ah, name, value, type, script, 0);
                context_menu_draw();
            });
    }
    // Press and release each need a frame, as the menu reacts to the release; after this call the
    // first level is already open.
    void right_click(double x, double y) {
        mouse_at(x, y);
        mouse_down(2);
        run();
        mouse_up(2);
        run();
    }
    void left_click(double x, double y) {
        mouse_at(x, y);
        mouse_down();
        run();
        mouse_up();
        run();
    }
    // Looks the level up afresh by its place in the list. The reference holds only while that
    // level is open, so tests check the number of levels first.
    ContextMenuLevel& level(int i) {
        return *rec<ContextMenuLevel>(ds_list_find_value(record.context_menu_level, i));
    }
    // The top of row i of the first level of the element menu (a divider gap before row 2).
    double row_y(int i) { return level(0).level_y + 4 + 28 * i + (i >= 2 ? 8 : 0) + 14; }
};

}  // namespace

TEST_F(ContextMenu, ARightReleaseOpensTheFirstLevelAtTheMouse) {
    right_click(px, py);
    EXPECT_EQ(record.context_menu_name, "contextmenuelement");
    EXPECT_EQ(record.context_menu_value, Value(element));
    EXPECT_EQ(record.window_busy, "contextmenu");
    ASSERT_EQ(record.context_menu_level_amount, 1);
    EXPECT_EQ(level(0).level_x, px);
    EXPECT_EQ(level(0).level_y, py);
    EXPECT_EQ(level(0).level_width, rec<List>(level(0).level_list)->width + 8);
    // Four rows of 28, the 8-pixel divider gap and 4 pixels of padding at top and bottom make 128.
    EXPECT_EQ(level(0).level_height, 28 * 4 + 8 + 8);
    // Its box, for the controls drawn before it in the next frame.
    ASSERT_EQ(record.context_menu_box_count, 1);
    EXPECT_EQ(record.context_menu_boxes[0],
              (std::array<double, 4>{level(0).level_x, level(0).level_y, level(0).level_width, level(0).level_height}));
    // x 40 is left of both the region and the menu, so this click closes it and its box must go
    // too.
    left_click(px - 20, py);
    EXPECT_EQ(record.context_menu_box_count, 0);
}

TEST_F(ContextMenu, ABusyInterfaceOrAnAnimatingPopupOpensNothing) {
    mouse_at(px, py);
    mouse_down(2);
    run();
    mouse_up(2);
    // Set between press and release, so it is the release that finds the interface busy.
    record.window_busy = "scrollbar";
    run();
    EXPECT_EQ(record.context_menu_name, "");
    // Cleared so that only the popup's animation can stop the second attempt.
    record.window_busy.clear();
    record.popup_ani_type = "show";
    right_click(px, py);
    EXPECT_EQ(record.context_menu_name, "");
}

TEST_F(ContextMenu, OfTwoRegionsUnderTheMouseTheFirstDrawnOpens) {
    mouse_at(px, py);
    mouse_down(2);
    run();
    mouse_up(2);
    bool second = false;
    frame([&] {
        context_menu_area(ax, ay, aw, ah, "contextmenukeycontrol", 1, 0, noone, noone);
        // The same rectangle and the same release as the line above, yet it must report false and
        // leave the first menu in place.
        second = context_menu_area(ax, ay, aw, ah, "contextmenuelement", element, 0, noone, noone);
        context_menu_draw();
    });
    EXPECT_FALSE(second);
    EXPECT_EQ(record.context_menu_name, "contextmenukeycontrol");
    EXPECT_EQ(record.context_menu_level_amount, 1);
}

TEST_F(ContextMenu, LevelsKeepInsideTheRightAndBottomEdges) {
    // A region over the whole window, right-clicked near its bottom right corner.
    const auto open_at = [&](double x, double y) {
        const auto area = [&] {
            context_menu_area(0, 0, width, height, name, value, 0, noone, 0);
            context_menu_draw();
        };
        mouse_at(x, y);
        mouse_down(2);
        frame(area);
        mouse_up(2);
        frame(area);
    };
    open_at(395, 398);
    ASSERT_EQ(record.context_menu_level_amount, 1);
    const double w = level(0).level_width, h = level(0).level_height;
    // The level is pushed back until its far edges meet the window's, instead of being cut off at
    // the mouse.
    EXPECT_EQ(level(0).level_x, width - w);
    EXPECT_EQ(level(0).level_y, height - h);
    // A level larger than the window gets a corner above and left of it.
    record.window_width = record.window_height = 40;
    open_at(30, 30);
    ASSERT_EQ(record.context_menu_level_amount, 1);
    // The same rule with no lower limit: a level 128 high in a window of 40 starts at -88.
    EXPECT_EQ(level(0).level_x, 40 - w);
    EXPECT_EQ(level(0).level_y, 40 - h);
    EXPECT_LT(level(0).level_x, 0);
    EXPECT_LT(level(0).level_y, 0);
}

TEST_F(ContextMenu, TheSecondLevelOpensAfterAQuarterOfASecond) {
    struct Case {
        int fps, frames;
    };
    // A quarter of a second is 15 frames at 60 a second. At 30 it is 7.5, which rounds up to 8.
    // One frame fewer must leave the single level, and the next one opens the second.
    for (const Case c : {Case{60, 15}, Case{30, 8}}) {
        SCOPED_TRACE(c.fps);
        room_speed = c.fps;
        right_click(px, py);
        mouse_at(px + 10, row_y(0));
        run(c.frames - 1);
        EXPECT_EQ(record.context_menu_level_amount, 1);
        run();
        ASSERT_EQ(record.context_menu_level_amount, 2);
        EXPECT_EQ(level(1).name, "contextmenuaddelement");
        EXPECT_EQ(level(1).level_x, level(0).level_x + level(0).level_width);  // right of the first
        EXPECT_EQ(level(1).level_y, level(0).level_y + 4);                      // at the row's top

        // The mouse on the further level keeps it; away from both it closes after the same time.
        mouse_at(level(1).level_x + 10, level(1).level_y + 20);
        // Four times the closing delay at 60 frames a second, so a running timer would have shown.
        run(60);
        EXPECT_EQ(record.context_menu_level_amount, 2);
        // One frame back on the parent row, then away from both levels, so that the count to
        // closing starts from here.
        mouse_at(px + 10, row_y(0));
        run();
        mouse_at(390, 10);
        run(c.frames - 1);
        EXPECT_EQ(record.context_menu_level_amount, 2);
        run();
        EXPECT_EQ(record.context_menu_level_amount, 1);
        // The closed level's instance must be destroyed, not just taken off the list.
        EXPECT_EQ(instance_number(obj_context_menu_level), 1);
        left_click(390, 10);
        EXPECT_EQ(record.context_menu_name, "");
    }
}

TEST_F(ContextMenu, ReleasesThatChooseNothingKeepItOpen) {
    rec<ModelElement>(element)->element_type = element_type_shape;  // the add row is disabled
    right_click(px, py);
    mouse_at(px + 10, row_y(0));
    // Far longer than the 15 frames that would open a further level.
    run(40);
    EXPECT_EQ(record.context_menu_level_amount, 1);  // a disabled row opens nothing
    // The disabled row, the 4-pixel padding above it, and the divider: row 2 starts 68 pixels
    // below the level's top, so 4 less is the middle of the gap from 60 to 68.
    for (double y : {row_y(0), level(0).level_y + 2, row_y(2) - 14 - 4}) {
        SCOPED_TRACE(y);
        left_click(px + 10, y);
        EXPECT_EQ(record.context_menu_name, "contextmenuelement");
    }
    rec<ModelElement>(element)->element_type = element_type_part;  // the add row opens more
    left_click(1, 1);
    right_click(px, py);
    left_click(px + 10, row_y(0));
    EXPECT_EQ(record.context_menu_name, "contextmenuelement");
}

TEST_F(ContextMenu, AnActionRunsOnTheFieldsAxisAndTheMenuCloses) {
    name = "contextmenuvalue";
    value = 3.5;
    type = 1;
    script = script_add("test_context_setter", setter);
    axis_edit = 2;
    right_click(px, py);
    EXPECT_EQ(record.context_menu_copy_axis_edit, 2);
    // The menu must use the axis copied when it opened, which is why the setter still sees 2.
    axis_edit = 0;  // a later field of the frame
    // This menu has no divider above its fourth row, so the row's middle is 4 + 84 + 14 = 102
    // pixels down and row_y, made for the element menu, does not fit.
    left_click(px + 10, level(0).level_y + 4 + 28 * 3 + 14);  // "Reset"
    EXPECT_EQ(menu_runs, (std::vector<std::vector<Value>>{{0, 0}}));
    EXPECT_EQ(axis_seen, 2);
    EXPECT_EQ(record.context_menu_name, "");
    EXPECT_EQ(record.context_menu_value, Value(noone));  // no row keeps the menu's highlight
    EXPECT_EQ(record.window_busy, "");
    EXPECT_EQ(instance_number(obj_context_menu_level), 0);
    EXPECT_EQ(instance_number(obj_list), 0);

    script = script_add("test_context_setter_busy", setter_taking_the_mouse);
    right_click(px, py);
    left_click(px + 10, level(0).level_y + 4 + 28 * 3 + 14);
    EXPECT_EQ(record.context_menu_name, "");
    // Closing may release the menu's own hold on the window, but must not wipe what the script has
    // just set.
    EXPECT_EQ(record.window_busy, "popupcolorpicker");
}

namespace {

struct MenusPicture : MenuTest {
    // Set in the constructor because it runs before SetUp.
    MenusPicture() {
        width = 720;
        height = 420;
    }
};

}  // namespace

// The three menus open at once, each brought to rest alone first.
TEST_F(MenusPicture, TheThreeMenusMatchTheirPicture) {
    for (int i = 0; i < 29; ++i) rec<Texture>(instance_create(obj_texture))->filename = "texture_" + std::to_string(i) + ".png";
    const int element = instance_create(obj_model_element);

    mouse_at(440, 60);
    mouse_down(2);
    frame([&] { context_menu_draw(); });
    mouse_up(2);
    frame([&] {
        context_menu_area(420, 40, 100, 40, "contextmenuelement", element, 0, noone, noone);
        context_menu_draw();
    });
    // The level opened at y 60, so this is the middle of its first row; 15 frames there open the
    // second level.
    mouse_at(450, 60 + 4 + 14);
    for (int i = 0; i < 15; ++i) frame([] { context_menu_draw(); });
    ASSERT_EQ(record.context_menu_level_amount, 2);

    mouse_at(-100, -100);
    // The open context menu still marks the window busy, which is lifted before the next menu
    // opens.
    record.window_busy.clear();
    frame([] { menu_open("elementeditortexture", 0, 20, 40, 200, 28, noone, noone); });
    for (int i = 0; i < 13; ++i) frame([] { menu_draw(); });

    record.window_busy = "buttonmenu";
    record.button_menu_name = "startupnewmodeloptions";
    record.button_menu_list = list_init("startupnewmodeloptions");
    record.button_menu_amount = list_size(record.button_menu_list);
    record.button_menu_w = rec<List>(record.button_menu_list)->width;
    // The middle and the bottom edge of the 100 by 28 box drawn at (260, 40) below.
    record.button_menu_x = 310;
    record.button_menu_y = 68;
    record.button_menu_ani = 0;
    record.button_menu_ani_type = "show";
    for (int i = 0; i < 13; ++i) frame([] { button_menu_draw(); });

    // Each frame starts from a clean picture, so only this one is compared, with the context menu
    // drawn last, on top.
    frame([] {
        // Where the menu button and the options button would be.
        draw_outline(20, 40, 200, 28, 1, c_border, a_border);
        draw_box(260, 40, 100, 28, false, c_accent, 1);
        menu_draw();
        button_menu_draw();
        context_menu_draw();
    });
    EXPECT_TRUE(picture_matches("menus", 8, 28, 706, 366));
}
