#include <gtest/gtest.h>

#include "runtime/display_mouse.h"
#include "runtime/maths.h"
#include "runtime/views.h"
#include "util/matrices.h"
#include "util/projection.h"

namespace {

constexpr mat4 identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Camera tests leave the drawing matrices as they found them.
struct RuntimeCameras : ::testing::Test {
    // The view and projection matrices outlive a test, so without this reset a later test would
    // start from the last camera applied here.
    void TearDown() override {
        matrix_set(matrix_view, identity);
        matrix_set(matrix_projection, identity);
    }
};

void expect_matrix(const mat4& got, const mat4& want) {
    for (int i = 0; i < 16; i++) EXPECT_NEAR(got[size_t(i)], want[size_t(i)], 1e-5) << "element " << i;
}

}  // namespace

// The up vector has length 3 and the target is 5 away, yet the axes must come out with length 1.
TEST(MatrixBuilders, LookAtIsLeftHandedWithTheEyeAtTheOrigin) {
    // Looking along +x with z up: view x is world +y, view y world +z.
    expect_matrix(matrix_build_lookat(0, 0, 0, 5, 0, 0, 0, 0, 3), {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1});
    // The eye is at z 3 looking towards z 10, so a point at z 7 must land at view depth 7 - 3 = 4.
    mat4 m = matrix_build_lookat(1, 2, 3, 1, 2, 10, 0, 1, 0);
    point3D eye = point3D_mul_matrix(point3D(1, 2, 3), m);
    point3D ahead = point3D_mul_matrix(point3D(1, 2, 7), m);
    EXPECT_NEAR(eye[0], 0, 1e-6);
    EXPECT_NEAR(eye[2], 0, 1e-6);
    EXPECT_NEAR(ahead[2], 4, 1e-5);
    // An up vector along the view gives zero axes, never not-a-number.
    for (double e : matrix_build_lookat(0, 0, 0, 0, 0, 1, 0, 0, 1)) EXPECT_FALSE(std::isnan(e));
}

TEST(MatrixBuilders, ProjectionsMapDepthFromZeroToOne) {
    // With a 90 degree angle the y scale is 1 / tan(45) = 1, and aspect 2 halves it for x. Depth
    // uses 3 / (3 - 1) = 1.5 and -1 * 1.5; the 1 in element 11 copies view depth into w for the
    // later divide.
    expect_matrix(matrix_build_projection_perspective_fov(90, 2, 1, 3),
                  {0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.5, 1, 0, 0, -1.5, 0});
    expect_matrix(matrix_build_projection_ortho(4, 2, 1, 3), {0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5, 0, 0, 0, -0.5, 1});
    mat4 p = matrix_build_projection_perspective_fov(60, 1, 2, 50);
    point4D near = point4D_mul_matrix(point4D(0, 0, 2, 1), p), far = point4D_mul_matrix(point4D(0, 0, 50, 1), p);
    EXPECT_NEAR(near[2] / near[3], 0, 1e-6);
    EXPECT_NEAR(far[2] / far[3], 1, 1e-6);
}

TEST_F(RuntimeCameras, ApplyingACameraNegatesTheYColumnOfItsProjection) {
    int camera = camera_create();
    mat4 view = matrix_build_lookat(3, 4, 5, 0, 0, 0, 0, 0, 1);
    mat4 projection = matrix_build_projection_perspective_fov(-45, -1.5, 1, 100);
    camera_set_view_mat(camera, view);
    camera_set_proj_mat(camera, projection);
    EXPECT_EQ(camera_get_proj_mat(camera), projection);
    // The counter is compared with its earlier reading, since other tests may have moved it
    // already.
    unsigned long changes = matrix_change_count();
    camera_apply(camera);
    EXPECT_GT(matrix_change_count(), changes);
    EXPECT_EQ(matrix_get(matrix_view), view);
    mat4 negated = projection;
    // In this layout elements 1, 5, 9 and 13 are what feeds clip y. The camera itself still
    // returns the projection as it was set, so the sign change belongs to applying.
    for (int i : {1, 5, 9, 13}) negated[size_t(i)] = -negated[size_t(i)];
    EXPECT_EQ(matrix_get(matrix_projection), negated);
    // The same matrices again change nothing the GPU side would resend.
    changes = matrix_change_count();
    camera_apply(camera);
    EXPECT_EQ(matrix_change_count(), changes);
    camera_apply(camera + 1000);  // unknown: ignored
    EXPECT_EQ(matrix_get(matrix_view), view);
}

TEST_F(RuntimeCameras, AnAreaGivesThePixelMappingWithTheOriginTopLeft) {
    int camera = camera_create();
    camera_set_view_pos(camera, 10, 20);
    camera_set_view_size(camera, 64, 48);
    camera_apply(camera);
    // View comes first because points are row vectors. No matrix was set on this camera: both
    // follow from its area, so (42, 56) would land at pixel (42 - 10, 56 - 20).
    mat4 view_proj = matrix_multiply(matrix_get(matrix_view), matrix_get(matrix_projection));
    struct Case {
        double x, y, px, py;
    } cases[] = {{10, 20, 0, 0}, {74, 68, 64, 48}, {42, 20, 32, 0}, {10, 56, 0, 36}};
    for (const Case& c : cases) {
        point2D p = point3D_project(point3D(c.x, c.y, 0), view_proj, 64, 48);
        EXPECT_NEAR(p[0], c.px, 1e-3) << c.x << ", " << c.y;
        EXPECT_NEAR(p[1], c.py, 1e-3) << c.x << ", " << c.y;
    }
}

TEST(DisplayMouse, WithoutAWindowTheStandInFollowsRelativeMotion) {
    display_mouse_set(100, 50);
    EXPECT_TRUE(display_mouse_relative());
    EXPECT_EQ(display_mouse_get_x(), 100);
    EXPECT_EQ(display_mouse_get_y(), 50);
    // Motions add up: 100 + 40 + 2 = 142 and 50 - 3 + 0 = 47. A later set replaces the sum.
    display_mouse_motion(40, -3);
    display_mouse_motion(2, 0);
    EXPECT_EQ(display_mouse_get_x(), 142);
    EXPECT_EQ(display_mouse_get_y(), 47);
    display_mouse_set(7, 8);
    EXPECT_EQ(display_mouse_get_x(), 7);
}
