#include <gtest/gtest.h>

#include <functional>

#include "actions/actions_fixture.h"
#include "history/element_create_actions.h"
#include "model/history_state.h"
#include "runtime/scripts.h"

namespace {

struct ElementCreate : ActionsTest {
    // The newest element and whether it is the only one selected and edited.
    static ModelElement& newest_element() { return *element_get(instance_ids(obj_model_element).front()); }
};

// A case: what is edited (set up by the case), the kind and the action, and where the new
// element must land.
struct Case {
    const char* what;
    int kind;
    bool menu;
    bool hide_shapes;
    // Makes the tree, selects what is edited, sets the menu target; gives the expected parent
    // (noone: a new top-level part, the new element's parent).
    std::function<int(ElementCreate&)> setup;
};

}  // namespace

TEST_F(ElementCreate, EachCaseLandsWhereItBelongsAndUndoAndRedoGiveTheSameTrees) {
    const Case cases[] = {
        {"nothing edited, block", el_type_block, false, false, [](ElementCreate&) { return noone; }},
        {"shape edited, part goes to the top", el_type_part, false, false,
         [](ElementCreate& t) {
             el_select(t.shape());
             return t.root();
         }},
        {"shape edited, plane into its part", el_type_plane, false, false,
         [](ElementCreate& t) {
             ModelElement& s = t.shape();
             el_select(s);
             return s.parent;
         }},
        {"closed part edited, 3D plane", el_type_plane_3d, false, false,
         [](ElementCreate& t) {
             ModelElement& p = t.part(t.root());
             t.block(p.id);
             el_select(p);
             return p.id;
         }},
        {"part edited, part nested last", el_type_part, false, false,
         [](ElementCreate& t) {
             ModelElement& p = t.part(t.root());
             t.part(p.id);
             el_select(p);
             return p.id;
         }},
        {"nothing edited, part", el_type_part, false, false, [](ElementCreate& t) { return t.root(); }},
        {"menu on a part, block whatever is edited", el_type_block, true, false,
         [](ElementCreate& t) {
             ModelElement& target = t.part(t.root());
             el_select(t.shape());
             app->context_menu_value = target.id;
             return target.id;
         }},
        {"hidden shapes, a shape shows them", el_type_block, false, true, [](ElementCreate&) { return noone; }},
        {"hidden shapes, a part leaves them", el_type_part, true, true,
         [](ElementCreate& t) {
             ModelElement& target = t.part(t.root());
             app->context_menu_value = target.id;
             return target.id;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model_reset();
        history_startup();
        app->setting_hide_shapes = c.hide_shapes;
        const int parent = c.setup(*this);
        settle();
        const std::string before = tree_text();
        elements_shown();

        if (c.menu) script_execute(script_action_element_create_menu, {c.kind});
        else script_execute(script_action_element_create, {c.kind});

        ModelElement& made = newest_element();
        EXPECT_EQ(made.is_part(), c.kind == el_type_part);
        if (!made.is_part()) {
            EXPECT_EQ(made.type, c.kind == el_type_block ? "block" : "plane");
        }
        EXPECT_EQ(made.value[OFFSET_Y], c.kind == el_type_plane ? 0 : c.kind == el_type_plane_3d ? -0.5 : -8);
        EXPECT_EQ(made.value[EXTRUDE], c.kind == el_type_plane_3d ? 1 : 0);
        const ModelElement* p = element_get(made.parent);
        if (parent == noone) {
            // A new top-level part made for the shape, open, holding it.
            ASSERT_TRUE(p);
            EXPECT_EQ(p->parent, root());
            EXPECT_EQ(newest().spawn_amount, 2);
        } else {
            EXPECT_EQ(made.parent, parent);
            EXPECT_EQ(newest().spawn_amount, 1);
        }
        const std::vector<int> siblings = ids(made.is_part() ? record_part_list(made.parent) : record_shape_list(made.parent));
        EXPECT_EQ(siblings.back(), made.id);
        if (p) {
            EXPECT_TRUE(p->extend);
        }
        EXPECT_TRUE(made.selected);
        EXPECT_EQ(el_edit, made.id);
        EXPECT_EQ(el_edit_amount, 1);
        EXPECT_TRUE(elements_shown());
        EXPECT_EQ(app->setting_hide_shapes, c.hide_shapes && c.kind == el_type_part);
        EXPECT_EQ(entries(), 1);
        const std::string after = tree_text();
        const bool hide_after = app->setting_hide_shapes;
        // Redo gives a part made by the tool set an open row (an empty part shows no difference).
        std::string after_redo = after;
        if (made.is_part() && !c.menu) {
            made.extend = true;
            after_redo = tree_text();
            made.extend = false;
        }

        undo();
        EXPECT_EQ(tree_text(), before);
        redo();
        EXPECT_EQ(tree_text(), after_redo);
        EXPECT_EQ(app->setting_hide_shapes, hide_after);
        EXPECT_FALSE(elements_shown());  // replays leave the category alone
    }
}

TEST_F(ElementCreate, TheLogNamesTheActionAndTheRequestedKindOnce) {
    action_element_create(el_type_block);
    undo();
    redo();
    EXPECT_EQ(logged("Action: action_element_create"), 1);
    EXPECT_EQ(logged("Created: block"), 1);
    EXPECT_EQ(logged("Created: part"), 0);
    EXPECT_EQ(logged("Undo: action_element_create"), 1);
    EXPECT_EQ(logged("Redo: action_element_create"), 1);
}

TEST_F(ElementCreate, UndoAndRedoWalkTheHistoryAndKeepTheModelChanged) {
    for (int i = 0; i < 3; ++i) action_element_create(el_type_part);
    app->model_changed = false;  // as after a save
    for (int expected : {1, 2, 3, 3}) {
        undo();
        EXPECT_EQ(app->history_pos, expected);
    }
    EXPECT_TRUE(app->model_changed);
    EXPECT_EQ(instance_number(obj_model_element), 0);
    for (int expected : {2, 1, 0, 0}) {
        redo();
        EXPECT_EQ(app->history_pos, expected);
    }
    EXPECT_EQ(instance_number(obj_model_element), 3);
    undo();
    action_element_create(el_type_block);  // drops the undone entry
    EXPECT_EQ(entries(), 3);
    EXPECT_EQ(app->history_pos, 0);
}

TEST_F(ElementCreate, BadKindsAndTargetsRecordNothing) {
    ModelElement& s = shape();
    ModelElement& gone = part(root());
    const int gone_id = gone.id;
    instance_destroy(gone_id);
    settle();
    const std::string before = tree_text();
    action_element_create(7);
    script_execute(script_action_element_create, {});
    for (int target : {s.id, gone_id, root()}) {
        app->context_menu_value = target;
        action_element_create_menu(el_type_block);
    }
    app->context_menu_value = s.parent;
    action_element_create_menu(-1);
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(tree_text(), before);
    EXPECT_EQ(logged("Element not created"), 6);

    // An edited shape outside the tree has no part for a sibling: the block gets a new part.
    el_select(*element_get(new_element(el_type_block)));
    action_element_create(el_type_block);
    const ModelElement* part_made = element_get(newest_element().parent);
    ASSERT_TRUE(part_made);
    EXPECT_EQ(part_made->parent, root());
}

TEST_F(ElementCreate, OnlyTheDirectParentOpensAndUndoClosesItAgain) {
    ModelElement& outer = part(root());
    ModelElement& inner = part(outer.id);
    ModelElement& s = block(inner.id);
    el_select(s);
    action_element_create(el_type_plane);
    EXPECT_TRUE(inner.extend);
    EXPECT_FALSE(outer.extend);
    undo();
    EXPECT_FALSE(inner.extend);
    EXPECT_FALSE(outer.extend);

    // An open parent stays open through the undo.
    inner.extend = true;
    action_element_create(el_type_block);
    undo();
    EXPECT_TRUE(inner.extend);
}

TEST_F(ElementCreate, ReplaysSkipWhatNoLongerExists) {
    action_element_create(el_type_block);
    const int made = newest_element().id;
    const int part_made = newest_element().parent;
    // Gone behind the history's back: the undo finds neither and touches nothing else.
    ModelElement& kept = part(root());
    instance_destroy(made);
    instance_destroy(part_made);
    undo();
    EXPECT_EQ(ids(app->part_list), std::vector<int>{kept.id});
    EXPECT_EQ(app->history_pos, 1);
    instance_destroy(kept.id);

    // A redo whose recorded parent names nothing makes the part but leaves the shape out.
    action_element_create(el_type_block);
    undo();
    newest().spawn_save_par[1] = "NOSUCHPART";
    redo();
    EXPECT_EQ(logged("Created element has no parent"), 1);
    EXPECT_EQ(instance_number(obj_model_element), 1);
    EXPECT_TRUE(element_get(instance_ids(obj_model_element).front())->is_part());
}
