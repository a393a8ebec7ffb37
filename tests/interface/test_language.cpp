#include <gtest/gtest.h>

#include "interface/language.h"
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
    struct Case { std::string got, want; } cases[] = {
        {text_get("", 1), ""},
        {text_get("nosuchkey", 5), "<No text found for \"nosuchkey\">"},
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
