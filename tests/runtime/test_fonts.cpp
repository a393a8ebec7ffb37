#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "runtime/files.h"
#include "runtime/fonts.h"
#include "support/test_support.h"

namespace {

class Fonts : public ::testing::Test {
protected:
    void SetUp() override {
        regular = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 9, false, false, 32, 127);
        ASSERT_GE(regular, 0);
        draw_set_font(regular);
    }
    void TearDown() override { font_delete(regular); }
    int regular = -1;
};

TEST_F(Fonts, WidthIsTheSumOfCharacterAdvances) {
    EXPECT_EQ(string_width(""), 0);
    int a = string_width("a"), w = string_width("W"), e = string_width("\u00e9");
    EXPECT_GT(a, 0);
    EXPECT_GT(w, a);
    EXPECT_GT(e, 0);
    EXPECT_EQ(string_width("aW\u00e9a"), a + w + e + a);
    // Several lines are as wide as the widest.
    EXPECT_EQ(string_width("a\nWW\na"), 2 * w);
    EXPECT_EQ(string_width("\U0001F600x\xFF"), string_width("\U0001F600") + string_width("x") + string_width("\xFF"));
}

// The box standing for a character that no font has: hollow, on the baseline, about a capital
// high, as wide as it measures less a pixel or two of room.
void expect_box(int font, char32_t code) {
    const FontGlyph* g = font_glyph(font, code);
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->advance, g->width) << std::hex << unsigned(code);
    ASSERT_GE(g->width, 4) << std::hex << unsigned(code);
    ASSERT_GE(g->height, 4) << std::hex << unsigned(code);
    EXPECT_EQ(g->top, g->height);
    EXPECT_GE(g->height, font_info(font)->ascent / 2);
    const GlyphBitmap bm = font_glyph_bitmap(font, code);
    ASSERT_EQ(bm.coverage.size(), std::size_t(g->width * g->height)) << std::hex << unsigned(code);
    const int w = g->width, h = g->height;
    auto at = [&](int x, int y) { return bm.coverage[std::size_t(y * w + x)]; };
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_EQ(at(w - 1, h - 1), 255);
    EXPECT_EQ(at(w / 2, 0), 255);
    EXPECT_EQ(at(0, h / 2), 255);
    EXPECT_EQ(at(w / 2, h / 2), 0);
}

// The interface fonts with the fallbacks the program starts with.
class FontFallbacks : public Fonts {
protected:
    void SetUp() override {
        ASSERT_TRUE(font_fallback_add(working_directory + "Data/Fonts/fallback_cjk.ttc"));
        ASSERT_TRUE(font_fallback_add(working_directory + "Data/Fonts/fallback_symbols.ttf"));
        Fonts::SetUp();
    }
    void TearDown() override {
        Fonts::TearDown();
        font_fallback_clear();
    }
};

