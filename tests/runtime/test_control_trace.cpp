/*
 * Checks the trace that tells an outside test which controls a frame drew and where, along with
 * the frame loop that drives it and the number text it sits beside. Between
 * control_trace_frame_begin and control_trace_frame_end, control_trace collects tab-separated
 * lines; the end writes them under a header carrying frames_run. The target file, the frame
 * counter and the input queue are shared by the process, so tests set or reset them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/input_queue.h"
#include "runtime/value_text.h"
#include "support/test_support.h"

namespace {

struct ControlTrace : ::testing::Test {
    std::string folder = test_temp_folder();
    // Turns the trace off again, so later tests do not write into this test's folder.
    void TearDown() override {
        unsetenv("KELVORA_CONTROL_TRACE");
        control_trace_set_file("");
    }
    // A file that cannot be read fails the test here but still returns text, so the caller's
    // comparison runs as well.
    static std::string read(const std::string& path) {
        std::string text;
        EXPECT_TRUE(file_read_text(path, text)) << path;
        return text;
    }
};

}  // namespace

TEST_F(ControlTrace, EachFrameReplacesTheFileWithItsNumberAndControls) {
    const std::string path = folder + "controls.trace";
    setenv("KELVORA_CONTROL_TRACE", path.c_str(), 1);
    // The variable is read at startup, so it has to be set before this call.
    control_trace_startup();

    frames_run = 41;
    control_trace_frame_begin();
    control_trace("menusave", 10, 20, 100, 24);
    // A tab inside a name would split it into two fields, so it is written as a space. Large
    // numbers are written out in full, without an exponent.
    control_trace("Model name\twith tab", -3, 0.5, 12.25, 1e7);
    control_trace("button-4", 0, 0, 0, 0);
    control_trace_frame_end();
    EXPECT_EQ(read(path),
              "#frame\t41\n"
              "menusave\t10\t20\t100\t24\n"
              "Model name with tab\t-3\t0.5\t12.25\t10000000\n"
              "button-4\t0\t0\t0\t0\n");

    frames_run = 42;
    control_trace_frame_begin();
    control_trace("only", 1, 2, 3, 4);
    control_trace_frame_end();
    EXPECT_EQ(read(path), "#frame\t42\nonly\t1\t2\t3\t4\n");
    EXPECT_FALSE(file_exists(path + ".tmp"));

    // A pass that draws nothing still carries its number.
    frames_run = 9000000000;
    // This frame number is too large for 32 bits, so it also shows that the counter is not cut
    // short.
    control_trace_frame_begin();
    control_trace_frame_end();
    EXPECT_EQ(read(path), "#frame\t9000000000\n");
}

// Every pass of the frame loop has its own number, the one the trace carries.
TEST_F(ControlTrace, EachPassOfTheFrameLoopWritesTheNextNumber) {
    const std::string path = folder + "loop.trace";
    control_trace_set_file(path);
    const auto nothing = [] {};
    // The fourth handler draws, so its line falls inside the frame's trace. The fifth may be null.
    const AppHandlers drawing{nothing, nothing, nothing, [] { control_trace("menusave", 1, 2, 3, 4); }, nullptr};
    frames_run = 0;
    frame_run_once(drawing);
    EXPECT_EQ(read(path), "#frame\t1\nmenusave\t1\t2\t3\t4\n");
    frame_run_once(AppHandlers{nothing, nothing, nothing, nothing, nullptr});
    EXPECT_EQ(frames_run, 2);
    EXPECT_EQ(read(path), "#frame\t2\n");
}

// A frame takes its share of the input that waits; what is left for later frames is counted in
// the trace, so a test can wait until a burst of keys has been taken in.
TEST_F(ControlTrace, AFrameThatLeavesInputWaitingSaysHowMuch) {
    const std::string path = folder + "waiting.trace";
    control_trace_set_file(path);
    const auto nothing = [] {};
    const AppHandlers handlers{nothing, nothing, nothing, nothing, nullptr};
    // Two taps make four events. The first frame takes one press and release and leaves two, which
    // the header shows as an extra field; the field is absent once nothing waits. Taking both taps
    // together would show only one press.
    for (int tab = 0; tab < 2; ++tab) {
        input_queue_key(vk_tab, true);
        input_queue_key(vk_tab, false);
    }
    frames_run = 0;
    frame_run_once(handlers);
    EXPECT_TRUE(keyboard_check_pressed(vk_tab));
    EXPECT_EQ(read(path), "#frame\t1\t2\n");
    frame_run_once(handlers);
    EXPECT_TRUE(keyboard_check_pressed(vk_tab));
    EXPECT_EQ(read(path), "#frame\t2\n");
    // Key state outlives the test, so it is cleared for the next one.
    input_release_all();
}

// The loop's handlers are the program's own: a frame run with one missing stops, naming it.
TEST(FrameLoop, AFrameWithAHandlerMissingStopsAndNamesIt) {
    const auto nothing = [] {};
    const struct {
        AppHandlers handlers;
        const char* name;
    } cases[] = {
        {{nothing, nullptr, nothing, nothing, nullptr}, "step"},
        {{nothing, nothing, nullptr, nothing, nullptr}, "async"},
        {{nothing, nothing, nothing, nullptr, nullptr}, "draw"},
    };
    // The death check runs the frame in a child process, so the stop does not end the test run.
    for (const auto& c : cases)
        EXPECT_DEATH(frame_run_once(c.handlers), std::string("hook AppHandlers.") + c.name + " called before") << c.name;
}

TEST_F(ControlTrace, NothingIsWrittenWithoutTheVariable) {
    const std::string path = folder + "unset.trace";
    unsetenv("KELVORA_CONTROL_TRACE");
    control_trace_startup();
    EXPECT_FALSE(control_trace_on);
    control_trace_frame_begin();
    control_trace("menusave", 10, 20, 100, 24);
    control_trace_frame_end();
    control_trace_set_file(path);  // lines from before the trace was on are not kept
    frames_run = 3;
    // No frame was begun since the file was set, so a line wrongly kept from before would appear
    // under this header.
    control_trace_frame_end();
    EXPECT_EQ(read(path), "#frame\t3\n");
}

TEST(ValueText, NumbersWriteAsTheirTextWithoutAllocating) {
    const struct {
        double v;
        const char* text;
    } table[] = {{-4, "-4"}, {100023, "100023"}, {2.5, "2.50"}, {-0.126, "-0.13"}, {NAN, "NaN"}, {-INFINITY, "-inf"}};
    for (const auto& row : table) {
        char buf[400];
        // The string is built from the returned length, so a wrong count fails as surely as wrong
        // text. Whole numbers get no decimals; others are rounded to two.
        EXPECT_EQ(std::string(buf, string_write(row.v, buf, sizeof buf)), row.text);
        EXPECT_EQ(string(row.v), row.text);
    }
    char small[4];
    // Four bytes hold three characters and the terminator. The result counts what was written, not
    // the six characters the full number needs.
    EXPECT_EQ(string_write(123456, small, sizeof small), 3u);
    EXPECT_STREQ(small, "123");
}
