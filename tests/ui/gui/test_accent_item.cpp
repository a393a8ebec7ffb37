// The accent swatches: choosing, the press overlay, the custom swatch and the theme's colours.
#include <gtest/gtest.h>

#include <string>

#include "runtime/draw.h"
#include "runtime/records.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/gui/widget_test.h"
#include "ui/panels/popup.h"
#include "ui/widgets/accent_item.h"

namespace {

struct AccentItem : WidgetTest {
    int updates = 0;
    static inline AccentItem* current = nullptr;
    void SetUp() override {
        WidgetTest::SetUp();
        current = this;
        record.setting_accent = 0;
        interface_update_call();
    }
    // Ten swatches in two rows of five, 40 x 48 and 7 apart, as the settings draw them.
    bool swatches(int clicked[10]) {
        bool any = false;
        for (int i = 0; i < 10; ++i) {
            // Swatch 7 is in column 2 of row 1, so it is drawn at (104, 65). Index 9, the last, is
            // the custom accent.
            const bool c = draw_accent_item(10 + (i % 5) * 47, 10 + (i / 5) * 55, 40, 48, i);
            if (clicked) clicked[i] = c;
            // The loop goes on after a click, so a frame draws all ten swatches whichever one was
            // chosen.
            any |= c;
        }
        return any;
    }
};

}  // namespace

TEST_F(AccentItem, TheSwatchUnderTheReleaseIsChosen) {
    // Press at x 77 and release at x 171, both in the top row, which spans y 10 to 58.
    int clicked[10] = {};
    // Pressed on swatch 1, released over swatch 3.
    EXPECT_TRUE(click(10 + 47 + 20, 34, 10 + 3 * 47 + 20, 34, [&] { return swatches(clicked); }));
    EXPECT_EQ(record.setting_accent, 3);
    // The swatch that was only pressed must report no click either.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(clicked[i] != 0, i == 3) << i;
    const int theme_accent = rec<Theme>(record.setting_theme)->accent_list[3];
    EXPECT_EQ(c_accent, theme_accent);  // the interface took the new accent
    // Choosing it again sets the same value and reports the click.
    EXPECT_TRUE(click(10 + 3 * 47 + 20, 34, [&] { return swatches(nullptr); }));
    EXPECT_EQ(record.setting_accent, 3);
}

TEST_F(AccentItem, ASwatchShowsItsThemeColourAndTheCustomOneFillsOnceChosen) {
    record.setting_accent_custom = 0x3060C0;
    // Well clear of the swatches, which end at x 238 and y 113, so no hover tint gets into the
    // sampled colours.
    mouse_at(390, 290);
    settle([&] { swatches(nullptr); });
    const Theme& light = *rec<Theme>(theme_light);
    EXPECT_EQ(colour_at(12, 12), light.accent_list[0]);
    // Two pixels inside the swatch's corner, at x 200, away from anything drawn in its middle.
    EXPECT_EQ(colour_at(10 + 4 * 47 + 2, 12), light.accent_list[4]);
    // The custom swatch shows its outline and icon only.
    const int cx = 10 + 4 * 47, cy = 10 + 55;
    // The first sample, (202, 69), lies inside the custom swatch and must be bare; the second,
    // (198, 70), lies on its left edge and must show the outline.
    EXPECT_EQ(colour_at(cx + 4, cy + 4), c_background);
    EXPECT_NE(colour_at(cx, cy + 5), c_background);
    // Chosen, it fills with the custom colour over several frames.
    record.setting_accent = 9;
    frame([&] { swatches(nullptr); });
    // After a single frame the fill must still be on its way; a swatch that jumped to its final
    // colour would fail here.
    const int first = colour_at(cx + 4, cy + 4);
    EXPECT_NE(first, record.setting_accent_custom);
    settle([&] { swatches(nullptr); });
    EXPECT_EQ(colour_at(cx + 4, cy + 4), record.setting_accent_custom);
    // Another theme shows its own accents and keeps the chosen index.
    record.setting_theme = theme_dark;
    interface_update_call();
    frame([&] { swatches(nullptr); });
    EXPECT_EQ(colour_at(12, 12), rec<Theme>(theme_dark)->accent_list[0]);
    // The accent is kept as an index, so a theme change swaps the colours and leaves the choice
    // alone.
    EXPECT_EQ(record.setting_accent, 9);
}

