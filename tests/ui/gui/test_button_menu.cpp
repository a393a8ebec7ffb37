#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bridge/frame_clock.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "ui/lists/button_menu.h"
#include "ui/lists/list.h"
#include "ui/gui/menu_fixture.h"
#include "view/mouse_box.h"

namespace {

struct ButtonMenu : MenuTest {
    // Opens a menu of rows as an options button does on the release over it: the menu is centred
    // on the button's middle, below it, and takes the mouse at once.
    void open(int rows, double centre_x, double width) {
        const int list = list_edit = new_list();
        for (int i = 0; i < rows; ++i)
            list_add_item("Row " + std::to_string(i), i, "", noone, noone, noone, stand_in);
        frame([&] {
            record.window_busy = "buttonmenu";
            app_mouse_clear();
            record.button_menu_name = "testmenu";
            record.button_menu_ani = 0;
            record.button_menu_ani_type = "show";
            record.button_menu_x = centre_x;
            record.button_menu_y = 100;
            record.button_menu_list = list;
            record.button_menu_amount = rows;
            record.button_menu_w = width;
            button_menu_draw();
        });
    }
    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) frame([] { button_menu_draw(); });
    }
};

}  // namespace

TEST_F(ButtonMenu, TheOpeningReleaseLeavesItOpenAndTheNextReleaseCloses) {
    mouse_at(200, 90);
    mouse_down();
    run();
    mouse_up();
    open(3, 200, 160);
    EXPECT_EQ(record.button_menu_ani_type, "show");
    EXPECT_EQ(record.window_busy, "buttonmenu");
    run(13);
    EXPECT_EQ(record.button_menu_ani_type, "");
    // Fully open: 16 pixels below the button, 28 a row, centred on the button.
    EXPECT_EQ(record.content_x, 120);
    EXPECT_EQ(record.content_y, 116);
    EXPECT_EQ(record.content_height, 84);

    // Neither the other buttons nor keys close it.
    for (int button : {2, 3}) {
        mouse_down(button);
        run();
        mouse_up(button);
        run();
    }
    key_down(vk_escape);
    run();
    key_up(vk_escape);
    run();
    EXPECT_EQ(record.button_menu_ani_type, "");
    mouse_down();
    run();
    EXPECT_EQ(record.button_menu_ani_type, "");  // pressing alone closes nothing
    mouse_at(10, 10);
    mouse_up();
    run();
    EXPECT_EQ(record.button_menu_ani_type, "hide");
    EXPECT_EQ(record.window_busy, "");
    EXPECT_TRUE(menu_runs.empty());
}

TEST_F(ButtonMenu, ARowClickRunsItAndClosesInTheSameFrame) {
    open(3, 200, 160);
    run(13);
    mouse_at(200, 116 + 28 + 10);
    run();
    mouse_down();
    run();
    mouse_up();
    run();
    EXPECT_EQ(menu_runs, (std::vector<std::vector<Value>>{{1}}));
    EXPECT_EQ(record.button_menu_ani_type, "hide");
}

TEST_F(ButtonMenu, ItStaysInTheWindowAsTheButtonPlacedIt) {
    // A 200-pixel menu of a button centred 50 pixels from the right edge is moved to 100.
    open(3, width - 100, 200);
    run(13);
    EXPECT_EQ(record.content_x + record.content_width, width);
}

TEST_F(ButtonMenu, SlidesInSevenFramesAtThirtyFramesASecondAndGoesWithItsList) {
    const int lists = instance_number(obj_list);
    delta = 2;
    open(3, 200, 160);
    run(5);
    EXPECT_EQ(record.button_menu_ani_type, "show");
    run();
    EXPECT_EQ(record.button_menu_ani_type, "");
    EXPECT_LT(std::abs(record.content_y - 116), 1e-9);
    mouse_at(10, 10);
    mouse_down();
    run();
    mouse_up();
    run();
    run(6);
    EXPECT_EQ(record.button_menu_name, "testmenu");
    run();
    EXPECT_EQ(record.button_menu_name, "");
    EXPECT_EQ(instance_number(obj_list), lists);
    delta = 1;
}

TEST_F(ButtonMenu, TheOptionsButtonsOpeningCentresItAndReplacesAClosingMenusList) {
    const int lists = instance_number(obj_list);
    // An options button 40 wide whose middle is 50 pixels from the right edge.
    mouse_at(width - 50, 90);
    mouse_down();
    run();
    mouse_up();
    frame([&] {
        button_menu_open("startupnewmodeloptions", width - 70, 80, 40, 20);
        button_menu_draw();
    });
    EXPECT_EQ(record.window_busy, "buttonmenu");
    EXPECT_EQ(record.button_menu_ani_type, "show");  // the opening release is used up
    EXPECT_EQ(record.button_menu_amount, 2);
    EXPECT_EQ(record.button_menu_y, 100);
    const double w = record.button_menu_w;
    ASSERT_GT(w, 100);
    EXPECT_EQ(record.button_menu_x, width - w / 2);  // its right edge meets the window's
    EXPECT_EQ(instance_number(obj_list), lists + 1);

    run(13);
    mouse_at(10, 10);
    mouse_down();
    run();
    mouse_up();
    run(3);
    ASSERT_EQ(record.button_menu_ani_type, "hide");
    const int closing = record.button_menu_list;
    frame([&] {
        button_menu_open("startupnewmodeloptions", 100, 80, 40, 20);
        button_menu_draw();
    });
    EXPECT_FALSE(instance_exists(closing));
    EXPECT_EQ(record.button_menu_x, 120);
    EXPECT_EQ(instance_number(obj_list), lists + 1);
    mouse_down();
    run();
    mouse_up();
    run(14);
    EXPECT_EQ(record.button_menu_name, "");
    EXPECT_EQ(instance_number(obj_list), lists);
}
