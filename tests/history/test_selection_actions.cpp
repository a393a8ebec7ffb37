/*
 * Checks the selection actions through what they select, which element becomes the edited one and
 * what their history entries store. The tests prepare a selection directly with el_select, which
 * adds no entry, then call the recorded actions and compare the state after undo and redo. Several
 * checks tell apart the edited element left by an action and the one left by a restored snapshot,
 * since the two follow different rules.
 */
#include <gtest/gtest.h>

#include "history/history_fixture.h"
#include "history/selection_actions.h"

using SelectionActions = HistoryTest;

TEST_F(SelectionActions, SelectOpensTheAncestorsAndUndoGivesThemTheirOldExtend) {
    ModelElement& outer = part(root());  // closed
    ModelElement& inner = part(outer.id);
    // One ancestor is open and one closed, so undo has to restore two different values and cannot
    // just close both.
    inner.extend = true;
    ModelElement& shape = block(inner.id);
    ModelElement& other = part(root());
    el_select(other);

    action_el_select(shape.id);
    History& h = newest();
    EXPECT_EQ(h.element_select_save_id, std::string(shape.save_id));
    ASSERT_EQ(h.extend_amount, 2);  // nearest first, the open one too
    EXPECT_EQ(h.extend_save_id, (std::vector<std::string>{inner.save_id, outer.save_id}));
    EXPECT_EQ(h.extend_value, (std::vector<bool>{true, false}));
    EXPECT_TRUE(outer.extend && inner.extend);
    EXPECT_TRUE(shape.selected);
    EXPECT_FALSE(other.selected);
    EXPECT_EQ(el_edit, shape.id);
    EXPECT_EQ(logged("Action: action_el_select"), 1);
    // The whole tree as text, so that redo is held to the complete result and not just to the
    // fields checked above.
    const std::string after = tree_text();

    undo();
    EXPECT_FALSE(outer.extend);
    EXPECT_TRUE(inner.extend);
    EXPECT_TRUE(other.selected);
    EXPECT_FALSE(shape.selected);
    EXPECT_EQ(el_edit, other.id);
    redo();
    EXPECT_EQ(tree_text(), after);

    // Deselecting opens and records the ancestors the same way.
    outer.extend = false;
    action_el_deselect(shape.id);
    EXPECT_EQ(newest().extend_amount, 2);
    EXPECT_TRUE(outer.extend);
    EXPECT_FALSE(shape.selected);
    EXPECT_EQ(el_edit, noone);
    undo();
    EXPECT_TRUE(shape.selected);
    // Undo goes back to the value set just before the deselect, not to the open state that the
    // earlier select left.
    EXPECT_FALSE(outer.extend);
}

TEST_F(SelectionActions, ShiftIsReadOnceAndASelectedElementKeepsTheEditedOne) {
    ModelElement& x = part(root());
    ModelElement& y = part(root());
    action_el_select(x.id);
    hold_shift(true);
    action_el_select(y.id);
    action_el_select(x.id);  // selected already: recorded, nothing changes
    hold_shift(false);
    EXPECT_EQ(app->history_amount, 3);
    EXPECT_TRUE(newest().shift);
    EXPECT_TRUE(x.selected && y.selected);
    // With Shift held, selecting x again neither deselects it nor makes it the edited element, so
    // y stays.
    EXPECT_EQ(el_edit, y.id);
    EXPECT_EQ(el_edit_amount, 2);

    // The first undo takes back the repeated select of x, which changed nothing; the second takes
    // back the select of y.
    undo();
    undo();
    EXPECT_TRUE(x.selected);
    EXPECT_FALSE(y.selected);
    redo();  // Shift as the entry kept it, not as the keyboard has it now
    EXPECT_TRUE(x.selected && y.selected);
    EXPECT_EQ(el_edit, y.id);
}

TEST_F(SelectionActions, ARestoreEditsTheLastSavedElementInTreeOrder) {
    ModelElement& second = part(root());
    ModelElement& first = part(root());
    // Makes tree order differ from creation order and, further down, from click order, so the
    // checks can tell which one the snapshot follows.
    el_set_parent(first, root(), 0);  // made later, listed first
    action_el_select(second.id);
    hold_shift(true);
    action_el_select(first.id);
    hold_shift(false);
    EXPECT_EQ(el_edit, first.id);

    action_el_deselect_all();
    EXPECT_EQ(newest().element_sel_save_id, (std::vector<std::string>{first.save_id, second.save_id}));
    undo();
    EXPECT_EQ(el_edit, second.id);  // the snapshot's last, not the one edited before
    EXPECT_EQ(el_edit_amount, 2);
}

