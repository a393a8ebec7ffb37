/*
 * Gives the fuzz targets a throwaway home to run in and the checks that stop them. The first
 * startup call builds temporary program and save folders, points the environment at them and keeps
 * the result; the app and interface startups each build on the step below. A target then clears
 * leftovers before each input, passes the bytes through a file where its reader wants one, and
 * compares an earlier census with the present one. A broken check ends in fuzz_require, which
 * reports through its own copy of standard error and then traps.
 */
#include "harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/app_events.h"
#include "bridge/texts.h"
#include "interface/language.h"
#include "interface/themes.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/sprites.h"
#include "runtime/vertex_buffers.h"
#include "settings/scenery.h"
#include "settings/settings_file.h"
#include "support/app_record.h"

namespace fs = std::filesystem;

namespace {

// libFuzzer may close standard error to quiet the program's log lines; the reports of broken
// invariants go to a copy made before.
int report_fd = 2;

// The vector is allocated and not freed, so it still exists when the exit handler walks it,
// whatever the order in which static objects are destroyed.
std::vector<std::string>& temp_folders() {
    static auto* folders = new std::vector<std::string>();
    return *folders;
}

// mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in 0. The
// list keeps the folder without a slash; the caller gets it with one.
std::string temp_folder() {
    std::string pattern = (fs::temp_directory_path() / "kelvora-fuzz-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    // Tested before the first folder is added, so the handler is registered just once. It walks
    // the list at exit and so removes the folders added later too.
    if (temp_folders().empty()) {
        std::atexit([] {
            std::error_code ec;
            for (const std::string& f : temp_folders()) fs::remove_all(f, ec);
        });
    }
    temp_folders().push_back(buf.data());
    return std::string(buf.data()) + "/";
}

void report(const std::string& text) {
    const std::string line = text + "\n";
    (void)!::write(report_fd, line.data(), line.size());
}

}  // namespace

void fuzz_require(bool holds, const char* what, const char* file, int line) {
    if (holds) return;
    report(std::string("fuzz invariant broken at ") + file + ":" + std::to_string(line) + ": " + what);
    __builtin_trap();
}

std::string fuzz_environment() {
    // The initialiser runs on the first call alone. Nothing in it may call fuzz_environment, or
    // fuzz_input_start, which does: that would enter the initialisation a second time.
    static const std::string home = [] {
        report_fd = ::dup(2);
        if (report_fd < 0) report_fd = 2;
        const std::string folder = temp_folder();
        fs::copy(fs::path(KELVORA_SOURCE_DIR) / "data", fs::path(folder) / "Data", fs::copy_options::recursive);
        const std::string save = temp_folder();
        setenv("KELVORA_HOME", folder.c_str(), 1);
        setenv("XDG_DATA_HOME", save.c_str(), 1);
        unsetenv("KELVORA_NEWS_URL");
        // No answers queued: a message closes, a question says no, a file dialog cancels.
        const std::string answers = save + "answers";
        fuzz_write(answers, "");
        setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
        dialog_answers_reload();
        // The start-up moves into the program folder; libFuzzer's paths stay those it was given.
        const fs::path here = fs::current_path();
        paths_startup(folder);
        fs::current_path(here);
        return folder;
    }();
    return home;
}

void fuzz_input_start() {
    ::unlink((game_save_id + "log.txt").c_str());
    // Each input is a start of its own: the copies of unreadable files that earlier inputs left
    // would take every free name, after which nothing is written over such a file.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(fuzz_environment()) / "Data", ec))
        if (entry.path().filename().string().find(".unreadable") != std::string::npos) fs::remove(entry.path(), ec);
}

std::string fuzz_app_startup() {
    const std::string home = fuzz_environment();
    app_hooks_install();  // a missing hook stops the run, as it does in the tests
    app_record_startup();
    return home;
}

std::string fuzz_interface_startup() {
    const std::string home = fuzz_app_startup();
    language_english_map = ds_map_create();
    language_map = ds_map_create();
    language_load(working_directory + "Data/Languages/english.kvlanguage", language_english_map);
    ds_map_copy(language_map, language_english_map);
    language_load_hook = [](const std::string& filename, int map) { language_load(filename, map); };
    app_startup_themes();
    // preview_scenery_load fills this list, so it has to exist first. A census taken after this
    // startup counts the list and its presets as part of the baseline.
    scenery_list = ds_list_create();
    preview_scenery_load();
    room_speed = 60;
    return home;
}

void fuzz_write(const std::string& path, const void* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    FUZZ_REQUIRE(fd >= 0);
    const char* bytes = static_cast<const char*>(data);
    // A write may take fewer bytes than asked for, so the loop goes on from where the last one
    // stopped. With size 0 it does not run, and the file stays as O_TRUNC left it: empty.
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        FUZZ_REQUIRE(n > 0);
        bytes += n;
        size -= std::size_t(n);
    }
    ::close(fd);
}

