/*
 * Checks the toggles for open, locked and hidden elements, which act on an id and not on the
 * selection. Repeated toggles of one action merge into one entry that remembers the elements it
 * touched, and lock and hide also have to refresh the flags that descendants take from their
 * ancestors after the action, undo and redo.
 */
#include <gtest/gtest.h>

#include "history/history_fixture.h"
#include "history/selection_actions.h"
#include "history/toggle_actions.h"

using ToggleActions = HistoryTest;

TEST_F(ToggleActions, TogglesOfOneActionMergeAndUndoEveryElementTheyTouched) {
    ModelElement& a = part(root());
    ModelElement& b = part(root());
    action_el_extend(a.id);
    action_el_extend(a.id);
    EXPECT_EQ(app->history_amount, 1);
    // Closed to open to closed: the merged entry starts and ends at closed, so undo and redo both
    // leave the part closed.
    EXPECT_FALSE(a.extend);
    undo();
    EXPECT_FALSE(a.extend);
    redo();
    EXPECT_FALSE(a.extend);

    action_el_select_all();  // another action between: a step of its own
    action_el_extend(a.id);
    action_el_extend(b.id);
    EXPECT_EQ(app->history_amount, 3);
    EXPECT_EQ(newest().save_var_save_id, (std::vector<std::string>{a.save_id, b.save_id}));
    undo();
    EXPECT_FALSE(a.extend || b.extend);
    redo();
    EXPECT_TRUE(a.extend && b.extend);
    EXPECT_EQ(logged("Undo: action_el_extend"), 2);
}

TEST_F(ToggleActions, LockAndHideBringTheTreeFlagsUpToDateInEveryMode) {
    struct Case {
        const char* name;
        void (*action)(int);
        // Pointers to members let the same checks run on the element's own flag and on the
        // inherited one.
        bool ModelElement::*own;
        bool ModelElement::*tree;
    } cases[] = {
        {"lock", action_el_lock, &ModelElement::locked, &ModelElement::tree_locked},
        {"hide", action_el_hide, &ModelElement::hidden, &ModelElement::tree_hidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history_clear();
        ModelElement& outer = part(root());
        ModelElement& p = part(outer.id);
        ModelElement& child = part(p.id);
        ModelElement& shape = block(child.id);
        c.action(p.id);
        EXPECT_TRUE(p.*c.own);
        EXPECT_FALSE(p.*c.tree);  // as its ancestors give it
        EXPECT_TRUE(child.*c.tree && shape.*c.tree);
        undo();
        EXPECT_FALSE(p.*c.own || child.*c.tree || shape.*c.tree);
        redo();
        EXPECT_TRUE(child.*c.tree && shape.*c.tree);
        undo();
        outer.*c.own = true;  // another ancestor keeps them set
        c.action(p.id);
        undo();
        // The outer flag was set directly, outside the history. Undo therefore has to work the
        // inherited flags out from the ancestors again; just clearing them would give false here.
        EXPECT_TRUE(child.*c.tree && shape.*c.tree);
    }
}
