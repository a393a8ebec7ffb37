/*
 * Checks the message and question boxes through what they print to stderr when their answers come
 * from a file. Two kinds are told apart by the window caption: startup messages use the caption as
 * it stands and leave it, while error and question set their own for the box and clear it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bridge/messages.h"
#include "bridge/texts.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace {

struct Messages : ::testing::Test {
    void SetUp() override {
        std::string file = test_temp_folder() + "answers.txt";
        // Answers are used up in order. The first test takes the two oks; the second takes them
        // for its two errors, then yes and no for its two questions. A further box in either test
        // would shift the replies.
        file_write_text(file, "ok\nok\nyes\nno\n");
        setenv("KELVORA_DIALOG_ANSWERS", file.c_str(), 1);
        dialog_answers_reload();
        window_set_caption("Model - Kelvora");
    }
    void TearDown() override {
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        window_set_caption("");
    }
};

}  // namespace

TEST_F(Messages, StartupMessagesKeepTheCaption) {
    file_delete(game_save_id + "log.txt");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(access_error());
    EXPECT_FALSE(missing_file("Data/file.so"));
    std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("[message] Model - Kelvora: There was an error with the Kelvora startup.\nMake sure you "
                         "have administrative rights (Right click->Run as administrator) or try re-installing "
                         "the program in a different location. -> ok"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("[message] Model - Kelvora: The file Data/file.so could not be found. If you are running "
                         "from an archive, extract all the files and try again. If problems persist, re-install "
                         "the program. -> ok"),
              std::string::npos)
        << shown;
    std::string log;
    file_read_text(game_save_id + "log.txt", log);
    EXPECT_NE(log.find(" Missing file: Data/file.so\n"), std::string::npos);
    EXPECT_EQ(window_get_caption(), "Model - Kelvora");
}

TEST_F(Messages, ErrorAndQuestionCaptionTheBoxThenClearIt) {
    // The map is swapped for a small one and put back at the end, so the order of calls matters
    // for whatever runs later.
    int old_english = language_english_map;
    language_english_map = ds_map_create();
    ds_map_add(language_english_map, "errorfileunreadable", "The file could not be read.");
    ds_map_add(language_english_map, "errorfileunreadablecaption", "Error");

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(error("errorfileunreadable"), noone);
    EXPECT_EQ(window_get_caption(), "");
    // This key has neither a text nor a caption in the map, so both parts of the box are whatever
    // text_get gives for a missing key.
    EXPECT_EQ(error("nocaption"), noone);
    // The errors have already cleared the caption, so it is set again to let the next check show
    // that question clears it too.
    window_set_caption("Model - Kelvora");
    EXPECT_TRUE(question("Save changes?"));
    EXPECT_EQ(window_get_caption(), "");
    EXPECT_FALSE(question("Exit?"));
    std::string shown = ::testing::internal::GetCapturedStderr();
    for (const std::string& line : std::vector<std::string>{
             "[message] Error: The file could not be read. -> ok\n",
          "[message] " + text_get("nocaptioncaption") + ": " + text_get("nocaption") + " -> ok\n",
          "[question] Kelvora: Save changes? -> yes\n", "[question] Kelvora: Exit? -> no\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;

    ds_map_destroy(language_english_map);
    language_english_map = old_english;
}
