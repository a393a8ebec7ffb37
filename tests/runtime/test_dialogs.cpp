#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/app_events.h"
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

// A name without an extension gets the filter's: a version number in the name or a dot in a
// folder's name is none.
TEST_F(Dialogs, AVersionNumberOrADottedFolderIsNoExtension) {
    const struct {
        const char* filter;
        const char* chosen;
        const char* saved;
    } cases[] = {
        {"Models (*.ormodel)|*.ormodel|", "/m/Robot v1.2", "/m/Robot v1.2.ormodel"},
        {"Models (*.ormodel)|*.ormodel|", "/m/house 2.0 final", "/m/house 2.0 final.ormodel"},
        {"Models (*.ormodel)|*.ormodel|", "/m.d/house", "/m.d/house.ormodel"},
        {"Models (*.ormodel)|*.ormodel|", "/m/b.kvbackup3", "/m/b.kvbackup3"},
        {"Image (*.png)|*.png", "/i/shot v1.2", "/i/shot v1.2.png"},
        {"Image (*.png)|*.png", "/i/pic.jpg", "/i/pic.jpg"},
    };
    std::string lines;
    for (const auto& c : cases) lines += std::string(c.chosen) + "\n";
    answer(lines);
    ::testing::internal::CaptureStderr();
    for (const auto& c : cases) EXPECT_EQ(get_save_filename_ext(c.filter, "", "", "Save"), c.saved) << c.chosen;
    ::testing::internal::GetCapturedStderr();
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

    std::string args, models = test_temp_folder();
    setenv("KV_PICK", "/models/my house", 1);
    EXPECT_EQ(get_save_filename_ext(model_filter, "", models, "Save model"), "/models/my house.ormodel");
    file_read_text(out + "args", args);
    EXPECT_EQ(args, "--file-selection\n--title=Save model\n--save\n--confirm-overwrite\n--filename=" + models +
                        "\n--file-filter=Models (*.ormodel) | *.[oO][rR][mM][oO][dD][eE][lL]\n"
                        "--file-filter=Backups (*.kvbackup*) | *.[kK][vV][bB][aA][cC][kK][uU][pP]*\n");

    // The name given had no extension and the one with it exists: asked once, by us.
    file_write_text(models + "house.ormodel", "old");
    setenv("KV_PICK", (models + "house").c_str(), 1);
    int asked = 0;
    EXPECT_EQ(get_save_filename_ext(model_filter, "", models, "Save model",
                                    [&](const std::string& path) {
                                        EXPECT_EQ(path, models + "house.ormodel");
                                        return ++asked > 0;
                                    }),
              models + "house.ormodel");
    EXPECT_EQ(asked, 1);

    setenv("KV_PICK", "/images/a.jpg", 1);
    EXPECT_EQ(get_open_filename_ext("Images (*.png; *.jpg)|*.png;*.jpg;*.jpeg;", "cube", "", "Open image"),
              "/images/a.jpg");
    file_read_text(out + "args", args);
    EXPECT_EQ(args, "--file-selection\n--title=Open image\n--filename=cube\n"
                    "--file-filter=Images (*.png; *.jpg) | *.[pP][nN][gG] *.[jJ][pP][gG] *.[jJ][pP][eE][gG]\n");

    // The offered name is never hidden, and takes the filter's type when its own ends in another.
    const struct {
        const char* name;
        const char* offered;
    } offers[] = {{"Knight.v2", "Knight.v2.png"}, {"..evilname", "evilname"}, {"shot.PNG", "shot.PNG"},
                  {"Robot v1.2", "Robot v1.2"}, {"...", ""}};
    setenv("KV_PICK", "/images/x.png", 1);
    for (const auto& o : offers) {
        EXPECT_EQ(get_save_filename_ext("Image (*.png)|*.png", o.name, "", "Export"), "/images/x.png");
        file_read_text(out + "args", args);
        const std::string line = *o.offered ? "\n--filename=" + std::string(o.offered) + "\n" : "--filename";
        EXPECT_EQ(args.find(line) != std::string::npos, *o.offered != 0) << o.name << "\n" << args;
    }

    unsetenv("KV_PICK");  // the user cancels
    EXPECT_EQ(get_open_filename_ext(model_filter, "", "", "Open model"), "");
    EXPECT_EQ(get_save_filename_ext(model_filter, "", "", "Save model"), "");

    setenv("PATH", old_path.c_str(), 1);
    unsetenv("KV_ARGS");
}

