#include "support/test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/app.h"
#include "app/app_events.h"
#include "app/record_types.h"
#include "runtime/control_trace.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/hook.h"

namespace fs = std::filesystem;

namespace {

// Kept alive until exit, when the folders are removed.
std::vector<std::string>& temp_folders() {
    // Allocated and not deleted, so no static destructor can empty the list before the exit
    // handler walks it.
    static auto* folders = new std::vector<std::string>();
    // A static initialiser runs once, so the handler is registered on the first call and not again
    // for later folders.
    static bool registered = [] {
        std::atexit([] {
            for (auto& f : *folders) {
                std::error_code ec;
                // The error code form does not throw on a failed removal; an exception leaving an
                // exit handler would end the program through std::terminate.
                fs::remove_all(f, ec);
            }
        });
        return true;
    }();
    (void)registered;
    return *folders;
}

// A box no test scripted would open a real zenity and wait for a person that never comes: one
// on the path in its place only notes what it was asked and answers as a dismissed box.
std::string& stray_box_file() {
    static std::string file;
    return file;
}

void stray_box_guard_install() {
    const std::string bin = test_temp_folder();
    stray_box_file() = bin + "stray-boxes.txt";
    // "$*" joins the arguments into one line, and passing them to printf as data keeps a percent
    // sign in a box's text from being read as a format. Appending keeps several boxes in the order
    // they were asked.
    file_write_text(bin + "zenity", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + stray_box_file() + "'\nexit 1\n");
    // A newly written file has no execute bit, and the path search needs one to run it.
    fs::permissions(bin + "zenity", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The folder goes in front of the old path, so this zenity is found before an installed one
    // while other commands still resolve.
    setenv("PATH", (bin + ":" + (path ? path : "")).c_str(), 1);
}

}  // namespace

// Gives an empty string before the guard is installed and when no box was shown, as the script
// makes the file with its first note. Deleting the file after reading is what makes the next call
// start from nothing.
std::string test_stray_boxes_take() {
    std::string text;
    if (stray_box_file().empty() || !file_read_text(stray_box_file(), text)) return "";
    file_delete(stray_box_file());
    return text;
}

std::string test_build_dir() {
    const char* b = std::getenv("KELVORA_BUILD_DIR");
    return b ? std::string(b) + "/" : std::string("./");
}

std::string test_output_folder() {
    const std::string folder = test_build_dir() + "test-output/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

std::string test_source_dir() { return std::string(KELVORA_SOURCE_DIR) + "/"; }

std::string test_temp_folder() {
    // mkdtemp writes over the six X characters in place, so it gets a writable copy with a closing
    // zero.
    std::string tmpl = (fs::temp_directory_path() / "kelvora-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    char* made = mkdtemp(buf.data());
    std::string path = made ? std::string(made) + "/" : std::string("/tmp/");
    temp_folders().push_back(path);
    return path;
}

void test_environment_setup() {
    std::string home = test_temp_folder();
    std::error_code ec;
    fs::path data = fs::path(test_build_dir()) / "Data";
    // A build without a Data folder is accepted, and the home then starts empty.
    if (fs::exists(data)) fs::copy(data, fs::path(home) / "Data", fs::copy_options::recursive, ec);
    std::string save = test_temp_folder();
    setenv("KELVORA_HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", save.c_str(), 1);
    paths_startup(home);
    stray_box_guard_install();
    // The lower floors reach the floors above them through these, as in the program; one missing
    // is a fault of the fixture, whatever the build.
    app_hooks_install();
    hook_missing_stops = true;
}

Image image_of(int width, int height, const std::function<std::array<std::uint8_t, 4>(int x, int y)>& pixel) {
    Image image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so the byte count is not worked out in int.
    image.pixels.reserve(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            // Pixels are appended row by row, so (x, y) starts at byte (y * width + x) * 4: in an
            // image 3 wide, (2, 1) starts at byte 20.
            const std::array<std::uint8_t, 4> p = pixel(x, y);
            image.pixels.insert(image.pixels.end(), p.begin(), p.end());
        }
    return image;
}

Image solid_image(int width, int height, int colour) {
    return image_of(width, height, [colour](int, int) {
        // Red is the lowest byte: 0x3060C0 becomes red 192, green 96, blue 48.
        return std::array<std::uint8_t, 4>{std::uint8_t(colour & 255), std::uint8_t((colour >> 8) & 255),
                                           std::uint8_t((colour >> 16) & 255), 255};
    });
}

std::string test_log_text() {
    std::string text;
    // A log that can't be read leaves the text empty, which test_log_count counts as no matches.
    file_read_text(game_save_id + "log.txt", text);
    return text;
}

int test_log_count(const std::string& text) {
    const std::string all = test_log_text();
    int n = 0;
    // The search moves on by one character, so overlapping matches count: "aa" stands twice in
    // "aaa".
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
}

mat4 mat4_product(const mat4& a, const mat4& b) {
    // Zeroed first because the loops add into it. Entry (i, j) is at i * 4 + j, so r[6] sums a[4]
    // to a[7] times b[2], b[6], b[10] and b[14].
    mat4 r{};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            for (int k = 0; k < 4; k++) r[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
    return r;
}

void dialog_answers_queue(std::initializer_list<std::string> lines) {
    // The folder is made on the first call and the file is overwritten by later ones, so a new
    // queue replaces the old one.
    static const std::string file = test_temp_folder() + "answers";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    file_write_text(file, text);
    setenv("KELVORA_DIALOG_ANSWERS", file.c_str(), 1);
    dialog_answers_reload();
}

void dialog_answers_forget() {
    unsetenv("KELVORA_DIALOG_ANSWERS");
    dialog_answers_reload();
}

std::string trace_controls(const std::function<void()>& draw) {
    const std::string path = test_temp_folder() + "controls.trace";
    control_trace_set_file(path);
    control_trace_frame_begin();
    draw();
    control_trace_frame_end();
    control_trace_set_file("");
    std::string text;
    if (!file_read_text(path, text)) return "";
    // Cuts through the first newline. Without one, npos + 1 wraps to 0 and nothing is erased.
    if (text.starts_with("#frame\t")) text.erase(0, text.find('\n') + 1);
    return text;
}

// The child sends its number through the ready pipe, and the constructor waits for it, so then has
// already run in the child when the object is built. If a pipe or the fork fails, number stays 0.
RunningWindow::RunningWindow(const std::function<void()>& then) {
    window_number_release();
    int ready[2], done[2];
    if (pipe(ready) != 0 || pipe(done) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(done[1]);  // only the test's end may hold it open
        const char n = char(window_number_claim());
        if (then) then();
        (void)!write(ready[1], &n, 1);
        // Nothing is ever written to this pipe: the read returns when the destructor closes the
        // last write end.
        char end;
        (void)!read(done[0], &end, 1);
        // _exit skips the exit handlers; a plain exit would remove the temporary folders the
        // parent is still using.
        _exit(0);
    }
    char n = 0;
    if (pid_ > 0 && read(ready[0], &n, 1) == 1) number = n;
    for (int fd : {ready[0], ready[1], done[0]}) close(fd);
    done_ = done[1];
}

RunningWindow::~RunningWindow() {
    // Must come before waitpid, or the child would go on waiting for the pipe and the parent for
    // the child.
    if (done_ >= 0) close(done_);  // the end of the pipe lets it go
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}
