// The number field, rows of grouped fields and the labelled text field: geometry, dragging the
// caption, typed values, fields without an action, the disabled look, the mouse freed from a
// field no longer drawn, and pictures of each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/context_menu_actions.h"
#include "bridge/texts.h"
#include "interface/menu_startup.h"
#include "interface/panel_startup.h"
#include "model/selection.h"
#include "runtime/clock.h"
#include "runtime/fonts.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/gui/widget_test.h"
#include "ui/lists/context_menu.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/textfield.h"
#include "ui/textbox/textfield_caption.h"
#include "ui/textbox/textfield_group.h"
#include "ui/textbox/textfield_num.h"
#include "ui/textbox/textfield_state.h"
#include "ui/widgets/micro_animation.h"
#include "util/strings.h"

namespace {

constexpr double row_y = 40;
constexpr const char* x_name = "elementeditorpositionx";
constexpr const char* num_name = "assetsmodelscale";

// One value control: a row with one field, or a number field, with the limits it hands on.
struct Limits {
    double step = 0.1, min = -100000000, max = 100000000, snap = 0.0001, default_value = 0;
};

struct Textfields : WidgetTest {
    Textbox* tbx[6]{};
    void SetUp() override {
        WidgetTest::SetUp();
        for (Textbox*& t : tbx) {
            t = rec<Textbox>(new_textbox(true, 0, ""));
            ASSERT_NE(t, nullptr);
            t->select_on_focus = false;
        }
        textfield_group_reset();
    }
    // A row of three fields at (0, row_y), 302 wide, the first two with the recording script.
    int row3(double v0 = 1, double v1 = 2, double v2 = 3, int script2 = noone) {
        textfield_group_add("elementeditorpositionx", v0, 0, script, 0, tbx[0]->id);
        textfield_group_add("elementeditorpositiony", v1, 0, script, 1, tbx[1]->id);
        textfield_group_add("elementeditorpositionz", v2, 0, script2, 2, tbx[2]->id);
        return draw_textfield_group("position", 0, row_y, 302, 0.1, -100000000, 100000000, 0.0001);
    }
    // A point on the caption of both: the label handle of a one-field row at 20, and the number
    // field's caption.
    static constexpr double caption_x = 30;
    // A frame with the Step's release of a caption no field answered for.
    void program_frame(const std::function<void()>& draw) {
        step();
        textfield_release_unanswered();
        draw_begin();
        draw();
        draw_end();
    }
    // One frame of the control at value.
    int one(bool row, double value, const Limits& l, int with_script, bool disabled = false) {
        if (row) {
            textfield_group_add(x_name, value, l.default_value, with_script, 0, tbx[0]->id);
            return draw_textfield_group("position", 20, row_y, 300, l.step, l.min, l.max, l.snap);
        }
        draw_textfield_num(num_name, 20, row_y, 86, value, l.step, l.min, l.max, l.default_value, l.snap, *tbx[0],
                           with_script, disabled);
        return 0;
    }
    void focus(int i = 0) { record.window_focus = std::to_string(tbx[i]->id); }
    void type(const std::string& chars, const std::function<void()>& draw) {
        record.textbox_input = chars;
        frame(draw);
        record.textbox_input.clear();
    }
    std::vector<double> run(std::size_t i) const {
        std::vector<double> r;
        for (const Value& v : runs.at(i)) r.push_back(v.real());
        return r;
    }
};

}  // namespace

