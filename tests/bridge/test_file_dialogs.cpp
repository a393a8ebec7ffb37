/*
 * Runs the named open and save dialogs against a small shell script instead of the real zenity,
 * and checks both directions: the arguments a dialog hands over and the path it gives back. The
 * fixture wires this up through environment variables, PATH for finding the script, KV_ARGS for
 * its record and KV_PICK for its answer. The last test leaves the script aside and feeds the
 * dialogs from an answers file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "bridge/file_dialogs.h"
#include "bridge/texts.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The dialogs run a stand-in zenity that records its arguments and answers with KV_PICK (or
// cancels without it); the texts come from a small English map.
struct FileDialogs : ::testing::Test {
    // The old PATH and the old map id are read when the fixture is built, before SetUp replaces
    // them, so TearDown can put them back.
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::string args_file;
    int old_english = language_english_map;

    void SetUp() override {
        std::string bin = test_temp_folder();
        args_file = test_temp_folder() + "args";
        file_write_text(bin + "zenity",
                        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$KV_ARGS\"\n"
                        "[ -n \"$KV_PICK\" ] || exit 1\nprintf '%s\\n' \"$KV_PICK\"\n");
        fs::permissions(bin + "zenity", fs::perms::owner_all);
        // The script's folder goes in front of the old PATH, so its zenity is found before an
        // installed one while other programs can still be found.
        setenv("PATH", (bin + ":" + old_path).c_str(), 1);
        setenv("KV_ARGS", args_file.c_str(), 1);
        unsetenv("KV_PICK");
        unsetenv("KELVORA_DIALOG_ANSWERS");
        // The reload comes after the variable is removed, so that no scripted answers stand in for
        // the script.
        dialog_answers_reload();
        fs::create_directories(working_directory + "Models");
        fs::create_directories(working_directory + "Data/Templates");
        language_english_map = ds_map_create();
        // Each text is its own key in angle brackets, so an expected argument shows which key was
        // looked up.
        for (const char* key :
             {"filedialogopenmodel", "filedialogopenmodelbackup", "filedialogopenmodelcaption",
              "filedialogopenmodeltemplate", "filedialogopenimage", "filedialogopenimagecaption",
              "filedialogsavemodel", "filedialogsavemodelcaption", "filedialogsaveimage", "filedialogsaveimagecaption"})
            ds_map_add(language_english_map, key, std::string("<") + key + ">");
        ds_map_add(language_english_map, "questionreplace", "Replace the file?");
    }
    void TearDown() override {
        setenv("PATH", old_path.c_str(), 1);
        unsetenv("KV_ARGS");
        unsetenv("KV_PICK");
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        ds_map_destroy(language_english_map);
        language_english_map = old_english;
    }

    // Gives the arguments of the latest run, one for each line the script wrote; text after the
    // last newline would be left out. The script overwrites its record on each run, so nothing of
    // an earlier dialog remains in it.
    std::vector<std::string> args_given() {
        std::string text;
        file_read_text(args_file, text);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
};

}  // namespace

TEST_F(FileDialogs, NamedDialogsGiveTheirFiltersFoldersAndTitles) {
    const std::string models = "--filename=" + working_directory + "Models/";
    // The label spells the extension in small letters, while the pattern gives each letter as a
    // pair such as [oO], so that ROBOT.ORMODEL matches too.
    const std::string model_filter = "--file-filter=<filedialogopenmodel> (*.ormodel) | *.[oO][rR][mM][oO][dD][eE][lL]";
    const std::string backup_filter =
        "--file-filter=<filedialogopenmodelbackup> (*.kvbackup*) | *.[kK][vV][bB][aA][cC][kK][uU][pP]*";
    // The arguments are compared in order as well as by text. The suggested image name "robot:
    // arm?" is expected as "robot arm", without the colon and the question mark, and the image
    // filter's pattern also takes jpeg, which its label does not mention.
    struct Case {
        const char* name;
        std::function<std::string()> open;
        std::vector<std::string> args;
    } cases[] = {
        {"open model", file_dialog_open_model,
         {"--file-selection", "--title=<filedialogopenmodelcaption>", models, model_filter, backup_filter}},
        {"open template", file_dialog_open_model_template,
         {"--file-selection", "--title=<filedialogopenmodelcaption>",
          "--filename=" + working_directory + "Data/Templates/",
          "--file-filter=<filedialogopenmodeltemplate> (*.kvtemplate) | *.[kK][vV][tT][eE][mM][pP][lL][aA][tT][eE]",
          model_filter, backup_filter}},
        {"open image", file_dialog_open_image,
         {"--file-selection", "--title=<filedialogopenimagecaption>",
          "--file-filter=<filedialogopenimage> (*.png; *.jpg) | *.[pP][nN][gG] *.[jJ][pP][gG] *.[jJ][pP][eE][gG]"}},
        {"save model", file_dialog_save_model,
         {"--file-selection", "--title=<filedialogsavemodelcaption>", "--save", "--confirm-overwrite", models,
          "--file-filter=<filedialogsavemodel> (*.ormodel) | *.[oO][rR][mM][oO][dD][eE][lL]"}},
        {"save image", [] { return file_dialog_save_image("robot: arm?"); },
         {"--file-selection", "--title=<filedialogsaveimagecaption>", "--save", "--confirm-overwrite",
          "--filename=robot arm", "--file-filter=<filedialogsaveimage> (*.png) | *.[pP][nN][gG]"}},
    };
    // With KV_PICK unset the script exits with 1, which the dialogs take as a cancel, but it has
    // written its arguments by then.
    for (const Case& c : cases) {
        EXPECT_EQ(c.open(), "") << c.name;  // cancelled
        EXPECT_EQ(args_given(), c.args) << c.name;
    }
}

TEST_F(FileDialogs, ChosenFilesComeBackWithTheExtensionWhenMissing) {
    std::string folder = test_temp_folder();
    // The picked path has no extension, so each save dialog adds its own: robot becomes
    // robot.ormodel or robot.png.
    setenv("KV_PICK", (folder + "robot").c_str(), 1);
    EXPECT_EQ(file_dialog_save_model(), folder + "robot.ormodel");
    EXPECT_EQ(file_dialog_save_image("robot"), folder + "robot.png");
    EXPECT_EQ(file_dialog_open_model(), folder + "robot");  // an open dialog returns what was picked
    setenv("KV_PICK", (folder + "robot.kvbackup12").c_str(), 1);
    EXPECT_EQ(file_dialog_open_model(), folder + "robot.kvbackup12");
}

// The replace question is the program's own, captioned like every question, and asked once.
TEST_F(FileDialogs, ReplacingAFileWhoseExtensionWasAddedAsksTheQuestionOnce) {
    std::string folder = test_temp_folder();
    file_write_text(folder + "robot.ormodel", "old");
    std::string answers = test_temp_folder() + "answers.txt";
    // The first line answers the file dialog, the second the replace question. The picked path
    // robot does not exist itself; it meets the existing file only once .ormodel is added.
    file_write_text(answers, folder + "robot\nyes\n");
    setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
    dialog_answers_reload();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(file_dialog_save_model(), folder + "robot.ormodel");
    std::string shown = ::testing::internal::GetCapturedStderr();
    std::size_t at = shown.find("[question] Kelvora: Replace the file? -> yes\n");
    EXPECT_NE(at, std::string::npos) << shown;
    // The search goes on just past the first hit, so a second question would be found here.
    EXPECT_EQ(shown.find("[question]", at + 1), std::string::npos) << shown;
    EXPECT_EQ(window_get_caption(), "");
}
