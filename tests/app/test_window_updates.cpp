/*
 * Checks the caption and size updates of the window with no real window open. The fixture points
 * the global app at its own App record; a test fills in the fields, runs the update and looks at
 * the result. The size test also reaches shared state outside the record: the application surface
 * and the window camera.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/window_updates.h"
#include "runtime/views.h"
#include "runtime/window.h"
#include "view/camera.h"

namespace {

struct WindowUpdates : ::testing::Test {
    App record;
    void SetUp() override { app = &record; }
    void TearDown() override { app = nullptr; }
};

}  // namespace

// A saved and named model shows its file name without the folder, with a star at the end when it
// has changes. A temporary or unnamed one shows the program name alone, changed or not. The
// newline and the tab in one file name each turn into a single space.
TEST_F(WindowUpdates, CaptionTable) {
    struct Case {
        const char* name;
        const char* model_name;
        bool temporary;
        const char* file;
        bool changed;
        const char* caption;
    } cases[] = {
        {"saved", "robot", false, "/home/me/models/robot.ormodel", false, "robot.ormodel - Kelvora"},
        {"saved, changed", "robot", false, "/home/me/models/robot.ormodel", true, "robot.ormodel - Kelvora*"},
        {"file without folder", "robot", false, "robot.ormodel", false, "robot.ormodel - Kelvora"},
        {"line break in the file name", "robot", false, "/m/ro\nbot\t.ormodel", false, "ro bot .ormodel - Kelvora"},
        {"start screen", "", false, "", false, "Kelvora"},
        {"new, never saved", "robot", true, "/save/modeltemp/temp.ormodel", false, "Kelvora"},
        {"new, changed", "robot", true, "/save/modeltemp/temp.ormodel", true, "Kelvora"},
        {"saved model with its name emptied", "", false, "/home/me/robot.ormodel", true, "Kelvora"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.model_name = c.model_name;
        record.model_temporary = c.temporary;
        record.model_file = c.file;
        record.model_changed = c.changed;
        app_update_caption();
        EXPECT_EQ(window_get_caption(), c.caption);
    }
    // A message box borrowed the caption: the next Step writes it again.
    window_set_caption("");
    app_update_caption();
    EXPECT_EQ(window_get_caption(), "Kelvora");
}

TEST_F(WindowUpdates, AWindowWithoutAreaKeepsTheLastSize) {
    // No window here: the drawing area reads 0 x 0, as while minimised.
    ASSERT_EQ(window_get_width(), 0);
    // cam_window is a global that the fixture does not reset, so a camera is made just when there
    // is none yet.
    if (cam_window < 0) cam_window = camera_create();
    record.window_width = 640;
    record.window_height = 480;
    application_surface_resize(640, 480);
    camera_set_view_size(cam_window, 640, 480);
    for (int step = 0; step < 3; ++step) app_update_window();
    EXPECT_EQ(record.window_width, 640);
    EXPECT_EQ(record.window_height, 480);
    EXPECT_EQ(application_surface_width, 640);
    EXPECT_EQ(camera_get_view_width(cam_window), 640);
}
