/*
 * Drives a drag in the element tree from start to drop or cancel and checks the lists, parents and
 * history entry that result. Starting a drag takes the selected elements out of the tree, a drop
 * inserts them at the target, and a cancel or a refused target puts them back where they were. The
 * fixture plays the part of the interface: it sets the target fields and frees the drag record, so
 * a started drag has to be released before the next one begins.
 */
#include <gtest/gtest.h>

#include "history/history_fixture.h"
#include "history/tree_move.h"
#include "model/history_state.h"

namespace {

struct TreeMove : HistoryTest {
    // Starts a drag of the selection as the elements category does.
    void start() {
        settle();
        app->window_busy = "elementmove";
        action_el_move_start();
    }
    // Sets the drop target as a row would, releases, and ends the drag as the category does.
    void release(int parent, int index, bool drop = true) {
        // The target and the cleared busy state are in place before the action runs, because the
        // action takes no arguments and has to find the target in app.
        app->element_move_parent = parent;
        app->element_move_index = index;
        app->window_busy = "";
        if (drop) action_el_move();
        else action_el_move_restore();
        // The record and its lists outlive the action. The lists go first, as their ids are read
        // from the record that is destroyed last.
        DragData& d = *rec<DragData>(app->element_move_obj);
        ds_list_destroy(d.elements_list);
        ds_list_destroy(d.save_id_list);
        ds_list_destroy(d.index_list);
        instance_destroy(d.id);
    }
    void drop(int parent, int index) {
        start();
        release(parent, index);
    }
    // A part that the pointer opened by resting on it during the drag.
    void rest_open(ModelElement& part) {
        part.extend = true;
        // The part is noted by save id, and the count is raised by hand together with the list so
        // that the two agree.
        app->element_move_extend.push_back(part.save_id);
        app->element_move_extend_amount += 1;
    }
    // Gives the expected elements as ids, in the form that ids() is compared with.
    static std::vector<int> list(std::initializer_list<const ModelElement*> els) {
        std::vector<int> out;
        for (const ModelElement* el : els) out.push_back(el->id);
        return out;
    }
};

}  // namespace

TEST_F(TreeMove, PartsDroppedBelowARowArriveInOrderAndUndoRebuildsTheList) {
    ModelElement &p1 = part(root()), &p2 = part(root()), &p3 = part(root()), &p4 = part(root());
    el_select(p1);
    el_select(p3);
    start();
    EXPECT_EQ(ids(app->part_list), list({&p2, &p4}));  // carried out of the tree
    EXPECT_EQ(p1.parent, noone);
    EXPECT_EQ(app->element_move_parts, 2);
    EXPECT_EQ(app->element_move_shapes, 0);
    // The index counts the list without the carried parts. With P2 and P4 left, 2 is the place
    // after P4.
    release(root(), 2);  // the lower zone of P4's row
    EXPECT_EQ(ids(app->part_list), list({&p2, &p4, &p1, &p3}));
    History& h = newest();
    // Old places are those of the full list before anything was taken out: P1 at 0 and P3 at 2.
    EXPECT_EQ(h.element_old_index, (std::vector<int>{0, 2}));
    EXPECT_EQ(h.element_new_index, (std::vector<int>{2, 3}));
    EXPECT_EQ(h.parent_new_save_id, "root");
    EXPECT_EQ(h.element_old_par_save_id, (std::vector<std::string>{"root", "root"}));
    EXPECT_TRUE(app->extend);
    EXPECT_TRUE(p1.selected && p3.selected);  // the selection is untouched

    undo();
    // The order of putting back matters. From P2, P4, inserting P1 at 0 and then P3 at 2 gives P1,
    // P2, P3, P4; with P3 first, the list would end as P1, P2, P4, P3.
    EXPECT_EQ(ids(app->part_list), list({&p1, &p2, &p3, &p4}));
    redo();
    EXPECT_EQ(ids(app->part_list), list({&p2, &p4, &p1, &p3}));
    EXPECT_EQ(logged("Action: action_el_move"), 1);
}

TEST_F(TreeMove, APartDroppedIntoAClosedPartEndsItAndUndoClosesItAgain) {
    ModelElement& t = part(root());
    ModelElement& first = part(t.id);
    ModelElement& p = part(root());
    ModelElement& rested = part(root());
    block(rested.id);
    ModelElement& rested_too = part(rested.id);
    el_select(p);
    start();
    rest_open(rested);
    rest_open(rested_too);
    // An index of noone means a drop into the part itself, which appends after its present
    // children.
    release(t.id, noone);
    EXPECT_EQ(ids(t.part_list), list({&first, &p}));
    EXPECT_EQ(p.parent, t.id);
    EXPECT_TRUE(t.extend);
    // Counts the two parts opened by resting; the target, opened by the drop, is not among them.
    EXPECT_EQ(newest().element_extend_amount, 2);

    undo();
    EXPECT_EQ(ids(app->part_list), list({&t, &p, &rested}));
    EXPECT_FALSE(t.extend || rested.extend || rested_too.extend);
    redo();
    EXPECT_EQ(ids(t.part_list), list({&first, &p}));
    EXPECT_TRUE(t.extend && rested.extend && rested_too.extend);

    // Parts opened during a cancelled drag stay open.
    rested.extend = false;
    start();
    rest_open(rested);
    release(noone, noone, false);
    EXPECT_TRUE(rested.extend);
}

