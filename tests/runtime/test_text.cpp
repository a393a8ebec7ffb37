/*
 * Pins down text functions that count in characters from 1 while the strings hold UTF-8 bytes.
 * Most tests share the string mixed, whose characters take 1, 2, 1, 4 and 1 bytes, so an index
 * taken as a byte offset gives a wrong answer. Malformed input is covered too: a byte that belongs
 * to no whole sequence counts as one character and is kept unchanged. The last tests turn numbers
 * into text and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/text.h"

namespace {

// "é" is two bytes, "😀" (U+1F600) four; "\xFF" is a byte that is never UTF-8.
const std::string mixed = "a\u00e9b\U0001F600c";

TEST(Text, CountsCharactersNotBytes) {
    EXPECT_EQ(string_length(""), 0);
    EXPECT_EQ(string_length(mixed), 5);
    EXPECT_EQ(string_length("x\xFFy\xE2\x82"), 5);  // a stray byte, and each byte of a cut sequence
    EXPECT_EQ(string_length("\xC0\xAF\xED\xA0\x80"), 5);  // overlong and surrogate forms are stray bytes
}

TEST(Text, CharAt) {
    EXPECT_EQ(string_char_at(mixed, 2), "\u00e9");
    EXPECT_EQ(string_char_at(mixed, 4), "\U0001F600");
    EXPECT_EQ(string_char_at(mixed, 0), "a");   // below 1 reads the first
    EXPECT_EQ(string_char_at(mixed, -7), "a");
    EXPECT_EQ(string_char_at(mixed, 6), "");    // past the end
    EXPECT_EQ(string_char_at("", 1), "");
}

TEST(Text, CopyDeleteInsert) {
    struct Case {
        int index, count;
        const char* copy;
        const char* del;
    } cases[] = {
        {2, 3, "\u00e9b\U0001F600", "ac"},
        {1, 0, "", "a\u00e9b\U0001F600c"},
        {-3, 2, "a\u00e9", "b\U0001F600c"},
        {4, 99, "\U0001F600c", "a\u00e9b"},
        {9, 2, "", "a\u00e9b\U0001F600c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(string_copy(mixed, c.index, c.count), c.copy) << c.index << "," << c.count;
        EXPECT_EQ(string_delete(mixed, c.index, c.count), c.del) << c.index << "," << c.count;
    }
    EXPECT_EQ(string_insert("\u20ac", mixed, 3), "a\u00e9\u20acb\U0001F600c");
    EXPECT_EQ(string_insert("<", mixed, 0), "<" + mixed);
    EXPECT_EQ(string_insert(">", mixed, 40), mixed + ">");
}

TEST(Text, InvalidBytesSurvive) {
    const std::string bad = "a\xFF\xE2\x82z";  // stray byte, then a sequence cut short
    EXPECT_EQ(string_copy(bad, 1, 99), bad);
    EXPECT_EQ(string_copy(bad, 2, 1), "\xFF");
    // Characters 3 and 4 are the two bytes of the cut sequence, each counted on its own.
    EXPECT_EQ(string_copy(bad, 3, 2), "\xE2\x82");
    EXPECT_EQ(string_delete(bad, 2, 1), "a\xE2\x82z");
    EXPECT_EQ(string_upper(bad), "A\xFF\xE2\x82Z");
}

// The forward walk records where each character starts, then the backward walk must give the same
// sizes, codes and starts in reverse. In the bytes A9 A9 C3 A9 A9 it has to stop at offsets 4, 2,
// 1 and 0: the last A9 is stray because C3 A9 is already whole.
TEST(Text, WalkingBackFindsTheCharactersWalkingForwardFinds) {
    for (const std::string& s : {mixed, std::string("x\xFFy\xE2\x82"), std::string("\xC0\xAF\xED\xA0\x80"),
                                std::string("\xA9\xA9\u00e9\xA9"), std::string("\xF0\x9F\x98"), std::string()}) {
        std::vector<std::pair<std::size_t, Utf8Char>> forward;
        // The step is the character's size, so the loop ends only if a malformed byte still has
        // size 1 and not 0.
        for (std::size_t at = 0; at < s.size(); at += utf8_char(s, at).size) forward.emplace_back(at, utf8_char(s, at));
        std::size_t at = s.size();
        for (auto it = forward.rbegin(); it != forward.rend(); ++it) {
            const Utf8Char c = utf8_char_before(s, at);
            EXPECT_EQ(c.size, it->second.size) << testing::PrintToString(s) << " at " << at;
            EXPECT_EQ(c.code, it->second.code) << testing::PrintToString(s) << " at " << at;
            at -= c.size;
            EXPECT_EQ(at, it->first);
        }
        EXPECT_EQ(utf8_char_before(s, 0).size, 0u);
    }
}

TEST(Text, SearchOnlyMatchesWholeCharacters) {
    EXPECT_EQ(string_pos("b", mixed), 3);
    EXPECT_EQ(string_pos("c", mixed), 5);
    EXPECT_EQ(string_pos("", mixed), 0);
    EXPECT_EQ(string_pos("a", ""), 0);
    EXPECT_EQ(string_pos("q", mixed), 0);
    // The stray byte 0x82 is no part of the euro sign's bytes E2 82 AC.
    const std::string s = "\u20ac\x82";
    // A plain byte search would stop inside the euro sign, which is character 1; the right match
    // is character 2.
    EXPECT_EQ(string_pos("\x82", s), 2);
    EXPECT_EQ(string_count("\x82", s), 1);
    EXPECT_EQ(string_replace_all(s, "\x82", "!"), "\u20ac!");
    // Matches do not overlap: five letters hold two pairs, and the fifth is left over.
    EXPECT_EQ(string_count("aa", "aaaaa"), 2);
    EXPECT_EQ(string_count("", "abc"), 0);
}

TEST(Text, Replace) {
    EXPECT_EQ(string_replace("a_b_c", "_", " "), "a b_c");
    EXPECT_EQ(string_replace_all("a_b_c", "_", " "), "a b c");
    // Inserted text is not searched again, otherwise this replacement would never end.
    EXPECT_EQ(string_replace_all("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(string_replace_all("abc", "", "x"), "abc");
    EXPECT_EQ(string_replace_all("\u00e9t\u00e9", "\u00e9", "e"), "ete");
}

TEST(Text, Case) {
    EXPECT_EQ(string_upper("stone \u00e9t\u00e9 \u03c3"), "STONE \u00c9T\u00c9 \u03a3");
    EXPECT_EQ(string_lower("ABC \u00c9 1"), "abc \u00e9 1");
}

TEST(Text, Repeat) {
    EXPECT_EQ(string_repeat("*", 1), "*");
    EXPECT_EQ(string_repeat("\u00e9b", 3), "\u00e9b\u00e9b\u00e9b");
    EXPECT_EQ(string_repeat("x", 0), "");
    EXPECT_EQ(string_repeat("x", -2), "");
}

TEST(Text, HashToNewline) {
    EXPECT_EQ(string_hash_to_newline("a#b##c#"), "a\nb\n\nc\n");
    EXPECT_EQ(string_hash_to_newline("#x\\#y"), "\nx\\#y");  // an escaped hash stays as written
    EXPECT_EQ(string_hash_to_newline("\u00e9#\U0001F600"), "\u00e9\n\U0001F600");
    // Without a hash the text itself comes back and the buffer is left alone.
    std::string buffer = "kept";
    // The text needs a name here because the next check compares addresses, which shows that the
    // result refers to these very characters and not to a copy.
    const std::string plain = "no hash";
    EXPECT_EQ(string_hash_to_newline(plain, buffer).data(), plain.data());
    EXPECT_EQ(buffer, "kept");
    EXPECT_EQ(string_hash_to_newline("1#2", buffer), "1\n2");
}

TEST(Text, OrdAndChr) {
    EXPECT_EQ(ord("A"), 65);
    EXPECT_EQ(ord("\u00e9x"), 0xE9);
    EXPECT_EQ(ord("\U0001F600"), 0x1F600);
    EXPECT_EQ(ord(""), 0);
    EXPECT_EQ(chr(65), "A");
    EXPECT_EQ(chr(0xE9), "\u00e9");
    EXPECT_EQ(chr(0x20AC), "\u20ac");
    EXPECT_EQ(chr(0x1F600), "\U0001F600");
    EXPECT_EQ(chr(65.9), "A");
    // The values that are no character: zero, negatives, the first surrogate, the first number
    // past U+10FFFF, and doubles whose conversion to an integer would be undefined, so the range
    // has to be checked before converting.
    for (double bad : {0.0, -1.0, double(0xD800), double(0x110000), double(NAN), double(INFINITY), -1e300})
        EXPECT_EQ(chr(bad), "") << bad;
}

TEST(Text, Real) {
    struct Case {
        const char* text;
        // Spaces around the number are skipped and reading stops at the first character that does
        // not fit, so "7abc" gives 7 and "1e5" gives 1, with no exponent read.
        double value;
    } good[] = {
        {"12", 12}, {"  -4.5  ", -4.5}, {"+3", 3}, {".5", 0.5}, {"5.", 5},
        {"-0.5", -0.5}, {"7abc", 7}, {"1e5", 1}, {"0012.250", 12.25},
    };
    for (const auto& c : good) {
        auto v = real_read(c.text);
        // Stops the test here, since reading the value of an empty optional is undefined.
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
    // A sign must be followed by a digit, so "-.5" fails although ".5" reads as 0.5, and a leading
    // tab is not skipped as a space is.
    for (const char* text : {"", "   ", "-", "+", ".", "-.5", "+.5", " .", "abc", "\t1"})
        EXPECT_FALSE(real_read(text).has_value()) << '"' << text << '"';
    EXPECT_EQ(real("x"), 0);
    // Digit runs too long for a double stay defined.
    EXPECT_EQ(real(std::string(400, '9')), INFINITY);
    EXPECT_EQ(real("-" + std::string(400, '9')), -INFINITY);
    EXPECT_EQ(real("0." + std::string(400, '0') + "1"), 0);
}

TEST(Text, Format) {
    EXPECT_EQ(string_format(0.5, 1, 5), "0.50000");
    EXPECT_EQ(string_format(2.25, 1, 5), "2.25000");
    EXPECT_EQ(string_format(1.999996, 1, 5), "2.00000");
    // The sign stays even when the digits round to zero.
    EXPECT_EQ(string_format(-0.000004, 1, 5), "-0.00000");
    EXPECT_EQ(string_format(123.456789, 1, 5), "123.45679");
    EXPECT_EQ(string_format(3, 4, 0), "   3");
    // 301 digits before the point, the point itself and 5 decimals make 307.
    EXPECT_EQ(string_format(1e300, 1, 5).size(), 307u);  // no exponent, no cut
}

}  // namespace
