#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct FileWrites : ::testing::Test {
    std::string dir;
    void SetUp() override { dir = test_temp_folder(); }
    void TearDown() override { file_write_fail_at(0); }

    static std::string text_of(const std::string& path) {
        std::string text;
        file_read_text(path, text);
        return text;
    }
    static std::vector<std::string> names_in(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static unsigned mode_of(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    // The id of a process that has ended.
    static pid_t ended_pid() {
        pid_t child = fork();
        if (child == 0) _exit(0);
        waitpid(child, nullptr, 0);
        return child;
    }
};

}  // namespace

// A replaced file keeps its mode. A link, absolute or relative, even through a chain, is written
// through to its file and stays a link when the write follows links (a file the user chose);
// otherwise the link, to a file or to none, is replaced by the file and what it named stays.
TEST_F(FileWrites, ReplacedFilesKeepModeAndLinksAreFollowedOnlyWhenAsked) {
    const std::string outside = test_temp_folder();
    ASSERT_TRUE(file_write_text(dir + "private.txt", "old"));
    chmod((dir + "private.txt").c_str(), 0600);
    ASSERT_TRUE(file_write_text(dir + "shared.txt", "old"));
    chmod((dir + "shared.txt").c_str(), 0664);
    ASSERT_TRUE(file_write_text(outside + "real.txt", "old"));
    chmod((outside + "real.txt").c_str(), 0640);
    fs::create_symlink(outside + "real.txt", dir + "absolute.txt");
    fs::create_symlink("absolute.txt", dir + "chain.txt");
    fs::create_symlink(outside + "real.txt", dir + "planted.txt");
    fs::create_symlink(outside + "none.txt", dir + "dangling.txt");

    struct Case {
        const char* written;
        FileLink link;
        std::string file;  // where the bytes must land
        unsigned mode;     // 0: whatever a new file gets
        bool link_stays;
    };
    const Case cases[] = {
        {"private.txt", FileLink::replace, dir + "private.txt", 0600, false},
        {"shared.txt", FileLink::follow, dir + "shared.txt", 0664, false},
        {"absolute.txt", FileLink::follow, outside + "real.txt", 0640, true},
        {"chain.txt", FileLink::follow, outside + "real.txt", 0640, true},
        {"planted.txt", FileLink::replace, dir + "planted.txt", 0, false},
        {"dangling.txt", FileLink::replace, dir + "dangling.txt", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string text = std::string("new ") + c.written;
        ASSERT_TRUE(file_write_all(dir + c.written, text.data(), text.size(), c.link));
        EXPECT_EQ(text_of(c.file), text);
        if (c.mode) {
            EXPECT_EQ(mode_of(c.file), c.mode);
        }
        EXPECT_EQ(fs::is_symlink(dir + c.written), c.link_stays);
    }
    EXPECT_EQ(text_of(outside + "real.txt"), "new chain.txt");
    EXPECT_EQ(names_in(outside), std::vector<std::string>{"real.txt"});
}

// A read-only file is not written over, named directly or through a link; one that may be
// written is, whatever the mode of its neighbours.
TEST_F(FileWrites, AReadOnlyFileIsNeverReplaced) {
    const std::string outside = test_temp_folder();
    ASSERT_TRUE(file_write_text(dir + "locked.txt", "old"));
    ASSERT_TRUE(file_write_text(outside + "real.txt", "old"));
    chmod((dir + "locked.txt").c_str(), 0444);
    chmod((outside + "real.txt").c_str(), 0444);
    fs::create_symlink(outside + "real.txt", dir + "link.txt");
    EXPECT_TRUE(file_read_only(dir + "locked.txt"));
    EXPECT_TRUE(file_read_only(dir + "link.txt"));
    EXPECT_FALSE(file_read_only(dir));
    EXPECT_FALSE(file_read_only(dir + "none.txt"));

    EXPECT_FALSE(file_write_text(dir + "locked.txt", "new"));
    EXPECT_FALSE(file_write_all(dir + "link.txt", "new", 3, FileLink::follow));
    EXPECT_EQ(text_of(dir + "locked.txt"), "old");
    EXPECT_EQ(text_of(outside + "real.txt"), "old");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"link.txt", "locked.txt"}));

    // A link the program replaces is no read-only file of its own.
    EXPECT_TRUE(file_write_all(dir + "link.txt", "new", 3, FileLink::replace));
    EXPECT_FALSE(fs::is_symlink(dir + "link.txt"));
    chmod((dir + "locked.txt").c_str(), 0644);
    EXPECT_TRUE(file_write_text(dir + "locked.txt", "new"));
    EXPECT_EQ(text_of(dir + "locked.txt"), "new");
}