TEST_F(AccentItem, HoverLightensAndHoldingDarkens) {
    const int base = rec<Theme>(record.setting_theme)->accent_list[2];
    mouse_at(10 + 2 * 47 + 4, 14);
    settle([&] { swatches(nullptr); });
    // Hovering mixes 17% white into the theme's colour. The sample is at (108, 14), near the
    // corner, and the comparison is approximate.
    EXPECT_TRUE(colour_near(colour_at(10 + 2 * 47 + 4, 14), merge_color(base, c_white, 0.17)));
    mouse_down();
    settle([&] { swatches(nullptr); });
    // The darkening is mixed into the plain base colour, so it takes the place of the hover tint
    // and does not add to it.
    EXPECT_TRUE(colour_near(colour_at(10 + 2 * 47 + 4, 14), merge_color(base, c_black, 0.2)));
    mouse_up();
    // Draws the swatches once with the button up, so the press ends inside this test.
    frame([&] { swatches(nullptr); });
}

TEST_F(AccentItem, AThemeSwatchClosesThePickerOnlyWhileItEditsTheCustomAccent) {
    const int picker = new_popup("colorpicker", noone, 300, 300, true);
    record.popup_colorpicker = picker;
    // The picker can serve different values. Only the second one here is the custom accent, so
    // only there does choosing a theme swatch make the picker out of date.
    for (const char* value : {"elementeditorblendcolor", "settingsaccentcolor"}) {
        SCOPED_TRACE(value);
        rec<Popup>(picker)->value_name = value;
        // Set afresh for each value, because the click in one pass may start closing the popup and
        // that state would carry into the next.
        record.popup = picker;
        record.popup_ani_type.clear();
        record.window_busy.clear();
        click(10 + 3 * 47 + 20, 34, [&] { return swatches(nullptr); });
        // The accent is chosen in both cases; what differs is whether the hiding animation starts.
        EXPECT_EQ(record.setting_accent, 3);
        EXPECT_EQ(record.popup_ani_type, std::string(value) == "settingsaccentcolor" ? "hide" : "");
    }
}

TEST_F(AccentItem, LooksMatchTheirPictures) {
    record.setting_accent_custom = 0x3060C0;
    // The chosen accent is 2 while the mouse goes to swatch 0 for "hover" and "held", so the
    // chosen look and the mouse's look show on different swatches. (218, 90) is on swatch 9.
    struct Look {
        const char* name;
        int accent;
        double mx, my;
        bool held;
    } looks[] = {{"rest", 2, 390, 290, false},  {"hover", 2, 30, 30, false}, {"held", 2, 30, 30, true},
                 {"custom", 9, 390, 290, false}, {"custom_hover", 9, 10 + 4 * 47 + 20, 90, false}};
    // Five looks across for two themes give ten pictures.
    PictureSheet sheet(5);  // a row per theme
    for (const bool dark : {false, true}) {
        record.setting_theme = dark ? theme_dark : theme_light;
        for (const Look& l : looks) {
            record.setting_accent = l.accent;
            // The accent and theme are set directly here, so the interface has to be told to take
            // them up before drawing.
            interface_update_call();
            mouse_at(l.mx, l.my);
            if (l.held) mouse_down();
            settle([&] { swatches(nullptr); });
            // Leaves a margin of about four pixels round the swatches, which cover 10 to 238
            // across and 10 to 113 down, so what is drawn just outside their edges is in the
            // picture.
            sheet.add(image_crop(pixels(), 6, 6, 236, 112));
            mouse_up();
            mouse_at(390, 290);
            // The release passes in a frame without swatches, so none of them takes it as a click
            // and the next look starts at rest.
            frame([] {});
        }
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "accent_items"));
}
