// The value menu of meters, wheels and colour buttons knows the control's limits and step, so a
// pasted value reaches the control's action held to them as a typed one is.
#include <gtest/gtest.h>

#include <functional>

#include "actions/context_menu_actions.h"
#include "bridge/window_state.h"
#include "settings/theme_colors.h"
#include "ui/gui/menu_fixture.h"
#include "ui/lists/context_menu.h"
#include "ui/textbox/textbox.h"
#include "ui/widgets/button_color.h"
#include "ui/textbox/meters.h"
#include "ui/textbox/wheel.h"

namespace {

struct ValueMenuLimits : MenuTest {
    // A right click at (x, y) over one frame of draw each for the press and the release.
    void right_click(double x, double y, const std::function<void()>& draw) {
        mouse_at(x, y);
        mouse_down(2);
        frame(draw);
        mouse_up(2);
        frame(draw);
    }
};

}  // namespace

TEST_F(ValueMenuLimits, EachControlHandsItsLimitsAndStep) {
    const int tbx = new_textbox_ndecimals();
    const struct {
        const char* control;
        double x, y;
        std::function<void()> draw;
        int type;
        double min, max, step;
    } rows[] = {
        {"meter", 60, 50,
         [&] { draw_meter("meter", 10, 20, 300, 5, 48, 1, 32, 16, 1, tbx, stand_in); },
         context_menu_type_number, 1, 32, 1},
        {"wheel", 100, 100,
         [&] { draw_wheel("wheel", 100, 100, c_axisred, 5, -90, 90, 0, 15, false, *rec<Textbox>(tbx), stand_in); },
         context_menu_type_number, -90, 90, 15},
        {"colour", 30, 30, [&] { draw_button_color("colour", 20, 20, 255, 0, stand_in); }, context_menu_type_color, 0,
         context_menu_color_max, 1},
    };
    for (const auto& r : rows) {
        right_click(r.x, r.y, r.draw);
        EXPECT_EQ(record.context_menu_name, "contextmenuvalue") << r.control;
        EXPECT_EQ(record.context_menu_value_type, r.type) << r.control;
        EXPECT_EQ(record.context_menu_value_min, r.min) << r.control;
        EXPECT_EQ(record.context_menu_value_max, r.max) << r.control;
        EXPECT_EQ(record.context_menu_value_snap, r.step) << r.control;
        context_menu_close();
        record.window_busy.clear();
    }
}

TEST_F(ValueMenuLimits, APasteOntoAMeterIsSnappedAndHeldToItsRange) {
    const int tbx = new_textbox_ndecimals();
    const auto meter = [&] { draw_meter("meter", 10, 20, 300, 5, 48, 1, 32, 16, 1, tbx, stand_in); };
    right_click(60, 50, meter);
    const struct {
        double copied, pasted;
    } rows[] = {{0, 1}, {1e8, 32}, {7.6, 8}};
    for (const auto& r : rows) {
        menu_runs.clear();
        record.context_menu_copy = r.copied;
        record.context_menu_copy_type = context_menu_type_number;
        action_value_paste();
        ASSERT_EQ(menu_runs.size(), 1u) << r.copied;
        EXPECT_EQ(menu_runs[0], (std::vector<Value>{r.pasted, 0})) << r.copied;
    }
    // A cut resets the meter and leaves its value to paste.
    menu_runs.clear();
    action_value_cut();
    EXPECT_EQ(menu_runs, (std::vector<std::vector<Value>>{{16, 0}}));
    action_value_paste();
    EXPECT_EQ(menu_runs.back(), (std::vector<Value>{5, 0}));
}
