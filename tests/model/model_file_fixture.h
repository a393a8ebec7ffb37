// Writing the model root to a model file and reading model text back, in a temporary folder;
// texture images are read from the written-form fixtures.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/model_fixture.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "model/part_update.h"
#include "model/texture_record.h"
#include "model/vertex_format.h"
#include "runtime/files.h"
#include "support/test_support.h"
#include "util/data_checks.h"
#include "util/json_reader.h"

struct ModelFileTest : ModelTest {
    std::string folder;

    void SetUp() override {
        ModelTest::SetUp();
        if (vertex_format < 0) vertex_format_startup();
        folder = test_temp_folder();
        load_folder = fixtures("written");
        file_delete(game_save_id + "log.txt");
    }

    static std::string fixtures(const std::string& sub) {
        return test_source_dir() + "tests/model/fixtures/" + sub;
    }
    static std::string read_bytes(const std::string& path) {
        std::string text;
        EXPECT_TRUE(file_read_text(path, text)) << path;
        return text;
    }
    // The model as the save writes it.
    std::string written() {
        const std::string path = folder + "written.ormodel";
        EXPECT_TRUE(file_write_text(path, model_save_text()));
        return read_bytes(path);
    }
    // Reads the file into the target as an open or an import does; the reader's result.
    // With tape_max 0, the first pass keeps no decode and the parts are decoded again.
    static int read_file(const std::string& path, int target = noone,
                         std::size_t tape_max = ModelFileRead::read_tape_max) {
        ModelFileRead read(path, tape_max);
        return read.read_into(target == noone ? app->id : target);
    }
    int read_text(const std::string& text, int target = noone) {
        const std::string path = folder + "read.ormodel";
        EXPECT_TRUE(file_write_text(path, text));
        return read_file(path, target);
    }
    // A model of the given parts, written as JSON text.
    int read_parts(const std::string& parts) { return read_text("{\"name\": \"m\", \"parts\": [" + parts + "]}"); }
    // The first top-level part of a model holding only this part object.
    ModelElement& read_part(const std::string& part) {
        EXPECT_EQ(read_parts(part), 0) << part;
        return top(0);
    }
    // The first shape of a part holding only this shape object.
    ModelElement& read_shape(const std::string& shape, const std::string& part_keys = "") {
        ModelElement& p = read_part("{\"name\": \"p\", \"position\": [0, 0, 0], " + part_keys + "\"shapes\": [" + shape + "]}");
        return *element_get(int(ds_list_find_value(p.shape_list, 0).num));
    }
    static ModelElement& top(int index) { return *element_get(int(ds_list_find_value(app->part_list, index).num)); }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    static std::string log_text() { return test_log_text(); }
    static std::vector<std::string> files_in(const std::string& sub, const std::string& extension) {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(fixtures(sub)))
            if (entry.path().extension() == extension) out.push_back(entry.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};