TEST_F(Textfields, RowGeometry) {
    const std::string trace = traced([&] { EXPECT_EQ(row3(), noone); });
    EXPECT_NE(trace.find("position\t0\t40\t302\t28\n"), std::string::npos) << trace;
    for (const char* cell : {"elementeditorpositionx\t2\t40\t97\t28\n", "elementeditorpositiony\t102\t40\t97\t28\n",
                             "elementeditorpositionz\t202\t40\t97\t28\n"})
        EXPECT_NE(trace.find(cell), std::string::npos) << trace;
    // Dividers at 100 and 200 only; the frame on the row's outer pixels.
    for (int x : {100, 200, 0, 301}) EXPECT_NE(colour_at(x, int(row_y) + 3), c_background) << x;
    for (int x : {99, 101, 199, 201}) EXPECT_EQ(colour_at(x, int(row_y) + 3), c_background) << x;
    EXPECT_EQ(axis_edit, 2);

    // Field 0's label: its middle on y + 14, starting at 10.
    int left = 1000, top = 1000, bottom = -1;
    for (int y = int(row_y) + 2; y < int(row_y) + 26; ++y)
        for (int x = 3; x < 40; ++x)
            if (colour_at(x, y) != c_background) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(left, 10, 1);
    EXPECT_NEAR((top + bottom + 1) / 2.0, row_y + 14, 1.5);

    const std::string key0 = std::to_string(tbx[0]->id) + "elementeditorpositionx" + std::to_string(script);
    struct Probe {
        double x, y;
        bool hover, handle, edit;
    } probes[] = {
        {2, row_y + 2, true, false, false},   {1, row_y + 2, false, false, false},
        {98, row_y + 25, true, false, true},  {100, row_y + 10, false, false, false},
        {2, row_y + 1, false, false, false},  {4, row_y, false, true, false},
        {27, row_y + 23, true, true, false},  {3, row_y + 10, true, false, false},
        {28, row_y + 10, true, false, false}, {30, row_y + 27, false, false, true},
        {29, row_y + 10, true, false, false}, {98, row_y, false, false, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        record.window_focus.clear();
        mouse_at(p.x, p.y);
        frame([&] { row3(); });
        frame([&] { row3(); });
        EXPECT_EQ(microani_find(key0)->hover > 0.5, p.hover);
        EXPECT_EQ(record.mouse_cursor == cr_size_we, p.handle);
        mouse_down();
        frame([&] { row3(); });
        mouse_up();
        EXPECT_EQ(record.window_focus == std::to_string(tbx[0]->id), p.edit);
        EXPECT_EQ(record.window_busy == "elementeditorpositionxpress", p.handle);
        frame([&] { row3(); });
        EXPECT_EQ(record.window_busy, "");
    }

    // The text box is as wide as its text and ends 9 pixels inside the cell: the beam shows on it.
    record.window_focus.clear();
    tbx[0]->text = "12.5";
    const double tw = string_width_font(tbx[0]->text, record.font_value);
    for (const auto& [x, beam] : std::vector<std::pair<double, bool>>{
             {90 - tw, true}, {89, true}, {90 - tw - 1, false}, {90, false}}) {
        SCOPED_TRACE(x);
        mouse_at(x, row_y + 10);
        frame([&] { row3(12.5); });
        EXPECT_EQ(record.mouse_cursor == cr_beam, beam);
    }
}

// In a narrow panel a long label is cut short beside its number instead of running under it.
TEST_F(Textfields, ALabelIsCutShortBesideItsNumber) {
    const char* names[] = {"elementeditorsizew", "elementeditorsizel", "elementeditorsizeh"};
    const char* values[] = {"2", "2", "10"};
    mouse_at(500, 500);
    // The second frame shows the numbers the first put in the boxes.
    for (int f = 0; f < 2; ++f)
        frame([&] {
            for (int i = 0; i < 3; ++i) textfield_group_add(names[i], std::stod(values[i]), 0, script, i, tbx[i]->id);
            draw_textfield_group("size", 0, row_y, 180, 0.1, -100000000, 100000000, 0.0001);
        });
    const double share = (180 - 4 - 2 * 2) / 3.0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const double fx = 2 + i * (share + 2), fw = share - 1;
        const int number_left = int(fx + fw - string_width_font(values[i], record.font_value) - 9);
        bool label = false;
        for (int y = int(row_y) + 6; y < int(row_y) + 22; ++y) {
            for (int x = int(fx) + 8; x < int(fx) + 14; ++x) label = label || colour_at(x, y) != c_background;
            for (int x = number_left - 3; x < number_left; ++x)
                EXPECT_EQ(colour_at(x, y), c_background) << x << ", " << y;
        }
        EXPECT_TRUE(label);
    }
}

