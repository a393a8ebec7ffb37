#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "runtime/files.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using Fn1 = double (*)(const char*);
using Fn2 = double (*)(const char*, const char*);

// The built Data/file.so, loaded the way the program loads it.
struct FileLibrary : ::testing::Test {
    void* handle = nullptr;
    std::string dir;

    void SetUp() override {
        handle = dlopen((test_build_dir() + "Data/file.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        dir = test_temp_folder();
    }
    void TearDown() override {
        if (handle) dlclose(handle);
    }
    template <class F>
    F fn(const char* name) {
        void* f = dlsym(handle, name);
        EXPECT_NE(f, nullptr) << name;
        return reinterpret_cast<F>(f);
    }
    static std::string read(const std::string& path) {
        std::string text;
        file_read_text(path, text);
        return text;
    }
    void write(const std::string& path, const std::string& bytes) { file_write_all(path, bytes.data(), bytes.size()); }
    std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(FileLibrary, ConvertUnicodeWritesUtf8WithoutMark) {
    auto convert = fn<Fn2>("json_file_convert_unicode");
    using namespace std::string_literals;
    // "é" and U+1F600 (a surrogate pair in UTF-16).
    const std::string want = "{\"\xC3\xA9\xF0\x9F\x98\x80\"}";
    struct Case {
        const char* name;
        std::string bytes, want;
    } cases[] = {
        {"utf16le", "\xFF\xFE{\0\"\0\xE9\0\x3D\xD8\x00\xDE\"\0}\0"s, want},
        {"utf16be", "\xFE\xFF\0{\0\"\0\xE9\xD8\x3D\xDE\x00\0\"\0}"s, want},
        {"utf8 mark", "\xEF\xBB\xBF" + want, want},
        {"utf8", want, want},
        {"lone surrogate, odd byte", "\xFF\xFE\x00\xDC\x41\0\x42"s, "\xEF\xBF\xBD" "A" "\xEF\xBF\xBD"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(dir + "source", c.bytes);
        write(dir + "target", "stale and longer than any result");
        EXPECT_EQ(convert((dir + "source").c_str(), (dir + "target").c_str()), 1);
        EXPECT_EQ(read(dir + "target"), c.want);
    }

    // In place: the source is read before the target goes.
    write(dir + "same", cases[0].bytes);
    EXPECT_EQ(convert((dir + "same").c_str(), (dir + "same").c_str()), 1);
    EXPECT_EQ(read(dir + "same"), want);

    // No source: the old target is removed all the same, so no stale file is read later.
    EXPECT_EQ(convert((dir + "missing").c_str(), (dir + "target").c_str()), 0);
    EXPECT_FALSE(file_exists(dir + "target"));
    EXPECT_EQ(convert(nullptr, nullptr), 0);
}

TEST_F(FileLibrary, CopyReplacesWholeOrNotAtAll) {
    auto copy = fn<Fn2>("file_copy");
    write(dir + "new", "new");
    write(dir + "old", "old contents");
    EXPECT_EQ(copy((dir + "new").c_str(), (dir + "old").c_str()), 1);
    EXPECT_EQ(read(dir + "old"), "new");
    EXPECT_EQ(copy((dir + "new").c_str(), (dir + "new").c_str()), 1);
    EXPECT_EQ(read(dir + "new"), "new");

    write(dir + "old", "old contents");
    fs::create_directory(dir + "folder");
    struct Case {
        std::string source, target;
    } failing[] = {
        {dir + "missing", dir + "old"},       // nothing to copy: the target is untouched
        {dir + "folder", dir + "old"},        // a folder is not a file
        {dir + "new", dir + "folder"},        // a folder where the file goes
        {dir + "new", dir + "none/x"},        // no such folder
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.source + " -> " + c.target);
        EXPECT_EQ(copy(c.source.c_str(), c.target.c_str()), 0);
    }
    EXPECT_EQ(copy(nullptr, (dir + "old").c_str()), 0);
    EXPECT_EQ(read(dir + "old"), "old contents");
    // No temporary file is left beside the targets.
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "new", "old"}));
}

