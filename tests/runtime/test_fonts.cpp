#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/files.h"
#include "runtime/fonts.h"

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
    // A character the font lacks is skipped.
    EXPECT_EQ(string_width("a\U0001F600a"), 2 * a);
    EXPECT_TRUE(font_glyph_bitmap(regular, U'\U0001F600').coverage.empty());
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
