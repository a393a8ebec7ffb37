#include <gtest/gtest.h>

#include <SDL.h>

#include "app/app.h"
#include "app/window_updates.h"
#include "runtime/views.h"
#include "runtime/window.h"
#include "view/camera.h"

namespace {

// Lets the X server carry out a resize; true once the drawing area has the size.
bool wait_for_size(int w, int h) {
    for (int i = 0; i < 200; ++i) {
        SDL_PumpEvents();
        if (window_get_width() == w && window_get_height() == h) return true;
        SDL_Delay(10);
    }
    return false;
}

void expect_applied(const App& a, int w, int h) {
    EXPECT_EQ(a.window_width, w);
    EXPECT_EQ(a.window_height, h);
    EXPECT_EQ(application_surface_width, w);
    EXPECT_EQ(application_surface_height, h);
    EXPECT_EQ(camera_get_view_x(cam_window), 0);
    EXPECT_EQ(camera_get_view_y(cam_window), 0);
    EXPECT_EQ(camera_get_view_width(cam_window), w);
    EXPECT_EQ(camera_get_view_height(cam_window), h);
    EXPECT_EQ(view_get_wport(0), w);
    EXPECT_EQ(view_get_hport(0), h);
}

}  // namespace

TEST(WindowResize, TheNextStepAppliesTheRealSize) {
    ASSERT_TRUE(window_startup("test"));
    App record;
    app = &record;
    camera_startup();
    EXPECT_EQ(view_get_camera(0), cam_window);

    // The first Step always applies: the recorded size starts at 1 x 1.
    int w = window_get_width(), h = window_get_height();
    ASSERT_GT(w, 0);
    app_update_window();
    expect_applied(record, w, h);

    // The same size again changes nothing.
    application_surface_resize(7, 7);
    app_update_window();
    EXPECT_EQ(application_surface_width, 7);
    application_surface_resize(w, h);

    // The user resizes the window: the next Step follows it, and an open context menu closes.
    record.context_menu_name = "contextmenuelement";
    record.window_busy = "contextmenu";
    SDL_SetWindowSize(static_cast<SDL_Window*>(window_handle()), 640, 480);
    ASSERT_TRUE(wait_for_size(640, 480));
    app_update_window();
    expect_applied(record, 640, 480);
    EXPECT_TRUE(record.context_menu_name.empty());
    EXPECT_TRUE(record.window_busy.empty()) << "the keys and the mouse are free again";
    // Re-applying its own rectangle left the window where it was.
    EXPECT_TRUE(wait_for_size(640, 480));

    app = nullptr;
    window_shutdown();
}
