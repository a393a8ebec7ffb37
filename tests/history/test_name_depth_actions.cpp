/*
 * Runs the rename and depth actions on selections that mix parts and shapes and checks how they
 * merge, undo and redo. Each test builds a small tree, selects elements, calls the action, then
 * reads the elements, the app's flags or draw order and the newest history entry. State carries on
 * from one block of a test to the next, so the statements depend on their order.
 */
#include <gtest/gtest.h>

#include "bridge/texts.h"
#include "history/history_fixture.h"
#include "history/name_depth_actions.h"
#include "history/selection_actions.h"

using NameDepthActions = HistoryTest;

TEST_F(NameDepthActions, TypingANameIsOneStepWithTheWarningsKeptUpToDate) {
    ModelElement& a = named_part(root(), "old");
    ModelElement& b = named_part(root(), "other");
    ModelElement& s = block(b.id);
    named_part(root(), "unselected");
    for (ModelElement* el : {&a, &b, &s}) el_select(*el);
    // Three calls with growing text act as three key presses. They merge, and the entry keeps the
    // name from before the first key, so one undo gives "old" and not "le".
    for (const char* typed : {"l", "le", "leg"}) action_el_name(typed);
    EXPECT_EQ(app->history_amount, 1);
    EXPECT_EQ(a.name, "leg");
    EXPECT_EQ(s.name, "leg");
    EXPECT_TRUE(a.name_duplicate && b.name_duplicate);
    EXPECT_FALSE(s.name_duplicate);  // shapes are never flagged
    EXPECT_TRUE(app->warning_same_part_names);

    undo();
    EXPECT_EQ(a.name, "old");
    EXPECT_EQ(b.name, "other");
    EXPECT_EQ(s.name, "");
    EXPECT_FALSE(a.name_duplicate || app->warning_same_part_names);
    redo();
    EXPECT_EQ(b.name, "leg");
    EXPECT_TRUE(b.name_duplicate);

    el_deselect_all();
    el_select(a);
    el_select(b);
    action_el_name("");
    EXPECT_TRUE(a.name_empty && b.name_empty && app->warning_empty_part_names);
    EXPECT_FALSE(a.name_duplicate);  // an empty name is no duplicate
    EXPECT_EQ(element_name_get(a), text_get("assetsnewpart"));

    el_deselect_all();
    app->model_changed = false;
    action_el_name("nothing");  // nothing selected: still a step
    EXPECT_TRUE(app->model_changed);
    EXPECT_EQ(newest().save_var_amount, 0);
}

TEST_F(NameDepthActions, DepthReachesEveryUnselectedPartInsideOnce) {
    ModelElement& top = part(root());
    ModelElement& child = part(top.id);
    ModelElement& grandchild = part(child.id);
    child.depth = 2;
    grandchild.depth = 7;
    el_select(top);
    action_el_depth(5, 0);  // typed
    EXPECT_EQ(std::vector<double>({top.depth, child.depth, grandchild.depth}), std::vector<double>({5, 5, 5}));
    undo();
    EXPECT_EQ(std::vector<double>({top.depth, child.depth, grandchild.depth}), std::vector<double>({0, 2, 7}));
    action_el_depth(1, 1);  // a drag, frame by frame: one step
    action_el_depth(2, 1);
    EXPECT_EQ(app->history_amount, 1);
    // A drag adds to each part's own depth: 1 and then 2 make 3, so 0, 2 and 7 become 3, 5 and 10.
    EXPECT_EQ(std::vector<double>({top.depth, child.depth, grandchild.depth}), std::vector<double>({3, 5, 10}));
    undo();
    redo();
    EXPECT_EQ(std::vector<double>({top.depth, child.depth, grandchild.depth}), std::vector<double>({3, 5, 10}));

    hold_shift(true);
    action_el_select(child.id);  // selected itself: changed by the action, not again through its parent
    hold_shift(false);
    action_el_depth(1, 1);
    // The selection step in between keeps this drag from merging with the earlier one.
    EXPECT_EQ(app->history_amount, 3);
    // Reached twice, the child would go from 5 to 7.
    EXPECT_EQ(std::vector<double>({top.depth, child.depth, grandchild.depth}), std::vector<double>({4, 6, 11}));
}

TEST_F(NameDepthActions, AnUndoneDepthIsDrawnAfterThePartsOfEqualDepth) {
    ModelElement& p1 = part(root());
    ModelElement& p2 = part(root());
    ModelElement& p3 = part(root());
    EXPECT_EQ(ids(render_list), (std::vector<int>{p1.id, p2.id, p3.id}));
    el_select(p2);
    action_el_depth(1, 0);
    EXPECT_EQ(ids(render_list), (std::vector<int>{p1.id, p3.id, p2.id}));
    undo();
    EXPECT_EQ(p2.depth, 0);
    // Undo gives p2 depth 0 again but sorts it in behind its equals, so the order from before the
    // change does not return.
    EXPECT_EQ(ids(render_list), (std::vector<int>{p1.id, p3.id, p2.id}));

    // Only shapes selected: an empty step that changes nothing.
    el_deselect_all();
    el_select(block(p1.id));
    action_el_depth(9, 0);
    // This step took the place of the undone one, so the amount stays at 1.
    EXPECT_EQ(app->history_amount, 1);
    EXPECT_EQ(newest().save_var_amount, 0);
    EXPECT_EQ(p1.depth, 0);
}