// A copy over a file keeps the file's mode. Every file copied to is one the program names
// itself: a link there, to a file outside or to none, is replaced by the copy and what it named
// stays as it was.
TEST_F(FileLibrary, CopyKeepsModesAndReplacesLinks) {
    auto copy = fn<Fn2>("file_copy");
    const std::string outside = test_temp_folder();
    write(dir + "new", "new");
    write(dir + "private", "old");
    fs::permissions(dir + "private", fs::perms::owner_read | fs::perms::owner_write);
    write(outside + "real", "old");
    fs::create_symlink(outside + "real", dir + "link");
    fs::create_symlink(outside + "none", dir + "dangling");
    EXPECT_EQ(copy((dir + "new").c_str(), (dir + "private").c_str()), 1);
    EXPECT_EQ(read(dir + "private"), "new");
    EXPECT_EQ(fs::status(dir + "private").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    for (const char* name : {"link", "dangling"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(copy((dir + "new").c_str(), (dir + name).c_str()), 1);
        EXPECT_FALSE(fs::is_symlink(dir + name));
        EXPECT_EQ(read(dir + name), "new");
    }
    EXPECT_EQ(read(outside + "real"), "old");
    std::vector<std::string> outside_names;
    for (auto& e : fs::directory_iterator(outside)) outside_names.push_back(e.path().filename().string());
    EXPECT_EQ(outside_names, std::vector<std::string>{"real"});
}

TEST_F(FileLibrary, FilesAndFolders) {
    auto exists = fn<Fn1>("file_exists");
    auto dir_exists = fn<Fn1>("directory_exists");
    auto remove = fn<Fn1>("file_delete");
    auto rename = fn<Fn2>("file_rename");
    auto make_dir = fn<Fn1>("directory_create");
    auto remove_dir = fn<Fn1>("directory_delete");

    write(dir + "a", "a");
    write(dir + "b", "b");
    EXPECT_EQ(exists((dir + "a").c_str()), 1);
    EXPECT_EQ(exists(dir.c_str()), 0);
    EXPECT_EQ(exists(nullptr), 0);
    EXPECT_EQ(dir_exists(dir.c_str()), 1);
    EXPECT_EQ(dir_exists((dir + "a").c_str()), 0);

    EXPECT_EQ(rename((dir + "a").c_str(), (dir + "b").c_str()), 1);  // replaces
    EXPECT_EQ(read(dir + "b"), "a");
    EXPECT_EQ(remove((dir + "b").c_str()), 1);
    EXPECT_EQ(exists((dir + "b").c_str()), 0);
    EXPECT_EQ(remove((dir + "b").c_str()), 0);

    // Recursive, but a link inside leads nowhere outside.
    std::string outside = test_temp_folder();
    write(outside + "keep", "keep");
    EXPECT_EQ(make_dir((dir + "temp").c_str()), 1);
    fs::create_directories(dir + "temp/inner");
    write(dir + "temp/inner/x", "x");
    fs::create_directory_symlink(outside, dir + "temp/link");
    EXPECT_EQ(remove((dir + "temp").c_str()), 0);  // not a file
    EXPECT_EQ(remove_dir((dir + "temp").c_str()), 1);
    EXPECT_EQ(dir_exists((dir + "temp").c_str()), 0);
    EXPECT_EQ(read(outside + "keep"), "keep");
    EXPECT_EQ(remove_dir((dir + "temp").c_str()), 0);
}

TEST_F(FileLibrary, OpenUrlPassesTheAddressWithoutAShell) {
    auto open_url = fn<Fn1>("open_url");
    std::string bin = test_temp_folder(), opened = dir + "opened";
    // It also tells whether a descriptor the program holds reached it: only the standard three may.
    write(bin + "xdg-open", "#!/bin/sh\n[ -e /proc/$$/fd/200 ] && echo leaked > \"$KV_OPENED.fd\"\n"
                            "printf '%s' \"$1\" > \"$KV_OPENED\"\n");
    ASSERT_EQ(dup2(STDERR_FILENO, 200), 200);  // inherited on exec, as a library's socket can be
    fs::permissions(bin + "xdg-open", fs::perms::owner_all);
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + old_path).c_str(), 1);
    setenv("KV_OPENED", opened.c_str(), 1);

    const std::string address = "https://example.org/?a=1&b=2; touch " + dir + "ran $(id) `id`";
    EXPECT_EQ(open_url(address.c_str()), 1);
    for (int i = 0; i < 100 && read(opened) != address; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(read(opened), address);
    EXPECT_FALSE(fs::exists(dir + "ran"));
    EXPECT_FALSE(fs::exists(opened + ".fd"));
    close(200);
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // no child left to reap
    EXPECT_EQ(errno, ECHILD);

    setenv("PATH", old_path.c_str(), 1);
    unsetenv("KV_OPENED");
}
