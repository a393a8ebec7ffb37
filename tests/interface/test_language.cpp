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

#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "support/test_support.h"

namespace {

struct LanguageFiles : ::testing::Test {
    std::string folder;
    void SetUp() override {
        folder = test_temp_folder();
        language_english_map = ds_map_create();
        language_map = ds_map_create();
        std::string answers = folder + "answers";
        file_write_text(answers, "");
        setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
        dialog_answers_reload();
    }
    void TearDown() override {
        ds_map_destroy(language_english_map);
        ds_map_destroy(language_map);
        language_english_map = language_map = -1;
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
    }
    std::string write(const std::string& name, const std::string& text) {
        file_write_text(folder + name, text);
        return folder + name;
    }
};

}  // namespace

TEST_F(LanguageFiles, GroupsFlattenIntoKeys) {
    language_load(write("en.kvlanguage",
                        "{\"plain\": \"P\", \"key/\": {\"left\": \"Left\", \"b/\": {\"c\": \"BC\"}}, "
                        "\"x/y/\": {\"z\": \"Z\"}, \"a/b\": \"dropped\", \"num\": 5}"),
                  language_english_map);
    EXPECT_EQ(text_get("plain"), "P");
    EXPECT_EQ(text_get("keyleft"), "Left");
    EXPECT_EQ(text_get("keybc"), "BC");
    EXPECT_EQ(text_get("xy/z"), "Z");
    EXPECT_EQ(text_get("num"), "5");
    EXPECT_EQ(ds_map_size(language_english_map), 5);
}

TEST_F(LanguageFiles, TheChosenLanguageIsASeparateMapAndReportsMissingTexts) {
    language_load(write("en.kvlanguage", "{\"a\": \"A\", \"b\": \"B\\nline\", \"c\": \"C\"}"), language_english_map);
    ds_map_copy(language_map, language_english_map);
    testing::internal::CaptureStderr();
    language_load(write("fr.kvlanguage", "{\"a\": \"Ah\"}"), language_map);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text_get("a"), "Ah");
    EXPECT_EQ(text_get("b"), "B\nline");  // falls back to English
    EXPECT_EQ(ds_map_size(language_english_map), 3);
    EXPECT_NE(shown.find("[message] Error: Some texts are missing in the translation"), std::string::npos);
    std::string log;
    file_read_text(game_save_id + "log.txt", log);
    EXPECT_NE(log.find("will display as English:\nb: B\\nline\nc: C\n"), std::string::npos);

    testing::internal::CaptureStderr();
    language_load(folder + "en.kvlanguage", language_map);  // choosing English reports nothing
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("[message]"), std::string::npos);
}

TEST_F(LanguageFiles, ABrokenFileLeavesTheMapEmptyAndSaysWhere) {
    ds_map_add(language_map, "old", "text");
    testing::internal::CaptureStderr();
    language_load(write("bad.kvlanguage", "{\"a\":[1]"), language_map);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ds_map_size(language_map), 0);
    EXPECT_NE(shown.find("An error occured while reading the language file:\nExpected \",\" on line 1, column 8"),
              std::string::npos)
        << shown;
}
