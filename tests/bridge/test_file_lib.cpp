/*
 * Checks the file and window wrappers, and the startup step that binds them to the two libraries
 * in the Data folder. Startup looks for the libraries, logs what it finds, binds the ids and,
 * after a crash, offers to open the previous log. The Bridge tests look at that step itself. The
 * Wrappers tests run the same file operations twice, once before binding and once after it, and
 * expect the same results from both.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/app.h"
#include "bridge/file_lib.h"
#include "runtime/buffers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The outcome of the read is not checked here, so callers have to judge by the text they get.
std::string read_text(const std::string& path) {
    std::string text;
    file_read_text(path, text);
    return text;
}

// Each case gets its own program folder (with the two libraries) and save folder, starts
// unbound, and answers its boxes from a queue.
struct Bridge : ::testing::Test {
    // These are read once, when the fixture is built. Tests that call SetUp again for each of
    // their cases therefore still get the original folders back in TearDown.
    std::string old_home = working_directory, old_save = game_save_id;
    std::string answers_file;

    // Some tests call this again inside a loop to start each case afresh: ids unbound, new
    // folders, new copies of the libraries and an empty answer queue.
    void SetUp() override {
        lib_reset();
        working_directory = test_temp_folder();
        game_save_id = test_temp_folder();
        fs::create_directories(working_directory + "Data");
        for (const char* lib : {"Data/file.so", "Data/window.so"})
            fs::copy_file(test_build_dir() + lib, working_directory + lib);
        answers_file = test_temp_folder() + "answers.txt";
        answer({});
    }
    void TearDown() override {
        lib_reset();
        app = nullptr;
        working_directory = old_home;
        game_save_id = old_save;
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
    }
    // Replaces the whole queue, one answer to a line. The file and the variable have to be in
    // place before the reload, which takes the answers from them.
    void answer(std::initializer_list<const char*> lines) {
        std::string text;
        for (const char* l : lines) text += std::string(l) + "\n";
        file_write_text(answers_file, text);
        setenv("KELVORA_DIALOG_ANSWERS", answers_file.c_str(), 1);
        dialog_answers_reload();
    }
    std::string log_text() { return read_text(game_save_id + "log.txt"); }
};

// Unbound means exactly -1 in every id. This is not the opposite of all_bound: with just some of
// the ids bound, both give false.
bool none_bound() {
    for (double id : {lib_file_rename, lib_file_copy, lib_file_delete, lib_file_exists, lib_directory_create,
                      lib_directory_delete, lib_directory_exists, lib_open_url, lib_json_file_convert_unicode,
                      lib_window_maximize, lib_window_set_focus})
        if (id != -1) return false;
    return true;
}

bool all_bound() {
    for (double id : {lib_file_rename, lib_file_copy, lib_file_delete, lib_file_exists, lib_directory_create,
                      lib_directory_delete, lib_directory_exists, lib_open_url, lib_json_file_convert_unicode,
                      lib_window_maximize, lib_window_set_focus})
        if (id < 0) return false;
    return true;
}

}  // namespace

TEST_F(Bridge, MissingLibraryStopsAtTheFirstOne) {
    struct Case {
        std::vector<const char*> removed;
        const char* named;
        const char* not_named;
    } cases[] = {
        {{"Data/window.so"}, "Data/window.so", "Data/file.so"},
        {{"Data/file.so", "Data/window.so"}, "Data/file.so", "Data/window.so"},
    };
    for (const Case& c : cases) {
        // Brings back the libraries that the case before removed.
        SetUp();
        for (const char* lib : c.removed) fs::remove(working_directory + lib);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(lib_startup());
        std::string shown = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(shown.find("[message] "), std::string::npos);
        EXPECT_NE(shown.find(std::string("The file ") + c.named + " could not be found. If you are running"),
                  std::string::npos)
            << shown;
        EXPECT_EQ(shown.find(std::string("The file ") + c.not_named), std::string::npos);
        std::string log = log_text();
        EXPECT_NE(log.find("External library init\n"), std::string::npos);
        EXPECT_NE(log.find(std::string("Missing file: ") + c.named + "\n"), std::string::npos);
        // This line is logged for a library that gets loaded, so its absence shows that loading
        // was never reached.
        EXPECT_EQ(log.find("External library: "), std::string::npos);
        EXPECT_FALSE(file_copy_temp);
        EXPECT_TRUE(none_bound());
    }
}

// The question depends on the crash flag alone: in the first case a yes waits in the queue, but
// nothing is asked and nothing opens. Startup succeeds and binds everything whatever the reply is.
TEST_F(Bridge, CrashReportQuestion) {
    // A stand-in opener on PATH records what it was asked to open.
    std::string bin = test_temp_folder(), opened = test_temp_folder() + "opened.txt";
    file_write_text(bin + "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"$KV_OPENED\"\n");
    fs::permissions(bin + "xdg-open", fs::perms::owner_all);
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + old_path).c_str(), 1);
    setenv("KV_OPENED", opened.c_str(), 1);

    App record;
    struct Case {
        bool crashed;
        const char* reply;
        bool asked, opens;
    } cases[] = {{false, "yes", false, false}, {true, "no", true, false}, {true, "yes", true, true}};
    for (const Case& c : cases) {
        SetUp();
        // Has to follow SetUp, which empties the queue.
        answer({c.reply});
        record.startup_last_crash = c.crashed;
        app = &record;
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(lib_startup());
        std::string shown = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(shown.find("[question] ") != std::string::npos, c.asked);
        EXPECT_EQ(shown.find("Do you want to report the crash now via the Orrelan forums?") != std::string::npos, c.asked);
        EXPECT_TRUE(file_copy_temp);
        EXPECT_TRUE(all_bound());
        std::string log = log_text();
        EXPECT_NE(log.find("External library: Data/file.so\n"), std::string::npos);
        EXPECT_NE(log.find("External library: Data/window.so\n"), std::string::npos);
        std::string want = game_save_id + "log_previous.txt";
        EXPECT_EQ(log.find("Open URL: " + want + "\n") != std::string::npos, c.opens);
        if (c.opens) {
            // The opener runs on its own after lib_startup returns, so its record is awaited for
            // up to 100 rounds of 50 ms, about 5 seconds. Comparing with the full path also waits
            // out a file that exists but is not yet written.
            for (int i = 0; i < 100 && read_text(opened) != want; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_EQ(read_text(opened), want);
        }
    }
    // The opener was started without leaving a child of ours to reap.
    errno = 0;
    // With WNOHANG a child that is still running would give 0 and a finished one its process id.
    // The result -1 with ECHILD says that there is no child at all.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("KV_OPENED");
}

// The wrappers behave the same through the library and, before it is bound, on the runtime.
struct Wrappers : Bridge, ::testing::WithParamInterface<bool> {
    // The base part comes first, since lib_startup needs the copied libraries. If binding fails,
    // the ASSERT in SetUp keeps the test body from running.
    void SetUp() override {
        Bridge::SetUp();
        if (GetParam()) {
            ASSERT_TRUE(lib_startup());
        }
    }
};

// The steps build on each other. After the copy both files hold alpha, so b is set to beta again
// to let the rename show which contents won.
TEST_P(Wrappers, GuardsAndOperations) {
    std::string d = test_temp_folder(), a = d + "a.txt", b = d + "b.txt";
    file_write_text(a, "alpha");
    file_write_text(b, "beta");

    // Guards: no call, false or 0 (the library would copy or rename onto itself and give 1).
    EXPECT_FALSE(file_exists_lib(""));
    EXPECT_FALSE(directory_exists_lib(""));
    EXPECT_EQ(file_copy_lib(a, a), 0);
    EXPECT_EQ(file_rename_lib("", b), 0);
    EXPECT_EQ(file_rename_lib(a, a), 0);
    EXPECT_EQ(read_text(a), "alpha");

    EXPECT_TRUE(file_exists_lib(a));
    EXPECT_FALSE(file_exists_lib(d));  // a folder is not a file
    EXPECT_TRUE(directory_exists_lib(d));
    EXPECT_FALSE(directory_exists_lib(a));

    // Success comes back as a number, so it is tested as above 0.5 and not as a bool.
    EXPECT_GT(file_copy_lib(a, b), 0.5);  // replaces
    EXPECT_EQ(read_text(b), "alpha");
    file_write_text(b, "beta");
    EXPECT_GT(file_rename_lib(b, a), 0.5);  // replaces
    EXPECT_EQ(read_text(a), "beta");
    EXPECT_FALSE(file_exists_lib(b));
    file_delete_lib(b);  // nothing there: no error
    file_delete_lib(a);
    EXPECT_FALSE(file_exists_lib(a));

    std::string folder = d + "model/";
    directory_create_lib(folder);
    EXPECT_TRUE(directory_exists_lib(folder));
    // The nested folder and its file make sure that deleting a folder takes its contents along.
    fs::create_directories(folder + "inner");
    file_write_text(folder + "inner/x.png", "x");
    directory_delete_lib(folder);
    EXPECT_FALSE(directory_exists_lib(folder));
}

TEST_P(Wrappers, BufferSaveReportsWhetherTheFileHoldsTheBytes) {
    std::string d = test_temp_folder(), target = d + "model.ormodel";
    // The old text is longer than the new one, so a write that did not cut the file short would
    // leave a visible tail.
    file_write_text(target, "old contents, longer than the new");
    int buffer = buffer_create_from({'n', 'e', 'w'});

    EXPECT_TRUE(buffer_save_lib(buffer, target));
    EXPECT_EQ(read_text(target), "new");
    // Once bound, the bytes go by way of tmp.file in the save folder, which stays there
    // afterwards.
    if (GetParam()) {
        EXPECT_EQ(read_text(game_save_id + "tmp.file"), "new");
    }

    EXPECT_FALSE(buffer_save_lib(buffer, d + "missing/model.ormodel"));
    EXPECT_FALSE(file_exists(d + "missing/model.ormodel"));
    fs::create_directory(d + "taken.ormodel");  // a folder where the file goes
    EXPECT_FALSE(buffer_save_lib(buffer, d + "taken.ormodel"));
    // No buffer has the id -1. This save has to fail without emptying the target, which is read
    // again below.
    EXPECT_FALSE(buffer_save_lib(-1, target));
    EXPECT_EQ(read_text(target), "new");
    buffer_delete(buffer);
}

TEST_P(Wrappers, BufferLoad) {
    std::string d = test_temp_folder();
    file_write_text(d + "settings.json", "{}");
    int buffer = buffer_load_lib(d + "settings.json");
    ASSERT_GE(buffer, 0);
    // Two bytes, the two braces, so nothing was added or lost on the way.
    EXPECT_EQ(buffer_get_size(buffer), 2);
    buffer_delete(buffer);

    // A tmp.file left by an earlier load must not be handed out for a missing file.
    file_write_text(game_save_id + "tmp.file", "stale");
    EXPECT_EQ(buffer_load_lib(d + "missing.json"), -1);
}

TEST_P(Wrappers, JsonConvertWritesUtf8WithoutMark) {
    std::string d = test_temp_folder(), source = d + "french.kvlanguage", target = d + "converted.json";
    const char utf16le[] = "\xFF\xFE{\0\"\0\xE9\0\"\0}\0";
    // sizeof also counts the zero that ends the literal, so one is taken off. The zero written
    // after the closing brace stays, being the second half of the last character.
    file_write_all(source, utf16le, sizeof utf16le - 1);
    file_write_text(target, "stale");
    json_file_convert_unicode(source, target);
    EXPECT_EQ(read_text(target), "{\"\xC3\xA9\"}");

    // A source that cannot be read leaves no stale target behind.
    json_file_convert_unicode(d + "missing", target);
    EXPECT_FALSE(file_exists(target));
}

// No write of the wrappers follows a link: at "tmp.file", which they name themselves, or at a
// file of the program's that they save or convert into, a link to a file outside or to none is
// replaced, and what it named stays as it was.
TEST_P(Wrappers, NoWriteFollowsALink) {
    const std::string outside = test_temp_folder(), d = test_temp_folder();
    file_write_text(outside + "bashrc", "the user's own");
    file_write_text(d + "settings.kvdata", "{}");
    // tmp.file stands first so that the check at the end of the loop can skip it by index when the
    // libraries are unbound; that run never touches it, and the planted link remains.
    const std::vector<std::string> links = {game_save_id + "tmp.file", d + "recent.kvdata", d + "conv.tmp"};
    const int buffer = buffer_create_from({'n', 'e', 'w'});
    // One target exists and one does not. Following the second link would create the file, which
    // the last check would find.
    for (const std::string& target : {outside + "bashrc", outside + "none"}) {
        SCOPED_TRACE(target);
        // The old entry goes first because create_symlink fails on a name that is taken. Removing
        // a link leaves the file it points to alone.
        const auto plant = [&](const std::string& link) {
            fs::remove(link);
            fs::create_symlink(target, link);
        };
        for (const std::string& link : links) plant(link);
        EXPECT_TRUE(buffer_save_lib(buffer, d + "recent.kvdata"));
        EXPECT_EQ(read_text(d + "recent.kvdata"), "new");
        // The save has replaced the link at tmp.file when bound, so it is planted again to put the
        // load to the same test.
        plant(game_save_id + "tmp.file");
        const int loaded = buffer_load_lib(d + "settings.kvdata");
        EXPECT_EQ(buffer_get_size(loaded), 2);
        buffer_delete(loaded);
        json_file_convert_unicode(d + "settings.kvdata", d + "conv.tmp");
        EXPECT_EQ(read_text(d + "conv.tmp"), "{}");
        // Unbound, nothing goes through "tmp.file".
        for (std::size_t i = GetParam() ? 0 : 1; i < links.size(); ++i) EXPECT_FALSE(fs::is_symlink(links[i])) << links[i];
    }
    buffer_delete(buffer);
    EXPECT_EQ(read_text(outside + "bashrc"), "the user's own");
    EXPECT_FALSE(fs::exists(outside + "none"));
}

// Bool() gives false and true, and the lambda turns them into the Runtime and Library endings of
// the test names.
INSTANTIATE_TEST_SUITE_P(BoundOrNot, Wrappers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Library" : "Runtime"; });

// The libraries are bound here, so the 0 comes from there being no window and not from missing
// ids.
TEST_F(Bridge, WindowCallsWithoutAWindowDoNothing) {
    ASSERT_TRUE(lib_startup());
    EXPECT_EQ(window_maximize(), 0);
    EXPECT_EQ(window_set_focus(), 0);
}
