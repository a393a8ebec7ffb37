// Opening, saving, creating and backing up whole models: a model folder of its own, the English
// texts, dialog answers queued and what the boxes and dialogs showed captured.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "bridge/notices.h"
#include "bridge/texts.h"
#include "interface/language.h"
#include "model/model_file_fixture.h"
#include "model/model_files.h"
#include "runtime/clock.h"
#include "runtime/dialogs.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "ui/panels/snackbar.h"

struct ModelLifecycle : ModelFileTest {
    std::string dir;  // a model folder, ending in "/"
    std::string answers;

    void SetUp() override {
        ModelFileTest::SetUp();
        notices_reset();
        language_english_map = ds_map_create();
        language_map = ds_map_create();
        language_load(working_directory + "Data/Languages/english.kvlanguage", language_english_map, true);
        dir = test_temp_folder();
        answers = test_temp_folder() + "answers";
        answer({});
        app->setting_backup = true;
        app->setting_backup_time = 2;
        app->setting_backup_amount = 3;
        app->window_busy.clear();
        app->recent_add_wait = false;
        clock_set(1000, 16666);
        std::filesystem::remove_all(model_temp_folder());
    }
    void TearDown() override {
        file_write_fail_at(0);
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        ds_map_destroy(language_english_map);
        ds_map_destroy(language_map);
        language_english_map = language_map = -1;
        ModelFileTest::TearDown();
    }

    // Queues the answers of the next boxes and dialogs, one a line.
    void answer(std::initializer_list<std::string> lines) { answer(std::vector<std::string>(lines)); }
    void answer(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        file_write_text(answers, text);
        setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
        dialog_answers_reload();
    }
    // Runs f and gives what the boxes and dialogs wrote, one line each (the log also writes to
    // standard error; its lines are left out).
    static std::string shown(const std::function<void()>& f) {
        testing::internal::CaptureStderr();
        f();
        const std::string all = testing::internal::GetCapturedStderr();
        std::string boxes;
        for (std::size_t at = 0; at < all.size();) {
            std::size_t end = all.find('\n', at);
            end = end == std::string::npos ? all.size() : end + 1;
            if (all[at] == '[') boxes += all.substr(at, end - at);
            at = end;
        }
        return boxes;
    }

    static Image solid(int width, int height, std::uint8_t red) {
        Image image;
        image.width = width;
        image.height = height;
        for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {red, 40, 90, 255});
        return image;
    }
    // A model file in the folder whose root takes the first texture and whose parts take one
    // each of the others, every part holding one block.
    static std::string write_model(const std::string& folder, const std::string& name,
                                   std::initializer_list<std::string> textures) {
        std::string text = "{\n\t\"name\": \"" + name + "\",\n";
        auto it = textures.begin();
        if (it != textures.end()) text += "\t\"texture\": \"" + *it++ + "\",\n";
        text += "\t\"parts\": [\n";
        int n = 0;
        for (; it != textures.end(); ++it, ++n)
            text += std::string(n ? ",\n" : "") + "\t\t{ \"name\": \"p" + std::to_string(n) + "\", \"texture\": \"" +
                    *it + "\", \"position\": [ 0, 0, 0 ], \"shapes\": [ { \"type\": \"block\", \"from\": [ 0, 0, 0 ], "
                    "\"to\": [ 1, 1, 1 ], \"uv\": [ 0, 0 ] } ] }";
        text += "\n\t]\n}";
        const std::string path = folder + name + ".ormodel";
        EXPECT_TRUE(file_write_text(path, text));
        return path;
    }
    static int parts() { return ds_list_size(app->part_list); }
    static int snackbars(const std::string& label) {
        int n = 0;
        with_all<Snackbar>([&](Snackbar& s) { n += s.label == label && !s.remove; });
        return n;
    }
    static Texture* texture(const std::string& filename) {
        Texture* found = nullptr;
        with_all<Texture>([&](Texture& t) {
            if (t.filename == filename) found = &t;
        });
        return found;
    }
    static std::vector<std::string> files(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};
