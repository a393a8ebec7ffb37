/*
 * Runs the selection operations over small trees of parts and shapes and checks the state they
 * leave behind. After a step, expect_selection compares the selected flag of each element, the
 * running count and the id of the edited element, so a stray selection fails as well as a lost
 * one. Selecting also marks the elements below a part, and those marks are checked one by one. The
 * hidden and locked flags are passed down by separate update calls that the test must make itself.
 * The last test runs one long sequence in which each step starts from the state the previous one
 * left.
 */
#include "model/model_fixture.h"

#include <functional>

namespace {

struct Selection : ModelTest {
    // The walk covers all elements, so any element not listed must be unselected. List an element
    // once at most: the list's size is also the expected count.
    void expect_selection(std::initializer_list<const ModelElement*> selected, int edit) {
        with_all<ModelElement>([&](ModelElement& el) {
            bool want = false;
            for (const ModelElement* s : selected) want = want || s == &el;
            EXPECT_EQ(el.selected, want) << el.id;
        });
        EXPECT_EQ(el_edit_amount, int(selected.size()));
        EXPECT_EQ(el_edit, edit);
    }
};

}  // namespace

TEST_F(Selection, AddingAndTakingAwayKeepTheCountAndTheEditedElement) {
    ModelElement& a = part(root());
    ModelElement& b = part(root());
    el_select(a);
    el_select(b);
    el_select(b);  // a second click changes nothing
    expect_selection({&a, &b}, b.id);
    // With b gone the edit falls back to a. The second call finds b already unselected and must
    // not lower the count again.
    el_deselect(b);
    el_deselect(b);
    expect_selection({&a}, a.id);
    el_deselect(a);
    expect_selection({}, noone);
}

TEST_F(Selection, DeselectEditsTheEarliestCreatedStillSelected) {
    ModelElement& k = part(root());
    ModelElement& l = block(k.id);
    ModelElement& m = part(root());
    // Tree order differs from creation order, which alone decides.
    el_set_parent(m, root(), 0);
    for (ModelElement* el : {&l, &k, &m}) el_select(*el);
    expect_selection({&k, &l, &m}, m.id);
    // Here l was selected before k, yet k becomes the edited element because it was created first.
    el_deselect(m);
    expect_selection({&k, &l}, k.id);
    el_deselect(k);
    expect_selection({&l}, l.id);
}

TEST_F(Selection, SelectingAPartMarksEverythingBelowIt) {
    ModelElement& p = part(root());
    ModelElement& c = part(p.id);
    ModelElement& s = block(c.id);
    ModelElement& other = block(part(root()).id);
    el_select(c);
    EXPECT_FALSE(c.parent_is_selected);
    EXPECT_TRUE(s.parent_is_selected);
    // c is selected itself and still gets the mark, since the mark speaks only of what lies above
    // an element. p has no selected part above it and stays unmarked.
    el_select(p);
    EXPECT_TRUE(c.parent_is_selected);
    EXPECT_FALSE(p.parent_is_selected);
    EXPECT_FALSE(other.parent_is_selected);

    // Selecting one shape alone clears the rest, its own mark included.
    el_select_single(s);
    expect_selection({&s}, s.id);
    EXPECT_FALSE(s.parent_is_selected);
    EXPECT_FALSE(c.parent_is_selected);
}

TEST_F(Selection, SelectAllTakesTheTopLevelPartsInTreeOrder) {
    std::vector<ModelElement*> top, below;
    for (int i = 0; i < 3; ++i) {
        ModelElement& p = part(root());
        ModelElement& c = part(p.id);
        top.push_back(&p);
        below.push_back(&c);
        below.push_back(&block(p.id));
        below.push_back(&block(c.id));
    }
    // The move puts creation order and tree order at odds. top[2], now at index 0, is the one
    // expected to be edited after selecting all.
    el_set_parent(*top[2], root(), 0);
    el_deselect_all();
    el_select_all();
    expect_selection({top[0], top[1], top[2]}, top[2]->id);
    for (ModelElement* p : top) EXPECT_FALSE(p->parent_is_selected);
    // Nested parts and shapes are only marked, not selected, so the count stays at 3 for 12
    // elements.
    for (ModelElement* el : below) EXPECT_TRUE(el->parent_is_selected);
    EXPECT_TRUE(el_selection_is_all());
    // A part added afterwards is not selected.
    part(root());
    EXPECT_FALSE(el_selection_is_all());

    el_select_all();
    EXPECT_TRUE(el_selection_is_all());
    el_deselect_all();
    expect_selection({}, noone);
    // An empty selection does not count as all while the model has parts.
    EXPECT_FALSE(el_selection_is_all());
    for (ModelElement* el : below) EXPECT_FALSE(el->parent_is_selected);
}

TEST_F(Selection, SelectAllAndDeselectAllOnAnEmptyModel) {
    el_deselect_all();
    el_select_all();
    expect_selection({}, noone);
    // A stale mark is cleared even when nothing is selected.
    ModelElement& s = block(part(root()).id);
    // Set by hand with a count of 0, so el_deselect_all may not return early just because nothing
    // is selected.
    s.parent_is_selected = true;
    el_deselect_all();
    EXPECT_FALSE(s.parent_is_selected);
    expect_selection({}, noone);
}