TEST_F(TreeMove, ASelectedChildOfASelectedPartTravelsOnItsOwn) {
    ModelElement& p = part(root());
    ModelElement& before = part(p.id);
    ModelElement& q = part(p.id);
    ModelElement& after = part(p.id);
    ModelElement& t = part(root());
    el_select(p);
    el_select(q);
    // The comma expression settles the tree before the text is taken, as start() does too, so the
    // texts before and after compare like with like.
    const std::string tree = (settle(), tree_text());
    drop(t.id, noone);
    // Q leaves its parent and lands beside it as a sibling, in tree order.
    EXPECT_EQ(ids(t.part_list), list({&p, &q}));
    EXPECT_EQ(ids(p.part_list), list({&before, &after}));
    undo();
    EXPECT_EQ(tree_text(), tree);
    // Q returns to its old parent at its old place, 1, and not at the end.
    EXPECT_EQ(ids(p.part_list), list({&before, &q, &after}));
}

TEST_F(TreeMove, AMixedDragPutsItsShapesAfterTheTargetsLastShape) {
    ModelElement& r = part(root());
    ModelElement& rs = block(r.id);
    ModelElement& r1 = part(r.id);
    ModelElement& r2 = part(r.id);
    ModelElement& source = part(root());
    ModelElement& s1 = block(source.id);
    ModelElement& kept = block(source.id);
    ModelElement& s2 = block(source.id);
    ModelElement& m = part(source.id);
    for (ModelElement* el : {&s1, &s2, &m}) el_select(*el);
    start();
    EXPECT_EQ(app->element_move_shapes, 2);
    EXPECT_EQ(app->element_move_parts, 1);
    // The index applies to the part list: M goes to place 1, between R1 and R2. The shapes ignore
    // it and go behind RS.
    release(r.id, 1);  // above R2's row
    EXPECT_EQ(ids(r.part_list), list({&r1, &m, &r2}));
    EXPECT_EQ(ids(r.shape_list), list({&rs, &s1, &s2}));
    undo();
    // The dragged shapes were not neighbours, so undo has to fit them around the one that stayed.
    EXPECT_EQ(ids(source.shape_list), list({&s1, &kept, &s2}));
    EXPECT_EQ(ids(source.part_list), list({&m}));

    // Shapes alone dropped into a part become its last shapes; a position past the end appends.
    el_deselect_all();
    el_select(s1);
    el_select(s2);
    drop(r.id, noone);
    EXPECT_EQ(ids(r.shape_list), list({&rs, &s1, &s2}));
    undo();
    drop(r.id, 99);
    EXPECT_EQ(ids(r.shape_list), list({&rs, &s1, &s2}));
    // The entry records the places really taken, 1 and 2 behind RS, and not the 99 that was asked
    // for.
    EXPECT_EQ(newest().element_new_index, (std::vector<int>{1, 2}));
    undo();
    EXPECT_EQ(ids(source.shape_list), list({&s1, &kept, &s2}));
}

TEST_F(TreeMove, ACancelOrATargetThatCannotTakeTheDragChangesNothing) {
    ModelElement& p = part(root());
    ModelElement& inside = part(p.id);
    ModelElement& shape = block(p.id);
    ModelElement& other = part(root());
    ModelElement& other_shape = block(other.id);
    struct Case {
        const char* name;
        std::vector<ModelElement*> selected;
        int target;
        bool cancel;
    } cases[] = {
        {"cancel", {&p}, other.id, true},
        {"no target", {&p}, noone, false},
        {"the dragged part", {&p}, p.id, false},
        {"inside the dragged part", {&p}, inside.id, false},
        {"a shape", {&p}, other_shape.id, false},
        {"the root for shapes", {&shape}, app->id, false},
        {"no record", {&p}, 123456, false},
    };
    settle();
    const std::string tree = tree_text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        el_deselect_all();
        for (ModelElement* el : c.selected) el_select(*el);
        // Taken again after selecting, so that a difference made by the selection is not put down
        // to the drag.
        const std::string selected = tree_text();
        start();
        release(c.target, noone, !c.cancel);
        // Starting the drag has already taken the elements out of the tree, so even a refused drop
        // has to put them back in place.
        EXPECT_EQ(tree_text(), selected);
        EXPECT_EQ(app->history_amount, 0);
    }
    el_deselect_all();
    EXPECT_EQ(tree_text(), tree);
    EXPECT_EQ(logged("Action: action_el_move"), 0);
}

TEST_F(TreeMove, TheDragMeasuresTheWidestCarriedName) {
    ModelElement& a = named_part(root(), "ab");
    ModelElement& b = named_part(root(), "abcd");
    el_select(a);
    el_select(b);
    auto before = element_move_name_width;
    // The measuring function is swapped for ten units per character, so the result does not depend
    // on a font. It is put back right after start(), which does the measuring, so later tests get
    // the real one.
    element_move_name_width = [](const std::string& name) { return int(name.size()) * 10; };
    start();
    element_move_name_width = before;
    // The widest name counts, not the sum: "ab" gives 20 and "abcd" gives 40.
    EXPECT_DOUBLE_EQ(app->element_move_width, 40);
    // Nothing is left to check, but the carried parts have to go back and the drag record has to
    // be freed.
    release(noone, noone, false);
}
