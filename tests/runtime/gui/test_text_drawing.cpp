/*
 * Checks drawn text by its pixels: a test draws into a temporary transparent surface, reads it
 * back, and compares the extent, count and colour of what was inked with the text's measured size
 * or with a second drawing. The fixture sets the shared graphics state and a 12 point font before
 * each test, and its ink helper turns a drawing callback into an Ink summary. Alignment, selected
 * font and fallback fonts are global, so tests that change them rely on teardown or their own last
 * lines to put them back. Fallback fonts in particular must be cleared, because the hollow box
 * checks expect none at their start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/draw.h"
#include "runtime/draw_batch.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/glyph_atlas.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/gui/drawing.h"
#include "runtime/images.h"
#include "runtime/maths.h"
#include "runtime/surfaces.h"
#include "runtime/text.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"

namespace {

// Used as the world matrix, so that the coordinates given to draw_text are not moved or scaled
// before they reach the surface.
constexpr mat4 text_identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The pixels text left on a transparent surface.
struct Ink {
    // The starting values are reversed, so the first inked pixel replaces all four through min and
    // max. With no ink they stay reversed, so a test should check any() before it relies on them.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom inclusive
    int pixels = 0;
    int red = 0, green = 0, blue = 0, alpha = 0;  // the strongest pixel's
    std::vector<bool> column;                      // whether each column has ink
    bool any() const { return pixels > 0; }
    // The first column with ink right of x; -1 for none.
    int next_column(int x) const {
        // The search starts after x, so a column that itself has ink is not returned, and passing
        // -1 searches from column 0.
        for (int c = x + 1; c < int(column.size()); ++c)
            if (column[std::size_t(c)]) return c;
        return -1;
    }
};

// Prepares the state that text drawing depends on. A fatal assertion in SetUp keeps the test body
// from running, so bodies may rely on an open window and a loaded font.
struct TextDrawing : ::testing::Test {
    int font = -1;
    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        // Graphics state outlives a single test, so each setting that could hide or shift glyphs
        // is set again here instead of being assumed.
        gpu_set_blendenable(true);
        gpu_set_blendmode(bm_normal);
        gpu_set_ztestenable(false);
        gpu_set_cullmode(cull_noculling);
        gpu_program_set(0);
        matrix_set(matrix_world, text_identity);
        font = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 12, false, false, 32, 1024);
        ASSERT_GE(font, 0);
        draw_set_font(font);
        draw_set_colour(c_white);
        draw_set_alpha(1);
    }
    void TearDown() override {
        // Targets are reset until none is left, so a test that stopped halfway cannot leave the
        // next one drawing on its surface.
        while (surface_reset_target()) {
        }
        // SetUp does not set the alignment, so it has to be put back here for the next test.
        draw_set_halign(fa_left);
        draw_set_valign(fa_top);
        font_delete(font);
    }

    // Draws on a fresh transparent surface and reads back what was inked.
    template <class Draw>
    Ink ink(Draw draw, int width = 320, int height = 240) {
        const int s = surface_create(width, height);
        EXPECT_TRUE(surface_set_target(s));
        // Alpha starts at 0 everywhere, which is what lets the loop below treat a nonzero alpha as
        // ink.
        draw_clear_alpha(c_black, 0);
        draw();
        // The target is released before the pixels are read, and the surface is freed only after
        // they are copied into image.
        surface_reset_target();
        Image image;
        EXPECT_TRUE(surface_read(s, image));
        surface_free(s);
        Ink out;
        out.column.assign(std::size_t(image.width), false);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Pixels are four bytes each, row after row: in a 320 wide image, x = 2, y = 1
                // starts at byte (320 + 2) * 4 = 1288. The size_t cast keeps the product out of
                // int arithmetic.
                const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
                if (p[3] == 0) continue;
                ++out.pixels;
                out.column[std::size_t(x)] = true;
                out.left = std::min(out.left, x);
                out.top = std::min(out.top, y);
                out.right = std::max(out.right, x);
                out.bottom = std::max(out.bottom, y);
                // Strictly greater, so among equally opaque pixels the first in row order supplies
                // the colour.
                if (p[3] > out.alpha) {
                    out.red = p[0];
                    out.green = p[1];
                    out.blue = p[2];
                    out.alpha = p[3];
                }
            }
        return out;
    }
};

}  // namespace

// Draws two lines around the point (160, 120) in all nine alignments and checks that the ink stays
// inside the measured box and also reaches near its top left corner.
TEST_F(TextDrawing, TextLiesInItsMeasuredBoxForEveryAlignment) {
    const std::string text = "Kelvora\nmodel";
    const int w = string_width(text), h = string_height(text);
    ASSERT_GT(w, 0);
    ASSERT_EQ(h, 2 * font_info(font)->line_height);
    for (int halign : {fa_left, fa_center, fa_right})
        for (int valign : {fa_top, fa_middle, fa_bottom}) {
            draw_set_halign(halign);
            draw_set_valign(valign);
            const Ink got = ink([&] { draw_text(160, 120, text); });
            ASSERT_TRUE(got.any()) << halign << valign;
            // This relies on the alignment constants being 0, 1 and 2, so that half of each gives
            // the share of the box before the point. For w = 50, left, centre and right give box_x
            // = 160, 135 and 110.
            const double box_x = 160 - w * halign / 2.0, box_y = 120 - h * valign / 2.0;
            // Centring an odd width gives a half pixel edge, such as 134.5 for w = 51, so the left
            // side gets one pixel of slack.
            EXPECT_GE(got.left, box_x - 1) << halign << valign;
            EXPECT_LE(got.right, box_x + w) << halign << valign;
            EXPECT_GE(got.top, box_y) << halign << valign;
            EXPECT_LE(got.bottom, box_y + h) << halign << valign;
            // The ink fills the box, not just some corner of it.
            EXPECT_LE(got.left, box_x + 3) << halign << valign;
            EXPECT_LE(got.top, box_y + h / 4.0) << halign << valign;
        }
}

TEST_F(TextDrawing, DrawColourTintsAndGlyphsSitOnWholePixels) {
    // Colours keep red in the lowest byte, so this value must come back as 255 in the first
    // channel read.
    draw_set_colour(0x0000FF);  // red
    const Ink red = ink([] { draw_text(20, 20, "Kelvora"); });
    EXPECT_EQ(red.red, 255);
    EXPECT_EQ(red.green, 0);
    EXPECT_EQ(red.blue, 0);
    EXPECT_EQ(red.alpha, 255);
    draw_set_alpha(0.5);
    // Normal blending over transparent black scales the colour by alpha, so a solid pixel's red
    // becomes 255 * 0.5, about 128.
    EXPECT_NEAR(ink([] { draw_text(20, 20, "Kelvora"); }).red, 128, 2);
    draw_set_alpha(1);
    const Ink whole = ink([] { draw_text(20, 20, "Kelvora"); });
    // Both coordinates round to 20. Cutting off the fraction would instead put y at 19 and move
    // the top row.
    const Ink nudged = ink([] { draw_text(20.3, 19.8, "Kelvora"); });
    EXPECT_EQ(whole.pixels, nudged.pixels);
    EXPECT_EQ(whole.left, nudged.left);
    EXPECT_EQ(whole.top, nudged.top);
}

TEST_F(TextDrawing, LinesWrapAtSpacesAndTakeTheirSeparation) {
    auto same = [](const Ink& a, const Ink& b) {
        return a.pixels == b.pixels && a.left == b.left && a.top == b.top && a.right == b.right &&
               a.bottom == b.bottom;
    };
    // The limit is exactly the width of "alpha beta", so a line that just fits must not be broken.
    // The separation of 40 puts the second line at y = 10 + 40 = 50, where the expected picture
    // draws it.
    const Ink wrapped = ink([] { draw_text_ext(10, 10, "alpha beta gamma", 40, string_width("alpha beta")); });
    EXPECT_TRUE(same(wrapped, ink([] {
        draw_text(10, 10, "alpha beta");
        draw_text(10, 50, "gamma");
    })));
    // A word wider than the limit keeps a line of its own rather than being cut.
    const Ink narrow = ink([] { draw_text_ext(10, 10, "alpha beta", -1, 5); });
    EXPECT_TRUE(same(narrow, ink([] { draw_text(10, 10, "alpha\nbeta"); })));
    // Centred lines are placed by their own widths.
    draw_set_halign(fa_center);
    const Ink centred = ink([] { draw_text_ext(160, 10, "alpha beta gamma", 40, string_width("alpha beta")); });
    EXPECT_TRUE(same(centred, ink([] {
        draw_text(160, 10, "alpha beta");
        draw_text(160, 50, "gamma");
    })));
}

TEST_F(TextDrawing, AFullAtlasPageMakesAnother) {
    const int big = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 96, false, false, 32, 1024);
    draw_set_font(big);
    const int pages = glyph_atlas_page_count();
    std::string many;
    for (char c = 'A'; c <= 'Z'; ++c) many += c;
    for (char c = 'a'; c <= 'z'; ++c) many += c;
    // The surface is far too small for the 52 letters, but drawing them still has to place every
    // glyph in the atlas, which is the purpose of this call.
    const Ink first = ink([&] { draw_text(0, 0, many); }, 64, 64);
    // At least two pages must be added. Deleting the font later has to give back all of them, so
    // the count returns to its starting value.
    EXPECT_GT(glyph_atlas_page_count(), pages + 1);
    // Glyphs on the later pages still draw: the last letter alone, from its page.
    const Ink last = ink([] { draw_text(0, 0, "z"); }, 128, 160);
    EXPECT_TRUE(first.any());
    EXPECT_TRUE(last.any());
    font_delete(big);
    EXPECT_EQ(glyph_atlas_page_count(), pages);
}

TEST_F(TextDrawing, BorrowedGlyphsAndBoxesAreDrawnWhereTheyMeasure) {
    const std::string latin = "crate";
    const Ink plain = ink([&] { draw_text(20, 20, latin); });
    // Without fallbacks every character the font lacks shows as a hollow box taking its room.
    const FontGlyph box = *font_glyph(font, U'\U0010FFFD');
    for (const char* lacking : {"\u6728", "\U0001F381", "\U0010FFFD"}) {
        const Ink got = ink([&] { draw_text(20, 20, lacking); });
        // A one pixel outline counts its four corners once: a box 5 wide and 8 high has 2 * 13 - 4
        // = 22 pixels.
        EXPECT_EQ(got.pixels, 2 * (box.width + box.height) - 4) << lacking;
        EXPECT_EQ(got.left, 20 + box.left) << lacking;
        EXPECT_NEAR(got.bottom, plain.bottom, 1) << lacking;  // on the baseline, as "crate" is
    }

    ASSERT_TRUE(font_fallback_add(working_directory + "Data/Fonts/fallback_cjk.ttc"));
    ASSERT_TRUE(font_fallback_add(working_directory + "Data/Fonts/fallback_symbols.ttf"));
    const std::string name = "\u6728\u7BB1 crate \U0001F381";  // 木箱 crate 🎁
    const int width = string_width(name);
    // The width must be the plain sum of its runs, so changing fonts in the middle of a text adds
    // or removes no space.
    EXPECT_EQ(width, string_width("\u6728\u7BB1 ") + string_width(latin) + string_width(" \U0001F381"));
    const Ink whole = ink([&] { draw_text(20, 20, name); });
    ASSERT_TRUE(whole.any());
    EXPECT_GE(whole.left, 20);
    EXPECT_LE(whole.right, 20 + width);
    EXPECT_GE(whole.right, 20 + width - 3);
    EXPECT_GE(whole.top, 20);
    EXPECT_LE(whole.bottom, 20 + string_height(name));
    // Each part is drawn where the text's measure puts it.
    for (const char* part : {"\u6728", "\u7BB1", "\U0001F381"}) {
        const Ink alone = ink([&] { draw_text(20, 20, part); });
        EXPECT_GT(alone.pixels, 20) << part;
        EXPECT_GT(alone.right - alone.left, string_width(part) / 2) << part;
        EXPECT_LE(alone.right, 20 + string_width(part)) << part;
    }
    const Ink two = ink([] { draw_text(20, 20, "\u6728\u7BB1"); });
    const Ink wood = ink([] { draw_text(20, 20, "\u6728"); });
    const Ink crate = ink([] { draw_text(20, 20, "\u7BB1"); });
    // Equal counts show that the two glyphs neither overlap nor lose pixels when drawn side by
    // side.
    EXPECT_EQ(two.pixels, wood.pixels + crate.pixels);
    const Ink shifted = ink([&] { draw_text(20 + string_width("\u6728"), 20, "\u7BB1"); });
    EXPECT_EQ(two.right, shifted.right);
    EXPECT_EQ(two.alpha, 255);
    // Still a box where no font has the character.
    EXPECT_EQ(ink([] { draw_text(20, 20, "\U0010FFFD"); }).pixels, 2 * (box.width + box.height) - 4);
    font_fallback_clear();
}

// A symbol borrowed from the symbol font is drawn within its advance with a blank column on
// either side, at every size: the character before it and a space after it keep their room.
TEST_F(TextDrawing, ABorrowedGlyphAdvancesByItsOwnDrawnWidthWithRoomOnBothSides) {
    ASSERT_TRUE(font_fallback_add(working_directory + "Data/Fonts/fallback_symbols.ttf"));
    for (const int points : {7, 8, 9, 10, 12, 16}) {
        const int sized = font_add(working_directory + "Data/Fonts/noto_regular.ttf", points, false, false, 32, 1024);
        draw_set_font(sized);
        const int space = string_width(" ");
        for (const char* symbol : {"\U0001F381", "\U0001F600", "\u2603", "\U0001F4E6"}) {
            SCOPED_TRACE(testing::Message() << points << " points, " << symbol);
            const int advance = string_width(symbol);
            const Ink alone = ink([&] { draw_text(20, 20, symbol); });
            ASSERT_TRUE(alone.any());
            // The advance covers columns 20 to 20 + advance - 1, and the first and last must be
            // blank. An advance of 14 allows ink in columns 21 to 32 only.
            EXPECT_GE(alone.left, 21);
            EXPECT_LE(alone.right, 20 + advance - 2);
            // Between letters and spaces: "x🎁 x" leaves the space's width and more blank after
            // the symbol, and a blank column before it.
            const std::string text = std::string("x") + symbol + " x";
            const Ink whole = ink([&] { draw_text(20, 20, text); });
            // The leading "x" should only shift the symbol, so its last column is the one measured
            // alone plus the width of "x".
            const int x_width = string_width("x"), symbol_right = alone.right + x_width;
            EXPECT_FALSE(whole.column[std::size_t(20 + x_width)]);
            // Counts the blank columns between the symbol and the second "x". With the symbol
            // ending at 40, a space of 4 and the next ink at 46, that is 5: the space and the
            // symbol's own blank column. If nothing followed, the -1 would fail the check.
            EXPECT_GE(whole.next_column(symbol_right) - symbol_right - 1, space + 1);
            EXPECT_EQ(whole.next_column(20 + x_width), alone.left + x_width);
        }
        // The fixture's font is selected again before the sized one is deleted, so the deleted
        // font is not left selected.
        draw_set_font(font);
        font_delete(sized);
    }
    font_fallback_clear();
}

TEST_F(TextDrawing, AnAtlasStaysWithinItsPagesAndDrawsRightWhenItRefills) {
    ASSERT_TRUE(font_fallback_add(working_directory + "Data/Fonts/fallback_cjk.ttc"));
    const std::string path = working_directory + "Data/Fonts/noto_regular.ttf";
    // 20 lines of 10 different Chinese characters at 80 pixels: some six pages' worth.
    std::vector<std::string> lines;
    // The code runs on across lines, giving 200 different characters. Repeated ones could reuse
    // atlas room and would put less pressure on the pages.
    char32_t code = 0x4E00;
    for (int l = 0; l < 20; ++l) {
        lines.emplace_back();
        for (int c = 0; c < 10; ++c) lines.back() += utf8_encode(code++);
    }
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    const int big = font_add(path, 60, false, false, 32, 1024);
    draw_set_font(big);
    const int line_height = font_info(big)->line_height, width = string_width(text) + 8;
    const int height = line_height * int(lines.size()) + 8;
    const int pages = glyph_atlas_page_count();
    auto picture = [&](auto draw) {
        return drawn_picture(width, height, [&] {
            draw_clear_alpha(c_black, 0);
            draw();
        });
    };
    // In one text, so the pages fill and empty while its glyphs wait in the batch.
    const Image flooded = picture([&] { draw_text(0, 0, text); });
    // The text needs more room than this limit allows, so pages have to be reused during the
    // single draw.
    EXPECT_LE(glyph_atlas_page_count() - pages, 4);
    // Each line by a font of its own whose pages never fill.
    const Image reference = picture([&] {
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const int own = font_add(path, 60, false, false, 32, 127);
            draw_set_font(own);
            draw_text(0, double(l) * line_height, lines[l]);
            // Glyphs wait in the batch until it is flushed, so they must be drawn before their
            // font is deleted.
            draw_batch_flush();
            font_delete(own);
        }
    });
    // The pictures must match byte for byte, so one glyph lost or overwritten during a refill
    // fails the test.
    EXPECT_TRUE(flooded.pixels == reference.pixels);
    draw_set_font(font);
    font_delete(big);
    font_fallback_clear();
}

TEST_F(TextDrawing, AFontWithoutAFileDrawsNothing) {
    // Standard error is captured around the load to keep any message out of the test output. Its
    // text is dropped and not checked.
    testing::internal::CaptureStderr();
    const int blank = font_add(working_directory + "Data/Fonts/missing.ttf", 12, false, false, 32, 1024);
    testing::internal::GetCapturedStderr();
    draw_set_font(blank);
    EXPECT_FALSE(ink([] { draw_text(20, 20, "Kelvora"); }).any());
    font_delete(blank);
}
