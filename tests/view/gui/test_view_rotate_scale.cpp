#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "history/history.h"
#include "model/selection.h"
#include "util/matrices.h"
#include "view/gui/view_fixture.h"
#include "view/view_controls.h"

namespace {

constexpr double two_pi = 6.28318530717959;

// The axis about which going from rotation a to rotation b turns a point, from the
// antisymmetric part of the world-space turn between them.
vec3 turn_axis(const vec3& a, const vec3& b) {
    const mat4 w = matrix_multiply(matrix_inverse(matrix_create(vec3(0), a, vec3(1))), matrix_create(vec3(0), b, vec3(1)));
    return vec3_normalize(vec3(w[6] - w[9], w[8] - w[2], w[1] - w[4]));
}

TEST_F(ManipulatorTest, EachRingFacesTheAxisItsRotationValueTurnsTheElementAbout) {
    const vec3 rotations[] = {vec3(0, 0, 0), vec3(30, 0, 0), vec3(0, 40, 0), vec3(20, -35, 60), vec3(90, 45, -30)};
    for (const vec3& r : rotations) {
        SCOPED_TRACE(testing::Message() << r[0] << ", " << r[1] << ", " << r[2]);
        for (int i = 0; i < 3; ++i) holder->value[ROT_X + i] = r[i];
        el_update_part(app->id);
        for (int axis = 0; axis < 3; ++axis) {
            vec3 turned = r;
            turned[axis] += 1;
            const vec3 normal = vec3_normalize(vec3_mul_matrix(vec3(0, 0, 1), view_control_rotate_frame(*holder, axis)));
            EXPECT_NEAR(std::fabs(vec3_dot(normal, turn_axis(r, turned))), 1, 1e-3) << axis;
        }
    }
}

// The rotate tool on the part at the origin, its block inside.
struct ViewRotate : ManipulatorTest {
    void SetUp() override {
        ManipulatorTest::SetUp();
        el_deselect_all();
        el_select(*holder);
        app->tool_selected = tool_rotate;
        look_at(point3D(0, -60, 90), point3D(0, 0, 0));
        frame();
    }
    // The ring's drag under way, as a press on it starts it, the pointer at the point.
    void hold(int vid, const point2D& at) {
        mouse_at(at[0], at[1]);
        frame();
        app->window_busy = "rendercontrol";
        app->view_control_edit = vid;
        app->view_control_edit_view = view().id;
        app->view_control_value = holder->value[vid];
        press();
        frame();
    }
    point2D around(double degrees, double radius = 40) const {
        const point2D c = screen_of(holder->world_pos);
        return point2D(c[0] + radius * std::cos(degrees * two_pi / 360), c[1] - radius * std::sin(degrees * two_pi / 360));
    }
    void step_to(const point2D& p) {
        mouse_at(p[0], p[1]);
        frame();
    }
    // A point of the ring's near half, where the pointer finds it.
    point2D near_side_of(int axis) {
        const mat4 frame = view_control_rotate_frame(*holder, axis);
        const double r = point3D_distance(cam_from, holder->world_pos) * 0.125 * 0.8;
        point3D best;
        double best_distance = 1e9;
        for (int i = 0; i < 32; ++i) {
            const double t = (i + 0.5) / 32;
            const point3D p = point3D_mul_matrix(point3D(std::cos(two_pi * t) * r, std::sin(two_pi * t) * r, 0), frame);
            if (point3D_distance(p, cam_from) < best_distance) {
                best_distance = point3D_distance(p, cam_from);
                best = p;
            }
        }
        return screen_of(best);
    }
};

TEST_F(ViewRotate, TheDragTurnsByTheChangeOfDirectionRoundTheCentreUnwrapped) {
    hold(ROT_Z, around(0));
    // Through the centre: about half a turn in one step, wrapped.
    step_to(around(180.5, 40));
    EXPECT_NEAR(std::fabs(holder->value[ROT_Z]), 180, 1);
    const double after = holder->value[ROT_Z];
    frame();  // still: nothing
    EXPECT_EQ(holder->value[ROT_Z], after);
    release();
    frame();
    EXPECT_EQ(app->window_busy, "");

    // Three whole turns in steps of 30 degrees.
    holder->value[ROT_Z] = 0;
    el_update_part(app->id);
    hold(ROT_Z, around(0));
    for (int i = 1; i <= 36; ++i) step_to(around(30.0 * i));
    EXPECT_NEAR(std::fabs(holder->value[ROT_Z]), 1080, 0.01);
    const double up = holder->value[ROT_Z];
    release();
    frame();

    // Seen from below, the same motion on screen turns the other way.
    holder->value[ROT_Z] = 0;
    el_update_part(app->id);
    look_at(point3D(0, -60, -90), point3D(0, 0, 0));
    frame();
    hold(ROT_Z, around(0));
    for (int i = 1; i <= 3; ++i) step_to(around(30.0 * i));
    EXPECT_NEAR(holder->value[ROT_Z], -up / 12, 0.01);
    release();
    frame();
}

TEST_F(ViewRotate, ADragShowsOnlyItsRingWholeAndClosed) {
    const std::string idle = traced_frame();
    for (const char* ring : {"viewcontrol3\t", "viewcontrol4\t", "viewcontrol5\t"})
        EXPECT_NE(idle.find(ring), std::string::npos) << ring;

    hold(ROT_Z, around(0));
    const std::string dragging = traced_frame();
    EXPECT_NE(dragging.find("viewcontrol5\t"), std::string::npos);
    EXPECT_EQ(dragging.find("viewcontrol3\t"), std::string::npos);
    EXPECT_EQ(dragging.find("viewcontrol4\t"), std::string::npos);
    // The closing segment, from t = 23/24 to 1, is drawn (the ring's points at the far side too).
    const double r = point3D_distance(cam_from, holder->world_pos) * 0.125 * 0.8;
    const mat4 frame_z = view_control_rotate_frame(*holder, 2);
    for (double t : {0.985, 0.5}) {
        const point2D p =
            screen_of(point3D_mul_matrix(point3D(std::cos(two_pi * t) * r, std::sin(two_pi * t) * r, 0), frame_z));
        EXPECT_TRUE(near(int(std::lround(p[0])), int(std::lround(p[1])), 1, c_white)) << t;
    }
    EXPECT_TRUE(picture_matches("view_rotate_drag"));
    release();
    frame();
}

TEST_F(ViewRotate, ShiftRightPressOnARingSetsItToZeroAsOneUndoStep) {
    holder->value[ROT_X] = 30;
    el_update_part(app->id);
    frame();
    const point2D at = near_side_of(0);
    mouse_at(at[0], at[1]);
    settle_frames(3);
    ASSERT_EQ(view().control_mouseon_last, ROT_X);
    EXPECT_TRUE(picture_matches("view_rotate_rings"));

    // A right press alone leaves the rings alone (the view starts flying).
    press(2);
    frame();
    EXPECT_EQ(holder->value[ROT_X], 30);
    release(2);
    frame();

    settle_frames(2);
    const int entries = app->history_amount;
    key(vk_shift, true);
    press(2);
    frame();
    key(vk_shift, false);
    release(2);
    frame();
    EXPECT_EQ(holder->value[ROT_X], 0);
    EXPECT_EQ(app->history_amount, entries + 1);
    EXPECT_EQ(app->window_busy, "");
    undo();
    EXPECT_EQ(holder->value[ROT_X], 30);
}

// The scale tool on the block, in a view wide enough for the uniform ring.
struct ViewScale : ManipulatorTest {
    void SetUp() override {
        ManipulatorTest::SetUp();
        area(320, 320);
        app->tool_selected = tool_scale;
        look_at(point3D(-60, -80, 50), point3D(0, 0, 0));
        frame();
    }
    // The end of the scale axis on screen.
    point2D axis_end(int axis, double factor = 0.6) {
        const double d = point3D_distance(cam_from, block->world_pos) * 0.125 * factor;
        vec3 u(0);
        u[axis] = d;
        return screen_of(point3D_mul_matrix(u, view_control_scale_frame(*block)));
    }
    point2D axis_point(int axis) {
        const point2D o = screen_of(block->world_pos), e = axis_end(axis);
        return point2D(o[0] + (e[0] - o[0]) * 0.8, o[1] + (e[1] - o[1]) * 0.8);
    }
    void grab(const point2D& at) {
        mouse_at(at[0], at[1]);
        settle_frames(3);
        press();
        frame();
    }
    void drop() {
        release();
        frame();
    }
};

TEST_F(ViewScale, AxisDragsFollowTheAxisOnScreenSnappedAndHeldAboveZero) {
    grab(axis_point(0));
    ASSERT_EQ(app->view_control_edit, SCA_X);
    const vec2 v = app->view_control_vec;
    const vec2 across = vec2_mul(vec2_normalize(vec2(-v[1], v[0])), 15);
    mouse_at(mouse_x + across[0], mouse_y + across[1]);
    frame();
    EXPECT_NEAR(block->value[SCA_X], 1, 1e-9);
    // Half the axis's length outwards adds a half; snapping to 1 rounds it.
    app->snap_value = 1;
    const vec2 out = vec2_mul(v, 0.6);
    mouse_at(mouse_x + out[0], mouse_y + out[1]);
    frame();
    EXPECT_EQ(block->value[SCA_X], 2);
    EXPECT_NEAR(app->view_control_value, 1.6, 0.02);
    app->snap_value = 0.0001;
    // Far inwards: held at the least scale.
    mouse_at(mouse_x - 6 * v[0], mouse_y - 6 * v[1]);
    drop();
    EXPECT_NEAR(block->value[SCA_X], 0.001, 1e-9);
    EXPECT_EQ(app->window_busy, "");
}

TEST_F(ViewScale, TheUniformRingScalesEverySelectedElementFromTheEditedOnesStartScales) {
    ModelElement& other = box(holder->id, point3D(30, 0, 0), 4);
    build();
    el_deselect_all();
    el_select(other);
    el_select(*block);
    block->value[SCA_X] = 1;
    block->value[SCA_Y] = 2;
    block->value[SCA_Z] = 3;
    el_update_part(app->id);
    frame();
    const point2D c = screen_of(block->world_pos);
    grab(point2D(std::round(c[0]) + 126, std::round(c[1])));
    ASSERT_EQ(app->window_busy, "rendercontrolscalexyz");
    EXPECT_GE(app->view_control_scale_amount, 0.92);
    EXPECT_LE(app->view_control_scale_amount, 1.08);
    const std::string trace = traced_frame();
    EXPECT_EQ(trace.find("viewcontrol6\t"), std::string::npos);  // no axis during a uniform drag

    mouse_at(std::round(c[0]) + 130, std::round(c[1]) + 130 * std::sqrt(3.0));  // twice the radius away
    frame();
    EXPECT_TRUE(picture_matches("view_scale_uniform_drag"));
    for (const ModelElement* el : {block, &other}) {
        EXPECT_NEAR(el->value[SCA_X], 2, 0.02);
        EXPECT_NEAR(el->value[SCA_Y], 4, 0.04);
        EXPECT_NEAR(el->value[SCA_Z], 6, 0.06);
    }
    drop();
    EXPECT_EQ(app->view_control_scale_amount, 1);
    EXPECT_EQ(app->window_busy, "");
}

TEST_F(ViewScale, TheTransformToolHasNoRingAndShorterAxes) {
    mouse_at(0, 0);
    const std::string scale = traced_frame();
    EXPECT_NE(scale.find("viewcontrol-1\t"), std::string::npos);
    EXPECT_TRUE(picture_matches("view_scale_axes_ring"));

    app->tool_selected = tool_transform;
    const std::string transform = traced_frame();
    EXPECT_EQ(transform.find("viewcontrol-1\t"), std::string::npos);
    // The scale axis's handle is traced at its end, 0.4 of an eighth of the distance out.
    const point2D end = axis_end(0, 0.4);
    const std::size_t at = transform.find("viewcontrol6\t");
    ASSERT_NE(at, std::string::npos);
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(transform.c_str() + at, "viewcontrol6\t%lf\t%lf", &x, &y), 2);
    EXPECT_NEAR(x + 6, end[0], 0.01);
    EXPECT_NEAR(y + 6, end[1], 0.01);
}

TEST_F(ViewScale, WithZUpOffTheSecondAxisIsBlue) {
    app->setting_z_is_up = false;
    frame();
    frame();
    const point2D y = axis_point(1);
    EXPECT_TRUE(near(int(y[0]), int(y[1]), 2, c_axisblue, 40));
    app->setting_z_is_up = true;
    frame();
    EXPECT_TRUE(near(int(y[0]), int(y[1]), 2, c_axisgreen, 40));
}

}  // namespace
