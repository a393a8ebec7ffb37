#include "model/element_copies.h"
#include "model/model_fixture.h"
#include "model/save_ids.h"
#include "model/texture_record.h"

using ElementCopies = ModelTest;

TEST_F(ElementCopies, DuplicateCopiesTheSubtreeDepthFirst) {
    ModelElement& first = part(root());
    ModelElement& p = part(root());
    ModelElement& s1 = block(p.id);
    ModelElement& s2 = make(el_type_plane, p.id);
    ModelElement& c = part(p.id);
    ModelElement& s3 = block(c.id);
    Texture& tex = *instance_new<Texture>();
    p.name = "body";
    s2.name = "body";
    c.name = "arm";
    p.depth = 3;
    part_update_depth(p);
    s1.value[TEXTURE] = tex.id;
    s1.value[POS_X] = 12.5;
    p.locked = true;
    p.extend = true;
    for (ModelElement* s : {&s1, &s2, &s3}) s->update_vbuffer = false;
    const std::vector<int> root_parts = ids(app->part_list);
    const double seed = save_id_seed;

    ModelElement& d = *element_get(el_duplicate(p));
    EXPECT_EQ(save_id_seed, seed + 5);
    // Made in this order: the part, its shapes, then the child part and its shape.
    const std::vector<int> newest = instance_ids(obj_model_element);
    const std::vector<ModelElement*> sources{&p, &s1, &s2, &c, &s3};
    for (std::size_t i = 0; i < sources.size(); ++i) {
        ModelElement& src = *sources[i];
        ModelElement& dup = *element_get(src.copy);
        EXPECT_EQ(dup.id, newest[sources.size() - 1 - i]);
        EXPECT_EQ(dup.name, src.name);
        EXPECT_EQ(dup.type, src.type);
        EXPECT_EQ(dup.value, src.value);
        EXPECT_NE(dup.save_id.str(), src.save_id.str());
        EXPECT_EQ(dup.update_vbuffer, !src.is_part());
        EXPECT_EQ(dup.copy, noone);
        EXPECT_EQ(dup.root_copy, noone);
    }
    EXPECT_EQ(element_get(s1.copy)->value[TEXTURE], tex.id);
    EXPECT_TRUE(d.locked && d.extend);
    EXPECT_EQ(d.depth, 3);

    // The copy names the parent but waits to be placed, right behind its source.
    EXPECT_EQ(d.parent, root());
    EXPECT_EQ(d.parent_tree_index, 1);
    EXPECT_EQ(ids(app->part_list), root_parts);
    ModelElement& dc = *element_get(c.copy);
    EXPECT_EQ(ids(d.shape_list), (std::vector<int>{s1.copy, s2.copy}));
    EXPECT_EQ(ids(d.part_list), std::vector<int>{c.copy});
    EXPECT_EQ(ids(dc.shape_list), std::vector<int>{s3.copy});
    EXPECT_EQ(element_get(s2.copy)->parent, d.id);
    EXPECT_EQ(element_get(s2.copy)->parent_tree_index, 1);
    EXPECT_EQ(element_get(s3.copy)->parent, dc.id);
    // Both copied parts are drawn, the deeper one in its depth's place.
    EXPECT_EQ(ids(render_list), (std::vector<int>{first.id, c.id, dc.id, p.id, d.id}));

    // The copy goes with its source's texture untouched when the source goes.
    instance_destroy(s1.id);
    EXPECT_TRUE(instance_exists(tex.id));
    EXPECT_EQ(element_get(d.id)->shape_list, d.shape_list);
}

TEST_F(ElementCopies, SavedCopyHoldsTheParentAsASaveIdUntilRestored) {
    ModelElement& p = part(root());
    block(p.id);
    ModelElement& s = block(p.id);
    s.name = "leaf";
    s.display_name = "Leaf";
    s.hidden = s.tree_locked = true;
    s.depth = 2;

    ElementCopy saved;
    el_copy(s, saved);
    EXPECT_EQ(saved.parent, Value(p.id));
    EXPECT_EQ(saved.parent_tree_index, 1);
    el_get_save_ids(saved);
    EXPECT_EQ(saved.parent, Value(p.save_id.str()));
    EXPECT_EQ(saved.name, "leaf");
    EXPECT_EQ(saved.display_name, "Leaf");
    EXPECT_EQ(saved.element_type, element_type_shape);

    ModelElement& restored = *instance_new<ModelElement>();
    el_copy(saved, restored);
    EXPECT_EQ(restored.parent_tree_index, 1);  // the copy's own, not a live position
    el_find_save_ids(restored);
    EXPECT_EQ(restored.parent, p.id);
    EXPECT_EQ(restored.type, "block");
    EXPECT_TRUE(restored.hidden && restored.tree_locked && !restored.locked);
    EXPECT_EQ(restored.depth, 2);

    // The root becomes "root"; no parent, or a parent since gone, becomes noone again.
    ElementCopy top;
    el_copy(p, top);
    el_get_save_ids(top);
    EXPECT_EQ(top.parent, Value("root"));
    ElementCopy loose;
    el_copy(*element_get(new_element(el_type_block)), loose);
    EXPECT_EQ(loose.parent_tree_index, -1);
    el_get_save_ids(loose);
    EXPECT_EQ(loose.parent, Value(""));
    el_copy(loose, restored);
    el_find_save_ids(restored);
    EXPECT_EQ(restored.parent, noone);
}

// The parent a copy keeps names its children's parent by save id: exactly that text, whether it
// fits in place or not, and never when the parent is still a record id.
TEST_F(ElementCopies, SavedParentNamesExactlyItsSaveId) {
    using namespace std::string_literals;
    struct Case {
        std::string kept, asked;
        bool same;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", true}, {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO", false},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOP", false},  {"root", "root", true},
        {"root", "roots", false},                        {"", "", true},
        {"", "A", false},                                {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ", true},
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP", false}, {"AB\0C"s, "AB\0C"s, true},
        {"AB\0C"s, "AB", false},                         {"AB", "AB\0"s, false},
    };
    for (const Case& c : cases) {
        CopyParent parent(7);
        parent = c.kept;
        EXPECT_EQ(parent.names(c.asked), c.same) << c.kept << " / " << c.asked;
        EXPECT_EQ(parent.str(), c.kept);
        EXPECT_TRUE(parent == Value(c.kept));
    }
    CopyParent id(7);
    EXPECT_FALSE(id.names(""));
    EXPECT_TRUE(id == Value(7));
    EXPECT_EQ(id.str(), "");
}
