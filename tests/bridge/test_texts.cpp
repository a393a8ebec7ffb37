/*
 * Checks how texts are looked up, filled in and used for shortcut names, and which language file
 * names are accepted. A lookup goes to the translation first and then to English. The fixture
 * builds both maps with a few entries that differ on purpose: one only in English, one only
 * translated and one translated as empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/texts.h"
#include "runtime/containers.h"

namespace {

struct Texts : ::testing::Test {
    void SetUp() override {
        language_english_map = ds_map_create();
        language_map = ds_map_create();
        ds_map_add(language_english_map, "pair", "%1 of %2");
        ds_map_add(language_english_map, "twice", "%1 and %1");
        ds_map_add(language_english_map, "both", "%1 %2");
        ds_map_add(language_english_map, "onlyenglish", "English");
        ds_map_add(language_english_map, "blank", "English blank");
        ds_map_add(language_english_map, "keycontrol", "Ctrl");
        ds_map_add(language_english_map, "keyleft", "Left");
        ds_map_add(language_english_map, "keynumpad", "Numpad %1");
        ds_map_add(language_map, "blank", "");
        ds_map_add(language_map, "onlytranslated", "Translated");
    }
    void TearDown() override {
        ds_map_destroy(language_english_map);
        ds_map_destroy(language_map);
        language_english_map = language_map = -1;
    }
};

}  // namespace

TEST_F(Texts, LookupAndPlaceholders) {
    // Arguments are put in one after the other, each at the first place its marker occurs. "%1 and
    // %1" with a therefore keeps its second marker. In "%1 %2" the argument "%2" gives "%2 %2"
    // first, and x then fills the first of these, leaving "x %2".
    struct Case {
        std::string got, want;
    } cases[] = {
        {text_get("", 1), ""},
        {text_get("nosuchkey", 5), "<No text found for \"nosuchkey\">"},
        {text_get("nosuchkey"), "<No text found for \"nosuchkey\">"},
        {text_get("blank"), ""},  // an empty translation does not fall back
        {text_get("onlyenglish"), "English"},
        {text_get("pair", 3, 7), "3 of 7"},
        {text_get("pair", 3), "3 of %2"},
        {text_get("pair", 3, 7, 9), "3 of 7"},
        {text_get("pair", 1.5, "x"), "1.50 of x"},
        {text_get("twice", "a"), "a and %1"},
        {text_get("both", "%2", "x"), "x %2"},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(Texts, ExistsAsksEnglishOnly) {
    EXPECT_EQ(text_get("onlytranslated"), "Translated");
    EXPECT_FALSE(text_exists("onlytranslated"));
    EXPECT_TRUE(text_exists("onlyenglish"));
}

TEST_F(Texts, AKeyWithoutArgumentsGivesTheStoredTextItself) {
    // Addresses are compared, not just texts, so a lookup that returned a copy would fail here.
    EXPECT_EQ(&text_get("onlyenglish"), &ds_map_find_text(language_english_map, "onlyenglish")->text);
    EXPECT_EQ(&text_get("onlytranslated"), &ds_map_find_text(language_map, "onlytranslated")->text);
    // A marker and an entry that is no text stay put between calls too.
    EXPECT_EQ(&text_get("nosuchkey"), &text_get("nosuchkey"));
    ds_map_add(language_map, "number", 12);
    EXPECT_EQ(text_get("number"), "12");
}

// A control value above 0.5 adds the prefix. The function keys count up from 112, so 115 is F4 and
// 135 is F24. An empty, negative or huge key gives no name, leaving the bare prefix or nothing,
// while 161 gives the marker for a key without a text.
TEST_F(Texts, ShortcutNames) {
    struct Case {
        Value key;
        double control;
        std::string want;
    } cases[] = {
        {83, 1, "Ctrl + S"},  {37, 0, "Left"},   {115, 0, "F4"}, {112, 0.6, "Ctrl + F1"}, {123, 0, "F12"},
        {96, 0, "Numpad 0"},  {107, 1, "Ctrl + Numpad +"},  {192, 0, "`"},   {187, 1, "Ctrl + ="},
        {135, 0, "F24"},      {161, 0, "<No text found for \"keyrightshift\">"},
        {"", 1, "Ctrl + "},   {"", 0, ""},       {-5, 1, "Ctrl + "}, {1e10, 1, "Ctrl + "},
        {48, 0.5, "0"},  // 0.5 is not above 0.5
    };
    for (const Case& c : cases) EXPECT_EQ(text_control_name(c.key, c.control), c.want) << c.key.num;
    ds_map_add(language_map, "keyleft", "Links");  // a translation names the key its way
    EXPECT_EQ(text_control_name(37, 0), "Links");
}

// A name may not contain a slash of either kind or be exactly one or two dots. Dots at the start
// are fine otherwise, as in "..x.kvlanguage".
TEST(LanguageFileNames, OnlyPlainNamesAreTaken) {
    for (const char* name : {"english.kvlanguage", "deutsch.kvlanguage", "..x.kvlanguage"})
        EXPECT_TRUE(language_filename_valid(name)) << name;
    for (const char* name : {"", ".", "..", "../x.kvlanguage", "/etc/passwd", "a/b", "a\\b", "..\\english.kvlanguage"})
        EXPECT_FALSE(language_filename_valid(name)) << name;
    // The length is given because a plain literal would end at the zero and test just "a".
    EXPECT_FALSE(language_filename_valid(std::string("a\0b", 3)));
}
