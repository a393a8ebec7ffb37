#include <gtest/gtest.h>

#include <string>

#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/json_decode.h"
#include "support/decimal_texts.h"
#include "support/test_support.h"

namespace {

std::string nested_arrays(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

std::string news_with_surrogate() {
    std::string text;
    EXPECT_TRUE(file_read_text(test_source_dir() + "tests/fuzz/corpus/news/encoded_surrogate.json", text));
    EXPECT_NE(text.find("\xed\xa0\x80"), std::string::npos);
    return text;
}

}  // namespace

// Objects become maps, arrays lists, owned by the root: one destroy frees the tree.
TEST(JsonDecode, AnObjectBecomesATreeOwnedByItsRoot) {
    const std::size_t lists = ds_list_count(), maps = ds_map_count();
    const int root = json_decode(
        R"({"a": 1.5, "b": "x\u00e9\ud83d\ude00", "c": true, "d": null, "z": "a\u0000b",
            "e": {"f": [1, "two", {"g": false}, []]}})");
    ASSERT_GE(root, 0);
    EXPECT_EQ(ds_map_find_value(root, "a"), Value(1.5));
    EXPECT_EQ(ds_map_find_value(root, "b"), Value("x\xc3\xa9\xf0\x9f\x98\x80"));
    EXPECT_EQ(ds_map_find_value(root, "c"), Value(1));
    EXPECT_TRUE(ds_map_exists(root, "d"));
    EXPECT_TRUE(ds_map_find_value(root, "d").is_undefined());
    EXPECT_EQ(ds_map_find_value(root, "z"), Value("ab"));
    const Value e = ds_map_find_value(root, "e");
    ASSERT_TRUE(e.is_map());
    const Value f = ds_map_find_value(e.id(), "f");
    ASSERT_TRUE(f.is_list());
    ASSERT_EQ(ds_list_size(f.id()), 4);
    EXPECT_EQ(ds_list_find_value(f.id(), 1), Value("two"));
    const Value g = ds_list_find_value(f.id(), 2);
    ASSERT_TRUE(g.is_map());
    EXPECT_EQ(ds_map_find_value(g.id(), "g"), Value(0));
    EXPECT_TRUE(ds_list_find_value(f.id(), 3).is_list());
    ds_map_destroy(root);
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_EQ(ds_map_count(), maps);
}

TEST(JsonDecode, ATopLevelArrayIsTheListUnderDefault) {
    const int root = json_decode(" [ {\"title\": \"t\"}, 3 ] \n");
    ASSERT_GE(root, 0);
    EXPECT_EQ(ds_map_size(root), 1);
    const Value list = ds_map_find_value(root, "default");
    ASSERT_TRUE(list.is_list());
    ASSERT_EQ(ds_list_size(list.id()), 2);
    EXPECT_TRUE(ds_list_find_value(list.id(), 0).is_map());
    EXPECT_EQ(ds_list_find_value(list.id(), 1), Value(3));
    ds_map_destroy(root);
}

// Anything but one whole object or array gives -1 and leaves nothing behind.
TEST(JsonDecode, TextsThatAreNotAnObjectOrArray) {
    const std::size_t lists = ds_list_count(), maps = ds_map_count();
    const std::string cases[] = {
        "",           "not json",     "{",         "[1,]",  "{\"a\": 1} trailing", "{}{}", "\"text\"", "42",
        "['single']", "[\"\xff\"]",   std::string("{}\0{}", 5), nested_arrays(json_decode_depth_limit + 1),
        // Malformed UTF-8 of a well-formed shape: an encoded surrogate, overlong forms, beyond U+10FFFF.
        "[\"\xed\xa0\x80\"]", "[\"\xc0\x80\"]", "[\"\xe0\x80\x80\"]", "[\"\xf4\x90\x80\x80\"]",
        // A news reply that the fuzzer found: a well-formed news entry whose caption holds a surrogate.
        news_with_surrogate(),
    };
    for (const std::string& text : cases) EXPECT_EQ(json_decode(text), -1) << text;
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_EQ(ds_map_count(), maps);

    const int deep = json_decode(nested_arrays(json_decode_depth_limit));
    EXPECT_GE(deep, 0);
    ds_map_destroy(deep);
    EXPECT_EQ(ds_list_count(), lists);
}

// Every number is the double strtod reads from its text, bit for bit: whole numbers beyond 64
// bits and -0 too. Texts that hold digits stay as they are.
TEST(JsonDecode, NumbersReadAsStrtodReadsThem) {
    const std::vector<std::string> texts = decimal_texts();
    std::string text = "[\"-0 12345678901234567890\\\" -0\"";
    for (const std::string& number : texts) text += "," + number;
    const int root = json_decode(text + "]");
    ASSERT_GE(root, 0);
    const Value list = ds_map_find_value(root, "default");
    ASSERT_TRUE(list.is_list());
    ASSERT_EQ(std::size_t(ds_list_size(list.id())), texts.size() + 1);
    EXPECT_EQ(ds_list_find_value(list.id(), 0), Value("-0 12345678901234567890\" -0"));
    EXPECT_EQ(misread_count(texts, [&](std::size_t i) { return ds_list_find_value(list.id(), int(i + 1)).num; }), 0)
        << "of " << texts.size();
    ds_map_destroy(root);
}