// A write that fails part-way, alone or among staged ones, leaves the old files and no temporary.
TEST_F(FileWrites, FailedWritesLeaveOldFilesAndNoTemporaries) {
    ASSERT_TRUE(file_write_text(dir + "a.txt", "old a"));
    ASSERT_TRUE(file_write_text(dir + "b.txt", "old b"));
    file_write_fail_at(1);
    EXPECT_FALSE(file_write_text(dir + "a.txt", "new a"));
    EXPECT_TRUE(file_write_text(dir + "a.txt", "newer a"));  // only the one write failed
    EXPECT_EQ(text_of(dir + "a.txt"), "newer a");

    StagedFile a, b;
    file_write_fail_at(2);
    ASSERT_TRUE(file_stage(dir + "a.txt", "staged a", 8, a));
    EXPECT_FALSE(file_stage(dir + "b.txt", "staged b", 8, b));
    EXPECT_EQ(names_in(dir).size(), 3u);  // a's temporary waits
    file_stage_discard(a);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(text_of(dir + "a.txt"), "newer a");
    EXPECT_EQ(text_of(dir + "b.txt"), "old b");

    ASSERT_TRUE(file_stage(dir + "b.txt", "staged b", 8, b));
    EXPECT_EQ(text_of(dir + "b.txt"), "old b");  // nothing moves before the commit
    EXPECT_TRUE(file_stage_commit(b));
    EXPECT_EQ(text_of(dir + "b.txt"), "staged b");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A name as long as the folder takes saves: the temporary beside it takes a shorter name.
TEST_F(FileWrites, ANameOfTheLongestLengthSaves) {
    std::string cjk;
    while (cjk.size() + 3 + 8 <= 255) cjk += "\u65e5";
    const std::string names[] = {std::string(200, 'a') + ".ormodel", std::string(247, 'b') + ".ormodel",
                                 cjk + ".ormodel", std::string(255, 'c')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        ASSERT_TRUE(file_write_text(dir + name, "first"));
        ASSERT_TRUE(file_write_text(dir + name, "second"));  // replacing it too
        EXPECT_EQ(text_of(dir + name), "second");
    }
    EXPECT_EQ(names_in(dir).size(), std::size(names));  // no temporary left behind
}

// Only our temporaries whose process has ended are leftovers; the names of a running process
// (this one, or one that runs), and anything merely alike, stay.
TEST_F(FileWrites, LeftoversAreOurTemporariesOfEndedProcessesOnly) {
    const std::string dead = std::to_string(ended_pid());
    const std::string self = std::to_string(getpid());
    const std::vector<std::string> gone = {"robot.ormodel.kvtmp" + dead + "_0", "wood.png.kvtmp" + dead + "_12"};
    const std::vector<std::string> kept = {
        "wood.png.kvtmp" + self + "_3",  // this process may still be writing it
        "wood.png.kvtmp1_3",             // the first process always runs
        "notes.kvtmp.txt",
        "notes.kvtmp" + dead,
        "notes.kvtmp" + dead + "_",
        "notes.kvtmp" + dead + "_2x",
        "wood.png",
    };
    for (const auto* list : {&gone, &kept})
        for (const std::string& name : *list) ASSERT_TRUE(file_write_text(dir + name, "x"));
    fs::create_directory(dir + "folder.kvtmp" + dead + "_1");

    EXPECT_EQ(file_leftovers_remove(dir), int(gone.size()));
    std::vector<std::string> expected = kept;
    expected.push_back("folder.kvtmp" + dead + "_1");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(dir), expected);
}

// The log is opened anew or for appending at a name the program gives it: a link there, to a
// file or to none, is replaced by the log and what it named stays.
TEST_F(FileWrites, TextFilesReplaceALinkAtTheirPath) {
    const std::string outside = test_temp_folder();
    ASSERT_TRUE(file_write_text(outside + "real.txt", "old"));
    for (bool append : {false, true}) {
        SCOPED_TRACE(append);
        for (const std::string& target : {outside + "real.txt", outside + "none.txt"}) {
            fs::remove(dir + "log.txt");
            fs::create_symlink(target, dir + "log.txt");
            const int f = append ? file_text_open_append(dir + "log.txt") : file_text_open_write(dir + "log.txt");
            ASSERT_GE(f, 0);
            file_text_write_string(f, "line");
            file_text_close(f);
            EXPECT_FALSE(fs::is_symlink(dir + "log.txt"));
            EXPECT_EQ(text_of(dir + "log.txt"), "line");
        }
    }
    EXPECT_EQ(text_of(outside + "real.txt"), "old");
    EXPECT_EQ(names_in(outside), std::vector<std::string>{"real.txt"});
    EXPECT_LT(file_text_open_append(dir), 0);
}

// Each running window holds its own number, the lowest free one, for as long as its process
// runs; the names of the files it alone writes carry it from the second on.
TEST_F(FileWrites, WindowsTakeTheLowestFreeNumber) {
    const std::string saved = game_save_id;
    game_save_id = dir;
    {
        RunningWindow first;
        EXPECT_EQ(first.number, 1);
        EXPECT_EQ(window_number_claim(), 2);
        EXPECT_EQ(window_number_claim(), 2);  // kept, not claimed again
        EXPECT_EQ(window_name("tmp.file"), "tmp2.file");
        EXPECT_EQ(window_name("log_previous.txt"), "log_previous2.txt");
        EXPECT_EQ(window_name("modeltemp"), "modeltemp2");
    }
    // The first window ended: its number is free for the next window to start.
    window_number_release();
    EXPECT_EQ(window_number(), 1);
    EXPECT_EQ(window_number_claim(), 1);
    EXPECT_EQ(window_name("tmp.file"), "tmp.file");
    window_number_release();
    game_save_id = saved;
}
