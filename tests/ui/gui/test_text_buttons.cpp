// The primary, secondary and collapse buttons: sizes, alignment, the label colour on custom
// accents, and the row cursor the collapse button moves.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bridge/texts.h"
#include "interface/themes.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/lists/button_menu.h"
#include "ui/gui/widget_test.h"
#include "ui/lists/list.h"
#include "ui/widgets/buttons.h"
#include "util/colors.h"
#include "view/icons.h"

namespace {

// Checks the text buttons, the options button and the collapse button through the boxes they
// trace, the pixels they draw and the state they leave in record. The helpers measure a label in
// the button font and turn a trace line into numbers, so expected sizes follow the font and are
// not fixed. Colour tests change the theme or accent settings and then call interface_update,
// which has to come before drawing for the new colours to apply. The picture test collects every
// look in both themes on one sheet.
struct TextButtons : WidgetTest {
    // The box a trace line gives.
    struct Box {
        double x = 0, y = 0, w = 0, h = 0;
    };
    static Box traced_box(const std::string& trace) {
        // Skips the name up to the first tab; the four numbers after it are split by tabs, which
        // >> passes over. Only the first line is read. An empty trace leaves a box of zeros, since
        // npos + 1 wraps round to 0.
        std::istringstream in(trace.substr(trace.find('\t') + 1));
        Box b;
        in >> b.x >> b.y >> b.w >> b.h;
        return b;
    }
    // A text button's width: its label and 28, with an icon 28 more.
    double button_width(const char* key, bool icon) { return label_width(key) + 28 + (icon ? 28 : 0); }
    int label_width(const char* key) {
        // string_width measures in the font currently set, so the font has to be chosen first; it
        // stays set afterwards.
        draw_set_font(record.font_button);
        return string_width(text_get(key));
    }
    // The lightest and darkest luminance inside the box.
    std::pair<double, double> luminance_range(int x0, int y0, int x1, int y1) {
        // Start values the first pixel is meant to replace; a box without pixels returns them as
        // they are. x1 and y1 are exclusive.
        double lo = 256, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const double l = color_get_lum(colour_at(x, y));
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        return {lo, hi};
    }
};

}  // namespace

