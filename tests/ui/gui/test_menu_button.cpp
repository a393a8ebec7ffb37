// The toolbar's main-menu button: toggling on a release, its pictures following the animation,
// its tooltip, and a busy interface.
#include <gtest/gtest.h>

#include <cmath>

#include "bridge/texts.h"
#include "render/widget_drawing.h"
#include "runtime/data_images.h"
#include "runtime/sprites.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/gui/widget_test.h"
#include "ui/panels/menu_panel.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/menu_button.h"
#include "ui/widgets/micro_animation.h"

namespace {

struct MenuButton : WidgetTest {
    void SetUp() override {
        WidgetTest::SetUp();
        record.setting_tip_show = true;
    }
    static void button() { draw_menu_button(20, 20, 36, 36); }
    static bool button_result() {
        button();
        return true;
    }
    static double progress() { return microani_find("menu-4")->value_ani; }
    // The pixels of the picture drawn alone where the button centres it.
    std::vector<std::uint8_t> alone(int image, double frame_index) {
        frame([&] { draw_image(image, frame_index, 38, 38, 1, 1, c_text_secondary, a_text_secondary); });
        return pixels().pixels;
    }
};

}  // namespace

TEST_F(MenuButton, AReleaseOverItToggles) {
    struct Case {
        const char* what;
        double px, rx;  // press and release x, at y = 38
        bool toggles;
    } cases[] = {{"pressed elsewhere, released over it", 300, 38, true},
                 {"pressed and released over it", 38, 38, true},
                 {"pressed over it, released elsewhere", 38, 300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool open : {false, true}) {
            record.menu_open = open;
            record.menu_panel_ani_type.clear();
            mouse_at(c.px, 38);
            mouse_down();
            frame(button);
            EXPECT_EQ(record.menu_open, open);  // never on the press
            mouse_at(c.rx, 38);
            mouse_up();
            frame(button);
            EXPECT_EQ(record.menu_open, c.toggles ? !open : open);
            EXPECT_EQ(record.menu_panel_ani_type, !c.toggles ? "" : open ? "hide" : "show");
        }
    }
}

TEST_F(MenuButton, ASecondClickWhileOpeningTurnsThePictureBackFromWhereItStands) {
    settle(button);
    click(38, 38, button_result);
    ASSERT_TRUE(record.menu_open);
    for (int i = 0; i < 5; ++i) frame(button);
    const double stood = progress();
    ASSERT_GT(stood, 0.1);
    ASSERT_LT(stood, 0.9);
    click(38, 38, button_result);
    EXPECT_FALSE(record.menu_open);
    EXPECT_EQ(record.menu_panel_ani_type, "hide");
    // From where it stood it moves on at most a step or so (the new target reaches the animation
    // in the frame after the click), then runs back a step at a time: no jump to either end.
    double last = progress(), peak = last;
    for (int i = 0; i < 40; ++i) {
        frame(button);
        EXPECT_LE(std::abs(progress() - last), 0.0951);
        peak = std::max(peak, progress());
        last = progress();
    }
    EXPECT_LT(peak, stood + 4 * 0.0951);
    EXPECT_EQ(last, 0);
}

TEST_F(MenuButton, TheClosePictureStaysUntilTheAnimationHasRunBack) {
    const int frames = sprite_get_number(data_image(image_menu_close));
    ASSERT_GT(frames, 1);
    const auto menu_picture = alone(image_menu, 0), cross = alone(image_menu_close, frames - 1);
    mouse_at(38, 38);
    frame(button);
    EXPECT_EQ(pixels().pixels, menu_picture);
    EXPECT_EQ(record.tip_text, text_get("tooltipopenmenu"));

    click(38, 38, button_result);
    settle(button);
    EXPECT_EQ(pixels().pixels, cross);
    EXPECT_EQ(record.tip_text, text_get("tooltipclosemenu"));

    // Closed by other means: the button follows menu_open, through the strip back to the start.
    record.menu_open = false;
    bool saw_middle = false;
    for (int i = 0; i < 40; ++i) {
        frame(button);
        const double p = progress();
        const auto drawn = pixels().pixels;
        EXPECT_EQ(record.tip_text, text_get(p > 0 ? "tooltipclosemenu" : "tooltipopenmenu")) << p;
        if (p > 0.3 && p < 0.7 && !saw_middle) {
            saw_middle = true;
            EXPECT_EQ(drawn, alone(image_menu_close, std::floor((frames - 1) * p))) << p;
        }
        if (p == 0) {
            EXPECT_EQ(drawn, menu_picture);
        }
    }
    EXPECT_TRUE(saw_middle);
    EXPECT_EQ(progress(), 0);
}

TEST_F(MenuButton, ABusyInterfaceGetsNoTooltipCursorOrClick) {
    record.window_busy = "scrollbar";
    mouse_at(38, 38);
    frame(button);
    EXPECT_FALSE(record.tip_show);
    EXPECT_EQ(record.mouse_cursor, 0);
    click(38, 38, button_result);
    EXPECT_FALSE(record.menu_open);
    EXPECT_TRUE(record.menu_panel_ani_type.empty());
    record.window_busy.clear();
    frame(button);
    EXPECT_TRUE(record.tip_show);
    EXPECT_EQ(record.mouse_cursor, cr_handpoint);
    // The toolbar is not scrolled content: only the box counts.
    record.content_mouseon = false;
    click(38, 38, button_result);
    EXPECT_TRUE(record.menu_open);
    EXPECT_EQ(traced(button), "menu\t20\t20\t36\t36\n");
}

// A click asks the menu panel to slide out; the panel is fully out after 13 of its frames.
TEST_F(MenuButton, AClickSlidesTheMenuPanelOut) {
    click(38, 38, button_result);
    ASSERT_EQ(record.menu_panel_ani_type, "show");
    mouse_at(300, 250);
    for (int i = 0; i < 12; ++i) frame([] { menu_panel_draw(); });
    EXPECT_LT(record.menu_panel_ani, 1);
    frame([] { menu_panel_draw(); });
    EXPECT_EQ(record.menu_panel_ani, 1);
    EXPECT_TRUE(record.menu_panel_ani_type.empty());
    EXPECT_TRUE(record.menu_open);
}
