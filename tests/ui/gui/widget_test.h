// Widget tests on the control fixture: a script that records how it was run, a click made as a
// user makes one (press somewhere, release over the widget), frames run until the looks have
// settled, and the control trace of the last frame.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "runtime/records.h"
#include "runtime/scripts.h"
#include "support/control_fixture.h"
#include "support/test_support.h"
#include "ui/textbox/textbox.h"

struct WidgetTest : ControlTest {
    // Every run of the recording script, with its arguments.
    static inline std::vector<std::vector<Value>> runs;
    static Value record_run(const ScriptArgs& args) {
        runs.emplace_back(args.values, args.values + args.count);
        return 0;
    }
    // The second script's runs start with "b".
    static Value record_run_b(const ScriptArgs& args) {
        runs.emplace_back(1, Value("b"));
        runs.back().insert(runs.back().end(), args.values, args.values + args.count);
        return 0;
    }
    int script = script_add("test_widget_script", record_run);
    int script_b = script_add("test_widget_script_b", record_run_b);

    void SetUp() override {
        ControlTest::SetUp();
        runs.clear();
    }
    void TearDown() override {
        control_trace_set_file("");
        ControlTest::TearDown();
    }

    // A press at (px, py) in one frame, then the release at (rx, ry) in the next; draw runs in
    // both frames and the result of the release frame is returned.
    bool click(double px, double py, double rx, double ry, const std::function<bool()>& draw) {
        mouse_at(px, py);
        mouse_down();
        frame([&] { draw(); });
        mouse_at(rx, ry);
        mouse_up();
        bool result = false;
        frame([&] { result = draw(); });
        return result;
    }
    bool click(double x, double y, const std::function<bool()>& draw) { return click(x, y, x, y, draw); }
    // A press and release over a point far from every widget, then the release over (x, y).
    bool click_from_elsewhere(double x, double y, const std::function<bool()>& draw) {
        return click(width - 1, height - 1, x, y, draw);
    }
    // Each channel within tolerance: GPU blending may round a step away from merge_color.
    static bool colour_near(int a, int b, int tolerance = 2) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = ((a >> shift) & 255) - ((b >> shift) & 255);
            if (d > tolerance || d < -tolerance) return false;
        }
        return true;
    }
    // Frames enough for every micro animation to reach its targets.
    void settle(const std::function<void()>& draw, int frames = 40) {
        for (int i = 0; i < frames; ++i) frame(draw);
    }

    // Runs a tab body from y as a panel does: the content box from (0, 0), a column that wide
    // with 12-pixel margins; the height the body took.
    double run_tab_body(int body, double y, double column) {
        record.content_x = record.content_y = 0;
        record.content_width = column;
        record.content_height = height;
        record.content_mouseon = true;
        record.dx = record.dx_start = 12;
        record.dy = record.dy_start = y;
        record.dw = record.dw_start = column - 24;
        script_execute(body);
        return record.dy - y;
    }
    // Text typed into a box that has the keyboard, in one frame of draw; then the box lets go.
    void type_into(int tbx, const std::string& text, const std::function<void()>& draw) {
        record.window_focus = std::to_string(tbx);
        rec<Textbox>(tbx)->text.clear();
        record.textbox_input = text;
        frame(draw);
        record.textbox_input.clear();
        record.window_focus.clear();
        frame(draw);
    }

    // The trace lines of one frame of draw.
    std::string traced(const std::function<void()>& draw) {
        return trace_controls([&] { frame(draw); });
    }
    // The box a control of that name traced in one frame of draw; x is -1 when none was drawn.
    struct TracedBox {
        double x = -1, y = -1, w = 0, h = 0;
        bool drawn() const { return x >= 0; }
        double cx() const { return x + w / 2; }
        double cy() const { return y + h / 2; }
    };
    TracedBox traced_box(const std::string& name, const std::function<void()>& draw) {
        std::istringstream lines(traced(draw));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string traced_name;
            std::getline(fields, traced_name, '\t');
            if (traced_name != name) continue;
            TracedBox b;
            fields >> b.x >> b.y >> b.w >> b.h;
            return b;
        }
        return {};
    }
};
