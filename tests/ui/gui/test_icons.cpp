/*
 * Checks the icon table from several sides: its code points against the font's style sheet, its
 * glyphs against the font and the generated strip, and its icons as pixels once drawn. The table
 * tests read data and images, while the Icons tests draw frames and read them back. An icon's id
 * ties these together, being both the key for icon_find and the frame number in the strip. The
 * last test draws the whole table among boxes and text, to compare batched drawing with drawing
 * step by step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "render/widget_drawing.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/draw_batch.h"
#include "runtime/gpu_program.h"
#include "runtime/text_drawing.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/sprites.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "ui/widgets/interface_images.h"
#include "view/icons.h"

namespace {

// Read from the system's installed font package; without it the first test stops at its ASSERT.
const char* style_sheet = "/usr/share/fonts-materialdesignicons-webfont/css/materialdesignicons.css";

// The code point the style sheet gives a glyph name (".mdi-close:before {\n  content: "\F156";"),
// or 0.
char32_t sheet_code(const std::string& sheet, std::string_view glyph) {
    // The selector's tail keeps "close" from matching a longer name that merely begins with it,
    // such as "close-box".
    const std::string rule = ".mdi-" + std::string(glyph) + ":before {";
    const std::size_t at = sheet.find(rule);
    if (at == std::string::npos) return 0;
    const std::size_t content = sheet.find("content: \"\\", at + rule.size());
    if (content == std::string::npos) return 0;
    // The text searched for is 11 characters long, so the four hex digits start right after it:
    // "F156" becomes 0xF156.
    return char32_t(std::stoul(sheet.substr(content + 11, 4), nullptr, 16));
}

struct Icons : ControlTest {
    // On a transparent background, alpha 0 means that nothing was drawn on a pixel.
    Icons() { clear_alpha = 0; }
};

}  // namespace

TEST(IconTable, NamesAndCodePointsAgreeWithTheFontsStyleSheet) {
    std::string sheet;
    ASSERT_TRUE(file_read_text(style_sheet, sheet)) << style_sheet;
    ASSERT_NE(sheet.find("materialdesignicons-webfont.ttf?v=1.6.50"), std::string::npos);
    EXPECT_EQ(sheet_code(sheet, "close"), 0xF156u);  // the reading itself
    std::set<int> ids;
    std::set<std::string_view> names;
    for (const InterfaceIcon& icon : interface_icons()) {
        EXPECT_EQ(sheet_code(sheet, icon.glyph), icon.code) << icon.name << " " << icon.glyph;
        EXPECT_TRUE(ids.insert(icon.id).second) << icon.id;
        EXPECT_TRUE(names.insert(icon.name).second) << icon.name;
        EXPECT_EQ(icon.name.substr(0, 5), "icon_");
        EXPECT_GT(icon.id, 0);
        EXPECT_LT(icon.id, icon_strip_frames);
        // Compares addresses: both lookups must return the table's own entry, not an equal copy.
        EXPECT_EQ(icon_find(icon.id), &icon);
        EXPECT_EQ(icon_find(icon.name), &icon);
    }
    // Every id the interface draws, and the ones the brief fixes.
    for (int id : {1, 2, 3, 4, 7, 8, 9, 10, 11, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                   38, 39, 41, 42, 43, 47, 48, 49, 50, 51, 53, 59, 65, 67, 71, 72, 73, 74, 75, 76, 78, 79, 80, 81, 82,
                   83, 84, 85, 86, 87, 88, 92, 93, 95, 96, 97})
        EXPECT_NE(icon_find(id), nullptr) << id;
    struct Fixed {
        int id;
        const char* glyph;
        char32_t code;
    } fixed[] = {{4, "close", 0xF156}, {29, "delete", 0xF1C0}, {47, "undo", 0xF54C}, {48, "redo", 0xF44E},
                 {51, "check-circle", 0xF5E0}};
    for (const Fixed& f : fixed) {
        ASSERT_NE(icon_find(f.id), nullptr);
        EXPECT_EQ(icon_find(f.id)->glyph, f.glyph);
        EXPECT_EQ(icon_find(f.id)->code, f.code);
    }
    EXPECT_EQ(icon_find("icon_add")->id, 49);
    EXPECT_EQ(icon_find("icon_edit")->id, 28);
    EXPECT_EQ(icon_find("icon_colorpicker")->id, icon_colorpicker);
    // Ids may have gaps; 5 is one, and the strip test expects its frame to be blank.
    EXPECT_EQ(icon_find(5), nullptr);
    EXPECT_EQ(icon_find("icon_nothing"), nullptr);
}

TEST(IconTable, EveryIconHasAGlyphInTheFontAndAFrameInTheStrip) {
    const int font = font_add(working_directory + "Data/Fonts/icons.ttf", 18, false, false, 0, 0);
    const int strip = icon_strip_make();
    ASSERT_EQ(sprite_get_number(strip), icon_strip_frames);
    EXPECT_EQ(sprite_get_width(strip), 24);
    EXPECT_EQ(sprite_get_xoffset(strip), 12);
    EXPECT_EQ(sprite_get_yoffset(strip), 12);
    for (const InterfaceIcon& icon : interface_icons()) {
        EXPECT_FALSE(font_glyph_bitmap(font, icon.code).coverage.empty()) << icon.name;
        Image frame;
        ASSERT_TRUE(sprite_read_frame(strip, icon.id, frame));
        int ink = 0;
        // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 counts the
        // pixels that have any ink.
        for (std::size_t i = 3; i < frame.pixels.size(); i += 4) ink += frame.pixels[i] > 0;
        EXPECT_GT(ink, 20) << icon.name;
    }
    Image empty;
    ASSERT_TRUE(sprite_read_frame(strip, 5, empty));
    for (std::size_t i = 3; i < empty.pixels.size(); i += 4) EXPECT_EQ(empty.pixels[i], 0);
    sprite_delete(strip);
    font_delete(font);
}

TEST_F(Icons, AnIconIsDrawnCentredOnItsPointInItsColour) {
    for (int icon : {icon_close, icon_success, icon_add}) {
        frame([&] { draw_image(image_icons, icon, 100, 80, 1, 1, c_error, 1); });
        // The bounds start inside out, so the first inked pixel sets all four; with no ink, right
        // stays -1 and the ASSERT below catches it.
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (alpha_at(x, y) == 0) continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
                if (alpha_at(x, y) == 255) {
                    EXPECT_EQ(colour_at(x, y), c_error) << x << "," << y;
                }
            }
        ASSERT_GE(right, 0) << icon;
        // These glyphs are symmetric: their ink's middle is the point drawn at.
        EXPECT_NEAR((left + right + 1) / 2.0, 100, 1) << icon;
        // The 1 counts the last pixel's full extent: ink in rows 73 to 86 has its middle at (73 +
        // 86 + 1) / 2 = 80.
        EXPECT_NEAR((top + bottom + 1) / 2.0, 80, 1) << icon;
        // A 24-pixel frame with its origin at 12, drawn at 100, covers columns 88 to 111.
        EXPECT_GE(left, 88);
        EXPECT_LE(right, 111);
    }
}

TEST_F(Icons, BoxesTextAndIconsInterleavedDrawAsOneAndAsTheyWouldOneByOne) {
    bool one_by_one = false;
    auto scene = [&] {
        auto next = [&] {
            // Does nothing in the first pass, so the batch stays open; in the second, each step is
            // flushed before the next.
            if (one_by_one) draw_batch_flush();
        };
        int row = 0;
        for (const InterfaceIcon& icon : interface_icons()) {
            const double x = (row % 4) * 100, y = (row / 4) * 18;
            draw_box(x, y, 96, 16, false, c_accent_overlay, 0.5);
            next();
            draw_set_font(row % 2 ? record.font_value : record.font_emphasis);
            draw_set_colour(c_text_main);
            draw_text(x + 20, y, std::string(icon.name));
            next();
            // At half size the icon is 12 pixels wide, from x + 3 to x + 15, clear of the text at
            // x + 20.
            draw_image(image_icons, icon.id, x + 9, y + 8, 0.5, 0.5, c_accent, 1);
            next();
            draw_outline(x, y, 96, 16, 1, c_border, 1);
            next();
            ++row;
        }
    };
    const unsigned long before = gpu_draw_count();
    frame(scene);
    EXPECT_EQ(gpu_draw_count() - before, 1u);
    const Image batched = pixels();
    one_by_one = true;
    frame(scene);
    // The count still runs from before the first frame, whose single draw is included. With four
    // flushed steps an icon, 51 icons already make 204.
    EXPECT_GT(gpu_draw_count() - before, 200u);
    EXPECT_TRUE(pixels().pixels == batched.pixels);
}
