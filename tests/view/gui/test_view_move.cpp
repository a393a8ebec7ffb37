#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "history/history.h"
#include "history/selection_actions.h"
#include "history/value_actions.h"
#include "model/selection.h"
#include "runtime/draw_primitives.h"
#include "util/matrices.h"
#include "view/gui/view_fixture.h"
#include "view/view_control_common.h"
#include "view/view_controls.h"
#include "view/view_shapes.h"
#include "view/view_state.h"

namespace {

// The primitives on a 128 x 128 overlay of a 64 x 64 view, under a projection made for the test.
struct ViewShapes : ViewTest {
    int overlay = -1;
    Image image;
    void SetUp() override {
        ViewTest::SetUp();
        app->content_width = app->content_height = 64;
        overlay = surface_create(128, 128);
    }
    void TearDown() override {
        surface_free(overlay);
        ViewTest::TearDown();
    }
    // x' = s x, y' = s (second - centre) with w 1 (or -1: everything behind the camera).
    static void project_onto(int second, double centre, double s = 0.1, double w = 1) {
        mat4 m{};
        m[0] = s;
        m[4 * second + 1] = s;
        m[13] = -centre * s;
        m[15] = w;
        view_proj_matrix = m;
    }
    template <class Draw>
    void draw(Draw&& d, double alpha = 1) {
        ASSERT_TRUE(surface_set_target(overlay));
        draw_clear_alpha(c_black, 1);
        draw_set_colour(c_white);
        draw_set_alpha(alpha);
        gpu_set_cullmode(cull_counterclockwise);
        d();
        draw_set_alpha(1);
        surface_reset_target();
        EXPECT_EQ(gpu_get_cullmode(), cull_counterclockwise);
        ASSERT_TRUE(surface_read(overlay, image));
    }
    int grey(int x, int y) const { return image.pixels[(std::size_t(y) * 128 + std::size_t(x)) * 4]; }
    bool lit(int x, int y) const { return grey(x, y) > 128; }
};

TEST_F(ViewShapes, LineIsSevenOverlayPixelsThickBetweenTheDoubledPoints) {
    draw([] { view_shape_line_draw(point2D(10, 20), point2D(30, 20)); });
    int rows = 0;
    for (int y = 30; y <= 50; ++y) rows += lit(40, y);
    EXPECT_EQ(rows, 7);
    for (int y = 37; y <= 42; ++y) EXPECT_TRUE(lit(40, y)) << y;
    EXPECT_TRUE(lit(21, 40));
    EXPECT_TRUE(lit(58, 40));
    EXPECT_FALSE(lit(18, 40));
    EXPECT_FALSE(lit(62, 40));
}

TEST_F(ViewShapes, TriangleTakesTheDrawColourAndAlpha) {
    draw(
        [] {
            draw_primitive_begin(pr_trianglelist);
            view_shape_triangle_draw(point2D(5, 5), point2D(60, 5), point2D(5, 60));
            draw_primitive_end();
        },
        0.5);
    EXPECT_NEAR(grey(30, 30), 128, 2);
    EXPECT_EQ(grey(120, 120), 0);
}

TEST_F(ViewShapes, ConeStandsOnItsSquareBaseWithTheTipAhead) {
    const mat4 identity = matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1);
    // From above: the base corners at (+-1.414, +-1.414) bound it; 1 unit is 6.4 overlay pixels.
    project_onto(1, 0);
    draw([&] { view_shape_cone_draw(identity, point3D(0, 0, 10), vec3(0), 2); });
    EXPECT_TRUE(lit(64, 64));
    EXPECT_TRUE(lit(64 + 8, 64 + 8));
    EXPECT_FALSE(lit(64 + 11, 64 + 11));
    EXPECT_TRUE(lit(64 + 8, 64));
    EXPECT_FALSE(lit(64 + 11, 64));

    // From the side (z up the image about z = 9): the tip at z = 11, the base at z = 7.
    project_onto(2, 9);
    draw([&] { view_shape_cone_draw(identity, point3D(0, 0, 10), vec3(0), 2); });
    EXPECT_TRUE(lit(64, 64 - 9));
    EXPECT_FALSE(lit(64, 64 - 14));
    EXPECT_TRUE(lit(64 + 4, 64 + 10));
    EXPECT_FALSE(lit(64, 64 + 14));

