#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "history/history.h"
#include "model/model_memory.h"
#include "model/model_reader.h"
#include "model/model_lifecycle_fixture.h"
#include "runtime/system_info.h"

namespace fs = std::filesystem;

namespace {

// An open model "first" with one part, an undo entry and unsaved changes, and a second model.
struct ModelLoad : ModelLifecycle {
    std::string first, second;

    void SetUp() override {
        ModelLifecycle::SetUp();
        ASSERT_TRUE(image_save_png(solid(16, 16, 10), dir + "wood.png"));
        second = write_model(dir, "second", {"wood.png", "wood.png", "wood.png"});
        reopen_first();
    }
    // "first" open again, with one undo entry and unsaved changes.
    void reopen_first() {
        first = write_model(dir, "first", {"wood.png", "wood.png"});
        answer({});
        ASSERT_TRUE(model_open(first));
        history_set(script_model_save);
        ASSERT_TRUE(app->model_changed);
    }
    // The open model is still "first", as it was.
    void expect_first_unchanged() {
        EXPECT_EQ(app->model_name, "first");
        EXPECT_EQ(app->model_file, first);
        EXPECT_EQ(parts(), 1);
        EXPECT_EQ(app->history_amount, 1);
        EXPECT_EQ(instance_number(obj_history), 1);
        EXPECT_TRUE(app->model_changed);
    }
};

}  // namespace

