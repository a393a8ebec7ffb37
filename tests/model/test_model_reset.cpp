#include <gtest/gtest.h>

#include "history/history.h"
#include "model/element_tree.h"
#include "model/model_hooks.h"
#include "model/model_lifecycle_fixture.h"
#include "model/selection.h"
#include "view/camera.h"

// A reset empties the model and puts the root, the history, the selection and the camera back,
// leaving what belongs to the run: the save id, its seed and the name warnings.
TEST_F(ModelLifecycle, ResetEmptiesTheModel) {
    ASSERT_TRUE(image_save_png(solid(16, 16, 10), dir + "wood.png"));
    ASSERT_TRUE(model_open(write_model(dir, "robot", {"wood.png", "wood.png"})));
    WorkCamera& cam = *instance_new<WorkCamera>();
    app->view_cam = cam.id;
    cam.focus = point3D(5, 5, 5);
    cam.zoom = cam.zoom_goal = 3;
    history_set(script_model_save);
    el_select_single(top(0));
    app->value[BLEND_COLOR] = 0;
    app->player_skin = true;
    app->root_scale = 4;
    app->model_temporary = true;
    app->warning_same_part_names = true;
    const double seed = save_id_seed;
    clock_set(50000, 16666);

    model_reset();
    EXPECT_EQ(instance_number(obj_model_element), 0);
    EXPECT_EQ(instance_number(obj_texture), 0);
    EXPECT_EQ(instance_number(obj_history), 0);
    EXPECT_EQ(app->history_amount, 0);
    EXPECT_EQ(parts(), 0);
    EXPECT_EQ(el_edit, noone);
    EXPECT_EQ(el_edit_amount, 0);
    EXPECT_EQ(res_edit, noone);
    EXPECT_EQ(app->res, noone);
    for (int i = 0; i < element_value_count; ++i) EXPECT_EQ(app->value[std::size_t(i)], element_value_default(i)) << i;
    EXPECT_EQ(app->value[BEND_MIN_X], -180);
    EXPECT_FALSE(app->player_skin);
    EXPECT_EQ(app->root_scale, 1);
    EXPECT_EQ(app->model_file, "");
    EXPECT_EQ(app->model_folder, "");
    EXPECT_EQ(app->model_name, "");
    EXPECT_FALSE(app->model_changed || app->model_temporary || app->model_temporary_backup);
    EXPECT_EQ(cam.focus, point3D(0, 0, 16));
    EXPECT_EQ(cam.zoom, 100);
    EXPECT_EQ(app->backup_next, 50000 + 2 * 60000);
    EXPECT_EQ(app->save_id.str(), "root");
    EXPECT_EQ(save_id_seed, seed);
    EXPECT_TRUE(app->warning_same_part_names);
}

// A reset that reaches for a floor above whose hook is not installed stops, naming the hook,
// rather than leaving the camera and the interface quietly behind.
TEST_F(ModelLifecycle, ResetWithAHookAboveMissingStopsAndNamesIt) {
    el_select_single(*element_get(new_element(el_type_part)));
    const ModelHooks installed = model_hooks;
    model_hooks.camera_reset = nullptr;
    EXPECT_DEATH(model_reset(), "hook model_hooks.camera_reset called before it was installed");
    model_hooks = installed;
}