TEST_F(SelectionActions, SelectListAddsAndKeepsBothSnapshots) {
    ModelElement& a = part(root());
    ModelElement& b = part(root());
    ModelElement& c = block(b.id);
    el_select(a);
    int list = ds_list_create();
    ds_list_add(list, c.id);
    ds_list_add(list, noone);  // not an element: passed over
    action_el_select_list(list);
    EXPECT_EQ(ds_list_size(list), 2);  // read, not changed
    EXPECT_TRUE(a.selected && c.selected);
    EXPECT_EQ(el_edit, c.id);
    EXPECT_EQ(newest().element_sel_amount, 1);
    // The new snapshot holds a and c; the noone in the list adds no entry to it.
    EXPECT_EQ(newest().el_sel_new_amount, 2);
    undo();
    EXPECT_FALSE(c.selected);
    redo();
    EXPECT_TRUE(a.selected && c.selected);

    ds_list_clear(list);
    action_el_select_list(list);
    // An empty list adds nothing, so both snapshots are equal. The entry before this one had one
    // old and two new ids, so equality also shows that a new step was recorded.
    EXPECT_EQ(newest().element_sel_save_id, newest().el_sel_new_save_id);
    ds_list_destroy(list);
}

TEST_F(SelectionActions, SelectSingleRecordsOnlyAChange) {
    ModelElement& a = part(root());
    ModelElement& b = part(root());
    EXPECT_FALSE(action_el_select_single(noone));
    EXPECT_EQ(app->history_amount, 0);

    el_select(a);
    el_select(b);
    EXPECT_TRUE(action_el_select_single(a.id));
    EXPECT_EQ(app->history_amount, 1);
    EXPECT_FALSE(b.selected);
    // The result tells whether the element ends up as the single selection, not whether a step was
    // recorded.
    EXPECT_TRUE(action_el_select_single(a.id));  // already the only one
    EXPECT_EQ(app->history_amount, 1);
    // The same call through its script: the result has to come back to the caller as a value that
    // reads as true.
    EXPECT_TRUE(script_execute(script_action_el_select_single, {a.id}).real());

    undo();
    EXPECT_TRUE(a.selected && b.selected);
    EXPECT_EQ(el_edit, b.id);
    redo();
    EXPECT_TRUE(a.selected);
    EXPECT_FALSE(b.selected);
}

TEST_F(SelectionActions, SelectAllTakesTheTopLevelPartsAndDeselectAllAlwaysRecords) {
    action_el_select_all();  // an empty model
    EXPECT_EQ(el_edit, noone);
    ModelElement& p1 = part(root());
    ModelElement& child = part(p1.id);
    ModelElement& shape = block(child.id);
    ModelElement& p2 = part(root());
    el_select(shape);

    action_el_select_all();
    EXPECT_TRUE(p1.selected && p2.selected);
    EXPECT_FALSE(child.selected || shape.selected);
    // Descendants of a selected part are not selected themselves but are marked as lying under
    // one.
    EXPECT_TRUE(child.parent_is_selected && shape.parent_is_selected);
    // The action leaves the first part as the edited one, while the restore at the end of this
    // test leaves the last, p2.
    EXPECT_EQ(el_edit, p1.id);
    EXPECT_EQ(el_edit_amount, 2);
    undo();
    EXPECT_TRUE(shape.selected);
    EXPECT_FALSE(p1.selected || p2.selected);
    redo();
    EXPECT_EQ(el_edit_amount, 2);

    action_el_deselect_all();
    app->model_changed = false;
    action_el_deselect_all();  // nothing selected: still a step
    EXPECT_TRUE(app->model_changed);
    // Two select-all steps, the first on the empty model, and two deselect-all steps.
    EXPECT_EQ(app->history_amount, 4);
    EXPECT_EQ(logged("Action: action_el_deselect_all"), 2);
    // This takes back the empty deselect, so still nothing is selected; the next undo brings both
    // parts back.
    undo();
    EXPECT_EQ(el_edit_amount, 0);
    undo();
    EXPECT_EQ(el_edit_amount, 2);
    EXPECT_EQ(el_edit, p2.id);
}
