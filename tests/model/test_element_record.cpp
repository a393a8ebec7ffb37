/*
 * Checks an element record from creation to destruction: the values and save id it starts with,
 * what goes when it is destroyed, and the helpers that find its list, its shown name and the
 * shapes needing new vertex buffers. New elements take their value tables from the root record in
 * app, so the tests change app->value_default first and create elements afterwards. References to
 * a record end with it, so checks on destroyed records use ids copied beforehand.
 */
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "bridge/texts.h"
#include "model/model_fixture.h"
#include "model/texture_record.h"
#include "runtime/vertex_buffers.h"

TEST(ElementValues, DefaultsOfEveryIdAndOfNumbersThatNameNone) {
    // The position in this list is the id, so ids run from 0 to 66. Entries left out at the end
    // would silently count as 0, so a new id with another default needs its number here, in the
    // right place.
    const double expected[element_value_count] = {
        0, 0, 0,  0, 0, 0,  1, 1, 1,          // position, rotation, scale
        1, 1, 0, 16777215, 0, 0,              // colours
        1, 1, 0, 0, 4, 4,                     // bend enabled, lock, offset, custom size, size, part
        0, 0, 0,  -180, -180, -180,  180, 180, 180,  0, 0, 0,  0, 0, 0,  // axes, limits, invert, angle
        0, 1, 0, 0, 0, 0, 0, 0, 0,            // inherit bend, shape flags
        0, 0,  0, 0, 0, 0, 0, 0,              // uv, from, to
        -8, -8, 0, 16, 16, 16,                // offset, size
        0, 0, 0, 0, 0, 0,                     // inflate, wind
        0, noone};                            // open position tab, texture
    for (int id = 0; id < element_value_count; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(element_value_default(id), expected[id]);
        EXPECT_EQ(element_value_defaults()[std::size_t(id)], expected[id]);
    }
    EXPECT_EQ(element_value_default(BEND_PART), bend_part_upper);
    EXPECT_EQ(element_value_default(WIND_AXIS), wind_axis_none);
    // Ids match within the tolerance; anything else is 0.
    EXPECT_EQ(element_value_default(6.000004), 1);
    EXPECT_EQ(element_value_default(65.999996), noone);
    // Ids 6 and 7 both default to 1, so a 0 for 6.5 shows that it was not rounded to either.
    // Converting 1e300 or a not-a-number to int is undefined in C++, so such ids have to be turned
    // away before they become an index.
    for (double id : {-1.0, 67.0, 6.5, -0.5, 1e300, std::nan("")}) EXPECT_EQ(element_value_default(id), 0) << id;
}

using ElementRecord = ModelTest;