TEST_F(Textfields, RowsOutsideTheContentAreaAreSkippedByOnePixel) {
    record.content_x = record.content_y = 100;
    record.content_width = record.content_height = 100;
    struct Case {
        double x, y;
        bool shown;
    } cases[] = {{-203, 150, false}, {-202, 150, true}, {201, 150, false}, {200, 150, true},
                 {150, 71, false},  {150, 72, true},   {150, 201, false}, {150, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        textfield_group_add(x_name, 1, 0, script, 0, tbx[0]->id);
        int result = -1;
        const std::string trace = traced([&] { result = draw_textfield_group("position", c.x, c.y, 302, 1, 0, 9, 0); });
        EXPECT_EQ(result, c.shown ? noone : 0);
        EXPECT_EQ(trace.empty(), !c.shown);
        EXPECT_EQ(record.textfield_amount, 0);
    }
    // An empty group draws its frame only.
    int result = -1;
    frame([&] { result = draw_textfield_group("position", 150, 150, 40, 1, 0, 9, 0); });
    EXPECT_EQ(result, noone);
    EXPECT_NE(colour_at(150, 160), c_background);
}

TEST_F(Textfields, RowsAllocateNoRecordsAndKeepTheirArrays) {
    frame([&] { row3(); });
    const std::size_t capacity = record.textfield_name.capacity();
    const int records = instance_number(obj_micro_animation) + instance_number(obj_textbox);
    for (int i = 0; i < 5; ++i) frame([&] { row3(); });
    EXPECT_EQ(record.textfield_name.capacity(), capacity);
    EXPECT_EQ(record.textfield_name.size(), 3u);
    EXPECT_EQ(instance_number(obj_micro_animation) + instance_number(obj_textbox), records);
}

TEST_F(Textfields, DraggingTheCaption) {
    struct Move {
        double dx = 0, dy = 0;
        double pass = 0;  // the value the caller passes from this frame on (NAN: unchanged)
    };
    struct Case {
        const char* what;
        double value;
        Limits limits;
        std::vector<Move> moves;
        std::vector<std::vector<double>> expected;
        const char* shown;  // the number field's text after the last move ("" to skip)
    } cases[] = {
        {"5 right then 2 left", 1, {0.1, -100000000, 100000000, 0.0001}, {{5, 0, 1.5}, {-2, 0, 1.3}},
         {{0.5, 1}, {-0.2, 1}}, ""},
        {"a value off the grid goes onto it", 0.3, {0.1, -100000000, 100000000, 0.25}, {{1, 0, 0.5}}, {{0.2, 1}}, ""},
        {"1.1", 1, {0.01, 0.0001, 100000000, 0.0001}, {{10, 0, 1.1}}, {{0.1, 1}}, "1.1"},
        {"1.25", 1, {0.1, 0.0001, 100000000, 0.25}, {{3, 0, 1.25}}, {{0.25, 1}}, "1.25"},
        {"-0.05", 0.3, {0.01, 0.0001, 100000000, 0.25}, {{1, 0, 0.25}}, {{-0.05, 1}}, "0.25"},
        {"overshoot at 255 and back", 250, {1, 0, 255, 1}, {{10, 0, 255}, {-3, 0, 255}, {-3, 0, 254}},
         {{5, 1}, {-1, 1}}, ""},
        {"vertical movement never drags", 1, {}, {{0, 10, 1}, {0, -20, 1}}, {}, ""},
    };
    for (bool row : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row ? "row: " : "number field: ") + c.what);
            runs.clear();
            double value = c.value;
            const double px = caption_x, py = row_y + 10;
            mouse_at(px, py);
            frame([&] { one(row, value, c.limits, script); });
            mouse_down();
            frame([&] { one(row, value, c.limits, script); });
            EXPECT_EQ(record.window_busy, std::string(row ? x_name : num_name) + "press");
            double x = px, y = py;
            for (const Move& m : c.moves) {
                x = record.mouse_click_x + m.dx;
                y += m.dy;
                mouse_at(x, y);
                frame([&] { one(row, value, c.limits, script); });
                value = m.pass;
            }
            if (!row && c.shown[0]) {
                EXPECT_EQ(tbx[0]->text, c.shown);
            }
            ASSERT_EQ(runs.size(), c.expected.size());
            for (std::size_t i = 0; i < runs.size(); ++i) {
                ASSERT_EQ(runs[i].size(), 2u);
                EXPECT_NEAR(runs[i][0].real(), c.expected[i][0], 1e-9) << i;
                EXPECT_EQ(runs[i][1].real(), c.expected[i][1]) << i;
            }
            const bool dragging = !c.expected.empty();
            EXPECT_EQ(record.mouse_cursor, dragging ? cr_none : cr_size_we);
            mouse_up();
            frame([&] { one(row, value, c.limits, script); });
            EXPECT_EQ(record.window_busy, "");
            EXPECT_EQ(runs.size(), c.expected.size()) << "the release changes nothing";
            EXPECT_FALSE(record.mouse_left_released) << "the release is consumed";
        }
    }
}

