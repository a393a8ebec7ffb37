#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct Dialogs : ::testing::Test {
    void TearDown() override {
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
    }
    void answer(const std::string& lines) {
        std::string file = test_temp_folder() + "answers.txt";
        file_write_text(file, lines);
        setenv("KELVORA_DIALOG_ANSWERS", file.c_str(), 1);
        dialog_answers_reload();
    }
};

const std::string model_filter = "Models (*.ormodel)|*.ormodel|Backups (*.kvbackup*)|*.kvbackup*|";

}  // namespace

TEST_F(Dialogs, AnswersAreTakenInOrder) {
    answer("yes\nno\nok\n/models/house\n/images/a.png\n\ncancel\r\n/models/b.ormodel\nyes\n");
    window_set_caption("Kelvora");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(show_question("Save first?"));
    EXPECT_FALSE(show_question("Replace?"));
    show_message("Done.");
    EXPECT_EQ(get_save_filename_ext(model_filter, "", "", "Save model"), "/models/house.ormodel");
    EXPECT_EQ(get_save_filename_ext("Image (*.png)|*.png", "", "", "Save image"), "/images/a.png");
    EXPECT_EQ(get_open_filename_ext(model_filter, "", "", "Open model"), "");  // cancel
    EXPECT_EQ(get_open_filename_ext(model_filter, "", "", "Open model"), "/models/b.ormodel");
    EXPECT_EQ(get_open_filename_ext(model_filter, "", "", "Open model"), "");  // a word is no path
    // Past the last answer: a question says no, a dialog cancels, a message just closes.
    EXPECT_FALSE(show_question("Exit?"));
    EXPECT_EQ(get_save_filename_ext(model_filter, "", "", "Save model"), "");
    show_message("Still here.");
    std::string shown = ::testing::internal::GetCapturedStderr();
    for (const char* line : {"[question] Kelvora: Save first? -> yes\n", "[question] Kelvora: Replace? -> no\n",
                             "[message] Kelvora: Done. -> ok\n", "[save dialog] Save model: ",
                             "[open dialog] Open model: ", "[question] Kelvora: Exit? -> (none)\n",
                             "[message] Kelvora: Still here."})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    window_set_caption("");
}

TEST_F(Dialogs, UnreadableAnswersFileNeverShowsABox) {
    setenv("KELVORA_DIALOG_ANSWERS", (test_temp_folder() + "none.txt").c_str(), 1);
    dialog_answers_reload();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(show_question("Exit?"));
    EXPECT_EQ(get_open_filename_ext(model_filter, "", "", "Open"), "");
    ::testing::internal::GetCapturedStderr();
}

// The real dialog path, with a stand-in zenity that records its arguments and gives a name.
TEST_F(Dialogs, ZenityArguments) {
    std::string bin = test_temp_folder(), out = test_temp_folder();
    file_write_text(bin + "zenity",
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$KV_ARGS\"\n"
                    "[ -n \"$KV_PICK\" ] || exit 1\nprintf '%s\\n' \"$KV_PICK\"\n");
    fs::permissions(bin + "zenity", fs::perms::owner_all);
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + old_path).c_str(), 1);
    setenv("KV_ARGS", (out + "args").c_str(), 1);
    unsetenv("KELVORA_DIALOG_ANSWERS");
    dialog_answers_reload();

    std::string args;
    setenv("KV_PICK", "/models/my house", 1);
    EXPECT_EQ(get_save_filename_ext(model_filter, "", "/work/Models/", "Save model"), "/models/my house.ormodel");
    file_read_text(out + "args", args);
    EXPECT_EQ(args,
              "--file-selection\n--title=Save model\n--save\n--confirm-overwrite\n--filename=/work/Models/\n"
              "--file-filter=Models (*.ormodel) | *.ormodel\n--file-filter=Backups (*.kvbackup*) | *.kvbackup*\n");

    setenv("KV_PICK", "/images/a.jpg", 1);
    EXPECT_EQ(get_open_filename_ext("Images (*.png; *.jpg)|*.png;*.jpg;*.jpeg;", "cube", "", "Open image"),
              "/images/a.jpg");
    file_read_text(out + "args", args);
    EXPECT_EQ(args, "--file-selection\n--title=Open image\n--filename=cube\n"
                    "--file-filter=Images (*.png; *.jpg) | *.png *.jpg *.jpeg\n");

    unsetenv("KV_PICK");  // the user cancels
    EXPECT_EQ(get_open_filename_ext(model_filter, "", "", "Open model"), "");
    EXPECT_EQ(get_save_filename_ext(model_filter, "", "", "Save model"), "");

    setenv("PATH", old_path.c_str(), 1);
    unsetenv("KV_ARGS");
}