TEST_F(ElementRecord, NewElementsCopyTheRootTablesAndGetTheirOwnSaveIds) {
    app->value_default[POS_X] = 5;  // the root's table is what a new element starts from
    std::set<std::string> seen{app->save_id.str()};
    for (int i = 0; i < 40; ++i) {
        ModelElement& el = i % 2 ? block(noone) : part(root());
        EXPECT_EQ(el.value_default, app->value_default);
        EXPECT_EQ(el.value_inherit, app->value_default);
        EXPECT_EQ(el.value, app->value_default);
        const std::string& id = el.save_id;
        ASSERT_EQ(id.size(), 16u);
        for (char c : id) EXPECT_TRUE(std::isdigit(c) || std::isupper(c)) << id;
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
    Texture& tex = *instance_new<Texture>();
    EXPECT_EQ(tex.scale, 1);
    EXPECT_EQ(tex.sprite, noone);
    EXPECT_TRUE(seen.insert(tex.save_id.str()).second);
}

TEST_F(ElementRecord, ElementsShareOneDefaultsTableYetKeepTheirOwnValues) {
    ModelElement& a = part(root());
    ModelElement& b = block(noone);
    EXPECT_TRUE(a.value_default.shares(b.value_default));
    EXPECT_TRUE(a.value_inherit.shares(a.value_default));
    // Only the defaults are shared. The 7 must stay in this element's values and show neither in
    // the table both elements use nor in the other element.
    a.value[POS_X] = 7;
    EXPECT_EQ(b.value[POS_X], 0);
    EXPECT_EQ(a.value_default[POS_X], 0);
    EXPECT_EQ(b.value_inherit[POS_X], 0);

    // A later root table reaches the elements made after it only; -0 counts as its own value.
    for (const double root_x : {-0.0, 5.0}) {
        SCOPED_TRACE(root_x);
        app->value_default[POS_X] = root_x;
        ModelElement& c = part(root());
        EXPECT_EQ(c.value_default, app->value_default);
        EXPECT_TRUE(std::signbit(c.value_default[POS_X]) == std::signbit(root_x));
        EXPECT_TRUE(std::signbit(c.value[POS_X]) == std::signbit(root_x));
        // In the -0 pass the two tables compare equal with ==, so sharing has to be decided by
        // more than that, or the new part would lose the sign its root table had.
        EXPECT_FALSE(c.value_default.shares(a.value_default));
        EXPECT_EQ(a.value_default[POS_X], 0);
        EXPECT_FALSE(std::signbit(a.value_default[POS_X]));
    }
    // Going back to an earlier table shares the copy made for it.
    app->value_default[POS_X] = 0;
    EXPECT_TRUE(part(root()).value_default.shares(a.value_default));
}

TEST_F(ElementRecord, DestroyingAPartDestroysItsSubtreeAndNothingElse) {
    ModelElement& sibling = part(root());
    ModelElement& sibling_shape = block(sibling.id);
    // Counted with the sibling in place and before the doomed part exists, so both totals must
    // come back to exactly these numbers. A list or buffer that the subtree leaves behind shows as
    // a surplus.
    const std::size_t lists_before = ds_list_count();
    const int buffers_before = vertex_buffer_count();

    ModelElement& p = part(root());
    ModelElement& s1 = block(p.id);
    ModelElement& s2 = block(p.id);
    ModelElement& c = part(p.id);
    ModelElement& s3 = block(c.id);
    for (ModelElement* s : {&s1, &s2, &s3}) s->shape_vbuffer = vertex_create_buffer();
    const std::vector<int> subtree{p.id, s1.id, s2.id, c.id, s3.id};
    const int edited = s1.id;
    el_edit = edited;
    el_edit_amount = 1;

    instance_destroy(p.id);
    for (int id : subtree) EXPECT_FALSE(instance_exists(id)) << id;
    EXPECT_EQ(ids(app->part_list), std::vector<int>{sibling.id});
    EXPECT_EQ(ids(render_list), std::vector<int>{sibling.id});
    EXPECT_EQ(ids(sibling.shape_list), std::vector<int>{sibling_shape.id});
    EXPECT_EQ(vertex_buffer_count(), buffers_before);
    EXPECT_EQ(ds_list_count(), lists_before);
    // The selection is the callers' to clear.
    EXPECT_EQ(el_edit, edited);
    EXPECT_EQ(el_edit_amount, 1);
}

TEST_F(ElementRecord, DestroyingWithDamagedListsEnds) {
    ModelElement& p = part(root());
    const int other = part(root()).id;
    const int gone = block(p.id).id;
    const int elsewhere = block(other).id;
    const int self = p.id;
    instance_destroy(gone);
    ds_list_add(p.shape_list, gone);       // a record already destroyed
    ds_list_add(p.shape_list, elsewhere);  // a record whose parent is another part
    // Following this entry without a guard would start the part's destruction again from within
    // itself, without end.
    ds_list_add(p.part_list, self);        // the part itself
    ds_list_add(p.part_list, "text");
    instance_destroy(self);
    EXPECT_FALSE(instance_exists(self));
    // Being listed is what counts here: the shape goes with the part that lists it although its
    // parent is the other part, which itself survives.
    EXPECT_FALSE(instance_exists(elsewhere));
    EXPECT_TRUE(instance_exists(other));
    EXPECT_EQ(ids(app->part_list), std::vector<int>{other});
}

TEST_F(ElementRecord, ListsAndNames) {
    ModelElement& p = part(root());
    ModelElement& s = block(p.id);
    // The element's kind picks the list: a block gets the parent's shape list, a part its part
    // list. An unknown parent id gives noone, so the result need not be a list.
    EXPECT_EQ(element_get_list(p.id, s), p.shape_list);
    EXPECT_EQ(element_get_list(root(), p), app->part_list);
    EXPECT_EQ(element_get_list(root(), s), noone);  // the root holds no shapes
    EXPECT_EQ(element_get_list(12345, p), noone);

    // The map is a global, so the old one is kept and put back at the end. Otherwise later code
    // would look up texts in a map already destroyed.
    const int saved = language_english_map;
    language_english_map = ds_map_create();
    ds_map_add(language_english_map, "assetsnewpart", "New part");
    ds_map_add(language_english_map, "assetsnewshape", "New shape");
    EXPECT_EQ(element_name_get(p), "New part");
    EXPECT_EQ(element_name_get(s), "New shape");
    s.name = " head ";
    EXPECT_EQ(element_name_get(s), " head ");
    ds_map_destroy(language_english_map);
    language_english_map = saved;
}

TEST_F(ElementRecord, FlaggingForNewVertexBuffers) {
    ModelElement& p = part(root());
    ModelElement& c = part(p.id);
    ModelElement& g = part(c.id);
    ModelElement& g1 = block(g.id);
    ModelElement& g2 = block(g.id);
    ModelElement& outside = block(part(root()).id);
    // New shapes start out flagged, so the flags are cleared first. Without this the checks below
    // would pass even if the call did nothing.
    for (ModelElement* s : {&g1, &g2, &outside}) s->update_vbuffer = false;

    element_tree_update_vbuffer(p);
    EXPECT_TRUE(g1.update_vbuffer);
    EXPECT_TRUE(g2.update_vbuffer);
    EXPECT_FALSE(outside.update_vbuffer);
    // The walk passes through p and c, which hold no shapes of their own, to reach those of g, and
    // leaves the parts themselves unflagged.
    for (ModelElement* el : {&p, &c, &g}) EXPECT_FALSE(el->update_vbuffer);

    g1.update_vbuffer = g2.update_vbuffer = false;
    element_tree_update_vbuffer(g2);
    EXPECT_TRUE(g2.update_vbuffer);
    EXPECT_FALSE(g1.update_vbuffer);
}
