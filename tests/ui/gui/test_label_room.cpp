// A label longer than its row, as a translation can make it, is cut short before the control
// beside it instead of running under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bridge/texts.h"
#include "settings/theme_colors.h"
#include "ui/gui/widget_test.h"
#include "ui/lists/dropdown_button.h"
#include "ui/lists/togglebutton.h"
#include "ui/textbox/meters.h"
#include "ui/textbox/textfield.h"
#include "ui/textbox/textfield_num.h"
#include "ui/textbox/wheel.h"
#include "ui/widgets/button_color.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/key_control.h"
#include "ui/widgets/toggles.h"
#include "util/strings.h"
#include "view/interface_fonts.h"

namespace {

// No language has this key, so its text is the long marker of a missing text.
constexpr const char* long_key = "alabelmuchlongerthanitsrowhasroomfor";

struct LabelRoom : WidgetTest {
    void SetUp() override {
        WidgetTest::SetUp();
        record.dx = 40;
        record.dw = 200;
        mouse_at(width - 1, height - 1);
    }
    // Whether anything but the background was drawn in the columns x0..x1 of the rows y0..y1.
    bool ink(int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (colour_at(x, y) != c_background) return true;
        return false;
    }
};

}  // namespace

TEST_F(LabelRoom, ALongLabelStopsShortOfWhatStandsBesideIt) {
    const int tbx = new_textbox_decimals();
    const double binding = string_width_font(text_control_name(83, 1), app_fonts()->font_value);
    const struct Case {
        const char* what;
        std::function<void()> draw;
        int label_x, clear_x0, clear_x1, y0, y1;
    } cases[] = {
        // The switch starts 24 pixels from the row's right end, and the help icon goes before it.
        {"switch", [] { draw_switch(long_key, 40, 40, false, noone, noone, "settingsslowgenerationhelp"); }, 40,
         240 - 24 - 8, 240 - 24, 46, 62},
        {"check box", [] { draw_checkbox(long_key, 40, 40, false, noone); }, 40, 240 - 18 - 8, 240 - 18, 46, 62},
        // The colour button's label follows its 28-pixel swatch.
        {"colour button", [] { draw_button_color(long_key, 40, 40, c_white, c_white, noone); }, 80, 240, 248, 46, 62},
        // The binding's name moves 32 pixels left while the edit button shows.
        {"key row", [] { draw_keycontrol(long_key, 40, 40, 200, 83, 1, 83, 1, noone); }, 40,
         int(240 - 32 - binding - 8), int(240 - 32 - binding), 46, 62},
        {"meter", [&] { draw_meter(long_key, 40, 40, 200, 5, 48, 0, 10, 5, 1, tbx, noone); }, 40, 240, 260, 42, 56},
        // The caption gives way so that its box ends within the room.
        {"number field",
         [&] { draw_textfield_num(long_key, 40, 40, 86, 5, 1, 0, 10, 5, 1, *rec<Textbox>(tbx), noone, false, 200); },
         40, 240, 260, 40, 68},
        // A button as wide as its text, centred in the row, stays within it.
        {"button", [] { draw_button_primary(long_key, 40, 40, 200, noone, noone, 1); }, 40, 240, 260, 42, 66},
        // Captions above a box keep to its width.
        {"caption above a text box",
         [&] { draw_textfield(long_key, 40, 40, 200, 28, Value(noone), *rec<Textbox>(tbx), noone); }, 40, 240, 260,
         42, 56},
        {"caption above a drop-down", [] { draw_button_menu(long_key, 0, 40, 40, 200, 28, Value(0), "", noone); }, 40,
         240, 260, 42, 56},
        // A wheel centred on 140 with 100 pixels of room: its label and value stay within 90..190.
        {"wheel",
         [&] { draw_wheel(long_key, 140, 40, c_accent, 5, 0, 360, 0, 1, false, *rec<Textbox>(tbx), noone, 24,
                          image_wheel, 100); },
         92, 190, 198, 70, 84},
        // Two segments of 100 pixels: the first one's text stays inside it.
        {"toggle button",
         [] {
             togglebutton_add(long_key, noone, 1, false, noone);
             togglebutton_add("settingsthemedark", noone, 2, false, noone);
             draw_togglebutton("settingstheme", 40, 40);
         },
         70, 40 + 100 - 4, 40 + 100, 64 + 6, 64 + 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame(c.draw);
        EXPECT_TRUE(ink(c.label_x, c.label_x + 20, c.y0, c.y1));
        EXPECT_FALSE(ink(c.clear_x0, c.clear_x1, c.y0, c.y1));
    }
}