TEST_F(TextButtons, SizeAndAlignment) {
    record.dw = 300;
    const int text = label_width("recentfilename");
    // With a label 100 wide, the centred button is 128 wide and starts at 20 + 150 - 64 = 106; the
    // right-aligned one with an icon is 156 wide and starts at 320 - 156 = 164. An icon also
    // raises the height from 28 to 36.
    struct Case {
        const char* what;
        int icon, align;
        double x, w, h;
    } cases[] = {
        {"plain", noone, 0, 20, text + 28.0, 28},
        {"with an icon", icon_add, 0, 20, text + 56.0, 36},
        {"centred in dw", noone, 1, 20 + 150 - (text + 28) / 2.0, text + 28.0, 28},
        {"right-aligned in dw", icon_add, 2, 20 + 300 - (text + 56.0), text + 56.0, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 999 must not show up in the box: the width comes from the label and the icon alone.
        const Box b = traced_box(traced([&] { draw_button_primary("recentfilename", 20, 30, 999, noone, c.icon, c.align); }));
        EXPECT_EQ(b.x, c.x);
        EXPECT_EQ(b.y, 30);
        EXPECT_EQ(b.w, c.w);
        EXPECT_EQ(b.h, c.h);
    }
    // The secondary button measures the same way and is never aligned.
    const Box b = traced_box(traced([&] { draw_button_secondary("recentfilename", 20, 30, 999, noone, icon_add); }));
    EXPECT_EQ(b.x, 20);
    EXPECT_EQ(b.w, text + 56.0);
    EXPECT_EQ(b.h, 36);
}

TEST_F(TextButtons, APrimaryButtonIsCulledOnlyAboveAndBelow) {
    record.content_x = 100;
    record.content_y = 100;
    record.content_width = 100;
    record.content_height = 100;
    // At y 71 a button 28 high ends at 99, just above the content area, which spans 100 to 200; at
    // 201 it starts just below it.
    EXPECT_EQ(traced([&] { draw_button_primary("recentfilename", 10, 71, 0, noone); }), "");
    EXPECT_EQ(traced([&] { draw_button_primary("recentfilename", 10, 201, 0, noone); }), "");
    EXPECT_NE(traced([&] { draw_button_primary("recentfilename", 10, 150, 0, noone); }), "");  // left of it
    EXPECT_NE(traced([&] { draw_button_primary("recentfilename", 300, 150, 0, noone); }), "");  // right of it
}

TEST_F(TextButtons, TheLabelStandsOutFromTheAccent) {
    const int text = label_width("recentfilename");
    struct Case {
        const char* what;
        int accent;
        int custom;
        bool darker_text;
    } cases[] = {
        {"a light custom accent takes the darker text", 9, 0xC0F0FF, true},
        {"a dark custom accent takes the lighter text", 9, 0x402010, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Accent 9 selects the custom colour. The assertion after interface_update makes sure of
        // that, as the luminance limits below mean nothing with another accent.
        record.setting_accent = c.accent;
        record.setting_accent_custom = c.custom;
        interface_update();
        ASSERT_EQ(c_accent, c.custom);
        frame([&] { draw_button_primary("recentfilename", 20, 30, 0, noone); });
        // The label starts 14 pixels in, half of the 28 added to its width. This part of the
        // button holds only accent and text, so one end of the range is the accent and the other
        // the text.
        const auto [lo, hi] = luminance_range(20 + 14, 36, 20 + 14 + text, 52);
        const double accent = color_get_lum(c_accent);
        if (c.darker_text) {
            // The text has to differ from the accent by more than 60 in one direction, while
            // nothing goes past the accent in the other; the 1 leaves room for rounding.
            EXPECT_LT(lo, accent - 60);
            EXPECT_LE(hi, accent + 1);
        } else {
            EXPECT_GT(hi, accent + 60);
            EXPECT_GE(lo, accent - 1);
        }
    }
    // A theme accent always takes the theme's button text.
    record.setting_accent = 2;
    interface_update();
    frame([&] { draw_button_primary("recentfilename", 20, 30, 0, noone); });
    bool found = false;
    // Pixels at the edges of letters are partly covered and have mixed colours, so one fully
    // covered pixel with the exact blend is enough. Testing found in both loops ends the search at
    // once.
    for (int y = 36; y < 52 && !found; ++y)
        for (int x = 34; x < 34 + text && !found; ++x) found = colour_at(x, y) == merge_color(c_accent, c_button_text, a_button_text);
    EXPECT_TRUE(found);
}

TEST_F(TextButtons, TheCollapseButtonAlwaysMovesTheRow) {
    for (const bool disabled : {false, true}) {
        // The button changes dx and dw, so each pass needs fresh values. tab_collapse starts false
        // to show that the call itself sets it, also when disabled.
        record.dx = 20;
        record.dy = 40;
        record.dw = 200;
        record.tab_control_h = 28;
        record.tab_collapse = false;
        const std::string trace = traced([&] { draw_button_collapse("settingsbackup", true, noone, disabled); });
        // The box is 24 square, 4 left of dx and centred in the 28 high row: 40 + (28 - 24) / 2 =
        // 42.
        EXPECT_EQ(trace, "settingsbackupcollapse\t16\t42\t24\t24\n");
        // dx goes up by 36 and dw down by 36, so the right edge of the row stays at 220.
        EXPECT_EQ(record.dx, 56);
        EXPECT_EQ(record.dw, 164);
        EXPECT_TRUE(record.tab_collapse);
    }
}

TEST_F(TextButtons, LooksMatchTheirPictures) {
    // Puts the options button 4 pixels right of the primary button it belongs to, whose width
    // depends on its label.
    const double options_x = 20 + 4 + button_width("startupnewmodel", true);
    const auto draw = [options_x] {
        draw_button_primary("recentfilename", 20, 20, 0, noone, icon_add);
        draw_button_secondary("recentlastopened", 20, 70, 0, noone, icon_open);
        draw_button_primary("recentnone", 200, 20, 0, noone);
        draw_button_secondary("recentnone", 200, 70, 0, noone);
        draw_button_primary("startupnewmodel", 20, 120, 0, noone, icon_add);
        draw_button_options("startupnewmodeloptions", options_x, 120, 24, 36);
    };
    struct Look {
        const char* name;
        double x, y;
        bool held;
    } looks[] = {{"rest", 390, 290, false},         {"primary_hover", 30, 30, false}, {"primary_held", 30, 30, true},
                 {"secondary_hover", 30, 80, false}, {"secondary_held", 30, 80, true},
                 {"options_open", 390, 290, false}};
    // The 6 is the number of looks; adding or removing one without changing it would break the
    // rows apart.
    PictureSheet sheet(6);  // a row per theme
    for (const bool dark : {false, true}) {
        record.setting_theme = dark ? theme_dark : theme_light;
        interface_update();
        for (const Look& l : looks) {
            mouse_at(l.x, l.y);
            if (l.held) mouse_down();
            // The open look is made by setting the state an open menu leaves in record, without
            // clicking and without a menu being built.
            const bool open = std::string(l.name) == "options_open";
            if (open) {
                record.window_busy = "buttonmenu";
                record.button_menu_name = "startupnewmodeloptions";
            }
            settle(draw);
            // The crop ends well before (390, 290), where the mouse is parked for the looks that
            // need no hover.
            sheet.add(image_crop(pixels(), 14, 14, 296, 146));
            // Everything a look changed is undone and settled, so that no fade from it is left in
            // the next picture.
            record.window_busy.clear();
            mouse_up();
            mouse_at(390, 290);
            settle(draw);
        }
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "text_buttons"));
}

TEST_F(TextButtons, TheOptionsButtonOpensItsMenuInTheWindowAndTakesTheRelease) {
    // Near the right edge the menu's centre moves left until its right edge is the window's.
    record.window_width = width;
    // The second button ends 2 pixels before the window's edge, so a menu centred on it would
    // reach past the window.
    struct Case {
        double x;
        bool shifted;
    } cases[] = {{100, false}, {width - 26.0, true}};
    for (const Case& c : cases) {
        // Starts true, so the false expected below has to come from the drawing.
        bool later = true;
        click_from_elsewhere(c.x + 12, 60, [&] {
            draw_button_options("startupnewmodeloptions", c.x, 40, 24, 36);
            // A widget drawn after it under the same mouse misses the release.
            later = draw_button_icon("later", c.x, 40, 24, 36, false, icon_add);
            return false;
        });
        EXPECT_FALSE(later);
        EXPECT_EQ(record.window_busy, "buttonmenu");
        EXPECT_EQ(record.button_menu_name, "startupnewmodeloptions");
        EXPECT_EQ(record.button_menu_ani_type, "show");
        // The menu opens at the button's lower edge, 40 + 36.
        EXPECT_EQ(record.button_menu_y, 76);
        const List* list = rec<List>(record.button_menu_list);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(record.button_menu_amount, ds_list_size(list->item));
        EXPECT_GT(record.button_menu_w, 0);
        // button_menu_x is the centre of the menu: adding half the width gives its right edge,
        // which has to meet the window's. Unshifted, it is the centre of the button, x + 12.
        if (c.shifted) EXPECT_DOUBLE_EQ(record.button_menu_x + record.button_menu_w / 2, record.window_width);
        else EXPECT_DOUBLE_EQ(record.button_menu_x, c.x + 12);
        // Left set, the open menu would own the mouse and the next case's button would get no
        // click.
        record.window_busy.clear();
    }
}