// The question about unsaved changes comes before the dialog; what the answers and the dialog
// do with the open model and the file.
TEST_F(ModelLoad, OpenTable) {
    struct Case {
        const char* name;
        bool temporary;
        std::vector<std::string> answers;
        bool opened, saved;  // second became the model; first was written
    };
    const Case cases[] = {
        {"no, then the file", false, {"no", "@second"}, true, false},
        {"yes, then the file", false, {"yes", "@second"}, true, true},
        {"yes, then cancel", false, {"yes", "cancel"}, false, false},
        {"temporary: yes, file, save dialog cancelled", true, {"yes", "@second", "cancel"}, false, false},
        {"a file that is not there", false, {"no", "@missing"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen_first();
        fs::remove(first);
        app->model_temporary = c.temporary;
        std::vector<std::string> lines;
        for (const std::string& a : c.answers)
            lines.push_back(a == "@second" ? second : a == "@missing" ? dir + "missing.ormodel" : a);
        answer(lines);
        bool result = false;
        const std::string boxes = shown([&] { result = model_load(); });
        EXPECT_EQ(result, c.opened);
        EXPECT_LT(boxes.find("[question]"), boxes.find("[open dialog]"));
        EXPECT_EQ(file_exists(first), c.saved);
        if (c.opened) {
            EXPECT_EQ(app->model_name, "second");
            EXPECT_EQ(parts(), 2);
            EXPECT_EQ(app->history_amount, 0);
            EXPECT_FALSE(app->model_changed);
            EXPECT_TRUE(app->recent_add_wait);
        } else {
            EXPECT_EQ(app->model_name, "first");
            EXPECT_EQ(parts(), 1);
            EXPECT_EQ(app->history_amount, 1);
            EXPECT_TRUE(app->model_changed);
        }
    }
}

// A file that is not there (a recent row whose file was deleted) is passed over in silence.
TEST_F(ModelLoad, MissingFileIsSilent) {
    app->model_changed = false;
    file_delete(game_save_id + "log.txt");
    const std::string boxes = shown([&] { EXPECT_FALSE(model_load(dir + "gone.ormodel")); });
    EXPECT_EQ(boxes, "");
    EXPECT_EQ(log_text(), "");
    EXPECT_EQ(app->model_file, first);
    EXPECT_EQ(parts(), 1);
}

// Files that hold no model leave the open one whole: parts, history, file and changed flag.
TEST_F(ModelLoad, FilesThatHoldNoModelChangeNothing) {
    const std::string array = dir + "array.ormodel";
    file_write_text(array, "[ { \"name\": \"x\", \"parts\": [] } ]");
    for (const std::string& file : {array, fixtures("hostile") + "/truncated.ormodel",
                                    fixtures("hostile") + "/no_parts.ormodel", dir + "wood.png"}) {
        SCOPED_TRACE(file);
        file_delete(game_save_id + "log.txt");
        answer({"no"});
        const std::string boxes = shown([&] { EXPECT_FALSE(model_load(file)); });
        EXPECT_EQ(count(boxes, "[message]"), 1);
        EXPECT_NE(boxes.find(text_get("errorfileunreadable")), std::string::npos);
        EXPECT_NE(log_text().find("Could not parse JSON file: " + file), std::string::npos);
        expect_first_unchanged();
    }
}

// Whatever was opened, the model's file is beside it with the model extension.
TEST_F(ModelLoad, BackupOpensAsTheModelBesideIt) {
    const std::string backup = dir + "robot.kvbackup2";
    fs::copy_file(second, backup);
    answer({"no"});
    ASSERT_TRUE(model_load(backup));
    const std::string folder = dir.substr(0, dir.size() - 1);
    EXPECT_EQ(app->model_file, dir + "robot.ormodel");
    EXPECT_EQ(app->model_folder, folder);
    EXPECT_EQ(save_folder, folder);
    EXPECT_EQ(load_folder, folder);
    EXPECT_EQ(app->window_state, "");
    EXPECT_EQ(res_edit, app->res);
    EXPECT_NE(texture("wood.png"), nullptr);
}

// The unsaved model's folder never enters the recent list, even when a file there is opened
// through the dialog as any other, or saved where it is.
TEST_F(ModelLoad, TheTemporaryFolderIsNeverListed) {
    fs::create_directories(model_temp_folder());
    const std::string backup = model_temp_folder() + "/temp.kvbackup1";
    fs::copy_file(second, backup);
    answer({"no"});
    ASSERT_TRUE(model_load(backup));
    EXPECT_EQ(app->model_file, model_temp_file());
    EXPECT_FALSE(app->model_temporary);
    EXPECT_FALSE(app->recent_add_wait);
    answer({});
    ASSERT_TRUE(model_save());
    EXPECT_FALSE(app->recent_add_wait);
}

// A file read only in part opens as far as it was read, and a box names what stopped it.
TEST_F(ModelLoad, PartlyReadFileOpensWithAMessage) {
    answer({"no"});
    std::string boxes = shown([&] { EXPECT_TRUE(model_load(fixtures("damaged") + "/partly_read.ormodel")); });
    EXPECT_EQ(parts(), 1);
    EXPECT_EQ(count(boxes, "[message]"), 1);
    EXPECT_NE(boxes.find(text_get("errorfilepartlyreadcaption")), std::string::npos);
    EXPECT_NE(boxes.find("Missing parameter \"type\""), std::string::npos);

    boxes = shown([&] { EXPECT_TRUE(model_load(second)); });
    EXPECT_EQ(boxes, "");
}

// Saving over a file read only in part would lose the rest of it: that save asks first, and a
// no leaves the file as it was. A backup beside it, or a save once the user said yes, asks nothing.
TEST_F(ModelLoad, SavingOverAFileReadInPartAsksFirst) {
    const std::string file = dir + "partly_read.ormodel";
    fs::copy_file(fixtures("damaged") + "/partly_read.ormodel", file);
    const std::string bytes = read_bytes(file);
    answer({"no"});
    ASSERT_TRUE(model_load(file));
    answer({"no"});
    const std::string boxes = shown([&] { EXPECT_FALSE(model_save()); });
    EXPECT_NE(boxes.find("partly_read.ormodel"), std::string::npos);
    EXPECT_EQ(read_bytes(file), bytes);
    answer({});
    EXPECT_TRUE(model_save(dir + "partly_read.kvbackup1"));
    EXPECT_EQ(read_bytes(file), bytes);
    answer({"yes"});
    EXPECT_TRUE(model_save());
    EXPECT_NE(read_bytes(file), bytes);
    answer({});
    EXPECT_TRUE(model_save());
}

// Part names are checked after an open.
TEST_F(ModelLoad, OpenRaisesTheNameWarnings) {
    file_write_text(dir + "names.ormodel",
                    "{\"name\": \"n\", \"parts\": [{\"name\": \"arm\", \"position\": [0, 0, 0]}, "
                    "{\"name\": \"arm\", \"position\": [0, 0, 0]}, {\"name\": \"\", \"position\": [0, 0, 0]}]}");
    answer({"no"});
    ASSERT_TRUE(model_load(dir + "names.ormodel"));
    EXPECT_TRUE(app->warning_same_part_names);
    EXPECT_TRUE(app->warning_empty_part_names);
}

// With the record ids about to run out, a model with textures and one without either open whole
// or not at all, with one box and the open model kept; the next save never writes a smaller file
// than the one read.
TEST_F(ModelLoad, RunningOutOfRecordIdsNeverOpensAModelInPart) {
    const std::string plain = dir + "plain.ormodel";
    file_write_text(plain,
                    "{\"name\": \"plain\", \"parts\": [{\"name\": \"p\", \"position\": [0, 0, 0], \"shapes\": ["
                    "{\"type\": \"block\", \"from\": [0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]}, "
                    "{\"type\": \"plane\", \"from\": [0, 0, 0], \"to\": [2, 0, 2], \"uv\": [1, 1]}]}]}");
    // Both files and the open model's in the writer's own layout, so a whole model saves back
    // to the same size.
    for (const std::string& file : {plain, second}) {
        answer({"no"});
        ASSERT_TRUE(model_load(file));
        ASSERT_TRUE(model_save());
    }
    reopen_first();
    ASSERT_TRUE(model_save());
    history_set(script_model_save);
    struct Case {
        std::string file;
        int parts, elements;
    };
    for (const Case& c : {Case{plain, 1, 3}, Case{second, 2, 4}}) {
        for (const int left : {0, 2, 4, 6, 100}) {
            SCOPED_TRACE(c.file + ", ids left: " + std::to_string(left));
            const auto child = [&] {
                const auto size_of = [](const std::string& f) { return fs::file_size(f); };
                const auto read_before = size_of(c.file), first_before = size_of(first);
                instance_next_id_set(std::int64_t(INT_MAX) + 1 - left);
                // The death test holds standard error; the boxes are read from a file.
                const std::string err = dir + "stderr.txt";
                if (!std::freopen(err.c_str(), "w", stderr)) std::_Exit(2);
                const bool opened = model_open(c.file);
                std::fflush(stderr);
                std::string boxes;
                std::istringstream all(read_bytes(err));
                for (std::string line; std::getline(all, line);)
                    if (!line.empty() && line[0] == '[') boxes += line + "\n";
                bool ok;
                if (opened) {
                    ok = boxes.empty() && parts() == c.parts && instance_number(obj_model_element) == c.elements;
                } else {
                    ok = count(boxes, "[message]") == 1 &&
                         boxes.find(text_get("erroroutofrecords")) != std::string::npos &&
                         app->model_name == "first" && parts() == 1 && app->model_changed;
                }
                ok = ok && model_save() && size_of(c.file) >= read_before && size_of(first) >= first_before;
                std::_Exit(ok ? 0 : 1);
            };
            EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
        }
    }
}

// Opening a model that would need more memory than the machine has available, less the
// margin's share and counting what the open model gives back, stops with a box of what it needs
// and what is free, before the open model goes; with room, or when the machine does not say, the
// model opens.
TEST_F(ModelLoad, ModelLargerThanTheAvailableMemoryIsNotOpened) {
    const std::string meminfo = dir + "meminfo";
    const std::string saved_file = memory_info_file;
    memory_info_file = meminfo;
    const std::int64_t held = model_memory_held();
    const std::int64_t needed = [&] {
        ModelFileRead read(second);
        return model_memory_needed(read.needs(), dir).bytes;
    }();
    auto room = [&](std::int64_t kb) { return kb * 1024 - std::min(memory_margin, kb * 1024 / 4) + held; };
    std::int64_t enough = 0;
    while (room(enough) < needed) ++enough;
    struct Case {
        const char* name;
        std::int64_t kb;  // MemAvailable; -1 not said, -2 no file
        bool opened;
    };
    const Case cases[] = {
        {"nothing available", 0, false}, {"one kB short", enough - 1, false}, {"just enough", enough, true},
        {"plenty", 16000000, true},      {"not said", -1, true},               {"no file", -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(meminfo);
        reopen_first();
        if (c.kb == -2) fs::remove(meminfo);
        else file_write_text(meminfo, "MemTotal: 8000000 kB\n" + (c.kb >= 0 ? "MemAvailable: " + std::to_string(c.kb) + " kB\n" : ""));
        bool opened = false;
        const std::string boxes = shown([&] { opened = model_open(second); });
        EXPECT_EQ(opened, c.opened);
        if (c.opened) {
            EXPECT_EQ(app->model_name, "second");
            EXPECT_EQ(boxes, "");
        } else {
            EXPECT_EQ(count(boxes, "[message]"), 1);
            EXPECT_NE(boxes.find(text_get("errormodeltoolarge", memory_text(needed), memory_text(room(c.kb)))),
                      std::string::npos)
                << boxes;
            expect_first_unchanged();
        }
    }
    memory_info_file = saved_file;
}