// A box no test queued an answer for is answered at once as dismissed and reported, never left
// waiting for a person.
TEST_F(Dialogs, AnUnscriptedBoxIsDismissedAndReported) {
    dialog_answers_forget();
    EXPECT_FALSE(show_question("Replace the model?"));
    EXPECT_NE(test_stray_boxes_take().find("Replace the model?"), std::string::npos);
    EXPECT_EQ(test_stray_boxes_take(), "");
}

TEST(ZenityArguments, FiltersBecomeOneFilterEachAndMissingFoldersAreLeftOut) {
    std::string folder = test_temp_folder();
    struct Case {
        std::string filter, name, folder;
        std::vector<std::string> tail;  // what follows --file-selection and --title
    } cases[] = {
        {"Text (*.txt)|*.txt", "", "", {"--file-filter=Text (*.txt) | *.[tT][xX][tT]"}},
        // Empty pieces after a closing "|" or ";" are dropped, masks are trimmed.
        {"A|*.a; ;*.b;|B|*.c|", "", "", {"--file-filter=A | *.[aA] *.[bB]", "--file-filter=B | *.[cC]"}},
        {"Nothing|;|All|*|", "", "", {"--file-filter=All | *"}},
        {"", "name", "", {"--filename=name"}},
        {"", "name", folder, {"--filename=" + folder + "name"}},
        {"", "", folder.substr(0, folder.size() - 1), {"--filename=" + folder}},
        {"", "name", folder + "gone/", {"--filename=name"}},
        {"", "", folder + "gone/", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> want = {"--file-selection", "--title=T"};
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(zenity_file_arguments(false, c.filter, c.name, c.folder, "T"), want) << c.filter << " " << c.folder;
    }
}

TEST_F(Dialogs, SaveAppendsTheExtensionOnlyWhenMissingAndAsksOnce) {
    std::string folder = test_temp_folder();
    file_write_text(folder + "house.ormodel", "old");
    answer(folder + "robot\n" + folder + "robot.txt\n" + folder + "house.ormodel\n" + folder + "house\n" +
           folder + "house\n" + folder + "shed\ncancel\n");
    std::vector<std::string> asked;
    auto ask = [&](const std::string& path) {
        asked.push_back(path);
        return asked.size() == 1;  // yes the first time, no after
    };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(get_save_filename_ext(model_filter, "", folder, "Save", ask), folder + "robot.ormodel");
    EXPECT_EQ(get_save_filename_ext(model_filter, "", folder, "Save", ask), folder + "robot.txt");
    // Typed with its extension: the dialog's own confirmation stands, nothing more is asked.
    EXPECT_EQ(get_save_filename_ext(model_filter, "", folder, "Save", ask), folder + "house.ormodel");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(get_save_filename_ext(model_filter, "", folder, "Save", ask), folder + "house.ormodel");
    EXPECT_EQ(asked.size(), 1u);
    // A no opens the dialog again.
    EXPECT_EQ(get_save_filename_ext(model_filter, "", folder, "Save", ask), folder + "shed.ormodel");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(get_save_filename_ext(model_filter, "", folder, "Save", ask), "");
    ::testing::internal::GetCapturedStderr();
}

namespace {

// SDL's box failing as it does without X core fonts, and PATH holding only a folder of the
// test's own, where a stand-in zenity may be put.
struct NoSdlBox : ::testing::Test {
    std::string bin, out, old_path;
    static std::vector<std::pair<std::string, std::string>> unshown;
    void SetUp() override {
        bin = test_temp_folder();
        out = test_temp_folder();
        old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", bin.c_str(), 1);
        setenv("KELVORA_NO_SDL_BOX", "1", 1);
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        unshown.clear();
        message_unshown_hook = [](const std::string& caption, const std::string& text) {
            unshown.emplace_back(caption, text);
        };
        window_set_caption("Kelvora");
    }
    void TearDown() override {
        setenv("PATH", old_path.c_str(), 1);
        unsetenv("KELVORA_NO_SDL_BOX");
        app_hooks_install();  // the program's hooks back
        window_set_caption("");
    }
    // zenity answers by printing say and ending with status; it records its arguments and
    // the dismissal status it was given.
    void stand_in(const std::string& say, int status) {
        file_write_text(bin + "zenity", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out +
                                            "args'\necho \"ZENITY_ESC=$ZENITY_ESC\" >> '" + out + "args'\nprintf '" +
                                            say + "'\nexit " + std::to_string(status) + "\n");
        fs::permissions(bin + "zenity", fs::perms::owner_all);
    }
    std::string args() {
        std::string text;
        file_read_text(out + "args", text);
        return text;
    }
};
std::vector<std::pair<std::string, std::string>> NoSdlBox::unshown;

}  // namespace

TEST_F(NoSdlBox, QuestionsGoToZenityWhichTellsNoFromDismissed) {
    struct Case {
        const char* say;
        int status;
        QuestionAnswer answer;
    } cases[] = {
        {"Yes\\n", zenity_dismissed_status, QuestionAnswer::yes},  // its own buttons end as a dismissal does
        {"No\\n", zenity_dismissed_status, QuestionAnswer::no},
        {"Yes\\n", 0, QuestionAnswer::yes},
        {"", zenity_dismissed_status, QuestionAnswer::dismissed},  // Escape, the close button
        {"", 1, QuestionAnswer::unshown},                          // gtk could not open the display
        {"", 255, QuestionAnswer::unshown},
        {"Maybe\\n", 0, QuestionAnswer::unshown},
    };
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        stand_in(c.say, c.status);
        EXPECT_EQ(ask_question("Save <b>robot</b> & quit?"), c.answer) << c.say << " " << c.status;
        EXPECT_EQ(show_question("Save?"), c.answer == QuestionAnswer::yes) << c.say << " " << c.status;
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(args(), "--question\n--title=Kelvora\n--text=Save?\n--no-markup\n--no-wrap\n--switch\n--extra-button=Yes\n"
                      "--extra-button=No\nZENITY_ESC=" + std::to_string(zenity_dismissed_status) + "\n");
    EXPECT_TRUE(unshown.empty());
}

TEST_F(NoSdlBox, MessagesGoToZenityAndWhatNoBoxShowsGoesToTheHook) {
    ::testing::internal::CaptureStderr();
    for (int status : {0, zenity_dismissed_status}) {
        stand_in("", status);
        show_message("Saved.");
    }
    EXPECT_EQ(args(), "--info\n--title=Kelvora\n--text=Saved.\n--no-markup\n--no-wrap\nZENITY_ESC=" +
                          std::to_string(zenity_dismissed_status) + "\n");
    EXPECT_TRUE(unshown.empty());
    stand_in("", 1);
    show_message("The file is broken.");
    std::string shown = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(unshown.size(), 1u);
    EXPECT_EQ(unshown[0], std::make_pair(std::string("Kelvora"), std::string("The file is broken.")));
    EXPECT_NE(shown.find("Kelvora: The file is broken."), std::string::npos) << shown;
}

// No zenity on PATH at all: nothing answers, and nothing is taken for a "No".
TEST_F(NoSdlBox, WithoutZenityNothingIsAnswered) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ask_question("Exit?"), QuestionAnswer::unshown);
    EXPECT_FALSE(show_question("Exit?"));
    show_message("Broken.");
    std::string shown = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(unshown.size(), 1u);
    EXPECT_EQ(unshown[0].second, "Broken.");
    EXPECT_NE(shown.find("Exit? (could not be asked)"), std::string::npos) << shown;
    // The file dialogs cancel.
    EXPECT_EQ(get_open_filename_ext(model_filter, "", "", "Open model"), "");
}

