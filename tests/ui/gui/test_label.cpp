// The label primitive: placement, culling, colour and alpha, and the draw state it leaves.
#include <gtest/gtest.h>

#include <string>

#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "ui/widgets/label.h"

namespace {

// Each test draws a label in one frame and compares its pixels with a reference drawn in another
// frame through draw_text, so the comparisons hold whatever the glyphs look like. The default
// position (10, 10) of text_drawn is the one the tests of hashes give their labels.
struct Label : ControlTest {
    // The pixels of one frame of draw.
    template <class Draw>
    Image drawn(Draw&& draw) {
        frame(std::forward<Draw>(draw));
        return pixels();
    }
    // The pixels of the text drawn with draw_text at (x, y), in font_value and c_text_main: what a
    // label of that font and colour must give.
    Image text_drawn(const std::string& text, double x = 10, double y = 10) {
        return drawn([&] {
            draw_set_font(record.font_value);
            draw_set_colour(c_text_main);
            draw_text(x, y, text);
        });
    }
    // A text of font_value whose width is odd (or even).
    std::string text_of_width_parity(bool odd) {
        // string_width measures in the current font, so the font has to be set before the
        // candidates are tried. It stays set when the method returns.
        draw_set_font(record.font_value);
        // The first candidate of the wanted parity wins. Which one that is depends on the font's
        // glyph widths, hence a list instead of one fixed text.
        for (const char* t : {"i", "ab", "abc", "Kelvora", "Kelvor", "Kelvo", "Kelv", "mi", "mii"})
            if ((string_width(t) % 2 != 0) == odd) return t;
        ADD_FAILURE() << "no text of that parity";
        return "";
    }
};

// A pixel is packed with red in the lowest byte, so (255, 0, 0) becomes 255 and (0, 1, 0) becomes
// 256, the same form as the colour constants it is compared with. The fourth byte of the pixel,
// its alpha, is ignored.
bool any_ink(const Image& image, int background) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Pixels lie row by row at four bytes each: in an image 400 wide, pixel (3, 2) starts
            // at byte (2 * 400 + 3) * 4 = 3212.
            const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * std::size_t(image.width) + x) * 4;
            if (p[0] + p[1] * 256 + p[2] * 65536 != background) return true;
        }
    return false;
}

}  // namespace

TEST_F(Label, CentredTextStartsOnTheWholePixelItsParityGives) {
    for (const bool odd : {false, true}) {
        const std::string text = text_of_width_parity(odd);
        draw_set_font(record.font_value);
        const int w = string_width(text), h = string_height(text);
        // Both variants draw in font_value. Only the way the font reaches draw_label differs, and
        // with it the rounding of an odd size.
        for (const bool with_font : {false, true}) {
            SCOPED_TRACE(text + (with_font ? " with a font" : " in the current font"));
            const double cx = 100, cy = 60;
            const Image label = drawn([&] {
                draw_set_font(record.font_value);
                if (with_font)
                    draw_label(text, cx, cy, fa_center, fa_middle, c_text_main, 1, record.font_value);
                else
                    draw_label(text, cx, cy, fa_center, fa_middle, c_text_main, 1);
            });
            // A font argument moves an odd size half a pixel back first, so the text begins at
            // x - (w + 1) / 2; otherwise the runtime's rounding settles the half pixel.
            double x = cx - w / 2.0, y = cy - h / 2.0;
            // With w = 31 and cx = 100, x is 84.5. The font argument brings it to 84, which equals
            // 100 - 32 / 2, so round_even has nothing left to settle. Without the argument 84.5
            // itself goes to round_even.
            if (with_font && w % 2 != 0) x -= 0.5;
            if (with_font && h % 2 != 0) y -= 0.5;
            if (with_font && w % 2 != 0) {
                EXPECT_EQ(x, cx - (w + 1) / 2);
            }
            EXPECT_EQ(label.pixels, text_drawn(text, round_even(x), round_even(y)).pixels);
            // Two blank images would be equal as well, so the label must also have left some ink.
            EXPECT_TRUE(any_ink(label, c_background));
        }
    }
}

