/*
 * Imports small model files and works the recent-models list through their actions, then checks
 * the element tree, the history, the counts of live maps and lists, and the files on disk. An
 * import test builds its JSON from the text helpers, writes it to a temporary folder and passes
 * the path to model_import, or queues it as the answer to the dialog that action_model_import
 * opens. An import adds no history entry of its own, so the tests mix it with recorded steps to
 * see what undo and redo still reach. The recent list follows a two-stage path: an action writes
 * the file at once, and the list in memory catches up in recent_update.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "actions/actions_fixture.h"
#include "actions/import_actions.h"
#include "actions/recent_actions.h"
#include "bridge/file_lib.h"
#include "history/element_actions.h"
#include "history/element_create_actions.h"
#include "history/name_depth_actions.h"
#include "model/part_update.h"
#include "model/save_ids.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "render/render.h"
#include "runtime/images.h"
#include "runtime/system_info.h"
#include "runtime/scripts.h"
#include "settings/recent_models.h"

namespace fs = std::filesystem;

namespace {

// Paths are joined by plain concatenation, so folder must end in a separator. The base SetUp has
// to run first, as the element tree and app come from there.
struct Import : ActionsTest {
    std::string folder;
    void SetUp() override {
        ActionsTest::SetUp();
        lib_reset();
        folder = test_temp_folder();
    }
    // Returns the full path it wrote, so a call can stand directly inside model_import. Writing
    // the same name again replaces the earlier text, which the loop over unreadable files relies
    // on.
    std::string model_file(const std::string& name, const std::string& text) {
        file_write_text(folder + name, text);
        return folder + name;
    }
    // Gives the key and its array without the outer braces, so a caller can put a name, scale or
    // texture in front. An empty string gives an empty list, which still imports as a part with no
    // children.
    static std::string parts(const std::string& names) { return "\"parts\": [" + names + "]"; }
    // One part holding one block, so each use adds two elements to the tree. The element counts
    // expected further down rest on that.
    static std::string part(const std::string& name) {
        return "{\"name\": \"" + name + "\", \"position\": [0, 0, 0], \"shapes\": [{\"type\": \"block\", "
               "\"from\": [0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]}]}";
    }
    // Looks a part up by its position among the top-level parts and dereferences it unchecked, so
    // the index must exist.
    static ModelElement& top(int i) { return *element_get(int(ds_list_find_value(app->part_list, i).real())); }
};

}  // namespace

// The block created first brings a top-level part of its own, which puts the import at index 1.
// The flag is cleared after that, so finding it set later is the work of the import.
TEST_F(Import, AFileBecomesOneNewTopLevelPartNamedAndScaledAfterIt) {
    action_element_create(el_type_block);
    app->model_changed = false;
    const std::string file =
        model_file("fox.ormodel", "{\"name\": \"Fox\", \"scale\": [1, 2, 3], " + parts(part("head") + "," + part("tail")) + "}");
    // Taken before the import so that a decoded map left behind, or one destroyed twice, shows as
    // a different count.
    const std::size_t maps = ds_map_count();
    ASSERT_TRUE(model_import(file));
    EXPECT_EQ(ds_map_count(), maps);  // the decoded file is released, once
    ASSERT_EQ(ds_list_size(app->part_list), 2);
    ModelElement& fox = top(1);
    EXPECT_EQ(fox.name, "Fox");
    EXPECT_EQ(fox.parent, root());
    // A part gets one factor for all axes here: the file's [1, 2, 3] arrives as 3, 3, 3.
    EXPECT_EQ(fox.value[SCA_X], 3);
    EXPECT_EQ(fox.value[SCA_Y], 3);
    EXPECT_EQ(fox.value[SCA_Z], 3);
    EXPECT_EQ(fox.value[TEXTURE], noone);
    EXPECT_EQ(ds_list_size(fox.part_list), 2);
    EXPECT_EQ(ds_list_size(fox.shape_list), 0);
    EXPECT_EQ(element_get(int(ds_list_find_value(fox.part_list, 0).real()))->parent, fox.id);
    EXPECT_TRUE(app->model_changed);
    EXPECT_TRUE(list_updated());
    // The one entry is the block creation from the start of the test.
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(logged("Importing model"), 1);

    // Not an undo step: undo takes back the step before it, the import stays.
    undo();
    // Undoing the block creation takes its part away as well, so the import moves from index 1 to
    // index 0.
    EXPECT_EQ(ds_list_size(app->part_list), 1);
    EXPECT_EQ(top(0).id, fox.id);
}

// The steps undone before an import cannot be redone after it: the import draws its save ids from
// the seed the undo put back, so a step redone would make its elements again under ids the
// imported ones hold, and an undo after it would change the wrong element.
TEST_F(Import, StepsUndoneBeforeAnImportAreNotRedoneAfterIt) {
    const std::string file = model_file("two.ormodel", "{\"name\": \"two\", " + parts(part("a") + "," + part("b")) + "}");
    action_element_create(el_type_part);
    action_element_create(el_type_block);
    // Both steps are undone, which leaves two entries waiting to be redone and puts the save id
    // seed back to where it was before them.
    undo();
    undo();
    ASSERT_TRUE(model_import(file));
    // The import threw away both undone entries, so the redo that follows has nothing to replay.
    EXPECT_EQ(entries(), 0);
    redo();
    // The root is not visited by with_all here, so its id and a count of 1 are put in by hand. A
    // set drops duplicates, so it ends up as large as the count only if no two elements share a
    // save id.
    std::set<std::string> ids{app_root()->save_id};
    std::size_t elements = 1;
    with_all<ModelElement>([&](const ModelElement& el) {
        ids.insert(el.save_id);
        ++elements;
    });
    EXPECT_EQ(elements, 6u);  // the root, the imported part, its two parts and their shapes
    EXPECT_EQ(ids.size(), elements);

    // A failed import leaves the steps to redo as they were.
    action_element_create(el_type_part);
    undo();
    EXPECT_FALSE(model_import(folder + "missing.ormodel"));
    EXPECT_EQ(entries(), 1);
}

// A file without a name gives a part with an empty name, and one without a scale gives a factor of
// 1. Importing the same named file twice puts two parts called B side by side, which raises the
// second warning.
TEST_F(Import, NamesThatAreEmptyOrTwiceRaiseTheWarnings) {
    const std::string unnamed = model_file("a.ormodel", "{" + parts(part("x")) + "}");
    const std::string named = model_file("b.ormodel", "{\"name\": \"B\", " + parts("") + "}");
    ASSERT_TRUE(model_import(unnamed));
    EXPECT_TRUE(app->warning_empty_part_names);
    EXPECT_EQ(top(0).value[SCA_X], 1);
    ASSERT_TRUE(model_import(named));
    ASSERT_TRUE(model_import(named));
    EXPECT_TRUE(app->warning_same_part_names);
}

TEST_F(Import, TheFilesMainTextureIsSharedByNameOrReadFromItsFolder) {
    Texture& host = *instance_new<Texture>();
    // The record has a filename but no image on disk, so the first import can match it by name
    // alone.
    host.filename = "skin.png";
    Image image;
    image.width = image.height = 4;
    // 4 x 4 pixels at 4 bytes each make the 64 bytes.
    image.pixels.assign(64, 90);
    ASSERT_TRUE(image_save_png(image, folder + "leaf.png"));
    ASSERT_TRUE(model_import(model_file("s.ormodel", "{\"texture\": \"skin.png\", \"texture_scale\": 2, " + parts("") + "}")));
    EXPECT_EQ(top(0).value[TEXTURE], host.id);
    // Sharing the record also means that the file's texture_scale is written to it, so shapes that
    // already used this texture are affected too.
    EXPECT_EQ(host.scale, 2);
    // No record is called leaf.png yet, so the image is loaded from the folder of the model file.
    ASSERT_TRUE(model_import(model_file("l.ormodel", "{\"texture\": \"leaf.png\", " + parts("") + "}")));
    const Texture* leaf = rec<Texture>(texture_named("leaf.png"));
    ASSERT_TRUE(leaf);
    EXPECT_EQ(top(1).value[TEXTURE], leaf->id);
    EXPECT_EQ(leaf->filepath, folder + "leaf.png");
}

// An import that does not fit in the memory available stops before it reads anything, with a
// box; the open model, its texture records and the folder images are read from stay as they were.
TEST_F(Import, AModelTooLargeForTheMemoryAvailableIsNotImported) {
    action_element_create(el_type_block);
    // The path is a global that outlives the test, so it is kept here and put back on the last
    // line.
    const std::string saved = memory_info_file;
    memory_info_file = folder + "meminfo";
    file_write_text(memory_info_file, "MemAvailable: 0 kB\n");
    // A made-up folder serves as a marker: if the import changed load_folder before giving up, it
    // would no longer read /kept/.
    load_folder = "/kept/";
    const int elements = instance_number(obj_model_element), textures = instance_number(obj_texture);
    const std::string file = model_file("fox.ormodel", "{\"texture\": \"fox.png\", " + parts(part("head")) + "}");
    answer({"ok"});
    // The box shows up on stderr with its text key, which is how the test tells which message was
    // raised.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(model_import(file));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("importtoolarge"), std::string::npos);
    EXPECT_EQ(instance_number(obj_model_element), elements);
    EXPECT_EQ(instance_number(obj_texture), textures);
    EXPECT_EQ(load_folder, "/kept/");
    // With no memory figure to read, the same file imports, so the refusal came from the figure of
    // 0 kB and not from the file.
    std::filesystem::remove(memory_info_file);
    EXPECT_TRUE(model_import(file));
    memory_info_file = saved;
}

TEST_F(Import, WhatCannotBeReadChangesNothingAndARefusedPartKeepsTheOnesBefore) {
    const std::size_t maps = ds_map_count(), lists = ds_list_count();
    load_folder = "/kept/";
    // Three ways to be unreadable: JSON that breaks off, JSON whose top level is a list, and a
    // well-formed object without parts.
    for (const std::string& text : {std::string("{\"name\": "), std::string("[1, 2]"), std::string("{\"name\": \"x\"}")}) {
        answer({"ok"});
        testing::internal::CaptureStderr();
        EXPECT_FALSE(model_import(model_file("bad.ormodel", text)));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("fileunreadable"), std::string::npos) << text;
    }
    // With no answer queued, the file dialog returns as if cancelled, so the action must end
    // without a trace.
    answer({});
    script_execute(ScriptByName{"action_model_import"});  // cancelled
    EXPECT_EQ(instance_number(obj_model_element), 0);
    EXPECT_EQ(instance_number(obj_texture), 0);
    EXPECT_EQ(load_folder, "/kept/");
    EXPECT_FALSE(list_updated());
    EXPECT_EQ(ds_map_count(), maps);
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_FALSE(app->model_changed);

    // The middle part is refused because its shape type is a number instead of a string. Reading
    // stops there, so the part called after is left out although it is well formed, and the import
    // ends up with one child.
    const std::string half = model_file("half.ormodel", "{\"name\": \"half\", " + parts(part("kept") + ", {\"name\": \"refused\", "
                                                        "\"position\": [0, 0, 0], \"shapes\": [{\"type\": 1}]}, " + part("after")) + "}");
    // Answers are used up in order: the path goes to the file dialog and ok closes the box about
    // the partial import.
    answer({half, "ok"});
    testing::internal::CaptureStderr();
    action_model_import();
    // The user learns that the file came in only in part.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("importpartlyread"), std::string::npos);
    ASSERT_EQ(ds_list_size(app->part_list), 1);
    EXPECT_EQ(ds_list_size(top(0).part_list), 1);
    EXPECT_EQ(top(0).name, "half");
    EXPECT_EQ(ds_map_count(), maps);
}

TEST_F(Import, OneWalkFromTheRootComputesTheTreeAsAWalkFromEveryPartWould) {
    // The arm is moved, turned, scaled unevenly and bent, and hand hangs below it. A child
    // computed before its parent's matrix was ready would therefore come out visibly different.
    const std::string bent = "{\"name\": \"arm\", \"position\": [1, 2, 3], \"rotation\": [10, 20, 30], \"scale\": [1, 2, 1], "
                             "\"bend\": {\"part\": \"upper\", \"axis\": [\"x\"], \"angle\": [45], \"offset\": 2}, "
                             "\"shapes\": [{\"type\": \"block\", \"from\": [0, 0, 0], \"to\": [2, 2, 4], \"uv\": [0, 0]}], "
                             "\"parts\": [" + part("hand") + "]}";
    ASSERT_TRUE(model_import(model_file("arm.ormodel", "{\"scale\": [1, 2, 3], " + parts(bent + "," + part("leg")) + "}")));
    std::vector<std::pair<int, mat4>> before;
    with_all<ModelElement>([&](ModelElement& el) { before.emplace_back(el.id, el.matrix); });
    // Seven elements: the imported part, arm with its block, hand with its block, and leg with its
    // block.
    ASSERT_EQ(before.size(), 7u);
    // Updates again from every part, in whatever order the instances come. The comparison below is
    // exact, so both ways must arrive at the same matrices to the last bit.
    with_all<ModelElement>([](ModelElement& el) {
        if (el.is_part()) el_update_part(el.id);
    });
    for (const auto& [id, matrix] : before) EXPECT_EQ(element_get(id)->matrix, matrix) << element_get(id)->name;
}

TEST_F(Import, TheNewPartIsOutOfTheRenderOrderYetMovesInDepthAndGoesAndComesBack) {
    ASSERT_TRUE(model_import(model_file("two.ormodel", "{\"name\": \"two\", " + parts(part("a") + "," + part("b")) + "}")));
    ModelElement& two = top(0);
    // Removing and undoing makes the element anew, so the reference two is dead after the removal.
    // The save id survives, and imported() looks the part up by it each time.
    const std::string saved = two.save_id;
    const int a = ds_list_find_value(two.part_list, 0).id();
    // The imported part holds no shapes of its own, while a and b hold one each, hence the two
    // entries in the render list.
    EXPECT_EQ(ds_list_find_index(render_list, two.id), -1);
    EXPECT_NE(ds_list_find_index(render_list, a), -1);
    EXPECT_EQ(ds_list_size(render_list), 2);
    const auto imported = [&] { return element_get(save_id_find(saved)); };

    el_select_single(two);
    action_el_depth(3, false);
    EXPECT_EQ(two.depth, 3);
    action_el_remove();
    EXPECT_FALSE(imported());
    EXPECT_EQ(ds_list_size(render_list), 0);
    undo();
    ASSERT_TRUE(imported());
    EXPECT_EQ(imported()->depth, 3);
    ASSERT_EQ(ds_list_size(imported()->part_list), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(ds_list_find_index(render_list, ds_list_find_value(imported()->part_list, i)), -1);
    // This undoes the depth change, recorded before the removal, and has to find the remade part
    // to do it. The two redos then replay the depth and the removal in that order.
    undo();
    EXPECT_EQ(imported()->depth, 0);
    redo();
    redo();
    EXPECT_FALSE(imported());
    EXPECT_EQ(ds_list_size(app->part_list), 0);
}

using RecentActions = ActionsTest;

TEST_F(RecentActions, HeadersSwitchTheirColumnsDirectionAndStartTheOtherInItsSecond) {
    recent_startup();
    // Each row is the mode before, which header is clicked, and the mode after. Modes 0 and 1
    // belong to the filename and 2 and 3 to the date: from 3 the filename header gives 1, and a
    // second click gives 0. The date header likewise gives 3 from 0, 1 or 2, and 2 from 3.
    const struct {
        int from;
        bool by_name;
        int to;
    } rows[] = {{3, true, 1}, {1, true, 0}, {0, true, 1}, {2, true, 1}, {0, false, 3}, {1, false, 3}, {3, false, 2}, {2, false, 3}};
    for (const auto& r : rows) {
        app->recent_sort_mode = r.from;
        if (r.by_name) action_recent_sort_filename();
        else action_recent_sort_date();
        EXPECT_EQ(app->recent_sort_mode, r.to) << r.from << r.by_name;
    }
}

// Pins and removals reach the file at once, so they outlast a run that opens no model; the list
// shows them at its next draw.
TEST_F(RecentActions, PinAndRemoveAreWrittenAtOnceAndShownAtTheListsNextDraw) {
    recent_startup();
    // Reads the file afresh on each call, so the checks see what was written and not what the list
    // holds in memory.
    const auto file = [] {
        std::string text;
        file_read_text(working_directory + "Data/recent.kvdata", text);
        return text;
    };
    Recent& entry = *instance_new<Recent>();
    entry.filename = "/m/a.ormodel";
    ds_list_add(app->recent_list, entry.id);
    script_execute(ScriptByName{"action_recent_pin"}, {entry.id});
    EXPECT_TRUE(entry.pinned);
    EXPECT_TRUE(app->recent_list_update);
    EXPECT_NE(file().find("\"pinned\": true"), std::string::npos) << file();
    // The same action called again takes the pin off.
    action_recent_pin(entry.id);
    EXPECT_FALSE(entry.pinned);
    EXPECT_NE(file().find("\"pinned\": false"), std::string::npos) << file();
    // Copied because recent_update destroys the instance, after which entry must not be touched.
    const int id = entry.id;
    action_recent_remove(id);
    // The removal has reached the file, but the instance lives on until recent_update, so a list
    // being drawn does not lose an entry midway.
    EXPECT_TRUE(instance_exists(id));
    EXPECT_EQ(file().find("/m/a.ormodel"), std::string::npos) << file();
    recent_update();  // what the list does when next drawn
    EXPECT_FALSE(instance_exists(id));
    EXPECT_EQ(ds_list_size(app->recent_list), 0);
    // Loading from disk again shows that the entry does not come back.
    recent_load();
    EXPECT_EQ(ds_list_size(app->recent_list), 0);
}
