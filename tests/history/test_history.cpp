/*
 * Drives the element and toolbar actions through the shared fixture and checks how entries merge,
 * are dropped, are replayed and are destroyed. The newest entry sits at index 0 of the history
 * array, and the history position counts the undone entries in front of it, so a position of 0
 * means there is nothing to redo. Undo and redo run an entry's script again with a flag raised,
 * and the script reads its values from the entry instead of its arguments. Two small scripts
 * defined here let some tests record entries without touching an element.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "actions/toolbar_actions.h"
#include "bridge/file_lib.h"
#include "history/history_fixture.h"
#include "history/history_save.h"
#include "history/value_actions.h"
#include "model/texture_record.h"
#include "support/test_support.h"

namespace {

// A plain-variable action of the test: the root's scale, merging on repeat.
Value run_root_scale(const ScriptArgs& a);
// The function is declared ahead of this line because the two need each other: the reference takes
// its address, and its body passes the reference on when it starts an entry.
constinit const ScriptRef script_root_scale{"action_test_root_scale", &run_root_scale};

Value run_root_scale(const ScriptArgs& a) {
    // On a replay the arguments are ignored and no entry is started; otherwise undoing would
    // itself be recorded.
    if (app->history_undo) app->root_scale = rec<History>(history_data)->save_var_old_value[0].real();
    else if (app->history_redo) app->root_scale = rec<History>(history_data)->save_var_new_value[0].real();
    else {
        History& h = history_save_var_start(script_root_scale, true);
        // Recorded before the assignment below, while root_scale still holds the old value. The
        // other way round, old and new would be equal and undo would change nothing.
        history_save_var(h, app->id, app->root_scale, a.real(0));
        app->root_scale = a.real(0);
    }
    return {};
}

Value run_nothing(const ScriptArgs&) { return {}; }
constinit const ScriptRef script_nothing{"action_test_nothing", &run_nothing};

}  // namespace

using History_ = HistoryTest;

TEST_F(History_, DragsOnOneAxisMergeAndAnotherAxisStartsAnEntry) {
    ModelElement& el = selected_shape();
    // The steps add up: 30 times 0.5 gives 15, and the second drag's 2 makes 17.
    for (int frame = 0; frame < 30; ++frame) action_el_pos(0.5, 1);
    action_el_pos(2, 1);  // a second drag
    EXPECT_EQ(app->history_amount, 1);
    EXPECT_EQ(logged("Action: action_el_pos"), 1);
    EXPECT_DOUBLE_EQ(el.value[POS_X], 17);

    // One undo takes back all 31 steps. The log names the script that is replayed, not the action
    // that the user called.
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(el.value[POS_X], 0);
    EXPECT_EQ(logged("Undo: el_value_set"), 1);
    action_toolbar_redo();
    EXPECT_DOUBLE_EQ(el.value[POS_X], 17);
    EXPECT_EQ(logged("Redo: el_value_set"), 1);

    // Same action and same element, so the changed axis alone keeps this step out of the existing
    // entry.
    axis_edit = 1;
    action_el_pos(1, 1);
    EXPECT_EQ(app->history_amount, 2);
    EXPECT_EQ(logged("Action: action_el_pos"), 2);
}

TEST_F(History_, ANewActionDropsTheUndoneEntries) {
    selected_shape();
    action_el_inherit_color(0);
    action_el_inherit_color(1);
    action_el_inherit_color(0);
    EXPECT_EQ(app->history_amount, 3);  // a choice that never merges
    // With three entries, index 2 is the oldest, the one that must survive two undos and a new
    // action.
    int first = app->history[2];
    action_toolbar_undo();
    action_toolbar_undo();
    EXPECT_EQ(app->history_pos, 2);
    int undone = app->history[0];

    action_el_hide_front(1);
    EXPECT_EQ(app->history_amount, 2);
    EXPECT_EQ(app->history_pos, 0);
    // The entry's par_script identifies the action itself, though the replay runs a more general
    // script.
    EXPECT_EQ(newest().par_script, script_action_el_hide_front.id());
    EXPECT_EQ(app->history[1], first);
    EXPECT_FALSE(instance_exists(undone));
    // Counting instances as well as the amount shows that dropped entries are destroyed, not just
    // forgotten.
    EXPECT_EQ(instance_number(obj_history), 2);

    action_toolbar_redo();  // nothing undone: nothing happens
    EXPECT_EQ(app->history_pos, 0);
    EXPECT_EQ(logged("Redo"), 0);

    // Both remaining entries are undone here, so the next action leaves only its own.
    action_toolbar_undo();
    action_toolbar_undo();
    action_el_hide_back(1);
    EXPECT_EQ(app->history_amount, 1);
    EXPECT_EQ(instance_number(obj_history), 1);
}

TEST_F(History_, AStepAfterAnUndoneColourMergesIntoTheDragBefore) {
    ModelElement& el = selected_shape();
    action_el_pos(2, 1);
    action_el_blend_color(255);
    action_toolbar_undo();
    // The undone colour entry is dropped first, which makes the drag the newest entry again. It
    // grows from 2 to 5, and a single undo returns to 0.
    action_el_pos(3, 1);
    EXPECT_EQ(app->history_amount, 1);
    EXPECT_DOUBLE_EQ(el.value[POS_X], 5);
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(el.value[POS_X], 0);
}

TEST_F(History_, PlainVariableEntriesKeepTheFirstOldAndTheLastNewValue) {
    script_execute(script_root_scale, {2});
    script_execute(script_root_scale, {3});
    ASSERT_EQ(app->history_amount, 1);
    History& h = newest();
    // The second call merged: the old value stays 1 from before the first call, while the new
    // value moves from 2 to 3.
    EXPECT_FALSE(h.first);
    EXPECT_EQ(h.save_var_amount, 1);
    EXPECT_EQ(h.save_var_save_id[0], "root");
    EXPECT_DOUBLE_EQ(h.save_var_old_value[0].real(), 1);
    EXPECT_DOUBLE_EQ(h.save_var_new_value[0].real(), 3);
    EXPECT_EQ(logged("Action"), 0);  // plain-variable entries are not logged
    action_toolbar_undo();
    EXPECT_DOUBLE_EQ(app->root_scale, 1);
    action_toolbar_redo();
    EXPECT_DOUBLE_EQ(app->root_scale, 3);
}

TEST_F(History_, UndoAndRedoRestoreTheEditContextAndMarkTheModelChanged) {
    ModelElement& el = selected_shape();
    axis_edit = 2;
    double seed = save_id_seed;
    action_el_pos(4, 0);
    History& h = newest();
    EXPECT_EQ(h.save_el_edit, std::string(el.save_id));
    EXPECT_EQ(h.save_axis_edit, 2);

    // The seed, edited element and axis are all moved away from their recorded state, so the
    // checks after the undo can't pass by leftover values.
    save_id_create();  // the seed moves on after the action
    el_edit = noone;
    axis_edit = 0;
    app->model_changed = false;  // saved
    action_toolbar_undo();
    EXPECT_EQ(save_id_seed, seed);
    EXPECT_EQ(el_edit, el.id);
    EXPECT_EQ(axis_edit, 2);
    EXPECT_TRUE(app->model_changed);
    EXPECT_FALSE(app->history_undo);

    app->model_changed = false;
    action_toolbar_redo();
    EXPECT_TRUE(app->model_changed);
    EXPECT_FALSE(app->history_redo);
    EXPECT_DOUBLE_EQ(el.value[POS_Z], 4);
    EXPECT_EQ(instance_number(obj_history), 1);  // a replay records nothing
    EXPECT_EQ(app->history_amount, 1);
}

TEST_F(History_, NothingToUndoOrRedoDoesNothing) {
    action_toolbar_undo();
    action_toolbar_redo();
    EXPECT_FALSE(app->model_changed);
    EXPECT_EQ(logged("Undo"), 0);
    EXPECT_EQ(logged("Redo"), 0);
    // Still unset, as no entry was picked for replay.
    EXPECT_EQ(history_data, noone);
}

TEST_F(History_, EntriesAreLoggedOncePerNewEntry) {
    history_set_var(script_nothing, 1, 2, true);
    history_set_var(script_nothing, 2, 3, true);  // merges
    // The logged values are those of the call that created the entry; the trailing 1 is the merge
    // flag.
    EXPECT_EQ(logged("Action Set variable: action_test_nothing, 1, 2, 1"), 1);
    EXPECT_EQ(app->history_amount, 1);
    EXPECT_TRUE(app->model_changed);
    History& h = history_set(script_nothing);  // never merges
    EXPECT_EQ(h.script, script_nothing.id());
    // Recorded directly rather than from within an action, so there is no parent script.
    EXPECT_EQ(h.par_script, noone);
    EXPECT_EQ(logged("Action: action_test_nothing"), 1);
    EXPECT_EQ(app->history_amount, 2);
}

TEST_F(History_, ClearDestroysEveryEntryAndSavedCopy) {
    selected_shape();
    action_el_pos(1, 0);
    int copy = instance_create(obj_history_save);
    history_set(script_nothing).el_save_obj.push_back(copy);
    action_toolbar_undo();
    action_el_pos(2, 0);  // drops the undone entry, not its copy
    EXPECT_TRUE(instance_exists(copy));
    // The entry that listed the copy is already gone, so clearing has to reach saved copies
    // without going through the remaining entries.
    history_clear();
    EXPECT_EQ(app->history_amount, 0);
    EXPECT_EQ(app->history_pos, 0);
    EXPECT_EQ(instance_number(obj_history), 0);
    EXPECT_FALSE(instance_exists(copy));
}

TEST_F(History_, LoadedTexturesAreRecordedAndDestroyedWithTheirCopiedFiles) {
    lib_reset();
    app->model_folder = test_temp_folder() + "model";
    std::filesystem::create_directories(app->model_folder);
    auto texture = [](const char* file, bool loaded, bool copied) -> Texture& {
        Texture& tex = *instance_new<Texture>();
        tex.filename = file;
        tex.loaded = loaded;
        tex.copied = copied;
        file_write_text(app->model_folder + "/" + file, "x");
        return tex;
    };
    // The three cover loaded and copied, loaded but only linked, and not loaded. Only the first
    // two are recorded, hence an amount of 2.
    texture("a.png", true, true);
    Texture& linked = texture("b.png", true, false);
    int kept = texture("c.png", false, true).id;
    History& h = history_set(script_nothing);
    history_save_loaded(h);
    EXPECT_EQ(h.loaded_amount, 2);
    // Taken as a string of its own because the texture is destroyed next.
    std::string linked_id = linked.save_id;
    // An element that took the save id of a texture is not a texture to destroy.
    instance_destroy(linked.id);
    ModelElement& el = part(root());
    el.save_id = linked_id;

    history_destroy_loaded(h);
    // The history destroyed the first texture and the test itself the linked one, which leaves the
    // one never recorded.
    EXPECT_EQ(instance_number(obj_texture), 1);
    EXPECT_TRUE(instance_exists(kept));
    EXPECT_TRUE(instance_exists(el.id));
    EXPECT_FALSE(file_exists(app->model_folder + "/a.png"));
    EXPECT_TRUE(file_exists(app->model_folder + "/b.png"));
}