TEST_F(Textfields, MovementInThePressFrameAddsNothing) {
    for (bool row : {true, false}) {
        SCOPED_TRACE(row ? "row" : "number field");
        runs.clear();
        const double px = caption_x, py = row_y + 10;
        mouse_at(px - 4, py);
        frame([&] { one(row, 1, {}, script); });
        mouse_at(px, py);
        mouse_down();
        frame([&] { one(row, 1, {}, script); });
        EXPECT_EQ(record.window_busy, std::string(row ? x_name : num_name) + "drag");
        EXPECT_TRUE(runs.empty());
        mouse_up();
        frame([&] { one(row, 1, {}, script); });
        EXPECT_TRUE(runs.empty());
        EXPECT_EQ(record.window_busy, "");
    }
}

TEST_F(Textfields, TypedValues) {
    struct Case {
        const char* typed;
        Limits limits;
        double sent;
    } cases[] = {
        {"1.3", {0.1, -100000000, 100000000, 0.5, 0}, 1.5},
        {"abc", {0.1, -100000000, 100000000, 0.0001, 4}, 4},
        {"-5", {0.1, 0.0001, 100000000, 0.0001, 1}, 0.0001},
    };
    for (bool row : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row ? "row: " : "number field: ") + c.typed);
            runs.clear();
            tbx[0]->text.clear();
            focus();
            frame([&] { one(row, 7, c.limits, script); });
            type(c.typed, [&] { one(row, 7, c.limits, script); });
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_NEAR(run(0)[0], c.sent, 1e-9);
            EXPECT_EQ(run(0)[1], 0);
            EXPECT_EQ(tbx[0]->text, c.typed) << "the text stays as typed";
        }
        // Emptying the text sends the default.
        runs.clear();
        Limits l;
        l.default_value = 4;
        tbx[0]->text.clear();
        frame([&] { one(row, 7, l, script); });
        type("5", [&] { one(row, 7, l, script); });
        clock_set(5000, 16667);
        key_down(vk_backspace);
        frame([&] { one(row, 7, l, script); });
        key_up(vk_backspace);
        EXPECT_EQ(tbx[0]->text, "");
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(run(1), (std::vector<double>{4, 0}));
        // "2.50" stays while focused and shows as the caller's 2.5 after.
        runs.clear();
        tbx[0]->text.clear();
        frame([&] { one(row, 7, {}, script); });
        type("2.50", [&] { one(row, 7, {}, script); });
        frame([&] { one(row, 2.5, {}, script); });
        EXPECT_EQ(tbx[0]->text, "2.50");
        record.window_focus.clear();
        frame([&] { one(row, 2.5, {}, script); });
        EXPECT_EQ(tbx[0]->text, "2.5");
    }
}