TEST_F(Selection, HiddenAndLockedPassDownTheTree) {
    // Pairs an element's own switch with the flag derived from its ancestors, so one body tests
    // both kinds through member pointers.
    struct Flags {
        bool ModelElement::*own;
        bool ModelElement::*tree;
        void (*update)(bool, int);
    } kinds[] = {{&ModelElement::hidden, &ModelElement::tree_hidden, el_update_hidden_tree},
                 {&ModelElement::locked, &ModelElement::tree_locked, el_update_lock_tree}};
    for (const Flags& f : kinds) {
        model_reset();
        ModelElement& p = part(root());
        ModelElement& t = block(p.id);
        ModelElement& q = part(p.id);
        ModelElement& s = block(q.id);
        ModelElement& r = part(root());
        ModelElement& alone = block(r.id);
        // An own switch acts only on what lies below: p and alone have theirs on, yet their tree
        // flags stay false.
        p.*f.own = true;
        alone.*f.own = true;
        r.*f.tree = true;  // stale, recomputed
        f.update(false, root());
        EXPECT_FALSE(p.*f.tree);
        for (ModelElement* el : {&t, &q, &s}) EXPECT_TRUE(el->*f.tree);
        EXPECT_FALSE(r.*f.tree);
        EXPECT_FALSE(alone.*f.tree);

        // From a part down, with what lies above given.
        p.*f.own = false;
        // The given value becomes the start element's own tree flag. It reaches s as well,
        // although neither p nor q has its switch on.
        f.update(true, q.id);
        EXPECT_TRUE(q.*f.tree);
        EXPECT_TRUE(s.*f.tree);
        f.update(false, q.id);
        EXPECT_FALSE(s.*f.tree);
        f.update(false, 99999);  // names nothing: no effect
    }
    // Without a start record the whole model is walked.
    ModelElement& h = part(root());
    ModelElement& hs = block(h.id);
    h.hidden = h.locked = true;
    // A default argument is not part of a function pointer's type, so the table's calls must name
    // a start; these direct calls can leave it out.
    el_update_hidden_tree(false);
    el_update_lock_tree(false);
    EXPECT_TRUE(hs.tree_hidden);
    EXPECT_TRUE(hs.tree_locked);
}

// The counts of selected parts and shapes, checked against a walk over the model after each step
// of a run through every selection operation and the destruction of selected elements.
TEST_F(Selection, PartAndShapeCountsFollowEveryOperation) {
    ModelElement& p = part(root());
    ModelElement& q = part(p.id);
    ModelElement& a = block(p.id);
    ModelElement& b = block(q.id);
    ModelElement& r = part(root());
    // Ids are copied because a later step destroys q and b with it, after which the references may
    // not be used.
    const int q_id = q.id, b_id = b.id;
    struct Step {
        const char* what;
        std::function<void()> run;
        // Totals expected after the step, not changes. Selecting all with r and the shape a
        // selected gives 2 and 1: p and r are the top-level parts, and a stays selected.
        // Destroying q takes 3 and 1 to 2 and 0, as b goes with it.
        int parts, shapes;
    } steps[] = {
        {"select a part", [&] { el_select(p); }, 1, 0},
        {"select a shape", [&] { el_select(a); }, 1, 1},
        {"select the same again", [&] { el_select(a); }, 1, 1},
        {"select a nested part and shape", [&] { el_select(*element_get(q_id)), el_select(*element_get(b_id)); }, 2, 2},
        {"deselect a shape", [&] { el_deselect(a); }, 2, 1},
        {"deselect it again", [&] { el_deselect(a); }, 2, 1},
        {"select single a shape", [&] { el_select_single(a); }, 0, 1},
        {"select single the same", [&] { el_select_single(a); }, 0, 1},
        {"select all over a selected part", [&] { el_select(r), el_select_all(); }, 2, 1},
        {"deselect all", [&] { el_deselect_all(); }, 0, 0},
        {"select all", [&] { el_select_all(); }, 2, 0},
        {"select the nested ones", [&] { el_select(*element_get(q_id)), el_select(*element_get(b_id)); }, 3, 1},
        {"destroy a selected part with a selected shape in it", [&] { instance_destroy(q_id); }, 2, 0},
        {"destroy an unselected shape", [&] { instance_destroy(a.id); }, 2, 0},
        {"model reset", [&] { model_reset(); }, 0, 0},
    };
    for (const Step& step : steps) {
        step.run();
        int parts = 0, shapes = 0;
        with_all<ModelElement>([&](ModelElement& el) {
            if (el.selected) ++(el.is_part() ? parts : shapes);
        });
        // The walk is checked against the table first, then the counters against the walk, so a
        // failure tells a wrong selection from a wrong count.
        EXPECT_EQ(parts, step.parts) << step.what;
        EXPECT_EQ(shapes, step.shapes) << step.what;
        EXPECT_EQ(el_selected_parts(), parts) << step.what;
        EXPECT_EQ(el_selected_shapes(), shapes) << step.what;
        EXPECT_EQ(el_edit_amount, parts + shapes) << step.what;
    }
}
