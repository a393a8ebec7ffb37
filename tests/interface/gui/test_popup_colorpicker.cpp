// The colour picker as the colour buttons open it: for one value at a time, closed by a second
// click on the same value's button, switched by a click on another's.
#include <gtest/gtest.h>

#include "interface/tabs/popup_colorpicker.h"
#include "ui/gui/widget_test.h"
#include "ui/panels/popup.h"
#include "ui/widgets/button_color.h"

namespace {

struct ColorPicker : WidgetTest {
    void SetUp() override {
        WidgetTest::SetUp();
        popup_colorpicker_startup();
        record.dw = 200;
    }
    void TearDown() override {
        popup_colorpicker_show_hook = nullptr;
        WidgetTest::TearDown();
    }
    Popup& picker() { return *rec<Popup>(record.popup_colorpicker); }
    void buttons() {
        draw_button_color("elementeditorblendcolor", 20, 20, 255, 16777215, script);
        draw_button_color("elementeditormixcolor", 20, 60, 65280, 0, script_b);
    }
    // A click on a button, then frames until the popup has slid in or out.
    void click_button(double y) {
        const auto draw = [&] {
            // The buttons' tab, as the panel sets its area before drawing it.
            record.content_x = record.content_y = 0;
            record.content_width = width;
            record.content_height = height;
            record.content_mouseon = true;
            record.dw = 200;
            buttons();
            popup_draw();
            return false;
        };
        click(34, y + 14, draw);
        settle([&] { draw(); });
    }
};

}  // namespace

TEST_F(ColorPicker, AClickShowsItForTheValueAnotherClickClosesItAndAnotherValueSwitchesIt) {
    ASSERT_NE(rec<Popup>(record.popup_colorpicker), nullptr);
    EXPECT_EQ(record.popup, noone);
    click_button(20);
    EXPECT_EQ(record.popup, record.popup_colorpicker);
    EXPECT_EQ(picker().value_name, "elementeditorblendcolor");
    EXPECT_EQ(picker().value_script, script);
    EXPECT_EQ(picker().def, 16777215);
    EXPECT_EQ(picker().color, 255);

    click_button(60);
    EXPECT_EQ(record.popup, record.popup_colorpicker);
    EXPECT_EQ(picker().value_name, "elementeditormixcolor");
    EXPECT_EQ(picker().value_script, script_b);
    EXPECT_EQ(picker().def, 0);
    EXPECT_EQ(picker().color, 65280);

    click_button(60);
    EXPECT_EQ(record.popup, noone);
    EXPECT_TRUE(runs.empty());
}
