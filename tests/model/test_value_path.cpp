/*
 * Runs editing actions on selected elements and checks that the derived values of the tree follow,
 * through the step itself, its undo and its redo. The tests build a small tree, walk it once from
 * the root, select, act, and then read matrices, world positions, colours and textures that the
 * actions must have recomputed. Between an action and its checks no test walks the tree itself;
 * only the destroyed texture at the end needs a walk by hand.
 */
#include <gtest/gtest.h>

#include "actions/toolbar_actions.h"
#include "history/history_fixture.h"
#include "history/value_actions.h"
#include "model/part_update.h"
#include "model/texture_record.h"
#include "model/update_fixture.h"

// Steps, undo and redo recompute the tree through the walk from the root.
using ValuePath = HistoryTest;

TEST_F(ValuePath, ADragIsOneEntryAndTheTreeFollowsEveryFrameAndItsUndo) {
    ModelElement& a = part(root());
    ModelElement& b = part(root());
    ModelElement& child = part(b.id);
    ModelElement& s = block(child.id);
    b.value[ROT_Z] = 90;
    child.value[POS_X] = 2;
    el_update_part(root());
    // These are copies, since the drag changes both matrices in place. The undo is compared with
    // them exactly, without a tolerance, so it has to restore the same numbers and not merely
    // subtract the movement.
    const mat4 a_before = a.matrix, s_before = s.matrix_parent;
    el_select(a);
    el_select(b);
    for (int frame = 1; frame <= 30; ++frame) {
        // The 1 makes this a relative step that adds 0.5 to both selected parts, so frame 30 ends
        // at 15. All thirty calls must merge into a single history entry.
        action_el_pos(0.5, 1);
        ASSERT_NEAR(a.world_pos[0], frame * 0.5, 1e-4);
        ASSERT_NEAR(b.world_pos[0], frame * 0.5, 1e-4);
    }
    EXPECT_EQ(app->history_amount, 1);
    expect_near3(child.world_pos, 15, -2, 0);  // b turned +x to -y
    expect_near3(s.world_pos, 15, -2, 0);
    action_toolbar_undo();
    EXPECT_EQ(a.value[POS_X], 0);
    EXPECT_EQ(b.value[POS_X], 0);
    EXPECT_EQ(a.matrix, a_before);
    EXPECT_EQ(s.matrix_parent, s_before);
    action_toolbar_redo();
    expect_near3(s.world_pos, 15, -2, 0);
}

// The bend maximum lowered below the angle pulls the angle in the same entry; the children turn
// with it, and one undo gives back both values and the turn.
TEST_F(ValuePath, LoweringTheBendMaximumTurnsTheChildrenAndOneUndoTurnsThemBack) {
    ModelElement& p = part(root());
    UpdateTest::set(p, {{BEND_AXIS_X, 1}, {BEND_ANGLE_X, 90}, {BEND_PART, bend_part_upper}});
    ModelElement& c = part(p.id);
    c.value[POS_Z] = 10;
    el_select(p);
    el_update_part(root());
    expect_near3(c.world_pos, 0, 10, 0);
    action_el_bend_max(45, 0);
    EXPECT_EQ(p.value[BEND_MAX_X], 45);
    EXPECT_EQ(p.value[BEND_ANGLE_X], 45);
    expect_near3(p.bend_default_angle, 45, 0, 0);
    // The child stands 10 along the bent half. At 90 degrees all of it goes to y; at 45 it is
    // shared equally between y and z, 10 * 0.7071 = 7.071 each.
    expect_near3(c.world_pos, 0, 10 * std::sqrt(0.5), 10 * std::sqrt(0.5));
    action_toolbar_undo();
    EXPECT_EQ(p.value[BEND_MAX_X], 180);
    EXPECT_EQ(p.value[BEND_ANGLE_X], 90);
    expect_near3(c.world_pos, 0, 10, 0);
}

TEST_F(ValuePath, ColourStepsFlagNoShape) {
    ModelElement& top = part(root());
    ModelElement& inner = part(top.id);
    inner.value[BEND_ANGLE_Y] = 30;
    ModelElement& s = block(inner.id);
    el_update_part(root());
    el_select(inner);
    // The walk above may have raised the flag, so it is lowered by hand. If it is up later, a
    // colour step or its undo raised it.
    s.update_vbuffer = false;
    action_el_opacity(50, 0);
    action_el_blend_color(255);
    EXPECT_FALSE(s.update_vbuffer);
    // The steps edit the selected part and the block below it takes the results; the opacity is
    // given in percent, so 50 arrives as 0.5.
    EXPECT_EQ(s.color_alpha, 0.5);
    EXPECT_EQ(s.color_blend, 255);
    action_toolbar_undo();
    EXPECT_FALSE(s.update_vbuffer);
    EXPECT_EQ(s.color_blend, 16777215);
}

TEST_F(ValuePath, TextureToNoneAndBack) {
    Texture& main_texture = *instance_new<Texture>();
    Texture& own = *instance_new<Texture>();
    app->res = main_texture.id;
    ModelElement& p = part(root());
    ModelElement& s = block(p.id);
    el_select(p);
    action_el_texture(own.id);
    EXPECT_EQ(p.res, own.id);
    EXPECT_EQ(s.res, own.id);
    action_el_texture(noone);
    EXPECT_EQ(s.res, main_texture.id);
    action_toolbar_undo();
    EXPECT_EQ(s.res, own.id);
    action_toolbar_redo();
    EXPECT_EQ(s.res, main_texture.id);
    // Puts the own texture back on the part, so the record destroyed next is one that is still in
    // use.
    action_toolbar_undo();
    instance_destroy(own.id);  // removed without a walk: the next one reads it as none
    el_update_part(root());
    EXPECT_EQ(s.res, main_texture.id);
}
