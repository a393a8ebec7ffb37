// The colour button: the contrast outline and icon by the colour's luminance, the looks under the
// mouse and while its picker is open, only the swatch reacting, and culling by the row's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/app_events.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/window.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/gui/widget_test.h"
#include "ui/panels/popup.h"
#include "ui/widgets/button_color.h"
#include "util/colors.h"

namespace {

constexpr double bx = 40, by = 40;
constexpr int red = 255, green = 255 * 256;

struct ButtonColor : WidgetTest {
    // Every opening of the picker the button asked for: the value's name, colour, default, script.
    struct Shown {
        std::string name;
        int colour, default_colour, script;
    };
    static inline std::vector<Shown> shown;
    static void show(std::string_view name, int colour, int default_colour, int script) {
        shown.push_back({std::string(name), colour, default_colour, script});
    }

    void SetUp() override {
        WidgetTest::SetUp();
        shown.clear();
        popup_colorpicker_show_hook = show;
        record.dw = 200;
    }
    void TearDown() override {
        app_hooks_install();  // the program's hooks back
        WidgetTest::TearDown();
    }
    void draw(int colour, double x = bx) {
        draw_button_color("elementeditorblendcolor", x, by, colour, c_white, script);
    }
    static int grey(int level) { return level + level * 256 + level * 65536; }
    static int brightness(int colour) { return (colour & 255) + ((colour >> 8) & 255) + ((colour >> 16) & 255); }
    // The brightest and darkest sums of channels over the icon's middle.
    std::pair<int, int> icon_range() {
        int lo = 765, hi = 0;
        for (int y = int(by) + 9; y < by + 19; ++y)
            for (int x = int(bx) + 9; x < bx + 19; ++x) {
                lo = std::min(lo, brightness(colour_at(x, y)));
                hi = std::max(hi, brightness(colour_at(x, y)));
            }
        return {lo, hi};
    }
};

}  // namespace

TEST_F(ButtonColor, TheContrastOutlineIsBlackOnColoursLighterThan150AndWhiteOnTheOthers) {
    const struct {
        int colour;
        bool light;
    } cases[] = {{grey(150), false}, {grey(151), true}, {c_white, true}, {red, false}, {green, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        frame([&] { draw(c.colour); });
        const int swatch = brightness(colour_at(int(bx) + 14, int(by) + 14));
        // The outline lies round the inner 24 x 24 square, on the swatch's outer 2 pixels.
        const int outline = brightness(colour_at(int(bx) + 1, int(by) + 14));
        EXPECT_EQ(swatch, brightness(c.colour));
        if (c.light) EXPECT_LT(outline, swatch);
        else EXPECT_GT(outline, swatch);
    }
}

TEST_F(ButtonColor, TheIconShowsUnderTheMouseAtHalfStrengthOnLightColoursAndWhileThePickerIsOpen) {
    settle([&] { draw(c_white); });
    EXPECT_EQ(icon_range().first, 765);  // idle: no icon
    mouse_at(bx + 14, by + 14);
    settle([&] { draw(c_white); });
    EXPECT_EQ(record.mouse_cursor, cr_handpoint);
    EXPECT_NEAR(icon_range().first, 765 / 2, 12);  // black at half strength
    settle([&] { draw(c_black); });
    // White over black lightened by the hover's white.
    EXPECT_EQ(icon_range().second, 765);
    EXPECT_LT(icon_range().first, 765 / 4);

    // Away from the mouse, the picker open for this value keeps it.
    mouse_at(300, 250);
    const int picker = new_popup("colorpicker", noone, 228, 440, false);
    rec<Popup>(picker)->value_name = "elementeditorblendcolor";
    record.popup_colorpicker = picker;
    record.popup = picker;
    settle([&] { draw(c_black); });
    EXPECT_EQ(icon_range().second, 765);
    rec<Popup>(picker)->value_name = "elementeditormixcolor";
    settle([&] { draw(c_black); });
    EXPECT_EQ(icon_range().second, 0);
}

TEST_F(ButtonColor, OnlyTheSwatchTakesTheClickWhichAsksForThePickerAndNeverRunsTheScript) {
    click(bx + 60, by + 14, [&] { draw(red); return false; });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(record.mouse_cursor, 0);
    click(bx + 27, by + 27, [&] { draw(red); return false; });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, "elementeditorblendcolor");
    EXPECT_EQ(shown[0].colour, red);
    EXPECT_EQ(shown[0].default_colour, c_white);
    EXPECT_EQ(shown[0].script, script);
    EXPECT_TRUE(runs.empty());
    // Held, the swatch darkens.
    mouse_down();
    settle([&] { draw(c_white); });
    EXPECT_NEAR(brightness(colour_at(int(bx) + 24, int(by) + 6)), 765 * 0.8, 9);
}

TEST_F(ButtonColor, TheRowsWidthDecidesWhetherItIsInView) {
    record.content_x = 300;
    record.dw = 100;
    const struct {
        double x;
        bool shown;
    } cases[] = {{199, false}, {200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        shown.clear();
        mouse_at(c.x + 14, by + 14);
        EXPECT_EQ(traced([&] { draw(red, c.x); }).empty(), !c.shown);
        // The swatch itself lies outside the area, so the mouse over it is not in the content.
        EXPECT_EQ(colour_at(int(c.x) + 14, int(by) + 14) == red, c.shown);
    }
}
