#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/app_events.h"
#include "bridge/frame_clock.h"
#include "model/model_reset.h"
#include "render/widget_drawing.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/scripts.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "ui/panels/popup.h"
#include "view/mouse_box.h"

namespace {

// What the content script saw in its last run: whether its box took the mouse, and its cursor.
struct PopupSeen {
    int runs = 0;
    bool mouse = false;
    double dx = 0, dy = 0, dw = 0, dh = 0;
} popup_seen;

Value content(const ScriptArgs&) {
    ++popup_seen.runs;
    popup_seen.mouse = app_mouse_box(app->dx, app->dy, app->dw, app->dh) && app->content_mouseon;
    popup_seen.dx = app->dx;
    popup_seen.dy = app->dy;
    popup_seen.dw = app->dw;
    popup_seen.dh = app->dh;
    return {};
}

struct PopupTest : ControlTest {
    int about = noone, picker = noone;
    int script = noone;
    // A dark square under the popup's middle, so a half-transparent popup shows.
    bool underlay = false;

    void SetUp() override {
        ControlTest::SetUp();
        record.window_width = width;
        record.window_height = height;
        script = script_add("test_popup_content", &content);
        popup_seen = {};
        about = new_popup("about", script, 200, 120, false);
        picker = new_popup("colorpicker", noone, 100, 80, false);
    }
    Popup& pop(int id) { return *rec<Popup>(id); }
    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            frame([&] {
                if (underlay) draw_box(150, 120, 100, 60, false, c_black, 1);
                popup_draw();
            });
    }
    // The popup's box as drawn in the last frame.
    double top() { return record.content_y; }
    void open(int popup) {
        popup_show(popup);
        run(20);
        ASSERT_EQ(record.popup_ani_type, "");
    }
};

}  // namespace

TEST_F(PopupTest, SlidesInFromBelowAndOutAgain) {
    for (double d : {1.0, 2.0}) {
        SCOPED_TRACE(d);
        const int in = int(20 / d), out = int(10 / d);
        delta = 0;  // a frame that takes no time shows where the slide starts
        popup_show(about);
        run();
        EXPECT_EQ(top(), height);
        EXPECT_EQ(record.content_x, 100);
        delta = d;
        run(in - 2);
        EXPECT_GT(top(), 90);
        run();
        EXPECT_EQ(record.popup_ani_type, "show");
        run();
        EXPECT_EQ(record.popup_ani_type, "");
        EXPECT_EQ(top(), 90);  // centred: (300 - 120) / 2

        popup_close();
        run(out - 1);
        EXPECT_EQ(record.popup, about);
        run();
        EXPECT_EQ(record.popup, noone);
        EXPECT_EQ(record.popup_ani_type, "");
        EXPECT_FALSE(record.popup_mouseon);
    }
}

TEST_F(PopupTest, NothingReactsWhileItSlides) {
    mouse_at(200, 150);
    popup_show(about);
    for (int f = 1; f <= 20; ++f) {
        frame([&] {
            EXPECT_FALSE(app_mouse_box(0, 0, 400, 300)) << "frame " << f;
            popup_draw();
            if (f < 20) {
                EXPECT_FALSE(popup_seen.mouse) << "frame " << f;
            }
        });
    }
    run();
    EXPECT_TRUE(popup_seen.mouse);
    EXPECT_TRUE(record.popup_mouseon);
    // The content lays out from the box's corner over the whole box.
    EXPECT_EQ(popup_seen.dx, 100);
    EXPECT_EQ(popup_seen.dy, 90);
    EXPECT_EQ(popup_seen.dw, 200);
    EXPECT_EQ(popup_seen.dh, 120);
}

TEST_F(PopupTest, APressMovingMoreThanTenPixelsDrags) {
    open(about);
    underlay = true;
    mouse_at(120, 100);
    run();
    mouse_down();
    run();
    EXPECT_EQ(record.window_busy, "popupclick");
    mouse_at(130, 100);  // 10 pixels: still a click
    run();
    mouse_up();
    run();
    EXPECT_EQ(record.window_busy, "");
    EXPECT_EQ(pop(about).offset_x, 0);

    mouse_down();
    run();
    mouse_at(141, 105);
    run();
    EXPECT_EQ(record.window_busy, "popupmove");
    EXPECT_EQ(pop(about).offset_x, 11);
    EXPECT_EQ(pop(about).offset_y, 5);
    run();  // drawn where it was moved to, at half opacity over the dark square
    EXPECT_EQ(record.content_x, 111);
    const int half = colour_at(200, 150);
    EXPECT_NE(half, c_background);
    EXPECT_NE(half, c_black);
    EXPECT_TRUE(picture_matches("popup_dragged", 90, 80, 220, 140));

    // Dragged past the edge, it is held inside the window once let go.
    mouse_at(400, -200);
    run();
    mouse_up();
    run();
    EXPECT_EQ(record.window_busy, "");
    EXPECT_FALSE(record.mouse_left_released);  // the release was the move's alone
    run();
    EXPECT_EQ(pop(about).offset_x, 100);  // (400 - 200) / 2
    EXPECT_EQ(pop(about).offset_y, -90);
    run();
    EXPECT_EQ(record.content_x + 200, 400);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(colour_at(300, 60), c_background);  // opaque again
}

