/*
 * Runs file_lib_startup in temporary folders that already hold a readable tmp.png in both places
 * it uses, and checks that it fails, logs the failed save, removes both images and reports the
 * error on stderr.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/storage_self_test.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

// Without a GPU the image cannot be written; good images left by an earlier run must not stand
// in for it.
TEST(StorageSelfTest, LeftoverImagesCannotPassForANewOne) {
    // Both folders are globals shared by the whole test program, so they are put back at the end.
    std::string old_home = working_directory, old_save = game_save_id;
    working_directory = test_temp_folder();
    game_save_id = test_temp_folder();
    fs::create_directories(working_directory + "Data");
    Image image;
    image.width = image.height = 32;
    image.pixels.assign(32 * 32 * 4, 255);
    ASSERT_TRUE(image_save_png(image, game_save_id + "tmp.png"));
    ASSERT_TRUE(image_save_png(image, working_directory + "Data/tmp.png"));
    // The error dialog takes its reply from this file, so the test needs nobody to press a button.
    std::string answers = test_temp_folder() + "answers.txt";
    file_write_text(answers, "ok\n");
    setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
    dialog_answers_reload();

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file_lib_startup());
    std::string shown = ::testing::internal::GetCapturedStderr();
    std::string log;
    file_read_text(game_save_id + "log.txt", log);
    EXPECT_NE(log.find(" Couldn't save to file_directory\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("surface_save OK"), std::string::npos);
    EXPECT_FALSE(fs::exists(game_save_id + "tmp.png"));
    EXPECT_FALSE(fs::exists(working_directory + "Data/tmp.png"));
    EXPECT_NE(shown.find("There was an error with the Kelvora startup."), std::string::npos);

    unsetenv("KELVORA_DIALOG_ANSWERS");
    // Reloading after the variable is unset stops later tests from using these answers.
    dialog_answers_reload();
    working_directory = old_home;
    game_save_id = old_save;
}