TEST_F(Textfields, ARowWithoutScriptsReportsItsTextBox) {
    auto draw = [&](double value) {
        textfield_group_add("colorpickerr", value, 0, noone, 0, tbx[0]->id);
        textfield_group_add("colorpickerg", 20, 0, noone, 1, tbx[1]->id);
        return draw_textfield_group("colorpickerrgb", 0, row_y, 302, 1, 0, 255, 1);
    };
    int result = 0;
    frame([&] { result = draw(10); });
    EXPECT_EQ(result, noone);
    EXPECT_EQ(tbx[0]->text, "10");

    // Typing: the typed text, reported.
    focus();
    tbx[0]->text.clear();
    frame([&] { result = draw(10); });
    record.textbox_input = "7";
    frame([&] { result = draw(10); });
    record.textbox_input.clear();
    EXPECT_EQ(result, tbx[0]->id);
    EXPECT_EQ(tbx[0]->text, "7");
    record.window_focus.clear();

    // A drag: the new value as text in each drag step, the caller's value left alone.
    mouse_at(10, row_y + 10);
    frame([&] { result = draw(10); });
    mouse_down();
    frame([&] { result = draw(10); });
    mouse_at(record.mouse_click_x + 3, row_y + 10);
    frame([&] { result = draw(10); });
    EXPECT_EQ(result, tbx[0]->id);
    EXPECT_EQ(tbx[0]->text, "13");
    mouse_at(record.mouse_click_x, row_y + 10);
    frame([&] { result = draw(10); });
    EXPECT_EQ(result, tbx[0]->id) << "reported in every drag step";
    mouse_up();
    frame([&] { result = draw(13); });
    EXPECT_EQ(record.window_busy, "");

    // A right press on the label resets it to the default, outside categories.
    mouse_at(10, row_y + 10);
    frame([&] { result = draw(13); });
    mouse_down(2);
    frame([&] { result = draw(13); });
    mouse_up(2);
    EXPECT_EQ(result, tbx[0]->id);
    EXPECT_EQ(tbx[0]->text, "0");
    EXPECT_EQ(record.window_focus, "colorpickerr");
    EXPECT_TRUE(runs.empty());

    // With a script, the reset runs it with the default, snapped and held to the limits.
    frame([&] { result = draw(13); });
    mouse_down(2);
    frame([&] {
        textfield_group_add("colorpickerr", 13, 300.4, script, 0, tbx[0]->id);
        result = draw_textfield_group("colorpickerrgb", 0, row_y, 302, 1, 0, 255, 1);
    });
    mouse_up(2);
    EXPECT_EQ(result, noone);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(run(0), (std::vector<double>{255, 0}));
    // A field without a default has no reset.
    runs.clear();
    frame([&] {});
    mouse_down(2);
    frame([&] {
        textfield_group_add("colorpickerr", 13, textfield_no_default, script, 0, tbx[0]->id);
        draw_textfield_group("colorpickerrgb", 0, row_y, 302, 1, 0, 255, 1);
    });
    mouse_up(2);
    EXPECT_TRUE(runs.empty());
}

TEST_F(Textfields, ADisabledNumberFieldTakesNoInputAndStillRefreshes) {
    Limits l;
    // A press on the caption and on the box, typing, a drag: nothing.
    for (double x : {25.0, 120.0}) {
        mouse_at(x, row_y + 10);
        frame([&] { one(false, 3, l, script, true); });
        mouse_down();
        frame([&] { one(false, 3, l, script, true); });
        EXPECT_EQ(record.window_busy, "");
        EXPECT_EQ(record.window_focus, "");
        mouse_at(x + 10, row_y + 10);
        frame([&] { one(false, 3, l, script, true); });
        mouse_up();
        frame([&] { one(false, 3, l, script, true); });
    }
    focus();
    type("5", [&] { one(false, 3, l, script, true); });
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(tbx[0]->text, "3") << "focused or not, a disabled field shows the value";
    record.window_focus.clear();
    frame([&] { one(false, 4.5, l, script, true); });
    EXPECT_EQ(tbx[0]->text, "4.5");
    settle([&] { one(false, 4.5, l, script, true); });
    EXPECT_TRUE(picture_matches("textfield_num_disabled", 0, int(row_y) - 4, 200, 36));
}