TEST_F(Label, AlphaIsTakenOnceAndTheStateIsPutBack) {
    struct Case {
        const char* what;
        double draw_alpha, label_alpha, drawn_alpha;
    } cases[] = {
        {"an alpha equal to the draw alpha is not squared", 0.5, 0.5, 0.5},
        {"an alpha below it multiplies", 0.5, 0.4, 0.2},
        {"an alpha of 1 leaves the draw alpha", 0.6, 1, 0.6},
        {"an alpha above 1 too", 0.6, 3, 0.6},
    };
    // The label's alpha multiplies the draw alpha only when it is below 1 and differs from it: 0.5
    // with 0.4 draws at 0.2, but 0.5 with 0.5 stays 0.5 and not 0.25, and 0.6 with 3 stays 0.6 and
    // not 1.8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int colour_after = 0, font_after = 0, halign_after = -1, valign_after = -1;
        double alpha_after = 0;
        // The state set here differs from the label's arguments in font, colour and both
        // alignments. Reading it back inside the same frame therefore shows which parts are
        // restored, which are kept and which are reset.
        const Image label = drawn([&] {
            draw_set_font(record.font_value);
            draw_set_colour(c_accent);
            draw_set_alpha(c.draw_alpha);
            draw_set_halign(fa_right);
            draw_set_valign(fa_bottom);
            draw_label("Kelvora", 20, 20, fa_left, fa_top, c_text_main, c.label_alpha, record.font_emphasis);
            colour_after = draw_get_colour();
            alpha_after = draw_get_alpha();
            font_after = draw_get_font();
            halign_after = draw_get_halign();
            valign_after = draw_get_valign();
        });
        EXPECT_EQ(colour_after, c_accent);
        EXPECT_EQ(alpha_after, c.draw_alpha);
        EXPECT_EQ(font_after, record.font_emphasis);  // the font stays set
        // The alignment is not restored to right and bottom but reset to left and top, so a caller
        // that needs another alignment must set it again after a label.
        EXPECT_EQ(halign_after, fa_left);
        EXPECT_EQ(valign_after, fa_top);
        const Image reference = drawn([&] {
            draw_set_font(record.font_emphasis);
            draw_set_colour(c_text_main);
            draw_set_alpha(c.drawn_alpha);
            draw_text(20, 20, "Kelvora");
        });
        EXPECT_EQ(label.pixels, reference.pixels);
    }
}

// The content area covers 150 to 250 across and 100 to 200 down. A label at x = 20 is still drawn
// because the near sides are tested against the window's origin, while 251 and 201 lie one pixel
// past the far sides and are culled.
TEST_F(Label, CullsAtTheWindowOriginAndTheContentAreasFarSides) {
    record.content_x = 150;
    record.content_y = 100;
    record.content_width = 100;
    record.content_height = 100;
    draw_set_font(record.font_value);
    // The width places the text exactly: at -w - 1 it ends one pixel left of the window, at -w + 4
    // its last four pixels reach inside.
    const int w = string_width("Kelvora");
    struct Case {
        const char* what;
        double x, y;
        bool drawn;
    } cases[] = {
        {"left of the window", -w - 1.0, 120, false},
        {"partly left of the window", -w + 4.0, 120, true},
        {"left of the content area, inside the window", 20, 120, true},
        {"above the content area, inside the window", 160, 10, true},
        {"right of the content area", 251, 120, false},
        {"below the content area", 160, 201, false},
        {"above the window", 160, -40, false},
    };
    for (const Case& c : cases) {
        for (const bool with_font : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (with_font ? " with a font" : ""));
            int valign = -1;
            const Image image = drawn([&] {
                draw_set_font(record.font_value);
                draw_set_colour(c_text_main);
                // Starting from the middle alignment makes a reset to the top distinguishable from
                // an alignment left alone.
                draw_set_valign(fa_middle);
                if (with_font)
                    draw_label("Kelvora", c.x, c.y, fa_left, fa_top, c_text_main, 1, record.font_value);
                else
                    draw_label("Kelvora", c.x, c.y);
                // This has to be read before the next line puts the top alignment back for
                // whatever is drawn later.
                valign = draw_get_valign();
                draw_set_valign(fa_top);
            });
            EXPECT_EQ(any_ink(image, c_background), c.drawn);
            // A culled label given an alignment still leaves the alignment reset; one without
            // arguments touches nothing.
            EXPECT_EQ(valign, with_font ? fa_top : fa_middle);
        }
    }
}

// An escaped hash does not break the line: the last line reaches draw_text as a\#b, with its
// backslash, while the two plain hashes become line breaks.
TEST_F(Label, HashesStartNewLines) {
    const Image label = drawn([&] {
        draw_label("Kelvora#models#a\\#b", 10, 10, fa_left, fa_top, c_text_main, 1, record.font_value);
    });
    EXPECT_EQ(label.pixels, text_drawn("Kelvora\nmodels\na\\#b").pixels);
    EXPECT_TRUE(picture_matches("label_lines", 0, 0, 80, 70));
}

// A name the user typed keeps its "#" on its one line.
TEST_F(Label, ALiteralLabelDrawsItsHashesAsTheyStand) {
    const Image literal = drawn([&] {
        draw_label_literal("Arm #2", 10, 10, fa_left, fa_top, c_text_main, 1, record.font_value);
    });
    EXPECT_EQ(literal.pixels, text_drawn("Arm #2").pixels);
}
