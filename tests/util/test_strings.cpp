#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/fonts.h"
#include "util/strings.h"

namespace {

TEST(Strings, Contains) {
    EXPECT_TRUE(string_contains("stone wall", "stone wall"));
    EXPECT_TRUE(string_contains("stone wall", "e w"));
    EXPECT_FALSE(string_contains("stone wall", ""));
    EXPECT_FALSE(string_contains("", "a"));
    EXPECT_FALSE(string_contains("stone", "Stone"));
}

TEST(Strings, LineArrayIsLastLineFirst) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(string_line_array("a\nb\nc"), (Lines{"c", "b", "a"}));
    EXPECT_EQ(string_line_array(""), (Lines{""}));
    EXPECT_EQ(string_line_array("a\n"), (Lines{"", "a"}));
    EXPECT_EQ(string_line_array("\u00e9"), (Lines{"\u00e9"}));
}

TEST(Strings, RemoveNewlineAndSnakecase) {
    EXPECT_EQ(string_remove_newline("a\nb\n"), "a b ");
    EXPECT_EQ(string_format_snakecase("a_b_c"), "A b c");
    EXPECT_EQ(string_format_snakecase("stone_wall"), "Stone wall");
    EXPECT_EQ(string_format_snakecase("\u00e9t\u00e9_x"), "\u00c9t\u00e9 x");
    EXPECT_EQ(string_format_snakecase(""), "");
}

// Measuring with real fonts: expectations come from measured character widths.
class StringsMeasured : public ::testing::Test {
protected:
    void SetUp() override {
        font = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 9, false, false, 32, 127);
        other = font_add(working_directory + "Data/Fonts/noto_bold.ttf", 14, false, false, 32, 127);
        ASSERT_GE(font, 0);
        ASSERT_GE(other, 0);
        draw_set_font(font);
        digit = string_width("0");
        space = string_width(" ");
        dots = string_width("...");
        ASSERT_GT(digit, 1);
        ASSERT_LE(space, digit);
        ASSERT_EQ(string_width("5"), digit);  // tabular digits
    }
    void TearDown() override {
        draw_set_font(-1);
        font_delete(font);
        font_delete(other);
    }
    int font = -1, other = -1;
    int digit = 0, space = 0, dots = 0;
};

TEST_F(StringsMeasured, Limit) {
    const std::string text = "0123456789";
    int full = string_width(text);
    EXPECT_EQ(string_limit(text, full), text);
    EXPECT_EQ(string_limit(text, full - 0.000005), text);  // within the tolerance
    EXPECT_EQ(string_limit(text, 4 * digit + dots + 1), "0123...");
    EXPECT_EQ(string_limit(text, 4 * digit + dots), "012...");  // must stay narrower than the width
    EXPECT_EQ(string_limit(text, dots + 1), "...");
    EXPECT_EQ(string_limit(text, dots - 1), "");
    EXPECT_EQ(string_limit("", dots - 1), "");
    EXPECT_EQ(string_limit("0", digit), "0");  // fits in less than "..." takes
    EXPECT_EQ(string_limit("01", digit), "");
    EXPECT_EQ(string_limit("01\n23456789", 2 * digit + space + digit + dots + 1), "01 2...");
    EXPECT_EQ(string_limit("01\n23", 3 * digit), "01\n23");  // fits: kept as it is
    std::string cut = string_limit(text, 7 * digit);
    EXPECT_LT(string_width(cut), 7 * digit);
}

// A label of one line: its line breaks are spaces, in the measuring too; a text without one is
// handed back as it is, not copied.
TEST_F(StringsMeasured, LimitToOneLine) {
    const double d = digit, sp = space, cut = 2 * d + sp + d + dots + 1;
    const struct Case {
        std::string text;
        double width;
        std::string shown;
    } cases[] = {
        {"01\n23", 4 * d + sp, "01 23"},          {"01\r\n23", 4 * d + 2 * sp, "01  23"},
        {"01\n23", 2 * d + sp + dots + 1, "01 ..."}, {"01\r23456789", cut, "01 2..."},
        {"01\n23456789", cut, "01 2..."},         {"\n", dots - 1.0, " "},
    };
    draw_set_font(other);
    std::string buffer;
    for (const Case& c : cases) {
        EXPECT_EQ(string_limit_line_font(c.text, c.width, font, buffer), c.shown) << c.width;
        EXPECT_EQ(string_limit_line_font(c.text, c.width, font), c.shown) << c.width;
    }
    const std::string plain = "0123";
    EXPECT_EQ(string_limit_line_font(plain, 4 * digit, font, buffer).data(), plain.data());
    EXPECT_EQ(draw_get_font(), other);
}