TEST_F(FontFallbacks, CharactersTheFontLacksAreBorrowedAtItsSizeAndOnItsBaseline) {
    const int em = 12;  // 9 points at 96 dots per inch
    const int ascent = font_info(regular)->ascent;
    struct Case {
        char32_t code;
        int min_advance, max_advance;
    } cases[] = {
        {U'\u6728', em, em},           // 木, Chinese and Japanese
        {U'\u7BB1', em, em},           // 箱
        {U'\uD55C', em - 1, em},       // 한, Korean
        {U'\u3042', em, em},           // あ
        {U'\U0001F381', em / 2, 2 * em},  // 🎁, from the symbol font
        {U'\U0001F600', em / 2, 2 * em},  // 😀
        {U'\u2603', em / 2, 2 * em},      // ☃
    };
    for (const Case& c : cases) {
        const FontGlyph* g = font_glyph(regular, c.code);
        ASSERT_NE(g, nullptr);
        EXPECT_GE(g->advance, c.min_advance) << std::hex << unsigned(c.code);
        EXPECT_LE(g->advance, c.max_advance) << std::hex << unsigned(c.code);
        // Within the line: not above the ascent, and no deeper below the baseline than a descender.
        EXPECT_LE(g->top, ascent + 1) << std::hex << unsigned(c.code);
        EXPECT_GE(g->top, em / 2) << std::hex << unsigned(c.code);
        EXPECT_LE(g->height - g->top, em / 3) << std::hex << unsigned(c.code);
        const GlyphBitmap bm = font_glyph_bitmap(regular, c.code);
        ASSERT_EQ(bm.coverage.size(), std::size_t(g->width * g->height)) << std::hex << unsigned(c.code);
        // Solid ink somewhere (the symbol font draws thin lines at this size).
        EXPECT_GT(*std::max_element(bm.coverage.begin(), bm.coverage.end()), 127) << std::hex << unsigned(c.code);
    }
    // One character each however many bytes, and a text measures as the sum of its characters.
    const int wood = string_width("\u6728"), box = string_width("\u7BB1"), gift = string_width("\U0001F381");
    EXPECT_EQ(string_width("\u6728\u7BB1 crate \U0001F381"), wood + box + string_width(" crate ") + gift);
    EXPECT_EQ(char_width(utf8_char("\U0001F381", 0)), gift);
    // The font's own glyphs stay its own: the fallbacks change nothing it has.
    const int latin = string_width("Kelvora");
    font_fallback_clear();
    EXPECT_EQ(string_width("Kelvora"), latin);
}

TEST_F(FontFallbacks, ACharacterNoFontHasIsABoxAndInvisibleOnesStayInvisible) {
    for (char32_t code : {U'\U0010FFFD', U'\uFFFF', U'\u0378'}) expect_box(regular, code);
    const int box = string_width("\U0010FFFD");
    EXPECT_EQ(string_width("a\U0010FFFDa"), 2 * string_width("a") + box);
    // Joiners, variation selectors and controls that no font draws take no room.
    for (const char* invisible : {"\u200D", "\uFE0F", "\u180E", "\u115F", "\x01", "\t", "\u0085", "\U000E0041"}) {
        EXPECT_EQ(string_width(invisible), 0) << invisible;
        EXPECT_TRUE(font_glyph_bitmap(regular, utf8_char(invisible, 0).code).coverage.empty()) << invisible;
    }
    EXPECT_EQ(string_width("\U0001F381\uFE0F"), string_width("\U0001F381"));
}

TEST(FontsLoading, WithoutFallbacksWhatTheFontLacksIsABox) {
    const int regular = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 9, false, false, 32, 1024);
    draw_set_font(regular);
    // A fallback file that cannot be read, or is no font, adds nothing.
    EXPECT_FALSE(font_fallback_add(working_directory + "Data/Fonts/missing.ttc"));
    const std::string not_font = test_temp_folder() + "not_a_font.ttf";
    ASSERT_TRUE(file_write_text(not_font, "not a font at all, though named like one"));
    EXPECT_FALSE(font_fallback_add(not_font));
    // One that is gone by the time a glyph is borrowed lends nothing either.
    const std::string gone = test_temp_folder() + "gone.ttc";
    std::filesystem::copy_file(working_directory + "Data/Fonts/fallback_symbols.ttf", gone);
    ASSERT_TRUE(font_fallback_add(gone));
    std::filesystem::remove(gone);
    for (char32_t code : {U'\u6728', U'\U0001F381', U'\U0010FFFD'}) expect_box(regular, code);
    EXPECT_EQ(string_width("\u6728"), string_width("\U0010FFFD"));
    // A fallback added later is used for glyphs already looked up.
    ASSERT_TRUE(font_fallback_add(working_directory + "Data/Fonts/fallback_cjk.ttc"));
    EXPECT_EQ(string_width("\u6728"), 12);
    font_fallback_clear();
    EXPECT_EQ(string_width("\u6728"), string_width("\U0010FFFD"));
    font_delete(regular);
}