TEST_F(Textfields, AFieldNoLongerDrawnLetsTheMouseGo) {
    for (bool row : {true, false}) {
        for (bool dragging : {false, true}) {
            SCOPED_TRACE(std::string(row ? "row" : "number field") + (dragging ? ", dragging" : ", held"));
            auto field = [&] { one(row, 1, {}, script); };
            mouse_at(caption_x, row_y + 10);
            program_frame(field);
            mouse_down();
            program_frame(field);
            if (dragging) {
                mouse_at(caption_x + 3, row_y + 10);
                program_frame(field);
            }
            program_frame(field);
            // The window idle: passes that draw nothing keep the hold however long.
            last_pass_drawn = false;
            for (int i = 0; i < 3; ++i) {
                step();
                textfield_release_unanswered();
                EXPECT_FALSE(record.window_busy.empty()) << "no Draw left the field out";
            }
            last_pass_drawn = true;
            program_frame(field);
            program_frame([] {});
            EXPECT_FALSE(record.window_busy.empty()) << "the field answered in the Draw before";
            program_frame([] {});
            EXPECT_EQ(record.window_busy, "");
            EXPECT_FALSE(record.mouse_left);
            EXPECT_FALSE(mouse_check_button(1)) << "the held button counts as up";
            program_frame([] {});
            EXPECT_FALSE(record.mouse_left_released);
            EXPECT_EQ(record.mouse_cursor, cr_default);
            mouse_up();
            program_frame([] {});
        }
    }
    // Other controls' holds are theirs.
    record.window_busy = "scrollbar";
    program_frame([] {});
    program_frame([] {});
    EXPECT_EQ(record.window_busy, "scrollbar");
}

TEST_F(Textfields, APastedNumberIsHeldToTheFieldsStepAndLimits) {
    record.window_width = width;
    record.window_height = height;
    for (const ScriptRef& action : context_menu_action_scripts()) action.id();
    app_startup_interface_context_menu();
    app_startup_interface_lists();
    const Limits l{0.1, 0.0001, 100000000, 0.01, 1};
    auto right_click = [&](double x, const std::function<void()>& draw) {
        mouse_at(x, row_y + 10);
        frame(draw);
        mouse_down(2);
        frame(draw);
        mouse_up(2);
        frame(draw);
    };
    for (bool row : {false, true}) {
        SCOPED_TRACE(row ? "a row in a category" : "number field");
        record.context_menu_copy_category = row ? 1 : noone;
        right_click(120, [&] { one(row, 5, l, script); });
        ASSERT_EQ(record.window_busy, "contextmenu");
        EXPECT_EQ(record.context_menu_value.real(), 5);
        struct Paste {
            double copied, sent;
        } pastes[] = {{0, 0.0001}, {1e300, 100000000}, {-1e300, 0.0001}, {2.346, 2.35}};
        for (const Paste& p : pastes) {
            runs.clear();
            record.context_menu_copy = p.copied;
            record.context_menu_copy_type = context_menu_type_number;
            action_value_paste();
            ASSERT_EQ(runs.size(), 1u) << p.copied;
            EXPECT_NEAR(run(0)[0], p.sent, 1e-9) << p.copied;
            EXPECT_EQ(run(0)[1], 0);
        }
        context_menu_close();
        record.window_busy.clear();
    }
    // A menu opened without limits holds a paste to none.
    record.context_menu_copy_category = noone;
    right_click(120, [&] { context_menu_area(100, row_y, 50, 28, "contextmenuvalue", 3, 1, script, 0); });
    ASSERT_EQ(record.window_busy, "contextmenu");
    runs.clear();
    record.context_menu_copy = 1e300;
    action_value_paste();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(run(0)[0], 1e300);
    context_menu_close();
    record.window_busy.clear();
    // Outside categories a row offers no value menu: the right press on a label resets instead.
    right_click(120, [&] { one(true, 5, l, script); });
    EXPECT_EQ(record.window_busy, "");
}