    // Turned onto +x, it points along x.
    project_onto(1, 0);
    draw([&] { view_shape_cone_draw(identity, point3D(0, 0, 0), vec3(0, -90, 0), 2); });
    EXPECT_TRUE(lit(64 + 4, 64));
    EXPECT_FALSE(lit(64 + 8, 64));
    EXPECT_FALSE(lit(64 - 6, 64 - 11));
    EXPECT_TRUE(lit(64 - 6, 64));
}

TEST_F(ViewShapes, CubeCoversItsSquareAndNothingBehindTheCameraDraws) {
    const mat4 identity = matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1);
    project_onto(1, 0);
    draw([&] { view_shape_cube_draw(identity, point3D(0, 0, 0), 1); });
    EXPECT_TRUE(lit(64 - 5, 64 - 5));
    EXPECT_TRUE(lit(64 + 5, 64 + 5));
    EXPECT_FALSE(lit(64 + 8, 64));

    project_onto(1, 0, 0.1, -1);
    draw([&] {
        view_shape_cube_draw(identity, point3D(0, 0, 0), 1);
        view_shape_cone_draw(identity, point3D(0, 0, 0), vec3(0), 2);
    });
    for (int i = 0; i < 128; i += 4) EXPECT_FALSE(lit(i, i)) << i;
}

// A block in a part at the origin with the move tool.
struct ViewMove : ManipulatorTest {
    void SetUp() override {
        ManipulatorTest::SetUp();
        app->tool_selected = tool_move;
        frame();
    }
};

TEST_F(ViewMove, MoveArrowsWithOneHoveredAndPivotArrowsMatchTheirPictures) {
    look_at(point3D(-30, -40, 25), point3D(0, 0, 0));
    frame();
    const point2D x = arrow_middle(0);
    mouse_at(x[0], x[1]);
    settle_frames(3);  // the view takes the pointer, the arrow finds it, then shows it
    EXPECT_EQ(view().control_mouseon_last, POS_X);
    EXPECT_TRUE(near(int(x[0]), int(x[1]), 1, c_white));
    EXPECT_TRUE(picture_matches("view_move_arrows"));
    app->tool_selected = tool_pivot;
    mouse_at(0, 0);
    frame();
    EXPECT_TRUE(picture_matches("view_pivot_arrows"));
}

// Only the part of the overlay the manipulators take is cleared and laid over the image: once
// they have moved away, the picture is the one an overlay cleared whole gives.
TEST_F(ViewMove, OverlayClearsAndShowsOnlyThePartItsManipulatorsTake) {
    block->value[POS_X] = 25;
    build();
    frame();
    Image moved;
    ASSERT_TRUE(surface_read(surface, moved));
    const DrawBounds area = view().overlay_area;
    surface_free(render_overlay);
    render_overlay = noone;
    frame();
    Image whole;
    ASSERT_TRUE(surface_read(surface, whole));
    EXPECT_TRUE(moved.pixels == whole.pixels);
    EXPECT_FALSE(area.empty());
    const double overlay_pixels = 4.0 * app->content_width * app->content_height;
    EXPECT_LT((area.right - area.left) * (area.bottom - area.top), overlay_pixels / 2);
}

