/*
 * Checks where elements end up when they are created, moved or given a depth. Two orders are kept
 * apart: each parent's own lists, which el_set_parent changes, and the one global render_list,
 * which holds parts only and is sorted by depth. A part's depth is stored first and
 * part_update_depth called after it, since setting the field alone does not move the part. Ids are
 * compared rather than records, because a list holds ids.
 */
#include <cfloat>
#include <span>
#include <vector>

#include "model/model_fixture.h"

using ElementTree = ModelTest;

TEST_F(ElementTree, SetParentCountsPositionsWithoutTheMovedElement) {
    struct Case {
        double index;
        std::vector<int> order;  // of x, y, z by their position in the names below
    } cases[] = {
        {0, {0, 1, 2}},  {-1, {1, 2, 0}}, {1, {1, 0, 2}},  {2, {1, 2, 0}},
        {-0.000005, {0, 1, 2}},  // within the tolerance of 0
        {3, {1, 2, 0}},  {7, {1, 2, 0}},  {1e300, {1, 2, 0}},  // past the end appends
        {1.7, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ModelElement& p = part(root());
        int kids[3] = {part(p.id).id, part(p.id).id, part(p.id).id};
        // x leaves the list before its new place is counted. Index 1 among the remaining y and z
        // gives y, x, z, while index 2 is already the end. A fraction is cut off, so 1.7 acts as
        // 1, and -1 stands for the end.
        el_set_parent(*element_get(kids[0]), p.id, c.index);
        std::vector<int> want;
        for (int k : c.order) want.push_back(kids[k]);
        EXPECT_EQ(ids(p.part_list), want);
        EXPECT_EQ(element_get(kids[0])->parent, p.id);
    }
}

TEST_F(ElementTree, SetParentMovesBetweenParentsAndKeepsEveryElementInOneList) {
    ModelElement& a = part(root());
    ModelElement& b = part(root());
    ModelElement& s = block(a.id);
    ModelElement& q = part(a.id);
    el_set_parent(s, b.id);
    el_set_parent(q, b.id, 0);
    EXPECT_TRUE(ids(a.shape_list).empty());
    EXPECT_TRUE(ids(a.part_list).empty());
    EXPECT_EQ(ids(b.shape_list), std::vector<int>{s.id});
    EXPECT_EQ(ids(b.part_list), std::vector<int>{q.id});
    EXPECT_EQ(s.parent, b.id);

    // A parent that cannot hold the element leaves it out of every list, and says so.
    for (int nowhere : {root(), noone, 99999}) {
        // The root holds no shapes, and neither noone nor 99999 names a record. The shape still
        // leaves its old list, and its parent is cleared so that it never names a part that does
        // not list it.
        el_set_parent(s, nowhere);
        EXPECT_EQ(s.parent, noone);
        EXPECT_TRUE(ids(b.shape_list).empty());
        el_set_parent(s, b.id);
    }
    el_set_parent(q, noone);
    EXPECT_EQ(q.parent, noone);
    EXPECT_TRUE(ids(b.part_list).empty());
}

TEST_F(ElementTree, NewPartGoesUnderTheEditedPartElseTheRoot) {
    ModelElement& edited_part = part(root());
    ModelElement& edited_shape = block(edited_part.id);
    struct Case {
        const char* name;
        int edit, parent;
    } cases[] = {
        {"part edited", edited_part.id, edited_part.id},
        {"shape edited", edited_shape.id, root()},
        {"nothing edited", noone, root()},
        {"edited element gone", 99999, root()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        el_edit = c.edit;
        ModelElement& el = *element_get(new_element(el_type_part));
        EXPECT_EQ(el.parent, c.parent);
        EXPECT_EQ(ids(record_part_list(c.parent)).back(), el.id);
        // No depth is changed in this test, so each new part sorts in behind all those already
        // there.
        EXPECT_EQ(ds_list_find_index(render_list, el.id), ds_list_size(render_list) - 1);
        EXPECT_TRUE(ds_list_exists(el.part_list) && ds_list_exists(el.shape_list));
    }
}

TEST_F(ElementTree, NewShapesAreUnattachedAndFlagged) {
    const int before = ds_list_size(render_list);
    struct Case {
        int kind;
        const char* type;
    } cases[] = {{el_type_block, "block"}, {el_type_plane, "plane"}, {el_type_plane_3d, "plane"}};
    for (const Case& c : cases) {
        ModelElement& s = *element_get(new_element(c.kind));
        EXPECT_EQ(s.element_type, element_type_shape);
        EXPECT_EQ(s.type, c.type);
        EXPECT_TRUE(s.update_vbuffer);
        EXPECT_EQ(s.parent, noone);
        EXPECT_EQ(s.value[EXTRUDE], 0);  // the caller turns a 3D plane's on
        EXPECT_EQ(s.part_list, noone);
    }
    EXPECT_EQ(ds_list_size(render_list), before);
}

TEST_F(ElementTree, PartsAreSortedByDepthBehindEqualDepths) {
    struct Case {
        double depth;
        int position;
    } cases[] = {{0, 2}, {7, 3}, {-1, 0}, {5, 3}, {5.000004, 3}, {4.999996, 3}, {4.99998, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        model_reset();
        // The list starts with depths 0, 0 and 5, and a part goes behind those equal to its own
        // within the tolerance. So 4.999996 counts as 5 and lands at position 3, while 4.99998 is
        // too far off and lands at 2.
        for (double d : {0.0, 0.0, 5.0}) {
            ModelElement& p = part(root());
            p.depth = depth_single(d);
            part_update_depth(p);
        }
        ModelElement& p = part(root());
        p.depth = depth_single(c.depth);
        // The part has been in the list since part() made it, so this call must move its entry.
        // Adding a second one would make the size 5.
        part_update_depth(p);
        EXPECT_EQ(ds_list_find_index(render_list, p.id), c.position);
        EXPECT_EQ(ds_list_size(render_list), 4);
    }
    // Sorting again without a change moves a part behind the others of its depth.
    std::vector<int> order = ids(render_list);
    part_update_depth(*element_get(order[0]));
    EXPECT_EQ(ids(render_list), (std::vector<int>{order[1], order[0], order[2], order[3]}));
}

// Parts read together are sorted in as one by one they would be, after the parts already there;
// also when depths lie within the tolerance of each other, where no plain sort would do.
TEST_F(ElementTree, PartsSortedInTogetherKeepTheOneByOneOrder) {
    // In the last table, equality within the tolerance does not carry over: a depth can equal two
    // others that differ from each other. A standard sort requires that it does carry over, and
    // here the result also depends on the order in which parts arrive.
    const std::vector<std::vector<double>> tables = {
        {0, 5, 0, -1, 7, 5, 0, 2}, {3, 2, 1, 0, 0, 1}, {0, 0.000004, 0.000008, 0, -0.000003, 0.000012}};
    for (const std::vector<double>& depths : tables) {
        SCOPED_TRACE(testing::PrintToString(depths));
        model_reset();
        std::vector<int> made;
        for (double d : depths) {
            ModelElement& p = *instance_new<ModelElement>();
            p.depth = depth_single(d);
            made.push_back(p.id);
        }
        for (int id : made) part_update_depth(*element_get(id));
        const std::vector<int> one_by_one = ids(render_list);
        // The same parts are placed again from an empty list, so a different result can only come
        // from the way they are sorted in.
        ds_list_clear(render_list);
        // The first two are in the list already.
        part_update_depth(*element_get(made[0]));
        part_update_depth(*element_get(made[1]));
        parts_sort_in(std::span(made).subspan(2));
        EXPECT_EQ(ids(render_list), one_by_one);
    }
}

TEST(RecordDepth, HeldInSinglePrecision) {
    EXPECT_EQ(depth_single(16777216), 16777216.0f);
    // A float has 24 significant bits, so 16777217, one above 2 to the power of 24, cannot be held
    // and becomes 16777216.
    EXPECT_EQ(depth_single(16777217), 16777216.0f);
    EXPECT_EQ(double(depth_single(0.1)), double(0.1f));
    // Depths beyond the range stop at the largest float, since a plain conversion of such a number
    // is undefined in C++.
    EXPECT_EQ(depth_single(1e300), FLT_MAX);
    EXPECT_EQ(depth_single(-1e300), -FLT_MAX);
}