TEST_F(Textfields, LabelledFieldGeometry) {
    // Caption on top: the box 20 lower, the caption's bottom 8 above it.
    const double Y = 30;
    std::string trace = traced([&] { draw_textfield("assetsmodelname", 20, Y, 200, 28, noone, *tbx[0], noone); });
    EXPECT_NE(trace.find("assetsmodelname\t20\t50\t200\t28\n"), std::string::npos) << trace;
    int bottom = -1;
    for (int y = int(Y) - 5; y < int(Y) + 18; ++y)
        for (int x = 20; x < 80; ++x)
            if (colour_at(x, y) != c_background) bottom = std::max(bottom, y);
    EXPECT_LE(bottom, Y + 12);
    EXPECT_GE(bottom, Y + 6);

    // At the left (any other position): the box the caption width and 10 right, as much narrower.
    const double label_w = string_width_font(text_get("colorpickerhex"), record.font_emphasis) + 10;
    for (const char* position : {"left", "", "bottom"}) {
        trace = traced([&] { draw_textfield("colorpickerhex", 20, Y, 196, 28, noone, *tbx[0], noone, "", position); });
        char line[128];
        std::snprintf(line, sizeof line, "colorpickerhex\t%g\t30\t%g\t28\n", 20 + label_w, 196 - label_w);
        EXPECT_NE(trace.find(line), std::string::npos) << position << "\n" << trace;
    }

    // Culling looks at the box only.
    record.content_x = record.content_y = 100;
    record.content_width = record.content_height = 100;
    struct Case {
        double y;
        bool shown;
    } cases[] = {{181, false}, {180, true}, {52, true}, {51, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        focus();
        tbx[0]->text = "ab";
        record.textbox_input = "c";
        bool changed = true;
        frame([&] { changed = draw_textfield("assetsmodelname", 120, c.y, 60, 28, noone, *tbx[0], noone); });
        record.textbox_input.clear();
        EXPECT_EQ(changed, c.shown);
        EXPECT_EQ(tbx[0]->text, c.shown ? "abc" : "ab");
    }
}

TEST_F(Textfields, LabelledFieldRunsItsScriptAndShowsAnError) {
    focus();
    frame([&] { draw_textfield("assetsmodelname", 20, 30, 200, 28, noone, *tbx[0], script); });
    type("x", [&] { EXPECT_TRUE(draw_textfield("assetsmodelname", 20, 30, 200, 28, noone, *tbx[0], script)); });
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0][0].str(), "x");
    record.window_focus.clear();
    tbx[0]->text.clear();
    settle([&] { draw_textfield("assetsmodelname", 20, 30, 200, 28, noone, *tbx[0], noone, "", "top", true); });
    bool error_ink = false;
    for (int y = 30; y < 44 && !error_ink; ++y)
        for (int x = 20; x < 60; ++x) error_ink |= colour_near(colour_at(x, y), c_error, 40);
    EXPECT_TRUE(error_ink) << "the caption in the error colour";
}

TEST_F(Textfields, IdleHoveredAndFocusedMatchTheirPicture) {
    auto scene = [&](bool error) {
        row3();
        draw_textfield("assetsmodelname", 10, 90, 180, 28, noone, *tbx[3], noone, "Name");
        draw_textfield("colorpickerhex", 10, 160, 196, 28, noone, *tbx[4], noone, "", "left", error);
        draw_textfield_num(num_name, 10, 210, 86, 1.25, 0.01, 0.0001, 100000000, 1, 0.0001, *tbx[5], script, true);
    };
    PictureSheet sheet(3);
    settle([&] { scene(false); });
    sheet.add(image_crop(pixels(), 0, 36, 300, 200));
    mouse_at(150, row_y + 10);
    settle([&] { scene(false); });
    sheet.add(image_crop(pixels(), 0, 36, 300, 200));
    focus(1);
    settle([&] { scene(true); });
    sheet.add(image_crop(pixels(), 0, 36, 300, 200));
    EXPECT_TRUE(matches_reference(sheet.image(), "textfields"));
}

// A burst typed in one slow frame: the number's box grows with it before it is drawn, so the
// frame shows every digit, not the last ones scrolled into a box as wide as the number before.
TEST_F(Textfields, ABurstTypedInOneFrameShowsWhole) {
    const struct Case {
        const char* text;
        bool select_all, focused_before;
        const char *typed, *result;
    } cases[] = {
        {"0", false, true, "500", "0500"},
        {"0", true, true, "500", "500"},
        {"0", true, false, "500", "500"},
        {"123.5", true, true, "789", "789"},
        {"12", false, false, "3456789", "123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.typed);
        const double value = std::stod(c.text);
        tbx[0]->text = c.text;
        tbx[0]->select_on_focus = c.select_all;
        record.window_focus.clear();
        frame([&] { one(true, value, {}, script); });
        focus();
        if (c.focused_before) frame([&] { one(true, value, {}, script); });
        type(c.typed, [&] { one(true, value, {}, script); });
        EXPECT_EQ(tbx[0]->text, c.result);
        EXPECT_EQ(tbx[0]->start, 0);
        EXPECT_EQ(tbx[0]->chars, int(std::string(c.result).size()));
    }
}
