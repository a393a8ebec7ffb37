#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/app_updates.h"
#include "model/model_fixture.h"
#include "model/part_update.h"
#include "model/vertex_format.h"
#include "runtime/containers.h"

namespace {

// Block shapes whose buffers the Step rebuilds; a rebuild shows as a new buffer id.
struct ShapeQueue : ModelTest {
    std::vector<int> shapes;
    std::vector<int> buffers;

    void SetUp() override {
        ModelTest::SetUp();
        if (vertex_format < 0) vertex_format_startup();
        const int p = part(root()).id;
        for (int i = 0; i < 4; ++i) shapes.push_back(block(p).id);
        el_update_part(root());
        app_update_shape_vbuffer();  // the flags of creation are worked off
        remember();
    }
    void TearDown() override {
        if (ds_list_exists(app->update_vbuffer_list)) ds_list_destroy(app->update_vbuffer_list);
        ModelTest::TearDown();
    }
    ModelElement& shape(int i) { return *element_get(shapes[std::size_t(i)]); }
    void remember() {
        buffers.clear();
        for (int s : shapes) buffers.push_back(element_get(s) ? element_get(s)->shape_vbuffer : noone);
    }
    // Indexes of the shapes rebuilt since the last call.
    std::vector<int> rebuilt() {
        std::vector<int> out;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            if (element_get(shapes[i]) && element_get(shapes[i])->shape_vbuffer != buffers[i]) out.push_back(int(i));
        remember();
        return out;
    }
};

}  // namespace

TEST_F(ShapeQueue, FlaggedShapesRebuiltOnceInOneStep) {
    ASSERT_TRUE(ds_list_exists(app->update_vbuffer_list));  // made at first use
    for (int i = 0; i < 4; ++i) EXPECT_NE(shape(i).shape_vbuffer, noone);
    shape(1).update_vbuffer = shape(3).update_vbuffer = true;
    app_update_shape_vbuffer();
    EXPECT_EQ(rebuilt(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(shape(1).update_vbuffer);
    EXPECT_TRUE(ds_list_empty(app->update_vbuffer_list));
    app_update_shape_vbuffer();
    EXPECT_TRUE(rebuilt().empty());
}

// Slow generation: one shape a Step, newest record first; a shape flagged again while it waits is
// queued once, and a shape destroyed while it waits is dropped.
TEST_F(ShapeQueue, SlowGenerationOnePerStepInQueueOrder) {
    app->setting_slow_generation = true;
    for (int i = 0; i < 4; ++i) shape(i).update_vbuffer = true;
    std::vector<std::vector<int>> steps;
    app_update_shape_vbuffer();
    steps.push_back(rebuilt());
    shape(2).update_vbuffer = true;  // still waiting: not queued again
    instance_destroy(shapes[1]);
    for (int i = 0; i < 3; ++i) {
        app_update_shape_vbuffer();
        steps.push_back(rebuilt());
    }
    EXPECT_EQ(steps, (std::vector<std::vector<int>>{{3}, {2}, {0}, {}}));
    EXPECT_TRUE(ds_list_empty(app->update_vbuffer_list));
}

// Shapes left waiting by slow generation are rebuilt first when it is switched off, then those
// flagged since, each once.
TEST_F(ShapeQueue, WaitingShapesFirstThenFlaggedOnceEach) {
    app->setting_slow_generation = true;
    for (int i = 0; i < 3; ++i) shape(i).update_vbuffer = true;
    app_update_shape_vbuffer();
    EXPECT_EQ(rebuilt(), (std::vector<int>{2}));
    shape(1).update_vbuffer = true;  // waiting already
    shape(3).update_vbuffer = true;
    app->setting_slow_generation = false;
    app_update_shape_vbuffer();
    // A later rebuild takes a later buffer id.
    std::vector<int> order{0, 1, 2, 3};
    std::sort(order.begin(), order.end(), [&](int a, int b) { return shape(a).shape_vbuffer < shape(b).shape_vbuffer; });
    EXPECT_EQ(rebuilt(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0, 3}));
    EXPECT_TRUE(ds_list_empty(app->update_vbuffer_list));
}