TEST_F(Dialogs, AQueuedCancelDismissesTheQuestion) {
    answer("cancel\nyes\nno\nok\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ask_question("Exit?"), QuestionAnswer::dismissed);
    EXPECT_EQ(ask_question("Exit?"), QuestionAnswer::yes);
    EXPECT_EQ(ask_question("Exit?"), QuestionAnswer::no);
    EXPECT_EQ(ask_question("Exit?"), QuestionAnswer::no);
    EXPECT_EQ(ask_question("Exit?"), QuestionAnswer::no);  // past the last answer
    ::testing::internal::GetCapturedStderr();
}

TEST(BoxText, LongLinesBreakAtTheirLastSpaceOrAfterTheLimitWhereTheyHaveNone) {
    struct Case {
        const char* text;
        std::size_t most;
        const char* lines;
    } cases[] = {
        {"short line", 10, "short line"},
        {"save the model now", 10, "save the\nmodel now"},
        {"abcdefghijkl", 5, "abcde\nfghij\nkl"},                    // a name with no space
        {"ab cdefghijkl", 5, "ab\ncdefg\nhijkl"},
        {"abcde fgh", 5, "abcde\nfgh"},                             // the space at the break goes
        {"one\ntwo three four", 9, "one\ntwo three\nfour"},          // lines of its own stand
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9\xC3\xA9\n\xC3\xA9"},  // characters, not bytes
        {"", 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(box_text_lines(c.text, c.most), c.lines) << c.text;
}

// A path breaks between its folders: after its last "/" within the limit, unless a space comes
// later; a "/" that starts the line is no place to break.
TEST(BoxText, APathBreaksAfterItsLastSlashWithinTheLimit) {
    struct Case {
        const char* text;
        std::size_t most;
        const char* lines;
    } cases[] = {
        {"/home/someone/models/robot.ormodel", 20, "/home/someone/\nmodels/robot.ormodel"},
        {"saved to /models/robot_arm.ormodel", 20, "saved to /models/\nrobot_arm.ormodel"},
        {"in /a/b and the rest", 10, "in /a/b\nand the\nrest"},  // the space comes later
        {"ab/cdefghij", 4, "ab/\ncdef\nghij"},                    // a name too long still breaks
        {"/abcdefgh", 4, "/abc\ndefg\nh"},
        {"ab/\ncdefgh", 4, "ab/\ncdef\ngh"},                      // a line of its own starts afresh
    };
    for (const Case& c : cases) EXPECT_EQ(box_text_lines(c.text, c.most), c.lines) << c.text;
}

// The box shows the lines as they were broken: zenity is told not to wrap them again, and a long
// path reaches it broken only after its folders.
TEST_F(NoSdlBox, ALongPathReachesZenityBrokenBetweenFoldersAndUnwrapped) {
    stand_in("", 0);
    const std::string folder = "/tmp/kelvora_home/some_really_long_folder_name_used_for_testing_paths_xxx/";
    show_message("The model could not be saved to " + folder + "and_a_further_folder/robot_arm.ormodel");
    const std::string sent = args();
    EXPECT_NE(sent.find("\n--no-wrap\n"), std::string::npos) << sent;
    const std::size_t from = sent.find("--text=") + 7;
    const std::string text = sent.substr(from, sent.find("\n--no-markup") - from);
    EXPECT_EQ(text, "The model could not be saved to /tmp/kelvora_home/\n"
                    "some_really_long_folder_name_used_for_testing_paths_xxx/\n"
                    "and_a_further_folder/robot_arm.ormodel");
}

TEST_F(NoSdlBox, ABoxBreaksALongNameSoItsButtonsStayOnTheScreen) {
    stand_in("No\\n", zenity_dismissed_status);
    const std::string name(150, 'M');
    EXPECT_EQ(ask_question("Save \"" + name + "\"?"), QuestionAnswer::no);
    const std::string sent = args();
    const std::size_t from = sent.find("--text=");
    ASSERT_NE(from, std::string::npos);
    const std::string text = sent.substr(from + 7, sent.find("\n--no-markup") - from - 7);
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        EXPECT_LE(end - start, 72u) << text;
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), 'M'), 150);
}
