/*
 * Checks the aim, view and projection set up for the world camera and for a light. The fixture
 * gives the work camera known values; render_world_start copies them into the cam globals, sets
 * the matrices and turns depth testing on, and render_world_done turns it off. The light start
 * then replaces the projection and the combined matrix but must leave the cam globals as they
 * were, and the tests compare both with the matrices currently set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/app.h"
#include "app/record_types.h"
#include "render/render.h"
#include "render/world_pass.h"
#include "runtime/gpu_state.h"
#include "runtime/maths.h"
#include "view/camera.h"

namespace {

constexpr double pi = 3.14159265358979323846;

double dot(const vec3& a, const vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double vec_length(const vec3& v) { return std::sqrt(dot(v, v)); }

struct WorldCamera : ::testing::Test {
    App record;
    void SetUp() override {
        app = &record;
        record_types_register();
        render_startup();
        camera_startup();
        WorkCamera& c = *view_cam();
        c.from = point3D(10, -20, 30);
        c.angle_look_xy = 120;
        c.angle_look_z = -25;
        c.roll = 0;
    }
    // Runs after each test, also when no world was started or the test has ended it already, so
    // render_world_done has to cope with both.
    void TearDown() override {
        render_world_done();
        instance_destroy_all();
        app = nullptr;
    }
    // The far plane of the projection matrix_get gives: depth 1 there.
    static double far_plane(const mat4& p) { return p[14] / (1 - p[10]); }
    // Depth at distance d is p[10] + p[14] / d, which is 0 at the near plane. For planes 1 and
    // 5000, p[10] is 5000/4999 and p[14] is its negative, so this gives 1 and far_plane gives
    // 5000.
    static double near_plane(const mat4& p) { return -p[14] / p[10]; }
};

}  // namespace

TEST_F(WorldCamera, LooksOneUnitAlongTheLookAnglesWithUpFromTheRoll) {
    const struct {
        double xy, z, roll;
    } cases[] = {{0, 0, 0}, {90, 0, 0}, {120, -25, 0}, {300, 60, 0}, {45, 0, 90}, {200, 0, 90}, {30, 40, 180}};
    const point3D from(10, -20, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xy << " " << c.z << " " << c.roll);
        const WorldAim aim = render_world_aim(from, c.xy, c.z, c.roll);
        const double xy = c.xy * pi / 180, z = c.z * pi / 180;
        // The x part is negated: angles 0, 0 look along -x, and 90, 0 along +y. A positive z angle
        // looks up.
        const vec3 look(-std::cos(xy) * std::cos(z), std::sin(xy) * std::cos(z), std::sin(z));
        for (int i = 0; i < 3; i++) EXPECT_NEAR(aim.to[std::size_t(i)], from[std::size_t(i)] + look[std::size_t(i)], 1e-6);
        EXPECT_NEAR(dot(aim.up, look), 0, 1e-6);
        // The up vector need not have unit length, but it must be long enough to give a direction.
        ASSERT_GT(vec_length(aim.up), 0.1);
        // Roll 0: world z made perpendicular to the look; 90: level, across the look direction.
        if (c.roll == 0) {
            EXPECT_GT(aim.up[2], 0);
        } else if (c.roll == 90) {
            EXPECT_NEAR(aim.up[2], 0, 1e-6);
        } else {
            EXPECT_LT(aim.up[2], 0);
        }
    }
    // Rolling turns the up vector about the look direction: a quarter turn is a right angle.
    const WorldAim level = render_world_aim(from, 45, 0, 0), rolled = render_world_aim(from, 45, 0, 90);
    EXPECT_NEAR(dot(level.up, rolled.up), 0, 1e-6);
}

TEST_F(WorldCamera, WorldStartTakesTheWorkCameraAndTheFarPlaneGiven) {
    render_world_start();
    EXPECT_EQ(cam_from, view_cam()->from);
    EXPECT_EQ(proj_from, cam_from);
    // These are the look angles and the roll that SetUp gave the work camera.
    const WorldAim aim = render_world_aim(cam_from, 120, -25, 0);
    EXPECT_EQ(cam_to, aim.to);
    EXPECT_EQ(cam_up, aim.up);
    EXPECT_EQ(cam_fov, 35);
    EXPECT_EQ(cam_near, 1);
    EXPECT_EQ(cam_far, 30000);
    EXPECT_TRUE(gpu_get_ztestenable());
    EXPECT_TRUE(gpu_get_zwriteenable());
    EXPECT_EQ(proj_matrix, matrix_get(matrix_projection));
    EXPECT_EQ(view_proj_matrix, matrix_multiply(matrix_get(matrix_view), matrix_get(matrix_projection)));
    // far_plane divides by 1 - p[10], here about -0.00003, so a tiny rounding error in p[10] grows
    // large in the result. The tolerance is therefore one percent.
    EXPECT_NEAR(far_plane(proj_matrix), 30000, 300);  // single precision
    EXPECT_NEAR(near_plane(proj_matrix), 1, 1e-3);

    // Starting again without a render_world_done in between must still take the new far plane.
    render_world_start(5000);
    EXPECT_EQ(cam_far, 5000);
    EXPECT_NEAR(far_plane(proj_matrix), 5000, 50);

    render_world_done();
    EXPECT_FALSE(gpu_get_ztestenable());
    EXPECT_FALSE(gpu_get_zwriteenable());
}

TEST_F(WorldCamera, LightStartLeavesTheWorldCameraAndKeepsItsNearPlaneAtOne) {
    // A ratio other than 1 gives the square check at the end its meaning: a light projection that
    // used it would scale x and y differently.
    render_ratio = 2;
    render_world_start();
    const point3D from = cam_from, to = cam_to, eye = proj_from;
    const vec3 up = cam_up;

    render_world_start_light(point3D(100, 50, 400), point3D(0, 0, 0), 40, 900, 60, 0x123456);
    EXPECT_EQ(cam_from, from);
    EXPECT_EQ(cam_to, to);
    EXPECT_EQ(cam_up, up);
    EXPECT_EQ(proj_from, eye);
    EXPECT_EQ(cam_far, 30000);
    EXPECT_EQ(render_light_from, point3D(100, 50, 400));
    EXPECT_EQ(render_light_to, point3D(0, 0, 0));
    EXPECT_EQ(render_light_near, 40);
    EXPECT_EQ(render_light_far, 900);
    EXPECT_EQ(render_light_fov, 60);
    EXPECT_EQ(render_light_color, 0x123456);
    // The light's near value of 40 goes into the depth range, while the projection's own near
    // plane stays at 1. The far value of 900 is used for both.
    EXPECT_EQ(proj_depth_near, 40);
    EXPECT_EQ(proj_depth_far, 900);
    EXPECT_TRUE(gpu_get_ztestenable());
    EXPECT_EQ(proj_matrix, matrix_get(matrix_projection));
    EXPECT_EQ(view_proj_matrix, matrix_multiply(matrix_get(matrix_view), proj_matrix));
    EXPECT_EQ(render_light_matrix, view_proj_matrix);
    EXPECT_NEAR(near_plane(proj_matrix), 1, 1e-3);
    EXPECT_NEAR(far_plane(proj_matrix), 900, 9);
    // Square, whatever the render's ratio.
    EXPECT_NEAR(std::fabs(proj_matrix[0]), std::fabs(proj_matrix[5]), 1e-6);
}
