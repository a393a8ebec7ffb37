/*
 * Checks the storage test that start-up makes with a picture file named tmp.png, written to the
 * save folder and copied to the program's Data folder. The fixture points the global paths at
 * temporary folders before binding the libraries, then puts the paths back afterwards. Each case
 * spoils the folders or leaves them whole, calls the self-test once and compares three traces: the
 * log titles, the files left behind and the text of the message boxes on stderr.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/storage_self_test.h"
#include "bridge/file_lib.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Each case runs in its own program folder (with the two built libraries) and save folder, with
// the libraries bound as at start-up and the boxes answered from a queue.
struct SelfTest : ::testing::Test {
    // These initialisers run when the fixture is built, before SetUp replaces both globals, so
    // TearDown can restore the real folders.
    std::string old_home = working_directory, old_save = game_save_id;
    std::string data;

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        working_directory = test_temp_folder();
        game_save_id = test_temp_folder();
        data = working_directory + "Data/";
        fs::create_directories(data);
        for (const char* lib : {"Data/file.so", "Data/window.so"})
            fs::copy_file(test_build_dir() + lib, working_directory + lib);
        std::string answers = test_temp_folder() + "answers.txt";
        file_write_text(answers, "ok\n");
        setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
        // The reload has to follow the change of the variable, or the boxes would still be
        // answered from the earlier queue.
        dialog_answers_reload();
        lib_reset();
        ASSERT_TRUE(lib_startup());
        // Drops what the set-up logged, so the titles a case reads come from its own run.
        file_delete(game_save_id + "log.txt");
    }
    void TearDown() override {
        lib_reset();
        working_directory = old_home;
        game_save_id = old_save;
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
    }

    // The log's lines without their time of day.
    std::vector<std::string> log_titles() {
        std::string text;
        file_read_text(game_save_id + "log.txt", text);
        std::vector<std::string> lines;
        std::size_t start = 0;
        // A line counts once its newline is there: "a\nb" gives just "a".
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = text.substr(start, end - start);
            // The first title in this list that occurs after a space wins, and the copy starts at
            // the title, which cuts off the time before it. Lines with none of these titles are
            // skipped, so other logging does not upset the counts.
            for (const char* title : {"working_directory", "Trying", "surface_save", "texture_create", "file_delete",
                                      "Couldn't", "directory broken"}) {
                std::size_t at = line.find(std::string(" ") + title);
                if (at != std::string::npos) {
                    lines.push_back(line.substr(at + 1));
                    break;
                }
            }
        }
        return lines;
    }

    // Runs the self-test; returns its result and what the message boxes showed.
    bool run(std::string& shown) {
        ::testing::internal::CaptureStderr();
        bool ok = file_lib_startup();
        shown = ::testing::internal::GetCapturedStderr();
        return ok;
    }
};

const char* const access_text = "There was an error with the Kelvora startup.";

}  // namespace

TEST_F(SelfTest, GoodRunLogsFiveLinesAndLeavesNoFiles) {
    // Leftovers of an earlier run, which must not disturb this one.
    file_write_text(game_save_id + "tmp.png", "old");
    file_write_text(data + "tmp.png", "old");
    std::string shown;
    EXPECT_TRUE(run(shown));
    EXPECT_EQ(log_titles(), (std::vector<std::string>{"working_directory: " + working_directory, "Trying to save files",
                                                      "surface_save OK", "texture_create OK", "file_delete_lib OK"}));
    EXPECT_FALSE(fs::exists(game_save_id + "tmp.png"));
    EXPECT_FALSE(fs::exists(data + "tmp.png"));
    EXPECT_EQ(shown.find("[message]"), std::string::npos) << shown;
}

TEST_F(SelfTest, DataFolderThatCannotTakeTheCopyFails) {
    // A folder under the copy's name blocks the file from being written there.
    fs::create_directory(data + "tmp.png");
    std::string shown;
    EXPECT_FALSE(run(shown));
    std::vector<std::string> titles = log_titles();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), "Couldn't save to data_directory");
    EXPECT_EQ(titles.size(), 3u);  // nothing after the failure
    // The save before the copy had worked, and the failed run leaves its file in place.
    EXPECT_TRUE(file_exists(game_save_id + "tmp.png"));
    std::size_t first = shown.find(access_text);
    EXPECT_NE(first, std::string::npos) << shown;
    EXPECT_EQ(shown.find(access_text, first + 1), std::string::npos);  // one box
}

TEST_F(SelfTest, MissingProgramFolderFailsBeforeWritingAnything) {
    // The libraries were bound in SetUp from the earlier folder, so the missing folder affects the
    // self-test and not the binding.
    working_directory = test_temp_folder() + "gone/";
    std::string shown;
    EXPECT_FALSE(run(shown));
    EXPECT_EQ(log_titles().back(), "directory broken");
    EXPECT_FALSE(fs::exists(game_save_id + "tmp.png"));
    EXPECT_NE(shown.find(access_text), std::string::npos);
}
