/*
 * Tests removing, duplicating and restoring elements and textures through the undo history. Most
 * cases build a small tree, take its text or its save ids, run an action, and compare again after
 * undo and redo. A removal destroys the records and an undo makes new ones, so restored elements
 * are looked up by save id or by list position rather than through references taken earlier. Some
 * cases fill a history entry or make a saved copy by hand to reach one restore function directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "history/element_actions.h"
#include "history/history_fixture.h"
#include "history/history_save.h"
#include "history/selection_actions.h"
#include "history/value_actions.h"
#include "model/model_files.h"
#include "model/texture_record.h"
#include "runtime/random.h"
#include "runtime/sprites.h"
#include "support/test_support.h"

namespace {

// The pointers are set by four_children and hold only while those records live: once X has been
// removed, x must not be used, even after an undo.
struct ElementActions : HistoryTest {
    // A part R at the top holding the parts W, X, Y, Z; X is open and holds a shape of its own.
    ModelElement* r = nullptr;
    ModelElement *w = nullptr, *x = nullptr, *y = nullptr, *z = nullptr;
    void four_children() {
        r = &named_part(root(), "R");
        r->extend = true;
        w = &named_part(r->id, "W");
        x = &named_part(r->id, "X");
        y = &named_part(r->id, "Y");
        z = &named_part(r->id, "Z");
        // X gets an open state, a child and a changed value, and Z a lock, so that tree_text has
        // something of each kind to lose in a faulty restore.
        x->extend = true;
        block(x->id).value[SIZE_X] = 7;
        x->value[POS_Y] = 3;
        z->locked = true;
        settle();
    }
};

}  // namespace

TEST_F(ElementActions, RemovingAndUndoingGivesTheSameTreeBack) {
    four_children();
    el_select(*x);
    el_select(*z);
    const std::string before = tree_text();
    // The list belongs to R, which is not removed, so its id stays good through every undo and
    // redo below.
    const int list = r->part_list;

    action_el_remove();
    EXPECT_EQ(names(list), (std::vector<std::string>{"W", "Y"}));
    EXPECT_EQ(el_edit, noone);
    // X and Z make one copy each; the block in X is held inside X's copy and not counted here.
    EXPECT_EQ(newest().el_save_amount, 2);
    const std::string after = tree_text();

    undo();
    EXPECT_EQ(tree_text(), before);  // save ids, names, values, extend, flags and selection
    redo();
    EXPECT_EQ(tree_text(), after);
    undo();
    redo();
    undo();
    EXPECT_EQ(tree_text(), before);
    // Two redos have run by now without logging the action again, while each of the three undos
    // has logged its own line.
    EXPECT_EQ(logged("Action: action_el_remove"), 1);
    EXPECT_EQ(logged("Undo: action_el_remove"), 3);

    // Nothing edited: nothing at all.
    action_el_deselect_all();
    // Counted after the deselect, so that an entry made by the deselect itself does not matter.
    int entries = app->history_amount;
    action_el_remove();
    action_el_duplicate();
    EXPECT_EQ(app->history_amount, entries);
}

TEST_F(ElementActions, UndoOfARemoveGivesEverySaveIdAndValueBackBitForBitAndLeavesTheSeedAsMakingThemDid) {
    // A fixed start makes the ids made in this test the same on every run.
    save_id_seed = 100;
    ModelElement& p = part(root());
    ModelElement& s = block(p.id);
    ModelElement& t = block(p.id);
    // A default kept, values beside the defaults and ones only their bits tell apart.
    const double odd[] = {-0.0, std::nan(""), -std::nan(""), 5e-324, 1e308, -1e-9};
    // The six values go into consecutive slots starting at POS_X.
    for (std::size_t i = 0; i < std::size(odd); ++i) s.value[POS_X + i] = odd[i];
    t.value[SIZE_Y] = element_value_defaults()[SIZE_Y];
    // Values all exact in single precision, and a table where only the last one is not.
    const double floats[] = {2.5, -0.0, double(0.1f), std::nan(""), double(-3e30f)};
    for (std::size_t i = 0; i < std::size(floats); ++i) t.value[POS_X + i] = floats[i];
    ModelElement& u = block(p.id);
    u.value[POS_X] = 2.5;
    u.value[POS_Y] = 0.1;
    settle();
    // Copied out now, because the removal destroys the records that s, t and u refer to.
    const ValueTable s_values = s.value, t_values = t.value, u_values = u.value;
    const std::string u_id = u.save_id;
    // Save ids read from a file may be of any length.
    p.save_id = std::string("a save id longer than the ids made");
    t.save_id = std::string("t");
    const std::string s_id = s.save_id, t_id = t.save_id;
    el_select(p);
    action_el_remove();
    // The entry keeps the seed that the undo starts making records from, so it is read before the
    // undo runs.
    const double seed = newest().save_save_id_seed;
    undo();
    const ModelElement* s2 = element_get(save_id_find(s_id));
    const ModelElement* t2 = element_get(save_id_find(t_id));
    ASSERT_TRUE(s2 && t2);
    EXPECT_EQ(s2->parent, save_id_find(std::string("a save id longer than the ids made")));
    // Compared as bytes, because == would call a restored NaN different from itself and would not
    // tell -0.0 from 0.0.
    EXPECT_EQ(std::memcmp(s2->value.array().data(), s_values.data(), sizeof s_values), 0);
    EXPECT_EQ(std::memcmp(t2->value.array().data(), t_values.data(), sizeof t_values), 0);
    const ModelElement* u2 = element_get(save_id_find(u_id));
    ASSERT_TRUE(u2);
    EXPECT_EQ(std::memcmp(u2->value.array().data(), u_values.data(), sizeof u_values), 0);
    // Four records made: the seed moved four on and the generator was last seeded as the
    // fourth id's making seeded it, so elements made next get the ids they always did.
    EXPECT_EQ(save_id_seed, seed + 4);
    // With a saved seed of 104 the four records use 104 to 107: the generator was last seeded with
    // 107 and the next id will use 108.
    EXPECT_EQ(random_get_seed(), std::uint64_t(seed + 3));
}

TEST_F(ElementActions, ASelectedChildGoesAndComesBackInsideItsSelectedPart) {
    ModelElement& p = part(root());
    ModelElement& q = block(p.id);
    block(p.id);
    part(p.id);
    el_select(p);
    el_select(q);
    const std::string q_id = q.save_id;
    action_el_remove();
    History& h = newest();
    // Both p and q are selected, but q lies inside p, so p alone gets a copy of its own and q
    // travels within it.
    ASSERT_EQ(h.el_save_amount, 1);
    const HistorySave& copy = *rec<HistorySave>(h.el_save_obj[0]);
    // hobj names the holder of a copy: the history entry for the outermost one, the enclosing copy
    // for a child.
    EXPECT_EQ(copy.hobj, h.id);
    EXPECT_EQ(copy.shape_amount, 2);
    EXPECT_EQ(copy.part_amount, 1);
    EXPECT_EQ(rec<HistorySave>(copy.shape_save_obj[0])->hobj, copy.id);
    // The parent is kept as a save id, which still finds the right element after records have been
    // destroyed and made again.
    EXPECT_EQ(copy.el.parent.str(), "root");
    EXPECT_EQ(instance_number(obj_model_element), 0);

    undo();
    // The copy is read after the undo as well, so restoring from it must leave it in place.
    ModelElement* p2 = element_get(save_id_find(copy.save_id));
    ASSERT_TRUE(p2);
    // q was the first of two shapes, so finding it at position 0 also shows that the order came
    // back.
    ModelElement* q2 = element_get(ds_list_find_value(p2->shape_list, 0).id());
    ASSERT_TRUE(q2);
    EXPECT_EQ(std::string(q2->save_id), q_id);
    EXPECT_TRUE(p2->selected && q2->selected);
    EXPECT_EQ(el_edit_amount, 2);
    // A restored shape has to be marked for its vertex buffer to be built, and its part has to be
    // in render_list, where a missing id would give -1.
    EXPECT_TRUE(q2->update_vbuffer);
    EXPECT_GE(ds_list_find_index(render_list, p2->id), 0);
}

TEST_F(ElementActions, TheContextMenuRemovesItsElementAndClearsTheSelection) {
    four_children();
    el_select(*w);
    const std::string before = tree_text();
    // Kept as text, since x is gone once the removal has run.
    const std::string x_id = x->save_id;
    app->context_menu_value = x->id;
    action_el_remove_single();
    EXPECT_EQ(names(r->part_list), (std::vector<std::string>{"W", "Y", "Z"}));
    EXPECT_EQ(el_edit_amount, 0);
    EXPECT_FALSE(w->selected);

    undo();
    EXPECT_EQ(tree_text(), before);
    // The redo has to find X from the history entry; reading the menu's value again would find no
    // element.
    app->context_menu_value = noone;  // the menu is long closed
    redo();
    EXPECT_EQ(save_id_find(x_id), noone);
    EXPECT_EQ(names(r->part_list), (std::vector<std::string>{"W", "Y", "Z"}));

    // A value that names no element of the tree records and changes nothing.
    const int entries = app->history_amount;
    const std::string now = tree_text();
    // Made without a place in the tree, so the id is a live element's and must still be refused.
    ModelElement& loose = *element_get(new_element(el_type_block));
    // In turn: no id, an element outside the tree, a text, and the id of a record of another type.
    for (const Value& v : {Value(noone), Value(loose.id), Value("X"), Value(instance_new<Texture>()->id)}) {
        app->context_menu_value = v;
        action_el_remove_single();
    }
    EXPECT_EQ(app->history_amount, entries);
    EXPECT_TRUE(instance_exists(loose.id));
    EXPECT_EQ(tree_text(), now);
}

TEST_F(ElementActions, DuplicatingPutsEachCopyRightAfterItsElementAndSelectsIt) {
    four_children();
    ModelElement& in_x = *element_get(ds_list_find_value(x->shape_list, 0).id());
    ModelElement& x_child = named_part(x->id, "XC");
    block(x_child.id);
    el_select(*w);
    el_select(*x);
    el_select(in_x);  // inside a selected part: copied with it, not by itself
    // Brings the derived values up to date, so that the text taken next can equal the one after
    // the undo.
    settle();
    const std::string before = tree_text();

    action_el_duplicate();
    const std::vector<int> list = ids(r->part_list);
    // W X Y Z becomes W W X X Y Z, which puts the copies at positions 1 and 3. The assertion stops
    // the test before those positions are read from a list of another length.
    ASSERT_EQ(names(r->part_list), (std::vector<std::string>{"W", "W", "X", "X", "Y", "Z"}));
    ModelElement& w2 = *element_get(list[1]);
    ModelElement& x2 = *element_get(list[3]);
    EXPECT_EQ(list[0], w->id);
    EXPECT_EQ(list[2], x->id);
    EXPECT_NE(std::string(x2.save_id), std::string(x->save_id));
    EXPECT_EQ(x2.value, x->value);
    EXPECT_TRUE(x2.extend);
    EXPECT_TRUE(w2.selected && x2.selected);
    EXPECT_FALSE(w->selected || x->selected || in_x.selected);
    EXPECT_EQ(el_edit, x2.id);  // the last copy in tree order
    EXPECT_EQ(el_edit_amount, 2);
    // The copy's children are copies in order, under it, not selected themselves.
    ASSERT_EQ(ds_list_size(x2.shape_list), 1);
    ASSERT_EQ(names(x2.part_list), (std::vector<std::string>{"XC"}));
    ModelElement& xc2 = *element_get(ids(x2.part_list)[0]);
    EXPECT_EQ(xc2.parent, x2.id);
    EXPECT_NE(xc2.id, x_child.id);
    EXPECT_EQ(ds_list_size(xc2.shape_list), 1);
    EXPECT_FALSE(xc2.selected);
    // The child is not selected itself but carries the mark of lying inside a selected part.
    EXPECT_TRUE(xc2.parent_is_selected);
    // The copy keeps the name W beside the original, so both are flagged and the warning is
    // raised.
    EXPECT_TRUE(w2.name_duplicate && w->name_duplicate && app->warning_same_part_names);
    const std::string after = tree_text();

    undo();
    EXPECT_EQ(tree_text(), before);
    EXPECT_EQ(logged("Undo: action_el_duplicate"), 1);
    redo();
    EXPECT_EQ(tree_text(), after);  // the same save ids from the restored seed
    undo();
    redo();
    EXPECT_EQ(tree_text(), after);
}

TEST_F(ElementActions, ADuplicateOfOneElementStandsAtTheNextPosition) {
    ModelElement& p = part(root());
    block(p.id);
    ModelElement& s = block(p.id);
    block(p.id);
    s.name = "S";
    s.value[ROT_Z] = 45;
    el_select(s);
    action_el_duplicate();
    // S stood at position 1 of three, so its copy must take position 2 and push the last block to
    // 3.
    ASSERT_EQ(ds_list_size(p.shape_list), 4);
    ModelElement& copy = *element_get(ids(p.shape_list)[2]);
    EXPECT_EQ(copy.name, "S");
    EXPECT_EQ(copy.value, s.value);
    EXPECT_TRUE(copy.selected);
    EXPECT_TRUE(copy.update_vbuffer);
    EXPECT_FALSE(s.selected);
    EXPECT_EQ(copy.parent, p.id);
    EXPECT_FALSE(app->warning_same_part_names);  // shapes are never flagged
}

TEST_F(ElementActions, ACopyWithNoParentIsLeftOutWithALogLine) {
    ModelElement& p = part(root());
    ModelElement& s = block(p.id);
    History& h = history_set(script_action_el_remove);
    // The copy is made by hand, so that its parent can be destroyed before anything is restored
    // from it.
    const int copy = history_save_el(h.id, s);
    instance_destroy(p.id);
    // Counted after the part is destroyed, so the comparisons below see only what the restores
    // make.
    const int elements = instance_number(obj_model_element);
    EXPECT_EQ(history_restore_el(*rec<HistorySave>(copy)), noone);
    EXPECT_EQ(instance_number(obj_model_element), elements);
    EXPECT_EQ(logged("Saved copy has no parent"), 1);

    // The spawn lists run side by side: the same position in each describes one element, and
    // spawn_amount says how many there are.
    h.spawn_amount = 2;
    h.spawn_save_type = {el_type_block, el_type_plane_3d};
    h.spawn_save_id = {"AAAAAAAAAAAAAAAA", "BBBBBBBBBBBBBBBB"};
    h.spawn_save_par = {"GONE", ""};
    h.spawn_save_extend = {false, false};
    // history_restore_element takes its entry from history_data, so this must be set before the
    // call.
    history_data = h.id;
    history_restore_element();
    EXPECT_EQ(instance_number(obj_model_element), elements);
    // Each of the two elements is passed over with a line of its own; the first one failing does
    // not end the loop.
    EXPECT_EQ(logged("Created element has no parent"), 2);

    // The copy made above belongs to this entry, so clearing the history must destroy it as well.
    history_clear();
    EXPECT_EQ(instance_number(obj_history_save), 0);
}

TEST_F(ElementActions, RedoingACreationMakesTheElementsAgainWhereTheyWere) {
    ModelElement& p = part(root());
    block(p.id);
    History& h = history_set(script_action_el_remove);  // any entry carries the fields
    h.spawn_amount = 2;
    h.spawn_save_type = {el_type_part, el_type_plane_3d};
    h.spawn_save_id = {"PPPPPPPPPPPPPPPP", "QQQQQQQQQQQQQQQQ"};
    // "root" stands for the top of the tree, so the part goes into app->part_list and the plane
    // into p.
    h.spawn_save_par = {"root", p.save_id};
    h.spawn_save_extend = {true, false};
    history_data = h.id;
    history_restore_element();
    ModelElement* made_part = element_get(save_id_find("PPPPPPPPPPPPPPPP"));
    ModelElement* plane = element_get(save_id_find("QQQQQQQQQQQQQQQQ"));
    ASSERT_TRUE(made_part && plane);
    EXPECT_EQ(ids(app->part_list).back(), made_part->id);
    EXPECT_TRUE(made_part->extend);
    EXPECT_EQ(ids(p.shape_list).back(), plane->id);
    EXPECT_EQ(plane->type, "plane");
    // The entry's fields set above hold no values, so these two must come from making an element
    // of the plane kind.
    EXPECT_EQ(plane->value[EXTRUDE], 1);
    EXPECT_EQ(plane->value[OFFSET_Y], -0.5);
}

namespace {

// Gives each test a loaded 4 by 4 texture with its image in a temporary model folder. tex is null
// once remove_texture has run.
struct TextureCopies : ElementActions {
    std::string folder, file;
    Texture* tex = nullptr;
    void SetUp() override {
        ElementActions::SetUp();
        test_environment_setup();
        folder = test_temp_folder();
        file = folder + "wood.png";
        Image image;
        image.width = image.height = 4;
        image.pixels.assign(4 * 4 * 4, 200);
        // The image has to be on disk before tex_load reads it below.
        ASSERT_TRUE(image_save_png(image, file));
        tex = instance_new<Texture>();
        tex->filename = "wood.png";
        tex->scale = 2;
        tex_load(*tex, file);
        // The model folder is kept without the slash that ends the temporary folder's path.
        app->model_folder = folder.substr(0, folder.size() - 1);
    }
    // Copies and removes the texture the way the texture removal does: its users fall back on
    // no texture. Gives the copy.
    const HistorySave& remove_texture() {
        // Must come before the loop below: the copy records the elements that use the texture, and
        // afterwards no element points at it any more.
        const int copy = history_save_tex(new_history(noone), *tex);  // an entry outside the list
        // Element values are doubles, so the id is held as one for the comparison.
        const double id = tex->id;
        with_all<ModelElement>([&](ModelElement& el) {
            if (el.value[TEXTURE] == id) el.value[TEXTURE] = noone;
        });
        instance_destroy(tex->id);
        tex = nullptr;
        return *rec<HistorySave>(copy);
    }
};

}  // namespace

TEST_F(TextureCopies, ARestoredTextureGoesBackToTheUsersThatStillExist) {
    ModelElement& user = block(part(root()).id);
    ModelElement& gone = block(part(root()).id);
    ModelElement& other = block(part(root()).id);
    user.value[TEXTURE] = gone.value[TEXTURE] = tex->id;
    // Holds 0 rather than the texture's id, so it is not a user and the restore must leave it
    // alone.
    other.value[TEXTURE] = 0;
    const std::string id = tex->save_id;
    const HistorySave& saved = remove_texture();
    EXPECT_EQ(saved.tex->usage_el_texture_amount, 2);
    EXPECT_EQ(saved.tex->filename, "wood.png");
    EXPECT_EQ(saved.tex->filepath, file);
    EXPECT_DOUBLE_EQ(saved.tex->scale, 2);
    // Destroyed after the copy counted two users, so the restore meets a saved user that no longer
    // exists and must pass over it.
    instance_destroy(gone.id);

    // Set to a wrong folder, so the checks at the end show that the restore itself points both at
    // the model folder.
    load_folder = save_folder = "elsewhere";
    Texture& back = *rec<Texture>(history_restore_tex(saved));
    EXPECT_EQ(std::string(back.save_id), id);
    EXPECT_EQ(user.value[TEXTURE], back.id);
    EXPECT_EQ(other.value[TEXTURE], 0);
    EXPECT_FALSE(back.placeholder);
    EXPECT_DOUBLE_EQ(back.scale, 2);
    EXPECT_EQ(load_folder, app->model_folder);
    EXPECT_EQ(save_folder, app->model_folder);
}

TEST_F(TextureCopies, ARemovedElementComesBackPointingAtTheTextureMadeAgain) {
    ModelElement& user = block(part(root()).id);
    user.value[TEXTURE] = tex->id;
    const std::string user_id = user.save_id;
    el_select(user);
    // The element is removed while it still points at the texture, so only its own saved copy
    // knows of the link.
    action_el_remove();
    const HistorySave& saved = remove_texture();
    EXPECT_EQ(saved.tex->usage_el_texture_amount, 0);  // a copy with no users
    // The texture comes back before the element, and as a new record, so the undo must find it
    // anew rather than reuse the old id.
    const int back = history_restore_tex(saved);
    undo();
    ModelElement* again = element_get(save_id_find(user_id));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->value[TEXTURE], back);
}

TEST_F(TextureCopies, AVanishedImageGivesTheCheckerAndNoFile) {
    const HistorySave& saved = remove_texture();
    // The copy holds the path, not a guarantee that the file is there; this takes the file away
    // between the copy and the restore.
    ASSERT_TRUE(std::filesystem::remove(file));
    Texture& back = *rec<Texture>(history_restore_tex(saved));
    EXPECT_TRUE(back.placeholder);
    EXPECT_EQ(back.size, saved.tex->size);  // the size a save writes, not the stand-in's
    Image image;
    ASSERT_TRUE(sprite_read(back.sprite, image));
    // The image on disk was 4 wide, so a width of 16 shows that the checker was made in its place.
    ASSERT_EQ(image.width, 16);
    EXPECT_EQ(image.pixels[0], 255);  // magenta in the top left
    EXPECT_EQ(image.pixels[1], 0);
    EXPECT_EQ(image.pixels[2], 255);
    EXPECT_FALSE(std::filesystem::exists(file));  // never written
}

TEST_F(ElementActions, AMixedSequenceUndoesAndRedoesStepByStep) {
    ModelElement& a = named_part(root(), "A");
    ModelElement& a1 = block(a.id);
    block(a.id).value[SIZE_Z] = 2;
    ModelElement& ac = named_part(a.id, "AC");
    block(ac.id);
    ModelElement& b = named_part(root(), "B");
    block(b.id);
    ModelElement& c = named_part(root(), "C");
    // Holds shift for a single action, so that a select adds to the selection, and lets go of it
    // before the next step.
    auto shift = [](auto f) {
        hold_shift(true);
        f();
        hold_shift(false);
    };
    // The steps run once, in order; later passes go through the history. The references to
    // elements are therefore read only while the records first made are still alive, and el_edit
    // is read when its step runs.
    const std::vector<std::function<void()>> steps = {
        [&] { action_el_select(a1.id); },
        [&] { shift([&] { action_el_select(b.id); }); },
        [&] { action_el_duplicate(); },
        [&] { action_el_pos(2, 1); },
        [&] { action_el_select(ac.id); },
        [&] { action_el_remove(); },
        [&] {
            app->context_menu_value = c.id;
            action_el_remove_single();
        },
        [&] { action_el_select_all(); },
        [&] { action_el_duplicate(); },
        [&] { action_el_rot(30, 0); },
        [&] { action_el_deselect(el_edit); },
        [&] { action_el_remove(); },
    };
    // The edited element is left out: after the undo of a selection change it is the last one
    // of the restored selection, which need not be the one edited before.
    settle();
    // states[0] is the tree before any step and states[k] the tree after step k, so twelve steps
    // give thirteen states.
    std::vector<std::string> states = {tree_text(false)};
    for (const auto& step : steps) {
        step();
        states.push_back(tree_text(false));
    }
    // Each step must record exactly one entry, or the undos below would fall out of line with the
    // states.
    ASSERT_EQ(app->history_amount, int(steps.size()));
    // k is tested before it is lowered, so the body sees 11 down to 0 and the unsigned count does
    // not wrap inside it. Undoing step 12 must give states[11].
    for (std::size_t k = steps.size(); k-- > 0;) {
        undo();
        EXPECT_EQ(tree_text(false), states[k]) << "after undoing step " << k + 1;
    }
    // Starts from the untouched tree that the last undo left; redoing step k must give states[k],
    // with the elements made again along the way.
    for (std::size_t k = 1; k <= steps.size(); ++k) {
        redo();
        EXPECT_EQ(tree_text(false), states[k]) << "after redoing step " << k;
    }
}
