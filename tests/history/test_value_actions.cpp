/*
 * Checks the actions that write numbered values of the selected elements, including those driven
 * by the texture area. They share one way of recording: a step is opened for an action, values are
 * written or clamped by id into slots, and the step is closed; undo and redo then replay the slots
 * per element. A large table covers the common behaviour of the actions, and the tests after it
 * take up merging, bend limits, textures, shape flags and misuse. Most results depend on the
 * selection and on axis_edit, which therefore have to be set before an action is called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "actions/toolbar_actions.h"
#include "history/history_fixture.h"
#include "history/uv_actions.h"
#include "history/value_actions.h"
#include "model/model_hooks.h"
#include "model/part_update.h"
#include "model/texture_record.h"
#include "model/value_limits.h"

using ValueActions = HistoryTest;

namespace {

// One expected slot: the value id and the number that should be stored, which can differ from the
// number passed in.
struct Write {
    int id;
    double value;
};

// A table row: the script the entry should name, the call to make, the slots it should produce and
// whether a second call joins the first entry. The script is held by reference, so it has to
// outlive the row.
struct ActionCase {
    const ScriptRef& script;
    std::function<void()> run;  // once, with axis_edit 1
    std::vector<Write> writes;  // the slots of the entry in order, with the values stored
    bool combine;
};

}  // namespace

// Every value and UV action on one selected shape: the ids it writes (per-axis ones on y), the
// values stored (percent divided, limits, the bend re-clamp slot), whether a repeat merges, and
// that undo gives back the defaults.
TEST_F(ValueActions, EveryActionWritesItsIdsAndRecordsOneStep) {
    // A real record, because the texture value is recorded through the save id found from this id.
    int tex = instance_new<Texture>()->id;
    const double d = 0.5;
    const vec3 v3(0.5, 1.5, 2.5);
    // The calls capture d, v3 and tex by reference, so the table cannot outlive this test. Some
    // rows go past a limit on purpose: a scale of -3 is stored as 0.001, a bend angle of 500 as
    // 180 and an opacity of 150 percent as 1. A final 1 in a call adds instead of setting, so
    // scaling by 0.5 from 1 gives 1.5. The bend rows for invert, max and min expect a second slot,
    // because these actions also clamp the angle: a maximum of -10 pulls it from 0 to -10.
    std::vector<ActionCase> cases = {
        {script_action_el_pos, [&] { action_el_pos(d, 0); }, {{POS_Y, d}}, true},
        {script_action_el_pos_xyz, [&] { action_el_pos_xyz(v3); }, {{POS_X, 0.5}, {POS_Y, 1.5}, {POS_Z, 2.5}}, true},
        {script_action_el_rot, [&] { action_el_rot(d, 0); }, {{ROT_Y, d}}, true},
        {script_action_el_rot_xyz, [&] { action_el_rot_xyz(v3); }, {{ROT_X, 0.5}, {ROT_Y, 1.5}, {ROT_Z, 2.5}}, true},
        {script_action_el_size, [&] { action_el_size(d, 0); }, {{SIZE_Y, d}}, true},
        {script_action_el_size_xyz, [&] { action_el_size_xyz(v3); }, {{SIZE_X, 0.5}, {SIZE_Y, 1.5}, {SIZE_Z, 2.5}}, true},
        {script_action_el_offset, [&] { action_el_offset(d, 0); }, {{OFFSET_Y, d}}, true},
        {script_action_el_offset_xyz, [&] { action_el_offset_xyz(v3); },
         {{OFFSET_X, 0.5}, {OFFSET_Y, 1.5}, {OFFSET_Z, 2.5}}, true},
        {script_action_el_sca, [&] { action_el_sca(-3, 0); }, {{SCA_Y, 0.001}}, true},
        {script_action_el_sca_xyz, [&] { action_el_sca_xyz(d, 1); }, {{SCA_X, 1.5}, {SCA_Y, 1.5}, {SCA_Z, 1.5}}, true},
        {script_action_el_scale_xyz, [&] { action_el_scale_xyz(v3); }, {{SCA_X, 0.5}, {SCA_Y, 1.5}, {SCA_Z, 2.5}}, true},
        {script_action_el_inherit_bend, [&] { action_el_inherit_bend(1); }, {{INHERIT_BEND, 1}}, false},
        {script_action_el_bend_angle, [&] { action_el_bend_angle(500, 0); }, {{BEND_ANGLE_Y, 180}}, true},
        {script_action_el_bend_axis, [&] { action_el_bend_axis(1); }, {{BEND_AXIS_Y, 1}}, false},
        {script_action_el_bend_invert, [&] { action_el_bend_invert(1); }, {{BEND_INVERT_Y, 1}, {BEND_ANGLE_Y, 0}}, false},
        {script_action_el_bend_lock, [&] { action_el_bend_lock(0); }, {{BEND_LOCK, 0}}, false},
        {script_action_el_bend_max, [&] { action_el_bend_max(-10, 0); }, {{BEND_MAX_Y, -10}, {BEND_ANGLE_Y, -10}}, true},
        {script_action_el_bend_min, [&] { action_el_bend_min(500, 0); }, {{BEND_MIN_Y, 180}, {BEND_ANGLE_Y, 180}}, true},
        {script_action_el_bend_offset, [&] { action_el_bend_offset(d, 0); }, {{BEND_OFFSET, d}}, true},
        {script_action_el_bend_size, [&] { action_el_bend_size(-1, 0); }, {{BEND_SIZE, 0}}, true},
        {script_action_el_bend_size_custom, [&] { action_el_bend_size_custom(1); }, {{BEND_SIZE_CUSTOM, 1}}, true},
        {script_action_el_bend_part, [&] { action_el_bend_part(2); }, {{BEND_PART, 2}}, true},
        {script_action_el_texture, [&] { action_el_texture(tex); }, {{TEXTURE, double(tex)}}, false},
        {script_action_el_inherit_color, [&] { action_el_inherit_color(0); }, {{INHERIT_COLOR, 0}}, false},
        {script_action_el_mix_amount, [&] { action_el_mix_amount(50, 0); }, {{MIX_AMOUNT, 0.5}}, true},
        {script_action_el_mix_color, [&] { action_el_mix_color(16777216); }, {{MIX_COLOR, 16777215}}, true},
        {script_action_el_blend_color, [&] { action_el_blend_color(255); }, {{BLEND_COLOR, 255}}, true},
        {script_action_el_opacity, [&] { action_el_opacity(150, 0); }, {{OPACITY, 1}}, true},
        {script_action_el_brightness, [&] { action_el_brightness(-20, 0); }, {{BRIGHTNESS, 0}}, true},
        {script_action_el_open_position_tab, [&] { action_el_open_position_tab(1); }, {{OPEN_POSITION_TAB, 1}}, false},
        {script_action_el_wind_axis, [&] { action_el_wind_axis(2); }, {{WIND_AXIS, 2}}, false},
        {script_action_el_wind_zmin_enable, [&] { action_el_wind_zmin_enable(1); }, {{WIND_ZMIN_ENABLE, 1}}, false},
        {script_action_el_wind_zmin, [&] { action_el_wind_zmin(d, 0); }, {{WIND_ZMIN, d}}, true},
        {script_action_el_wind_zmax_enable, [&] { action_el_wind_zmax_enable(1); }, {{WIND_ZMAX_ENABLE, 1}}, false},
        {script_action_el_wind_zmax, [&] { action_el_wind_zmax(d, 0); }, {{WIND_ZMAX, d}}, true},
        {script_action_el_inflate, [&] { action_el_inflate(-3, 0); }, {{INFLATE, -3}}, true},
        {script_action_el_bend, [&] { action_el_bend(0); }, {{BEND_SHAPE, 0}}, false},
        {script_action_el_mirror_texture, [&] { action_el_mirror_texture(1); }, {{MIRROR_TEXTURE, 1}}, false},
        {script_action_el_invert, [&] { action_el_invert(1); }, {{INVERT, 1}}, false},
        {script_action_el_face_camera, [&] { action_el_face_camera(1); }, {{FACE_CAMERA, 1}}, false},
        {script_action_el_hover, [&] { action_el_hover(1); }, {{HOVER, 1}}, false},
        {script_action_el_extrude, [&] { action_el_extrude(1); }, {{EXTRUDE, 1}}, false},
        {script_action_el_hide_back, [&] { action_el_hide_back(1); }, {{HIDE_BACK, 1}}, false},
        {script_action_el_hide_front, [&] { action_el_hide_front(1); }, {{HIDE_FRONT, 1}}, false},
        {script_action_el_uv_xy, [&] { action_el_uv_xy(3, 4, 0); }, {{UV_X, 3}, {UV_Y, 4}}, true},
        {script_action_el_uv_width_height, [&] { action_el_uv_width_height(2, 4, 0); },
         {{SIZE_X, 2}, {SIZE_Z, 4}, {OFFSET_X, -1}, {OFFSET_Z, -2}}, true},
        {script_action_el_uv_length, [&] { action_el_uv_length(40000, 1); }, {{SIZE_Y, 30000}, {OFFSET_Y, -20008}}, true},
        {script_action_el_uv_size, [&] { action_el_uv_size(point2D(1, 2), vec3(4, 6, 8), 0); },
         {{UV_X, 1}, {UV_Y, 2}, {SIZE_X, 4}, {SIZE_Y, 6}, {SIZE_Z, 8}, {OFFSET_X, -2}, {OFFSET_Y, -3}, {OFFSET_Z, 0}},
         true},
    };
    // Catches a row that was added or dropped by accident; change the number together with the
    // table.
    ASSERT_EQ(cases.size(), 48u);
    const ValueTable& defaults = element_value_defaults();
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(script_get_name(c.script));
        // A new shape per row, so that the old values can be compared with the defaults whatever
        // earlier rows wrote.
        ModelElement& el = selected_shape();
        history_clear();
        axis_edit = 1;
        c.run();
        ASSERT_EQ(app->history_amount, 1);
        History& h = newest();
        // These actions record under one shared script, which does the undo and redo; the action
        // that was called is kept beside it in par_script.
        EXPECT_EQ(h.script, script_el_value_set.id());
        EXPECT_EQ(h.par_script, c.script.id());
        ASSERT_EQ(h.par_set_amount, int(c.writes.size()));
        for (std::size_t p = 0; p < c.writes.size(); ++p) {
            int id = c.writes[p].id;
            EXPECT_EQ(h.value[p], id);
            EXPECT_DOUBLE_EQ(el.value[std::size_t(id)], c.writes[p].value) << "id " << id;
            // Entries hold values in their saved form, in which a texture is a save id. The
            // expected values go through the same conversion.
            EXPECT_EQ(h.set_old_value[0][p], el_value_get_save_id(id, defaults[std::size_t(id)]));
            EXPECT_EQ(h.set_new_value[0][p], el_value_get_save_id(id, c.writes[p].value));
        }
        c.run();
        // The second call differs from the first in nothing but time, so the number of entries
        // shows whether the action merges.
        EXPECT_EQ(app->history_amount, c.combine ? 1 : 2);
        while (app->history_pos < app->history_amount) action_toolbar_undo();
        // The loop above ran until the undone entries equalled the recorded ones, so this holds
        // for rows that made one entry and for rows that made two.
        for (const Write& w : c.writes) EXPECT_DOUBLE_EQ(el.value[std::size_t(w.id)], defaults[std::size_t(w.id)]);
        // Otherwise the next row would act on this shape too and its entry would cover two
        // elements.
        el_deselect_all();
    }
}

TEST_F(ValueActions, ScriptsTakeTheirArgumentsInOrder) {
    ModelElement& el = selected_shape();
    script_execute(script_action_el_pos, {2, 0});
    // The last argument chooses between setting and adding: 2 is set, then 3 is added, which makes
    // 5.
    script_execute(script_action_el_pos, {3, 1});
    script_execute(script_action_el_rot_xyz, {10, 20, 30});
    // Six plain numbers fill a point, a vector and the flag: 1 and 2 are the texture position, 4,
    // 6 and 8 the size, and 0 means set. The length 6 then puts the Y offset at -3.
    script_execute(script_action_el_uv_size, {1, 2, 4, 6, 8, 0});
    script_execute(script_action_el_hide_front, {true});
    EXPECT_DOUBLE_EQ(el.value[POS_X], 5);
    EXPECT_DOUBLE_EQ(el.value[ROT_Z], 30);
    EXPECT_DOUBLE_EQ(el.value[SIZE_Y], 6);
    EXPECT_DOUBLE_EQ(el.value[OFFSET_Y], -3);
    EXPECT_DOUBLE_EQ(el.value[HIDE_FRONT], 1);
}

TEST_F(ValueActions, DragAndTypedPositionOfTwoElementsUndoAsOneStep) {
    ModelElement& a = selected_shape();
    ModelElement& b = selected_shape();
    a.value[POS_X] = 2;
    b.value[POS_X] = 10;
    // Adding keeps the distance between the elements: 2 and 10 become 5 and 13.
    action_el_pos(3, 1);
    EXPECT_DOUBLE_EQ(a.value[POS_X], 5);
    EXPECT_DOUBLE_EQ(b.value[POS_X], 13);
    // Typing sets both to the same number, so the distance is lost. Undo can bring it back because
    // the merged entry keeps the old values per element, 2 and 10, from the first call.
    action_el_pos(4, 0);
    EXPECT_DOUBLE_EQ(a.value[POS_X], 4);
    EXPECT_DOUBLE_EQ(b.value[POS_X], 4);
    EXPECT_EQ(newest().el_set_amount, 2);
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(a.value[POS_X], 2);
    EXPECT_DOUBLE_EQ(b.value[POS_X], 10);
}

TEST_F(ValueActions, LoweringTheBendMaximumPullsTheAngleAndOneUndoRestoresBoth) {
    ModelElement& p = part(root());
    ModelElement& other = part(root());
    ModelElement& inside = make(el_type_block, p.id);
    el_select(p);
    el_select(other);
    other.value[BEND_ANGLE_X] = 30;
    // Sets both angles to 60, so the undo further down has to stop at 60 for the second part too
    // and not go back to its 30.
    action_el_bend_angle(60, 0);
    action_el_bend_max(45, 0);
    EXPECT_DOUBLE_EQ(p.value[BEND_MAX_X], 45);
    // The angle of 60 no longer fits under 45. It is pulled down within the same step, so a single
    // undo restores the limit and the angle.
    EXPECT_DOUBLE_EQ(p.value[BEND_ANGLE_X], 45);
    // The value belongs to the part, but the shape inside it has to be flagged.
    EXPECT_TRUE(inside.update_vbuffer);
    EXPECT_EQ(app->history_amount, 2);
    // Cleared so that the check after the undo shows that undo sets the flag by itself.
    inside.update_vbuffer = false;
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(p.value[BEND_MAX_X], 180);
    EXPECT_DOUBLE_EQ(p.value[BEND_ANGLE_X], 60);
    EXPECT_DOUBLE_EQ(other.value[BEND_ANGLE_X], 60);
    EXPECT_TRUE(inside.update_vbuffer);
    action_toolbar_redo();
    // Redo has brought the maximum back to 45, which is what holds the minimum here.
    action_el_bend_min(300, 1);  // the minimum stops at the maximum
    EXPECT_DOUBLE_EQ(p.value[BEND_MIN_X], 45);
}

// Take an angle of 45 and the maximum 30. The first key, 3, pulls the angle to 3; clamping that
// again under 30 would leave 3. Starting from the 45 before the first key gives 30. In the row 1,
// 18, 180 the angle of 3 has to come back in the same way once the limit has room for it.
TEST_F(ValueActions, ALimitTypedAKeyAtATimeClampsTheAngleAsItStoodBeforeTheFirstKey) {
    // Each key runs the action with the number typed so far; the keys of one field merge.
    const struct {
        double angle;
        bool max;
        std::vector<double> keys;
        double after;
    } cases[] = {
        {45, true, {3, 30}, 30},
        {3, true, {1, 18, 180}, 3},
        {-30, false, {-9, -90}, -30},
        {10, false, {-5}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << (c.max ? " max" : " min"));
        ModelElement& p = part(root());
        // Keeps the parts of earlier rows out of this step.
        el_deselect_all();
        el_select(p);
        p.value[BEND_ANGLE_X] = c.angle;
        for (const double key : c.keys) c.max ? action_el_bend_max(key, 0) : action_el_bend_min(key, 0);
        EXPECT_DOUBLE_EQ(p.value[BEND_ANGLE_X], c.after);
        action_toolbar_undo();  // one step
        EXPECT_DOUBLE_EQ(p.value[BEND_ANGLE_X], c.angle);
    }
}

TEST_F(ValueActions, TextureUndoAndRedoGoBySaveId) {
    ModelElement& el = selected_shape();
    Texture& tex = *instance_new<Texture>();
    action_el_texture(tex.id);
    EXPECT_EQ(newest().set_old_value[0][0], Value(""));
    // The slot keeps the save id and not the instance id, so redo has to look the texture up
    // again.
    EXPECT_EQ(newest().set_new_value[0][0], Value(std::string(tex.save_id)));
    action_toolbar_undo();
    EXPECT_EQ(el.value[TEXTURE], noone);
    action_toolbar_redo();
    EXPECT_EQ(el.value[TEXTURE], tex.id);

    action_el_texture(noone);
    instance_destroy(tex.id);
    action_toolbar_undo();  // the texture is gone
    // The saved id no longer leads to a record, so undo ends at noone and does not write the id of
    // a destroyed instance.
    EXPECT_EQ(el.value[TEXTURE], noone);

    el.value[TEXTURE] = 0;  // the value 0 is kept as "none"
    action_el_texture(noone);
    EXPECT_EQ(newest().set_old_value[0][0], Value("none"));
    action_toolbar_undo();
    // Undo has to return 0 and not noone, which is why the two are recorded differently.
    EXPECT_EQ(el.value[TEXTURE], 0);
}

TEST_F(ValueActions, SwitchesThatMergeAndCheckBoxesThatDoNot) {
    ModelElement& el = selected_shape();
    action_el_hide_front(1);
    action_el_hide_front(0);
    EXPECT_EQ(app->history_amount, 2);
    history_clear();
    action_el_bend_size_custom(1);
    action_el_bend_size_custom(0);
    EXPECT_EQ(app->history_amount, 1);
    // On and off again merge into one entry that leads from a value to the same value.
    EXPECT_EQ(newest().set_old_value[0][0], newest().set_new_value[0][0]);
    // Without this the value would already be 0, and the check would pass even if undo wrote
    // nothing.
    el.value[BEND_SIZE_CUSTOM] = 7;
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(el.value[BEND_SIZE_CUSTOM], 0);
}

TEST_F(ValueActions, NothingSelectedStillRecordsAndGoneElementsAreSkipped) {
    ModelElement& kept = shape();
    action_el_pos(5, 0);
    EXPECT_EQ(app->history_amount, 1);
    // The step exists but lists no elements, so undoing it has nothing to write.
    EXPECT_EQ(newest().el_set_amount, 0);
    EXPECT_TRUE(app->model_changed);
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(kept.value[POS_X], 0);

    ModelElement& gone = selected_shape();
    el_select(kept);
    axis_edit = 1;
    action_el_pos(5, 0);
    instance_destroy(gone.id);
    // Merges with the step before, although one of the elements listed there is gone. The single
    // undo gives 0 and not 5, and the redo gives the last value, 6.
    action_el_pos(6, 0);
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(kept.value[POS_Y], 0);
    action_toolbar_redo();
    EXPECT_DOUBLE_EQ(kept.value[POS_Y], 6);
}

TEST_F(ValueActions, OnlyGeometryFlagsShapes) {
    ModelElement& p = part(root());
    ModelElement& inside = make(el_type_block, p.id);
    ModelElement& deeper = make(el_type_block, part(p.id).id);
    el_select(p);
    // Cleared after building the tree, so that a flag seen later comes from the action.
    inside.update_vbuffer = deeper.update_vbuffer = false;
    action_el_opacity(50, 0);
    // Opacity does not alter the geometry, so it must not flag the shapes.
    EXPECT_FALSE(inside.update_vbuffer || deeper.update_vbuffer);
    action_el_pos(1, 1);
    // Moving the part reaches the shape directly inside it and the one a level deeper.
    EXPECT_TRUE(inside.update_vbuffer && deeper.update_vbuffer);
    // Cleared again, because undo has to flag the shapes without help from the action.
    inside.update_vbuffer = deeper.update_vbuffer = false;
    action_toolbar_undo();
    EXPECT_TRUE(inside.update_vbuffer && deeper.update_vbuffer);
}

// A pivot drag on z records one slot under the pivot paste's action; the paste on the same axis
// then merges with three slots. Each id keeps its own slot, so undo puts every offset back.
TEST_F(ValueActions, AMergedStepWithOtherIdsKeepsEachValueInItsSlot) {
    ModelElement& el = selected_shape();
    axis_edit = 2;
    // The calls that build a step by hand: start names the action and allows merging, set writes
    // and records a value, and done closes the step. Using the paste's own script is what lets the
    // paste join this entry.
    el_value_set_start(script_action_el_offset_xyz, true);
    el_value_set(OFFSET_Z, 1, 1);
    el_value_set_done();
    action_el_offset_xyz(vec3(5, 6, 7));
    ASSERT_EQ(app->history_amount, 1);
    History& h = newest();
    // Z keeps slot 0 from the drag, and X and Y are added behind it. If slots were matched by
    // position, the paste's X would land in the slot that holds the old Z, and undo would mix the
    // offsets up.
    EXPECT_EQ(h.value, (std::vector<int>{OFFSET_Z, OFFSET_X, OFFSET_Y}));
    action_el_offset_xyz(vec3(1, 2, 3));  // the same ids again change nothing in the slots
    EXPECT_EQ(h.par_set_amount, 3);
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(el.value[OFFSET_X], -8);
    EXPECT_DOUBLE_EQ(el.value[OFFSET_Y], -8);
    // The 0 from before the drag, not the 1 that the drag left for the paste to find.
    EXPECT_DOUBLE_EQ(el.value[OFFSET_Z], 0);
    action_toolbar_redo();
    EXPECT_DOUBLE_EQ(el.value[OFFSET_X], 1);
    EXPECT_DOUBLE_EQ(el.value[OFFSET_Y], 2);
    EXPECT_DOUBLE_EQ(el.value[OFFSET_Z], 3);
}

TEST_F(ValueActions, UvHandlesKeepTheShapeCentred) {
    ModelElement& el = selected_shape();
    // Dragging moves each offset by half the change in size, the other way. Width 16 + 3 = 19
    // takes the X offset from -8 to -9.5; height 16 - 2 = 14 takes the Z offset from 0 to 1.
    action_el_uv_width_height(3, -2, 1);
    EXPECT_DOUBLE_EQ(el.value[SIZE_X], 19);
    EXPECT_DOUBLE_EQ(el.value[SIZE_Z], 14);
    EXPECT_DOUBLE_EQ(el.value[OFFSET_X], -9.5);
    EXPECT_DOUBLE_EQ(el.value[OFFSET_Z], 1);
    // The length and the texture position are not part of this handle and stay as they were.
    EXPECT_DOUBLE_EQ(el.value[SIZE_Y], 16);
    EXPECT_DOUBLE_EQ(el.value[OFFSET_Y], -8);
    EXPECT_DOUBLE_EQ(el.value[UV_X], 0);
    action_el_uv_length(-4, 1);
    EXPECT_DOUBLE_EQ(el.value[SIZE_Y], 12);
    // Length 16 - 4 = 12, so the offset goes from -8 up by 2.
    EXPECT_DOUBLE_EQ(el.value[OFFSET_Y], -6);
    for (int frame = 0; frame < 20; ++frame) action_el_uv_xy(1, 0.5, 1);
    // Width and height, length, and the twenty frames merged into one.
    EXPECT_EQ(app->history_amount, 3);
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(el.value[UV_X], 0);
    EXPECT_DOUBLE_EQ(el.value[UV_Y], 0);
}

TEST_F(ValueActions, TheUvAreaToolCentresBlocksAndLeavesAPlanesDepth) {
    ModelElement& a = selected_shape();
    ModelElement& b = selected_shape();
    ModelElement& plane = selected_shape(el_type_plane);
    // Both offsets are put out of place first: the plane's has to survive the tool, while the
    // block's 9 has to be replaced by 0.
    plane.value[OFFSET_Y] = 3;
    a.value[OFFSET_Z] = 9;
    // With the flag at 0 the X and Y offsets of a block become minus half the new size, so 10
    // gives -5 whatever they were before.
    action_el_uv_size(point2D(4, 6), vec3(10, 10, 5), 0);
    for (ModelElement* block : {&a, &b}) {
        EXPECT_DOUBLE_EQ(block->value[UV_X], 4);
        EXPECT_DOUBLE_EQ(block->value[UV_Y], 6);
        EXPECT_DOUBLE_EQ(block->value[SIZE_Y], 10);
        EXPECT_DOUBLE_EQ(block->value[SIZE_Z], 5);
        EXPECT_DOUBLE_EQ(block->value[OFFSET_X], -5);
        EXPECT_DOUBLE_EQ(block->value[OFFSET_Y], -5);
        EXPECT_DOUBLE_EQ(block->value[OFFSET_Z], 0);
    }
    EXPECT_DOUBLE_EQ(plane.value[SIZE_Y], 10);
    EXPECT_DOUBLE_EQ(plane.value[OFFSET_X], -5);
    EXPECT_DOUBLE_EQ(plane.value[OFFSET_Y], 3);
    EXPECT_DOUBLE_EQ(plane.value[OFFSET_Z], 0);
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(a.value[OFFSET_Z], 9);
    EXPECT_DOUBLE_EQ(a.value[OFFSET_Y], -8);
    EXPECT_DOUBLE_EQ(plane.value[OFFSET_Y], 3);
    // A length longer by 2 moves the offset by -1, from 3 to 2, for the plane as for a block.
    action_el_uv_length(2, 1);  // only the area tool spares a plane's depth
    EXPECT_DOUBLE_EQ(plane.value[OFFSET_Y], 2);
}

TEST_F(ValueActions, CallsOutsideAStepOrWithBadIdsChangeNothing) {
    ModelElement& el = selected_shape();
    el_update_part(root());  // the walk sets FROM and TO from the offset and size
    // A copy, not a reference, because it is compared with the values after the calls.
    const ValueTable before = el.value;
    el_value_set(POS_X, 5, 0);  // no step open
    el_value_clamp_bend(0);
    EXPECT_DOUBLE_EQ(el.value[POS_X], 0);
    el_value_set_start(script_action_el_pos, true);
    // The ids -1 and element_value_count lie just outside the two ends of the valid range, and 3
    // is one past the axes 0 to 2. The step is open here, so it is the bad numbers that are turned
    // away.
    el_value_set(-1, 5, 0);
    el_value_set(element_value_count, 5, 0);
    el_value_clamp_bend(3);
    el_value_set_done();
    // Closing the step still leaves an entry, but one without slots, so the undo that follows has
    // nothing to write.
    EXPECT_EQ(newest().par_set_amount, 0);
    action_toolbar_undo();
    EXPECT_EQ(el.value, before);
}

// The undo history lies above the model and is reached through hooks: a value step without
// them stops, naming the hook, instead of quietly changing nothing.
TEST_F(ValueActions, AStepWithoutTheHistoryHooksStopsAndNamesThem) {
    selected_shape();
    // The hooks are shared by the whole test program, so they are copied before one is removed.
    const ModelHooks installed = model_hooks;
    model_hooks.history_pop = nullptr;
    // The death test runs the call in a child process, so the stop does not end this one.
    EXPECT_DEATH(el_value_set_start(script_action_el_pos, true), "hook model_hooks.history_pop called before");
    // The hook was removed in this process and not in the child, so without this line later tests
    // would stop as well.
    model_hooks = installed;
}
