/*
 * Checks point3D_project, which takes a point through a matrix to pixels counted from the top left
 * and reports failure in a flag of the global App. The fixture puts its own App behind the global
 * pointer and restores the earlier one afterwards, so the tests can read that flag. The last test
 * clears the pointer to show that projecting does not depend on it.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "util/projection.h"

namespace {

constexpr mat4 projection_identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Projection : ::testing::Test {
    App record;
    App* saved = nullptr;
    void SetUp() override {
        saved = app;
        app = &record;
    }
    void TearDown() override { app = saved; }
};

TEST_F(Projection, PixelsFromTheTopLeft) {
    mat4 depth_as_w = projection_identity;  // clip w is the point's z
    depth_as_w[11] = 1;
    depth_as_w[15] = 0;
    struct Case {
        const mat4* matrix;
        point3D point;
        point2D pixel;
        double error;
    };
    // Pixel y grows downward: (0.5, -0.5) gives 1.5 / 2 * 800 = 600 and 1.5 / 2 * 600 = 450. With
    // w = 2, (1, 1) is first halved, giving (600, 150). A w of 0.00001 or less fails with pixel
    // (0, 0), while 0.00002 passes.
    const Case cases[] = {
        {&projection_identity, point3D(0, 0, 0), point2D(400, 300), 0},
        {&projection_identity, point3D(1, 1, 0), point2D(800, 0), 0},
        {&projection_identity, point3D(-1, -1, 0), point2D(0, 600), 0},
        {&projection_identity, point3D(0.5, -0.5, 3), point2D(600, 450), 0},
        {&projection_identity, point3D(2, 0, 0), point2D(1200, 300), 0},  // not clipped
        {&depth_as_w, point3D(0, 0, -2), point2D(0, 0), 1},
        {&depth_as_w, point3D(0, 0, 0), point2D(0, 0), 1},
        {&depth_as_w, point3D(0, 0, 0.00001), point2D(0, 0), 1},
        {&depth_as_w, point3D(0, 0, 0.00002), point2D(400, 300), 0},
        {&depth_as_w, point3D(1, 1, 2), point2D(600, 150), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point[0] << ", " << c.point[1] << ", " << c.point[2]);
        // Starting from the opposite value makes a call that leaves the flag alone fail.
        record.point3D_project_error = 1 - c.error;  // each call sets the flag either way
        EXPECT_EQ(point3D_project(c.point, *c.matrix, 800, 600), c.pixel);
        EXPECT_EQ(record.point3D_project_error, c.error);
    }
}

TEST_F(Projection, NextSuccessClearsTheFlag) {
    mat4 behind = projection_identity;
    behind[15] = -1;
    point3D_project(point3D(0, 0, 0), behind, 800, 600);
    EXPECT_EQ(record.point3D_project_error, 1);
    point3D_project(point3D(0, 0, 0), projection_identity, 800, 600);
    EXPECT_EQ(record.point3D_project_error, 0);
}

TEST(ProjectionWithoutApp, StillProjects) {
    App* saved = app;
    app = nullptr;
    EXPECT_EQ(point3D_project(point3D(0, 0, 0), projection_identity, 10, 20), point2D(5, 10));
    // An all-zero matrix gives w = 0, so this takes the failing path with no App to hold the flag.
    EXPECT_EQ(point3D_project(point3D(0, 0, 0), mat4{}, 10, 20), point2D(0, 0));
    app = saved;
}

}  // namespace