TEST_F(Fonts, ACarriageReturnIsNothingAndOneCharacterMeasuresAsItsText) {
    EXPECT_EQ(string_width("a\rb"), string_width("ab"));
    EXPECT_EQ(string_width("\r"), 0);
    EXPECT_TRUE(font_glyph_bitmap(regular, U'\r').coverage.empty());
    for (const char* c : {"a", "W", "\u00e9", "\xFF", "\r", "\n", ""})
        EXPECT_EQ(char_width(utf8_char(c, 0)), string_width(c)) << c;
}

TEST_F(Fonts, HeightCountsLines) {
    int line = string_height(" ");
    EXPECT_GT(line, 0);
    EXPECT_EQ(string_height(""), line);
    EXPECT_EQ(string_height("a\nb\n"), 3 * line);
    EXPECT_EQ(font_info(regular)->line_height, line);
}

TEST_F(Fonts, SizeAndStyleChangeTheMeasure) {
    int big = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 18, false, false, 32, 127);
    int thick = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 9, true, false, 32, 127);
    ASSERT_GE(big, 0);
    ASSERT_GE(thick, 0);
    int small_width = string_width("Kelvora model");
    draw_set_font(big);
    EXPECT_GT(string_width("Kelvora model"), small_width * 3 / 2);
    draw_set_font(thick);
    EXPECT_GE(string_width("Kelvora model"), small_width);
    font_delete(big);
    font_delete(thick);
}

TEST(FontsLoading, BadFilesAndNoFont) {
    std::string not_a_font = game_save_id + "not_a_font.ttf";
    ASSERT_TRUE(file_write_text(not_a_font, "hello"));
    for (const std::string& path : {working_directory + "Data/Fonts/missing.ttf", std::string(), not_a_font}) {
        // Named on standard error, and still a font: one that measures nothing.
        testing::internal::CaptureStderr();
        int blank = font_add(path, 9, false, false, 32, 127);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Font not loaded: " + path + "\n");
        ASSERT_TRUE(font_exists(blank)) << path;
        draw_set_font(blank);
        EXPECT_EQ(string_width("abc"), 0) << path;
        EXPECT_EQ(string_height("abc"), 0) << path;
        EXPECT_TRUE(font_glyph_bitmap(blank, 'a').coverage.empty()) << path;
        font_delete(blank);
    }

    int f = font_add(working_directory + "Data/Fonts/noto_bold.ttf", 9, true, false, 0x10FFF0, -5);
    ASSERT_GE(f, 0);  // an empty or silly range prepares nothing, and still loads
    draw_set_font(f);
    EXPECT_EQ(draw_get_font(), f);
    font_delete(f);
    EXPECT_EQ(draw_get_font(), -1);
    EXPECT_FALSE(font_exists(f));
    EXPECT_EQ(string_width("abc"), 0);
    EXPECT_EQ(string_height("abc"), 0);
    EXPECT_EQ(font_glyph(f, 'a'), nullptr);
    EXPECT_TRUE(font_glyph_bitmap(f, 'a').coverage.empty());
}

TEST_F(Fonts, GlyphBitmapMatchesItsMetrics) {
    const FontGlyph* g = font_glyph(regular, 'A');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->advance, string_width("A"));
    GlyphBitmap bm = font_glyph_bitmap(regular, 'A');
    EXPECT_EQ(bm.metrics.width, g->width);
    EXPECT_EQ(bm.metrics.height, g->height);
    EXPECT_EQ(bm.metrics.left, g->left);
    EXPECT_EQ(bm.metrics.top, g->top);
    ASSERT_EQ(bm.coverage.size(), std::size_t(g->width * g->height));
    EXPECT_GT(*std::max_element(bm.coverage.begin(), bm.coverage.end()), 200);
    EXPECT_GT(g->top, 0);
    EXPECT_LE(g->top, font_info(regular)->ascent);

    GlyphBitmap space = font_glyph_bitmap(regular, ' ');
    EXPECT_TRUE(space.coverage.empty());
    EXPECT_GT(space.metrics.advance, 0);
}

}  // namespace