void fuzz_write(const std::string& path, const std::string& text) { fuzz_write(path, text.data(), text.size()); }

std::string fuzz_read(const std::string& path) {
    std::string text;
    file_read_text(path, text);
    return text;
}

Census census() {
    Census c;
    // A new kind of resource needs a field in Census, a count here and a line in
    // fuzz_require_census. Without the last the run would still stop, but the message would not
    // name what differs.
    for (int i = 0; i < record_type_count; ++i) c.records[std::size_t(i)] = instance_number(i);
    c.lists = ds_list_count();
    c.maps = ds_map_count();
    c.sprites = sprite_count();
    c.vbuffers = vertex_buffer_count();
    return c;
}

void fuzz_require_census(const Census& expected, const char* file, int line) {
    const Census now = census();
    if (now == expected) return;
    // Only the differing counts are added: one list too many reads "left behind or lost: lists 12
    // -> 13;".
    std::string what = "left behind or lost:";
    for (int i = 0; i < record_type_count; ++i)
        if (now.records[std::size_t(i)] != expected.records[std::size_t(i)])
            what += std::string(" ") + record_type_get(i).name + " " + std::to_string(expected.records[std::size_t(i)]) +
                    " -> " + std::to_string(now.records[std::size_t(i)]) + ";";
    const auto field = [&](const char* name, long long was, long long is) {
        if (was != is) what += std::string(" ") + name + " " + std::to_string(was) + " -> " + std::to_string(is) + ";";
    };
    field("lists", (long long)expected.lists, (long long)now.lists);
    field("maps", (long long)expected.maps, (long long)now.maps);
    field("sprites", expected.sprites, now.sprites);
    field("vertex buffers", expected.vbuffers, now.vbuffers);
    fuzz_require(false, what.c_str(), file, line);
}

namespace {

// The writer's text with each number in the form the next write gives it.
std::string settled_numbers(const std::string& text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    out.reserve(text.size());
    // Texts are copied unchanged, so a name such as "3.00" still has to match exactly.
    bool in_text = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_text) {
            out += c;
            // The character after a backslash is copied along with it, so an escaped quote does
            // not end the text.
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') in_text = false;
            continue;
        }
        if (c == '"') in_text = true;
        // The number must end here for a rule to apply: "-0.5" keeps its sign because a dot
        // follows the 0, and "3.001" keeps its decimals because a digit follows ".00".
        const auto ends_at = [&](std::size_t at) { return at >= text.size() || !(digit(text[at]) || text[at] == '.'); };
        // "-0" reads back as 0.
        if (c == '-' && i + 1 < text.size() && text[i + 1] == '0' && ends_at(i + 2)) continue;
        // "3.00" reads back as 3.
        if (c == '.' && i > 0 && digit(text[i - 1]) && text.compare(i, 3, ".00") == 0 && ends_at(i + 3)) {
            // Together with the loop's own step this passes over the three characters of ".00", so
            // "3.00," becomes "3,".
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

bool same_written(const std::string& a, const std::string& b) {
    return a == b || settled_numbers(a) == settled_numbers(b);
}