TEST_F(StringsMeasured, MeasuringInAnotherFontRestoresTheCurrentOne) {
    draw_set_font(other);
    int other_width = string_width("01234");
    int other_height = string_height("a\nb");
    draw_set_font(font);
    EXPECT_EQ(string_width_font("01234", other), other_width);
    EXPECT_EQ(string_height_font("a\nb", other), other_height);
    EXPECT_EQ(string_width_font("01234", font), 5 * digit);
    EXPECT_EQ(draw_get_font(), font);
    std::string limited = string_limit_font("0123456789", 3 * digit + dots + 1, font);
    draw_set_font(other);
    EXPECT_EQ(string_limit_font("0123456789", 3 * digit + dots + 1, font), limited);
    EXPECT_EQ(draw_get_font(), other);
}

TEST_F(StringsMeasured, Wrap) {
    const double three = 3 * digit + 1;  // three digits fit, a fourth reaches the width
    struct Case {
        const char* text;
        double width;
        const char* wrapped;
    } cases[] = {
        {"0000000000", three, "000\n000\n000\n0"},  // a long word breaks before the overflow
        {"00 0000", 5.0 * digit + space + 1, "00 \n0000"},  // after the space
        {"00-0000", 6.0 * digit, "00-\n0000"},               // after a hyphen
        {"00\n0000", three, "00\n000\n0"},                // a line feed restarts the count
        {"0 0\n00000", three, "0 0\n000\n00"},           // and forgets the earlier break
        {"0000", 1, "0\n0\n0\n0"},                       // narrower than a character: ends
        {"0 0", 0, "0\n \n0"},
        {"", 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(string_wrap(c.text, c.width), c.wrapped) << '"' << c.text << '"';
    // The carried part of a line is measured again on its new line.
    EXPECT_EQ(string_wrap("0 000 00", 4 * digit + space + 1), "0 \n000 \n00");
    EXPECT_EQ(string_wrap("00 \u00e9\u00e9\u00e9", string_width("00 \u00e9\u00e9")), "00 \n\u00e9\u00e9\u00e9");
}

// A notification's text: a path breaks after its separators, spaces at a break show on neither
// line, and what the last line cannot hold ends in "...".
TEST_F(StringsMeasured, WrapLinesBreaksPathsAtSeparatorsAndCutsTheLastLine) {
    const int slash = string_width("/");
    ASSERT_EQ(string_width("\\"), slash);
    const double path = 3 * digit + slash + 1;  // "000/" fits, one more digit reaches the width
    const double four = 4 * digit;
    struct Case {
        const char* text;
        double width;
        int max_lines;
        const char* wrapped;
        int lines;
    } cases[] = {
        {"00/000/0", path, 9, "00/\n000/\n0", 3},
        {"00\\000\\0", path, 9, "00\\\n000\\\n0", 3},
        {"00-000-0", path, 9, "00-\n000-\n0", 3},
        {"0000000", four, 9, "000\n000\n0", 3},           // no place to break: before the overflow
        {"00   000 0", four, 9, "00\n000\n0", 3},         // the spaces at a break go
        {"000 ", four, 9, "000 ", 1},
        {"000   ", 3.0 * digit + 1, 9, "000", 1},           // and make no empty line
        {"0\n00", four, 9, "0\n00", 2},                    // a line feed starts a line
        {"0\n0\n0", four, 2, "0\n0 0", 2},                // the last line takes the rest as one line
        {"", four, 9, "", 1},
        {"00/000", 100.0 * digit, 1, "00/000", 1},
    };
    for (const Case& c : cases) {
        const WrappedLines got = string_wrap_lines_font(c.text, c.width, c.max_lines, font);
        EXPECT_EQ(got.text, c.wrapped) << '"' << c.text << '"';
        EXPECT_EQ(got.lines, c.lines) << '"' << c.text << '"';
        EXPECT_FALSE(got.cut) << '"' << c.text << '"';
    }
    // Past the most lines the rest is cut to the width; fewer than one line counts as one.
    const double wide = 8 * digit + slash + 1;  // "0000/0000" fits, "0000/0000/" does not
    const std::string rest = string_limit("0000/0000/0000/0000/0000", wide);
    ASSERT_EQ(rest.substr(rest.size() - 3), "...");
    WrappedLines got = string_wrap_lines_font("0000/0000/0000/0000/0000/0000", wide, 2, font);
    EXPECT_EQ(got.text, "0000/\n" + rest);
    EXPECT_EQ(got.lines, 2);
    EXPECT_TRUE(got.cut);
    got = string_wrap_lines_font("0000000000000", wide, 0, font);
    EXPECT_EQ(got.text, string_limit("0000000000000", wide));
    EXPECT_EQ(got.lines, 1);
    EXPECT_TRUE(got.cut);
    // Measured in the font given, the current one kept.
    draw_set_font(other);
    EXPECT_EQ(string_wrap_lines_font("0000000", four, 9, font).text, "000\n000\n0");
    EXPECT_EQ(draw_get_font(), other);
}

}  // namespace
