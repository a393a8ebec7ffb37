#include <gtest/gtest.h>

#include "app/app_events.h"
#include "history/tree_move.h"
#include "model/model_lifecycle_fixture.h"
#include "model/selection.h"

using TreeDragExit = ModelLifecycle;

// Closing the window in the middle of a tree drag: the carried elements go back before the
// question about the unsaved changes, so the saved file holds every element.
TEST_F(TreeDragExit, ASaveAtTheEndOfTheRunKeepsTheCarriedElements) {
    ASSERT_TRUE(image_save_png(solid(16, 16, 200), dir + "wood.png"));
    const std::string file = write_model(dir, "robot", {"wood.png", "wood.png", "wood.png", "wood.png"});
    ASSERT_TRUE(model_open(file));
    ASSERT_EQ(parts(), 3);
    el_select(top(0));
    el_select(top(2));
    app->window_busy = "elementmove";
    action_el_move_start();
    ASSERT_EQ(parts(), 1);
    app->model_changed = true;
    answer({"yes"});

    shown([] { app_event_game_end(); });
    EXPECT_EQ(app->window_busy, "");
    const std::string saved = read_bytes(file);
    for (const char* name : {"\"p0\"", "\"p1\"", "\"p2\""}) EXPECT_EQ(count(saved, name), 1) << name;
    EXPECT_LT(saved.find("\"p0\""), saved.find("\"p1\""));
    EXPECT_LT(saved.find("\"p1\""), saved.find("\"p2\""));
}