// In a window smaller than the popup its right and top edges lie on the window's, and it
// overflows to the left and bottom: its title and its close button (top right) stay in the window.
TEST_F(PopupTest, AWindowSmallerThanThePopup) {
    const int big = new_popup("big", noone, 500, 400, false);
    for (const double start : {-30.0, 30.0}) {
        SCOPED_TRACE(start);
        pop(big).offset_x = start;
        pop(big).offset_y = 70;
        open(big);
        EXPECT_EQ(pop(big).offset_x, -50);
        EXPECT_EQ(pop(big).offset_y, 50);
        run();
        EXPECT_EQ(record.content_x + 500, 400);
        EXPECT_EQ(top(), 0);
        popup_close();
        run(30);
    }
}

TEST_F(PopupTest, ShowingCloseAndSwitch) {
    // Another popup takes the open one's place at once.
    open(about);
    popup_show(picker);
    EXPECT_EQ(record.popup, picker);
    EXPECT_EQ(record.popup_ani_type, "");
    run();
    EXPECT_EQ(record.content_width, 100);
    // The open one again: only the log line.
    file_delete(game_save_id + "log.txt");
    popup_show(picker);
    EXPECT_EQ(record.popup_ani_type, "");
    std::string log;
    ASSERT_TRUE(file_read_text(game_save_id + "log.txt", log));
    EXPECT_NE(log.find("Show popup: colorpicker"), std::string::npos) << log;

    // Switching: the open one slides out with the mouse held for the new one, which then slides in.
    popup_switch(about);
    EXPECT_EQ(record.window_busy, "popupabout");
    run(9);
    EXPECT_EQ(record.popup, picker);
    EXPECT_EQ(record.window_busy, "popupabout");
    run();
    EXPECT_EQ(record.popup, about);
    EXPECT_EQ(record.popup_ani_type, "show");
    EXPECT_EQ(record.window_busy, "");
    run(20);
    EXPECT_EQ(record.popup_ani_type, "");

    // Closing with none open ends in a frame.
    popup_close();
    run(10);
    popup_close();
    run();
    EXPECT_EQ(record.popup, noone);
    EXPECT_EQ(record.popup_ani_type, "");
    EXPECT_EQ(record.window_busy, "");
}

TEST_F(PopupTest, ABlockingPopupKeepsTheMouseFromEverythingElse) {
    const int modal = new_popup("modal", script, 200, 120, true);
    popup_show(modal);
    EXPECT_EQ(record.window_busy, "popupmodal");
    run(20);
    mouse_at(200, 150);
    frame([&] {
        EXPECT_FALSE(app_mouse_box(0, 0, 400, 300));  // drawn before the popup
        popup_draw();
        EXPECT_EQ(record.window_busy, "popupmodal");
    });
    EXPECT_TRUE(popup_seen.mouse);
}

TEST_F(PopupTest, AModelResetClosesItAtOnceAndCentresThePopups) {
    model_reset_popups_hook = popup_model_reset;
    model_root_startup();
    pop(about).offset_x = 40;
    open(about);
    model_reset();
    EXPECT_EQ(record.popup, noone);
    EXPECT_EQ(pop(about).offset_x, 0);
    mouse_at(10, 10);
    int frames = 0;
    while (record.popup_ani_type != "" && frames < 20) {
        run();
        ++frames;
    }
    EXPECT_LE(frames, 10);
    EXPECT_EQ(popup_seen.runs, 20);  // not drawn once it went
    frame([&] { EXPECT_TRUE(app_mouse_box(0, 0, 50, 50)); });
    app_hooks_install();  // the program's hooks back
}

TEST_F(PopupTest, AFrameWithItsShadow) {
    open(picker);
    run();
    // The fill on the box, the outline just around it, the shadow beyond.
    EXPECT_EQ(record.content_x, 150);
    EXPECT_EQ(top(), 110);
    EXPECT_EQ(colour_at(150, 150), c_background);
    EXPECT_EQ(colour_at(200, 150), c_background);
    EXPECT_NE(colour_at(149, 150), c_background);
    EXPECT_NE(colour_at(145, 150), c_background);
    EXPECT_TRUE(picture_matches("popup", 136, 96, 130, 110));
}
