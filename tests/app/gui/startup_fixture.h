// A root record and a fresh copy of the program's folder for each case (cases break it), with an
// empty dialog answer file, so that the whole start-up chain can run in a test.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/record_types.h"
#include "app/startup_lists.h"
#include "bridge/file_lib.h"
#include "bridge/texts.h"
#include "render/shader_registry.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/shader_programs.h"
#include "runtime/window.h"
#include "support/test_support.h"

struct StartupTest : ::testing::Test {
    App record;
    std::string home;

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        app = &record;
        record_types_register();
        lib_reset();
        el_type_name_list = -1;
        language_english_map = language_map = -1;
        home = test_temp_folder();
        std::filesystem::copy(test_build_dir() + "Data", home + "Data",
                              std::filesystem::copy_options::recursive);
        working_directory = home;
        shader_programs_unload();  // read from this copy
        std::filesystem::remove_all(game_save_id);
        directory_create(game_save_id);
        const std::string answers = test_temp_folder() + "answers";
        file_write_text(answers, "");
        setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
        dialog_answers_reload();
    }
    void TearDown() override {
        // The start-up checks the programs over its first frames; a check left running would
        // go on, in a later test, over records that are gone by then.
        shader_startup_finish();
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        shader_programs_unload();
        lib_reset();
        instance_destroy_all();
        app = nullptr;
    }
};
