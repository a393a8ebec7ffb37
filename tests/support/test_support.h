// Shared set-up for the unit tests: a temporary home and save folder, so no test writes into
// the build's Data/ folder or the user's files.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "runtime/images.h"
#include "runtime/maths.h"

// Points working_directory at a fresh temporary copy of the build's Data/ folder and
// game_save_id at a fresh temporary save folder.
void test_environment_setup();
// A new empty temporary folder, ending in "/", removed when the test program ends.
std::string test_temp_folder();
// The build folder holding the program and Data/.
std::string test_build_dir();
// The folder pictures of tests go to, ending in "/"; made when missing.
std::string test_output_folder();
// The source tree, ending in "/".
std::string test_source_dir();
// The control trace draw writes as one frame: its control lines, without the frame-number line.
std::string trace_controls(const std::function<void()>& draw);
// A width x height image whose pixel at (x, y) is pixel(x, y): red, green, blue, alpha.
Image image_of(int width, int height, const std::function<std::array<std::uint8_t, 4>(int x, int y)>& pixel);
// A width x height image of one opaque colour (red + green x 256 + blue x 65536).
Image solid_image(int width, int height, int colour);
// The log of this run so far, and how many times the text stands in it.
std::string test_log_text();
int test_log_count(const std::string& text);
// a times b worked out the long way, row by row: what matrix code is checked against.
mat4 mat4_product(const mat4& a, const mat4& b);
// The answers the next dialogs and questions take, in order ("yes", "no", a path ...); past the
// last, a question says no and a file dialog cancels. dialog_answers_forget: none queued.
void dialog_answers_queue(std::initializer_list<std::string> lines);
void dialog_answers_forget();
// The boxes shown since the last call that no answer was queued for, one a line (zenity's
// arguments), and forgets them: a test that shows one without meaning to fails on it.
std::string test_stray_boxes_take();
// Another window of the program, running while the object lives: a process of its own that
// claims a window number in the save folder (this process gives its own back first), runs then
// and waits to be let go.
class RunningWindow {
public:
    explicit RunningWindow(const std::function<void()>& then = {});
    ~RunningWindow();
    RunningWindow(const RunningWindow&) = delete;
    RunningWindow& operator=(const RunningWindow&) = delete;
    int number = 0;  // the number it claimed

private:
    int pid_ = -1, done_ = -1;
};
