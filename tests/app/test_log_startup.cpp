/*
 * Runs log_startup against a save folder that starts empty for each test, then checks its return
 * value, the files it leaves and the text it sends to stderr. The fixture points the global app at
 * its own App and gives the dialogs a file of prepared answers, so no message waits for a user. A
 * test first puts a leftover log, a second running window or a directory in the way, then captures
 * stderr around the call. Captured text without "[message]" is taken to mean that no dialog was
 * shown.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "app/log_startup.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "support/test_support.h"

namespace {

struct LogStartup : ::testing::Test {
    App record;
    void SetUp() override {
        app = &record;
        std::string answers = test_temp_folder() + "answers";
        file_write_text(answers, "ok\n");
        // The variable has to be set before dialog_answers_reload, which is called again in
        // TearDown once the variable is gone, so these answers don't reach later tests.
        setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
        dialog_answers_reload();
        // Logs from an earlier test would count as a crash, so the folder is emptied before each
        // one.
        std::filesystem::remove_all(game_save_id);
        directory_create(game_save_id);
    }
    void TearDown() override {
        // Only a directory is removed here, the one AnUnwritableLogStopsTheStart puts in the place
        // of the log file.
        if (directory_exists(game_save_id + "log.txt")) std::filesystem::remove_all(game_save_id + "log.txt");
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        app = nullptr;
    }
    std::string read(const std::string& name) {
        std::string text;
        // The name is appended without a separator, so game_save_id must already end in one.
        file_read_text(game_save_id + name, text);
        return text;
    }
};

}  // namespace

TEST_F(LogStartup, FirstRunWritesTheHeaderAndTheSystemBlock) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(log_startup());
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown.find("[message]"), std::string::npos);
    EXPECT_FALSE(record.startup_last_crash);
    std::string log = read("log.txt");
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the log begins with this header.
    EXPECT_EQ(log.rfind("***   Kelvora log   ***\n\nIn your issue report, include this full log, along with "
                        "instructions how to recreate the issue.\nIf the issue concerns a specific model, upload "
                        "its contents in a .zip file.\n\n", 0),
              0u);
    // Each entry starts with a space because other text may precede it on its line. Entries
    // without a line break have values that depend on the machine, while USERDOMAIN must be
    // present but empty.
    for (const char* line : {" kelvora_version: 1.0.0\n", " YYC: yes\n", " working_directory: ", " OS: Linux\n",
                             " USERDOMAIN: \n", " cpu_model: "})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("Old log found"), std::string::npos);
    EXPECT_FALSE(file_exists(game_save_id + "log_previous.txt"));
}

TEST_F(LogStartup, ALeftoverLogMarksACrash) {
    file_write_text(game_save_id + "log.txt", "crashed run\n");
    file_write_text(game_save_id + "log_previous.txt", "older run\n");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(log_startup());
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("didn't close properly"), std::string::npos);
    EXPECT_NE(shown.find(game_save_id + "log_previous.txt"), std::string::npos);
    EXPECT_TRUE(record.startup_last_crash);
    // The crashed run's log takes the place of the older one, so just one previous log is kept.
    EXPECT_EQ(read("log_previous.txt"), "crashed run\n");
    std::string log = read("log.txt");
    EXPECT_NE(log.rfind(" Old log found\n"), std::string::npos);
    // The 14 characters are the 13 of "Old log found" and the line break, so nothing may follow
    // that line in the new log.
    EXPECT_EQ(log.substr(log.size() - 14), "Old log found\n");
}

// A window started while another runs finds that one's log, which is no trace of a crash: it
// tells nothing, leaves that log alone and keeps a log of its own.
TEST_F(LogStartup, AWindowBesideARunningOneKeepsALogOfItsOwn) {
    file_write_text(game_save_id + "log_previous.txt", "older run\n");
    {
        // The inner block keeps the first window alive during log_startup, and it ends before the
        // window number is given up.
        RunningWindow first([] { file_write_text(game_save_id + "log.txt", "the running window\n"); });
        testing::internal::CaptureStderr();
        EXPECT_TRUE(log_startup());
        std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(shown.find("[message]"), std::string::npos);
        EXPECT_FALSE(record.startup_last_crash);
        EXPECT_EQ(read("log.txt"), "the running window\n");
        EXPECT_EQ(read("log_previous.txt"), "older run\n");
        EXPECT_NE(read("log2.txt").find(" kelvora_version: 1.0.0\n"), std::string::npos);
    }
    // Neither SetUp nor TearDown resets the window number, so the test gives it up itself.
    window_number_release();
}

TEST_F(LogStartup, AnUnwritableLogStopsTheStart) {
    // A directory at the log's path cannot be opened as a file for writing.
    std::filesystem::create_directory(game_save_id + "log.txt/");
    std::filesystem::create_directory(game_save_id + "log.txt/inside");  // the rename cannot take it
    testing::internal::CaptureStderr();
    EXPECT_FALSE(log_startup());
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("There was an error with the Kelvora startup."), std::string::npos);
}
