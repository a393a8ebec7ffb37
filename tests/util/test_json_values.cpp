/*
 * Checks how the typed readers turn decoded JSON values into numbers, strings, colours and points,
 * and when they fall back to the caller's default. Before each test SetUp decodes one JSON text
 * into a fresh map; the test looks members up by key and hands the Value to a reader. The defaults
 * passed in differ from what the member's own content would give, so a fallback can be told from a
 * real reading.
 */
#include <gtest/gtest.h>

#include <optional>

#include "runtime/containers.h"
#include "util/json_reader.h"
#include "util/json_values.h"
#include "util/test_json_support.h"

namespace {

// One decoded file holding every kind the typed readers meet.
class JsonValues : public ::testing::Test {
protected:
    void SetUp() override {
        root = json_load(json_test_write("values.json", R"({
            "p2": [4, 5], "p2long": [4, 5, 6], "p2short": [4], "empty": [],
            "p3": [1, 2, 3], "p3short": [1, 2], "p3long": [1, 2, 3, 4], "obj": {"a": 1},
            "num": 5, "t": true, "f": false, "n": null, "snull": "null", "NULL": "NULL",
            "digits": "12", "es": "", "hex": "FF8000", "hashhex": "#ff8000", "huge": 1e999,
            "nested": [[1]], "pstr": [1, "2", 3], "pinf": [1, 1e999, 3], "pnull": [1, null, 3]
        })"));
        ASSERT_TRUE(root.is_map());
    }
    void TearDown() override { ds_map_destroy(root.id()); }
    Value get(const char* key) const { return ds_map_find_value(root.id(), key); }

    Value root;
};

// No point in the JSON text has a negative coordinate, so a result equal to one of these can only
// be the default.
const point2D def2(-1, -2);
const point3D def3(-1, -2, -3);

}  // namespace

TEST_F(JsonValues, MissingValuesGiveTheDefaults) {
    Value missing = get("zz");
    EXPECT_EQ(value_get_real(missing), noone);
    EXPECT_EQ(value_get_real(missing, 9), 9);
    EXPECT_EQ(value_get_string(missing), "");
    EXPECT_EQ(value_get_string(missing, "d"), "d");
    EXPECT_EQ(value_get_color(missing), -1);
    EXPECT_EQ(value_get_color(missing, 7), 7);
    EXPECT_EQ(value_get_point2D(missing), std::nullopt);
    EXPECT_EQ(value_get_point2D(missing, def2), def2);
    EXPECT_EQ(value_get_point3D(missing), std::nullopt);
    EXPECT_EQ(value_get_point3D(missing, def3), def3);
}

TEST_F(JsonValues, Points) {
    EXPECT_EQ(value_get_point2D(get("p2")), point2D(4, 5));
    // The file stores the second and third coordinates exchanged: [1, 2, 3] reads as (1, 3, 2).
    // With a null last entry, [1, null, 3] becomes (1, 3, noone).
    EXPECT_EQ(value_get_point3D(get("p3")), point3D(1, 3, 2));
    EXPECT_EQ(value_get_point3D(get("pnull")), point3D(1, 3, noone));
    // The length must match exactly: three entries are not cut to two, and one is not padded.
    for (const char* key : {"p2long", "p2short", "empty", "p3", "obj", "num", "pstr"})
        EXPECT_EQ(value_get_point2D(get(key), def2), def2) << key;
    for (const char* key : {"p3short", "p3long", "p2", "obj", "num", "pstr", "pinf", "nested"})
        EXPECT_EQ(value_get_point3D(get(key), def3), def3) << key;
    // A plain number equal to a live list's id names no list.
    EXPECT_EQ(value_get_point2D(Value(double(get("p2").id())), def2), def2);
}

TEST_F(JsonValues, Reals) {
    struct Case {
        const char* key;
        double value;
    };
    // Both null and the text "null" give noone rather than the default, but "NULL" does not.
    // Digits inside a string are not parsed, and 1e999 overflows a double, so both give 99.
    const Case cases[] = {{"num", 5},     {"t", 1},      {"f", 0},      {"n", noone}, {"snull", noone},
                          {"NULL", 99},   {"digits", 99}, {"es", 99},   {"nested", 99}, {"obj", 99},
                          {"huge", 99},   {"hex", 99}};
    for (const Case& c : cases) EXPECT_EQ(value_get_real(get(c.key), 99), c.value) << c.key;
}

// Only six hexadecimal digits, with or without one "#", make a colour; any other text is damaged
// and gives the default, whatever colour its characters would read as.
TEST_F(JsonValues, DamagedColourTextsGiveTheDefault) {
    // Red is the lowest byte: 03A9F4 is 3 + 169 * 256 + 244 * 65536 = 16034051. The split literal
    // keeps F4 out of the \xA9 escape; that text has six bytes after the "#", yet two are not
    // digits.
    const struct { const char* text; double colour; } cases[] = {
        {"#03A9F4", 16034051}, {"03a9F4", 16034051}, {"#ffffff", 16777215},
        {"#ZZZZZZ", 7}, {"#03\xC3\xA9" "F4", 7}, {"#F0A", 7}, {"F0A", 7}, {"", 7}, {"#", 7},
        {"#03A9F4FF", 7}, {"##03A9F4", 7}, {" 03A9F4", 7}, {"#03A9F ", 7}, {"-3A9F4", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(value_get_color(Value(c.text), 7), c.colour) << c.text;
    }
}

TEST_F(JsonValues, ColoursAndStrings) {
    // A colour is read from text only, so the number 5 gives the default 3.
    EXPECT_EQ(value_get_color(get("num"), 3), 3);
    EXPECT_EQ(value_get_color(get("hex")), 255 + 128 * 256);
    EXPECT_EQ(value_get_color(get("hashhex")), 255 + 128 * 256);
    EXPECT_EQ(value_get_string(get("num"), "d"), "d");
    EXPECT_EQ(value_get_string(get("es"), "d"), "");
    EXPECT_EQ(value_get_string(get("digits")), "12");
}
