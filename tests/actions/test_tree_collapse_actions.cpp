#include <gtest/gtest.h>

#include "actions/actions_fixture.h"
#include "actions/tree_collapse_actions.h"
#include "runtime/scripts.h"

namespace {

struct TreeCollapse : ActionsTest {
    // Open top part A holding open B (holding a shape) and closed C; closed top part D; a shape
    // with its own extend set, which neither action touches.
    ModelElement *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *s = nullptr;
    void SetUp() override {
        ActionsTest::SetUp();
        a = &part(root());
        b = &part(a->id);
        c = &part(a->id);
        d = &part(root());
        s = &block(b->id);
        a->extend = b->extend = true;
        s->extend = true;
    }
    std::string open() const {
        std::string out;
        for (const ModelElement* el : {a, b, c, d, s}) out += el->extend ? "1" : "0";
        return out;
    }
};

}  // namespace

TEST_F(TreeCollapse, CollapseRecordsTheOpenPartsAndUndoOpensExactlyThose) {
    action_collapse_all();
    EXPECT_EQ(open(), "00001");
    EXPECT_EQ(newest().save_var_amount, 2);
    EXPECT_TRUE(app->model_changed);
    undo();
    EXPECT_EQ(open(), "11001");
    redo();
    EXPECT_EQ(open(), "00001");
    undo();
    script_execute(ScriptByName{"action_expand_all"});
    EXPECT_EQ(open(), "11111");
    EXPECT_EQ(newest().save_var_amount, 2);  // C and D
    undo();
    EXPECT_EQ(open(), "11001");
}

TEST_F(TreeCollapse, RepeatsMergeIntoOneEntryThatRecordsNothingMore) {
    action_collapse_all();
    action_collapse_all();
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(newest().save_var_amount, 0);
    undo();  // the merged entry now names no part
    EXPECT_EQ(open(), "00001");
    action_expand_all();
    action_collapse_all();
    EXPECT_EQ(entries(), 2);
}

TEST_F(TreeCollapse, APartGoneSinceIsSkippedByTheReplays) {
    action_collapse_all();
    instance_destroy(s->id);
    instance_destroy(b->id);
    undo();
    EXPECT_TRUE(a->extend);
    EXPECT_FALSE(c->extend);
    redo();
    EXPECT_FALSE(a->extend);
}