TEST_F(ViewMove, ArrowsFadeWhenSeenEndOnUnlessHoveredLastFrame) {
    View& v = view();
    cam_from = point3D(0, 0, 100);
    struct Case {
        double facing;
        double alpha;
        bool shown;
    } cases[] = {{0.95, 1, true}, {0.9625, 0.5, true}, {0.975, 0, false}, {0.99, 0, false}, {-0.9625, 0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        const point3D end(std::sqrt(1 - c.facing * c.facing), 0, c.facing);
        v.control_mouseon_last = noone;
        HandleState h = view_control_handle(v, POS_X, point3D(0), end);
        EXPECT_EQ(h.shown, c.shown);
        if (c.shown) {
            EXPECT_NEAR(h.alpha, c.alpha, 1e-9);
        }
        v.control_mouseon_last = POS_X;
        h = view_control_handle(v, POS_X, point3D(0), end);
        EXPECT_TRUE(h.shown);
        EXPECT_EQ(h.alpha, 1);
        EXPECT_TRUE(h.white);
    }
}

TEST_F(ViewMove, NearTheOriginTheHigherAxisWinsAndAPressTakesLastFramesHover) {
    const point2D origin = screen_of(block->world_pos);
    mouse_at(origin[0] + 1, origin[1]);
    settle_frames();
    EXPECT_EQ(view().control_mouseon_last, POS_Z);

    // Hovered last frame, pressed this frame with the pointer gone out of the view, onto a panel
    // or the view's tool bar: the press is theirs, and nothing moves.
    const point2D x_end = arrow_middle(0);
    const ViewBox tools = view_toolbar_box(0, 0, height);
    for (const point2D& away : {point2D(width + 40, height / 2), point2D(tools.x + 4, tools.y + 4)}) {
        mouse_at(x_end[0], x_end[1]);
        frame();
        ASSERT_EQ(view().control_mouseon_last, POS_X);
        mouse_at(away[0], away[1]);
        press();
        frame();
        EXPECT_NE(app->window_busy, "rendercontrol");
        mouse_at(width + 40, height / 2);  // let go off every button
        drop();
        EXPECT_EQ(block->value[POS_X], 0);
    }

    // Pressed with the pointer gone elsewhere in the view, the handle hovered last frame takes it.
    mouse_at(x_end[0], x_end[1]);
    frame();
    ASSERT_EQ(view().control_mouseon_last, POS_X);
    mouse_at(2, 2);
    press();
    frame();
    EXPECT_EQ(app->window_busy, "rendercontrol");
    EXPECT_EQ(app->view_control_edit, POS_X);
    EXPECT_EQ(el_edit, block->id);  // the view's own press found the mouse taken
    EXPECT_EQ(app->mouse_cursor, cr_handpoint);
    drop();
    EXPECT_EQ(app->window_busy, "");
    EXPECT_FALSE(app->mouse_left_released);  // no click for what is drawn after, the tool bar's undo
}

TEST_F(ViewMove, DragsSnapTheGatheredValueAndCarryTheRest) {
    app->snap_value = 1;
    grab(arrow_middle(0));
    ASSERT_EQ(app->view_control_edit, POS_X);
    vec2 step = along(0.4);
    move_by(step[0], step[1]);
    EXPECT_EQ(block->value[POS_X], 0);
    EXPECT_NEAR(app->view_control_value, 0.4, 0.02);
    move_by(step[0], step[1]);
    EXPECT_EQ(block->value[POS_X], 1);
    // A still frame changes nothing; the release frame's movement still counts.
    frame();
    EXPECT_NEAR(app->view_control_value, 0.8, 0.04);
    step = along(1.2);
    mouse_at(mouse_x + step[0], mouse_y + step[1]);
    drop();
    EXPECT_EQ(block->value[POS_X], 2);
    EXPECT_EQ(app->view_control_edit, noone);

    app->snap_value = 0.0001;
    grab(arrow_middle(1));
    step = along(0.123456);
    move_by(step[0], step[1]);
    drop();
    const double y = block->value[POS_Y];
    EXPECT_NE(y, 0);
    EXPECT_NEAR(y * 10000, std::round(y * 10000), 1e-6);
}

TEST_F(ViewMove, SelectedElementsMoveAlikeAndDragsOfOneArrowUndoTogether) {
    ModelElement& second = box(holder->id, point3D(20, 0, 0), 4);
    ModelElement& third = box(holder->id, point3D(0, 20, 5), 4);
    build();
    el_select(second);
    el_select(third);
    el_select(*block);
    frame();
    const int entries = app->history_amount;

    grab(arrow_middle(0));
    vec2 step = along(3);
    move_by(step[0], step[1]);
    drop();
    const double moved = block->value[POS_X];
    EXPECT_GT(moved, 1);
    EXPECT_DOUBLE_EQ(second.value[POS_X], 20 + moved);
    EXPECT_DOUBLE_EQ(third.value[POS_X], moved);
    EXPECT_EQ(app->history_amount, entries + 1);

    // The same arrow again joins the step; the Y arrow then makes a step of its own.
    grab(arrow_middle(0));
    step = along(2);
    move_by(step[0], step[1]);
    drop();
    EXPECT_EQ(app->history_amount, entries + 1);
    grab(arrow_middle(1));
    step = along(2);
    move_by(step[0], step[1]);
    drop();
    EXPECT_EQ(app->history_amount, entries + 2);
    EXPECT_EQ(axis_edit, 1);

    undo();
    EXPECT_DOUBLE_EQ(block->value[POS_Y], 0);
    EXPECT_GT(block->value[POS_X], moved);
    undo();
    EXPECT_DOUBLE_EQ(block->value[POS_X], 0);
    EXPECT_DOUBLE_EQ(second.value[POS_X], 20);
    EXPECT_DOUBLE_EQ(third.value[POS_X], 0);
}

TEST_F(ViewMove, ShiftRightPressResetsToTheDefaultWithoutFlying) {
    block->value[POS_Z] = 6;
    build();
    frame();
    const point2D z = arrow_middle(2);
    mouse_at(z[0], z[1]);
    settle_frames();
    key(vk_shift, true);
    press(2);
    frame();
    key(vk_shift, false);
    EXPECT_EQ(block->value[POS_Z], 0);
    EXPECT_EQ(app->window_busy, "");
    EXPECT_EQ(axis_edit, 2);
    release(2);
    frame();
    EXPECT_EQ(app->window_busy, "");
}

TEST_F(ViewMove, PivotDragsMoveOnlyTheOffsetAndPartsHaveNoPivotArrows) {
    app->tool_selected = tool_pivot;
    frame();
    const double d = point3D_distance(cam_from, block->world_pos) * 0.125;
    const point3D corner_end = point3D_mul_matrix(point3D(0, 0, d * 0.5), view_pivot_frame(*block));
    const point2D at = screen_of(corner_end);
    grab(at);
    ASSERT_EQ(app->view_control_edit, OFFSET_Z);
    const vec2 step = along(2);
    move_by(step[0], step[1]);
    drop();
    EXPECT_NEAR(block->value[OFFSET_Z], -4 + 2, 0.1);
    EXPECT_EQ(block->value[POS_Z], 0);
    EXPECT_EQ(axis_edit, 2);
    EXPECT_EQ(history_get(0)->par_script, script_action_el_offset_xyz.id());

    el_deselect_all();
    el_select(*holder);
    view().control_mouseon_last = noone;
    mouse_at(at[0], at[1]);
    settle_frames();
    EXPECT_EQ(view().control_mouseon_last, noone);
}

TEST_F(ViewMove, UnderScaledParentsTheElementFollowsThePointer) {
    struct Case {
        const char* what;
        double part_scale, root_scale;
    } cases[] = {{"part scaled x2", 2, 1}, {"model scaled x2", 1, 2}, {"part scaled to 0", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holder->value[SCA_X] = c.part_scale;
        app->root_scale = c.root_scale;
        block->value[POS_X] = 0;
        // A child part inside the scaled one, so its position is scaled by it.
        ModelElement& child = part(holder->id);
        ModelElement& inner = box(child.id, point3D(0), 4);
        build();
        el_deselect_all();
        action_el_select(child.id);  // as the user does: the drag then starts an undo step of its own
        frame();
        const point2D before = screen_of(child.world_pos);
        grab(arrow_middle(0));
        EXPECT_EQ(app->view_control_edit, POS_X);
        const vec2 step = along(3);
        move_by(step[0], step[1]);
        drop();
        EXPECT_TRUE(std::isfinite(child.value[POS_X]));
        if (c.part_scale != 0) {
            const point2D after = screen_of(element_get(child.id)->world_pos);
            EXPECT_NEAR(after[0] - before[0], step[0], 1.5);
            EXPECT_NEAR(after[1] - before[1], step[1], 1.5);
        }
        el_deselect_all();
        instance_destroy(inner.id);
        instance_destroy(child.id);
    }
}

}  // namespace
