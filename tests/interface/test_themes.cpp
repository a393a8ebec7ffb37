/*
 * Checks the palette that interface_update writes into the global c_ and a_ values from the theme
 * and accent settings. The fixture makes the theme records with app_startup_themes, and choose
 * sets the three settings and then updates, so a test reads the globals straight after it. Colours
 * are numbers with blue in the high byte and red in the low one.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_events.h"
#include "app/record_types.h"
#include "interface/themes.h"
#include "runtime/draw.h"
#include "settings/theme_colors.h"

namespace {

struct Themes : ::testing::Test {
    App record;
    void SetUp() override {
        record_types_register();
        app = &record;
        app_startup_themes();
    }
    void TearDown() override {
        instance_destroy_all();
        app_hooks_install();  // the program's hooks back
        app = nullptr;
    }
    void choose(int theme, int accent, int custom = 0) {
        record.setting_theme = theme;
        record.setting_accent = accent;
        record.setting_accent_custom = custom;
        interface_update();
    }
};

}  // namespace

TEST_F(Themes, EachThemeAndAccentSetsThePalette) {
    struct Case {
        // A pointer to the theme's global handle, read when the row is run.
        int* theme;
        int accent;
        int c_accent, background, viewport_top, text, button_text, error, axis_green;
    } cases[] = {
        {&theme_light, 0, 0x3030EE, 0xFFFFFF, 0xFFFFF0, 0x000000, 0xFFFFFF, 0x0F1DFF, 0x58B74A},
        {&theme_light, 6, 0xF14421, 0xFFFFFF, 0xFFFFF0, 0x000000, 0xFFFFFF, 0x0F1DFF, 0x58B74A},
        {&theme_light, 8, 0x8339E9, 0xFFFFFF, 0xFFFFF0, 0x000000, 0xFFFFFF, 0x0F1DFF, 0x58B74A},
        {&theme_dark, 0, 0x555FFF, 0x3D372B, 0x3D372B, 0xFFFFFF, 0x000000, 0x3A45FC, 0x88FF23},
        {&theme_dark, 6, 0xFB8649, 0x3D372B, 0x3D372B, 0xFFFFFF, 0x000000, 0x3A45FC, 0x88FF23},
        {&theme_dark, 8, 0x9365FF, 0x3D372B, 0x3D372B, 0xFFFFFF, 0x000000, 0x3A45FC, 0x88FF23},
        {&theme_darker, 0, 0x555FFF, 0x101010, 0x484848, 0xFFFFFF, 0x000000, 0x3A45FC, 0x88FF23},
        {&theme_darker, 8, 0x9365FF, 0x101010, 0x484848, 0xFFFFFF, 0x000000, 0x3A45FC, 0x88FF23},
        // The custom accent, whatever the theme; out-of-range accents fall back to 6.
        {&theme_darker, 9, 0x123456, 0x101010, 0x484848, 0xFFFFFF, 0x000000, 0x3A45FC, 0x88FF23},
        {&theme_light, 9, 0x123456, 0xFFFFFF, 0xFFFFF0, 0x000000, 0xFFFFFF, 0x0F1DFF, 0x58B74A},
        {&theme_light, 10, 0xF14421, 0xFFFFFF, 0xFFFFF0, 0x000000, 0xFFFFFF, 0x0F1DFF, 0x58B74A},
        {&theme_dark, -1, 0xFB8649, 0x3D372B, 0x3D372B, 0xFFFFFF, 0x000000, 0x3A45FC, 0x88FF23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << *c.theme << " accent " << c.accent);
        // Cleared before each row, so the 0.91 checked at the end must have been written by this
        // update and not left from the row before.
        a_button_text = 0;
        // The custom colour is passed in every row but shows up only for accent 9, so the other
        // rows also prove that it is ignored there.
        choose(*c.theme, c.accent, 0x123456);
        EXPECT_EQ(c_accent, c.c_accent);
        EXPECT_EQ(c_accent_overlay, c.c_accent);
        EXPECT_EQ(c_hover, c.c_accent);
        // Hover mixes 17 percent of white into the accent, pressed mixes in 20 percent of black.
        EXPECT_EQ(c_accent_hover, merge_color(c.c_accent, c_white, 0.17));
        EXPECT_EQ(c_accent_pressed, merge_color(c.c_accent, c_black, 0.2));
        EXPECT_EQ(c_background, c.background);
        EXPECT_EQ(c_viewport_top, c.viewport_top);
        for (int text : {c_text_main, c_text_secondary, c_text_tertiary, c_border, c_overlay}) EXPECT_EQ(text, c.text);
        EXPECT_EQ(c_button_text, c.button_text);
        EXPECT_EQ(c_error, c.error);
        EXPECT_EQ(c_axisgreen, c.axis_green);
        EXPECT_EQ(c_axisred, 0x5656FF);
        EXPECT_EQ(c_axisblue, 0xFB7013);
        EXPECT_EQ(c_bend, 0xFF5FFF);
        EXPECT_DOUBLE_EQ(a_button_text, 0.91);
    }
}

TEST_F(Themes, AccentVariantsRoundEachChannel) {
    choose(theme_light, 6);
    EXPECT_EQ(c_accent, 0xF14421);          // 2144F1
    // Blue F1 is 241, and 241 + 14 * 0.17 = 243.38 gives F3. Green 44 is 68, and 68 + 187 * 0.17 =
    // 99.79 gives 100, or 64 in hex.
    EXPECT_EQ(c_accent_hover, 0xF36447);    // 4764F3
    // Each channel keeps 80 percent: 241 * 0.8 = 192.8 gives C1, and 33 * 0.8 = 26.4 gives 1A.
    EXPECT_EQ(c_accent_pressed, 0xC1361A);  // 1A36C1
    // Halves go to the even neighbour; amounts are held to 0..1.
    EXPECT_EQ(merge_color(0, 5, 0.5), 2);
    // 3.5 goes up to 4, while the 2.5 above goes down to 2.
    EXPECT_EQ(merge_color(0, 7, 0.5), 4);
    // An amount of -1 counts as 0 and gives the first colour unchanged; 2 counts as 1 and gives
    // the second.
    EXPECT_EQ(merge_color(0x102030, 0xFFFFFF, -1), 0x102030);
    EXPECT_EQ(merge_color(0x102030, 0xFFFFFF, 2), 0xFFFFFF);
}

TEST_F(Themes, AThemeThatIsNoRecordUsesTheLightOne) {
    // Only the theme falls back; the accent index 3 is still used.
    choose(noone, 3);
    EXPECT_EQ(c_background, 0xFFFFFF);
    EXPECT_EQ(c_accent, 0x35CD53);  // 53CD35
    EXPECT_DOUBLE_EQ(a_text_secondary, 0.57);
    EXPECT_DOUBLE_EQ(a_hover, 0.47);
    EXPECT_DOUBLE_EQ(a_overlay, 0.05);
}
