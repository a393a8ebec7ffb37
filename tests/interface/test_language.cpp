/*
 * Loads small language files written by the tests and checks the map that language_load fills, the
 * log lines and the message boxes, then checks the program's own English file against a key list
 * and the bindable keys. The global maps language_english_map and language_map are what text_get
 * looks in, the chosen language first and English behind it. They must be created before a load
 * and are put back to -1 after a test, so no destroyed map stays in reach.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "bridge/texts.h"
#include "interface/language.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/text.h"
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
        // Starts each test with no log, so the line counts below cover only its own loads.
        file_delete(game_save_id + "log.txt");
    }
    void TearDown() override {
        ds_map_destroy(language_english_map);
        ds_map_destroy(language_map);
        language_english_map = language_map = -1;
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
    }
    // Returns the full path, so the call can stand directly as the argument of language_load.
    std::string write(const std::string& name, const std::string& text) {
        file_write_text(folder + name, text);
        return folder + name;
    }
    static std::string log_text() {
        std::string log;
        file_read_text(game_save_id + "log.txt", log);
        return log;
    }
    // Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
    // "aaa".
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

}  // namespace

// Each group level loses the first slash of its name and is put before its members: "key/" with
// "left" gives "keyleft", and "x/y/" with "z" gives "xy/z", keeping the second slash. A text
// member with a slash in its own name, such as "a/b", is left out, which leaves five entries.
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

TEST_F(LanguageFiles, MembersThatAreNoTextAreKeptAsTextOrLeftOut) {
    // "k/" sorts before "ka", so the plain member is met later and wins.
    language_load(write("en.kvlanguage",
                        "{\"k/\": {\"a\": \"from the group\"}, \"ka\": \"later\", \"half\": 1.5, \"yes\": true, "
                        "\"no\": false, \"none\": null, \"list\": [\"a\"], \"object\": {\"a\": \"b\"}, "
                        "\"g/\": {\"deep\": null}}"),
                  language_english_map);
    // Numbers and booleans become text, a fraction with two decimals. Null, lists and groups
    // without a slash in the name are left out, and each is logged once under its full flattened
    // key, so "deep" inside "g/" is reported as "gdeep".
    struct Case {
        const char* key;
        const char* text;  // null: left out
    } cases[] = {{"ka", "later"}, {"half", "1.50"}, {"yes", "true"}, {"no", "false"}, {"none", nullptr},
                 {"list", nullptr}, {"object", nullptr}, {"gdeep", nullptr}};
    for (const Case& c : cases) {
        const Value* v = ds_map_find_text(language_english_map, c.key);
        if (!c.text) {
            EXPECT_EQ(v, nullptr) << c.key;
            // The line break belongs to the search text, so the key must match up to the end of
            // the log line.
            EXPECT_EQ(count(log_text(), "Language file member is no text: " + std::string(c.key) + "\n"), 1) << c.key;
        } else {
            ASSERT_NE(v, nullptr) << c.key;
            EXPECT_TRUE(v->is_text()) << c.key;
            EXPECT_EQ(v->str(), c.text) << c.key;
        }
    }
    // Left are "ka", "half", "yes" and "no"; the group's "a" and the plain "ka" share one entry.
    EXPECT_EQ(ds_map_size(language_english_map), 4);
}

TEST_F(LanguageFiles, TheChosenLanguageIsASeparateMapAndReportsMissingTexts) {
    language_load(write("en.kvlanguage", "{\"a\": \"A\", \"d\": \"D\", \"b\": \"B\\nline\", \"c\": \"C\", \"e\": \"E\"}"),
                  language_english_map);
    // The map starts out full of English texts, yet b, c and d are reported below: texts from
    // before the load do not count as translated.
    ds_map_copy(language_map, language_english_map);
    testing::internal::CaptureStderr();
    language_load(write("fr.kvlanguage", "{\"a\": \"Ah\", \"e\": \"Eh\"}"), language_map);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text_get("a"), "Ah");
    EXPECT_EQ(text_get("b"), "B\nline");  // falls back to English
    EXPECT_EQ(ds_map_size(language_english_map), 5);
    EXPECT_EQ(count(shown, "[message]"), 1);
    EXPECT_NE(shown.find("[message] Error: Some texts are missing in the translation"), std::string::npos);
    const std::string log = log_text();
    EXPECT_EQ(count(log, "will display as English:"), 1);
    // The file has d before b and c, but the report is in key order. The line break inside b is
    // written as a backslash and n, so each missing text keeps to one line.
    EXPECT_NE(log.find("will display as English:\nb: B\\nline\nc: C\nd: D\n"), std::string::npos);

    testing::internal::CaptureStderr();
    language_load(folder + "en.kvlanguage", language_map);  // choosing English reports nothing
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("[message]"), std::string::npos);
}

TEST_F(LanguageFiles, ABrokenFileLeavesTheMapEmptyAndSaysWhere) {
    // An entry from before the load, so the size of 0 below shows that a failed load also clears
    // the old texts.
    ds_map_add(language_map, "old", "text");
    testing::internal::CaptureStderr();
    language_load(write("bad.kvlanguage", "{\"a\":[1]"), language_map);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ds_map_size(language_map), 0);
    // Column 8 is the closing bracket, the last character of the file; the object around it is
    // never closed.
    EXPECT_NE(shown.find("An error occured while reading the language file:\nExpected \",\" on line 1, column 8"),
              std::string::npos)
        << shown;
}

TEST_F(LanguageFiles, ALeftOverCopyNeverPassesForAMissingFile) {
    language_load(write("en.kvlanguage", "{\"a\": \"A\"}"), language_map);
    ASSERT_EQ(ds_map_size(language_map), 1);
    // The load leaves its converted copy behind. Without that copy the second load would have
    // nothing to mistake for the missing file, and the test would prove nothing.
    ASSERT_TRUE(file_exists(game_save_id + "conv.tmp"));
    testing::internal::CaptureStderr();
    language_load(folder + "missing.kvlanguage", language_map);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ds_map_size(language_map), 0);
    EXPECT_NE(shown.find("An error occurred while reading the language file:\nCould not convert."), std::string::npos)
        << shown;
}

TEST(EnglishTexts, DefineEveryKeyOfTheProgram) {
    language_english_map = ds_map_create();
    language_load(working_directory + "Data/Languages/english.kvlanguage", language_english_map);
    std::ifstream keys(test_source_dir() + "tests/interface/language_keys.txt");
    ASSERT_TRUE(keys.good());
    std::set<std::string> listed;
    for (std::string key; std::getline(keys, key);) {
        if (key.empty()) continue;
        // insert reports false in second when the key is already in the set.
        EXPECT_TRUE(listed.insert(key).second) << key << " is listed twice";
        const Value* text = ds_map_find_text(language_english_map, key);
        EXPECT_TRUE(text && text->is_text()) << key;
    }
    // An empty or cut-off key list would pass the loop above without checking much; this makes it
    // fail.
    EXPECT_GT(listed.size(), 350u);
    // A texture's default name becomes a file name.
    EXPECT_EQ(text_get("assetsdefaulttexture").find('/'), std::string::npos);
    ds_map_destroy(language_english_map);
    language_english_map = -1;
}

// Every code a key control can store is shown by a name of its own that a person can read: not
// empty, no control or blank characters at its ends, no marker of a missing text, and no two
// codes alike.
TEST(EnglishTexts, NameEveryBindableKey) {
    language_english_map = ds_map_create();
    language_map = ds_map_create();
    language_load(working_directory + "Data/Languages/english.kvlanguage", language_english_map);
    std::map<std::string, int> named;
    for (const int code : keyboard_bindable_keys()) {
        const std::string name = text_control_name(code, 0);
        SCOPED_TRACE(std::to_string(code) + " \"" + name + "\"");
        // Stops here for an empty name, since front() and back() are undefined on an empty string.
        ASSERT_FALSE(name.empty());
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
        EXPECT_EQ(name.find("<No text found"), std::string::npos);
        // Goes through the name one UTF-8 character at a time. Control codes below 0x20 and from
        // 0x7F to 0x9F fail, while 0xA0 and above pass. Moving on by at least one byte keeps the
        // loop from standing still if a size of 0 comes back.
        for (std::size_t at = 0; at < name.size();) {
            const Utf8Char c = utf8_char(name, at);
            EXPECT_TRUE(c.valid && c.code >= 0x20 && !(c.code >= 0x7F && c.code < 0xA0));
            at += std::max<std::size_t>(c.size, 1);
        }
        // emplace leaves an existing entry alone and returns it, so on a clash "other" still holds
        // the code that took the name first.
        const auto [other, added] = named.emplace(name, code);
        EXPECT_TRUE(added) << "also the name of " << other->second;
    }
    EXPECT_GT(named.size(), 100u);
    // A second argument of 1 puts "Ctrl + " before the key's name.
    EXPECT_EQ(text_control_name(107, 1), "Ctrl + Numpad +");
    ds_map_destroy(language_english_map);
    ds_map_destroy(language_map);
    language_english_map = language_map = -1;
}
