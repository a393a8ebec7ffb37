/*
 * Drives the JSON writer and compares the exact bytes it leaves on disk, then reads files back to
 * see which values survive the trip. The writer keeps its state between calls: json_save_start
 * begins a file, the object, array and member calls add to it in order, and json_save_done
 * finishes it and tells whether that worked. Many cases go through write_root, which wraps the
 * given calls in a root object and checks the buffer count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <random>
#include <limits>
#include <vector>

#include "runtime/buffers.h"
#include "runtime/containers.h"
#include "util/data_checks.h"
#include "util/json_reader.h"
#include "util/json_values.h"
#include "util/json_writer.h"
#include "util/test_json_support.h"

namespace {

// Writes one file with the given calls between the root's opening and closing and gives its bytes.
std::string write_root(const std::function<void()>& members) {
    // Each call overwrites the same file, so two results can be compared only through the returned
    // texts.
    std::string path = json_test_folder() + "out.json";
    // The count taken here must be met again after json_save_done, so a buffer the writer fails to
    // release shows up in each test that uses this helper.
    std::size_t buffers = buffer_count();
    json_save_start(path);
    json_save_object_start();
    members();
    json_save_object_done();
    EXPECT_TRUE(json_save_done());
    EXPECT_EQ(buffer_count(), buffers);
    return json_test_read(path);
}

// The text of a root holding the single member line.
std::string one_member(const std::string& line) { return "{\r\n\t" + line + "\r\n}"; }

const double nan_value = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

}  // namespace

TEST(JsonWriter, LayoutOfAModelLikeFile) {
    std::string path = json_test_folder() + "layout.json";
    json_save_start(path);
    json_save_object_start();
    json_save_var("name", "box");
    json_save_var("scale", 1.5);
    json_save_object_start("texture");
    json_save_var_color("color", 255 + 128 * 256);
    json_save_var_bool("visible", 1);
    json_save_object_done();
    // The writer exchanges the second and third coordinates, so (1, 2, 3) appears as [ 1, 3, 2 ].
    // The readers exchange them back.
    json_save_var_point3D("position", point3D(1, 2, 3));
    json_save_array_start("parts");
    json_save_object_start();
    json_save_var("id", 7);
    json_save_object_done();
    // An object without members still gets a line break between its braces.
    json_save_object_start();
    json_save_object_done();
    json_save_array_done();
    json_save_object_done();
    EXPECT_TRUE(json_save_done());
    // The layout is one tab per depth, CRLF line ends, a comma only between entries, and no line
    // end after the last brace. Points stay on one line, while arrays opened by
    // json_save_array_start take a line per entry.
    EXPECT_EQ(json_test_read(path),
              "{\r\n"
              "\t\"name\": \"box\",\r\n"
              "\t\"scale\": 1.5,\r\n"
              "\t\"texture\": {\r\n"
              "\t\t\"color\": \"#FF8000\",\r\n"
              "\t\t\"visible\": true\r\n"
              "\t},\r\n"
              "\t\"position\": [ 1, 3, 2 ],\r\n"
              "\t\"parts\": [\r\n"
              "\t\t{\r\n"
              "\t\t\t\"id\": 7\r\n"
              "\t\t},\r\n"
              "\t\t{\r\n"
              "\t\t}\r\n"
              "\t]\r\n"
              "}");
}

TEST(JsonWriter, EmptyRootAndEmptyArray) {
    EXPECT_EQ(write_root([] {}), "{\r\n}");
    EXPECT_EQ(write_root([] {
                  json_save_array_start("a");
                  json_save_array_done();
                  // This value follows an array that got no entries of its own. The comma before
                  // it shows that the closed array counts as an entry of the root, and the single
                  // tab that the depth has gone back to the root's.
                  json_save_array_value(5);
              }),
              "{\r\n\t\"a\": [\r\n\t],\r\n\t5\r\n}");
}

TEST(JsonWriter, MemberForms) {
    struct Case {
        const char* what;
        std::function<void()> write;
        std::string line;
    };
    // The first case captures this by reference and runs only in the loop below, so it has to live
    // as long as the table.
    const std::vector<double> flags = {1, 0, 0.75};
    // A flag is true only above one half: 0.75 gives true, 0.5 gives false. An empty list leaves
    // two spaces between its brackets. The 2-D writer takes the first two entries of a longer
    // point as they are, without exchanging any. In 0x0000FF the low byte is red, hence "#FF0000".
    const Case cases[] = {
        {"flags", [&] { json_save_array_bool("f", flags); }, "\"f\": [ true, false, true ]"},
        {"no flags", [] { json_save_array_bool("f", std::vector<double>()); }, "\"f\": [  ]"},
        {"flag at 0.5", [] { json_save_var_bool("b", 0.5); }, "\"b\": false"},
        {"nullable noone", [] { json_save_var_nullable("n", -4); }, "\"n\": \"null\""},
        {"nullable number", [] { json_save_var_nullable("n", 5); }, "\"n\": 5"},
        {"2-D point of three entries", [] { json_save_var_point2D("p", point3D(1, 2, 3)); }, "\"p\": [ 1, 2 ]"},
        {"array of values", [] { json_save_var("a", Array{Value(1), Value("x")}); }, "\"a\": [ 1, \"x\" ]"},
        {"colour", [] { json_save_var_color("c", 0x0000FF); }, "\"c\": \"#FF0000\""},
        {"vector", [] { json_save_var("v", vec2_div(vec2(16, 8), 2)); }, "\"v\": [ 8, 4 ]"},
    };
    for (const Case& c : cases) EXPECT_EQ(write_root(c.write), one_member(c.line)) << c.what;
}

TEST(JsonWriter, NumberForms) {
    struct Case {
        double number;
        const char* text;
    };
    // At most five decimals are kept, so 0.123456 becomes 0.12346 and 1.999996 becomes 2. A number
    // slightly above a whole one keeps ".00". JSON has no notation for NaN or the infinities, so
    // they are written as 0.
    const Case cases[] = {{3, "3"},        {-3, "-3"},         {0.1, "0.1"},      {0.123456, "0.12346"},
                          {1.999996, "2"}, {3.000004, "3.00"}, {nan_value, "0"}, {infinity, "0"},
                          {-infinity, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(write_root([&] { json_save_var("n", c.number); }), one_member(std::string("\"n\": ") + c.text))
            << c.number;
}

// A file written, read and written again holds the same numbers in the same bytes. Only a number
// a hair above a whole one ("3.00") or below zero ("-0") reads back as that whole number, and is
// written as such from then on.
TEST(JsonWriter, WrittenNumbersReadBackIntoTheSameText) {
    // Hand-picked numbers lie on both sides of the point where the fifth decimal rounds away. The
    // sum 0.1 + 0.2 is not exactly 0.3, and 1e20 is too large for a 64-bit integer.
    std::vector<double> numbers = {0.0000125, 4.00001, 0.00001, -0.00001, 1.00001, 3.000004, 3.000005, 2.999995,
                                   -0.999996, -3.000004, 0.000004, -0.000004, 0.1 + 0.2, 1e20, 123456.123455};
    // The fuzzer's find: 113.5e-7 among bytes of no meaning.
    const Value found = json_load(test_source_dir() + "tests/fuzz/corpus/json/exponent_near_zero.json");
    ASSERT_TRUE(found.is_map());
    // The Value is copied out before the map is destroyed; its number is used afterwards.
    const Value number = ds_map_find_value(found.id(), "ex");
    ds_map_destroy(found.id());
    ASSERT_TRUE(number.is_number());
    numbers.push_back(number.num);
    // With a fixed seed a failing number comes back on the next run. The engine's raw output is
    // set by the C++ standard and is scaled by hand below, whereas the library distributions may
    // differ between implementations.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Whole numbers run from -1000000 to 1000000; every third round multiplies them by 1e7,
        // reaching 1e13.
        const double whole = double(std::int64_t(random() % 2000001) - 1000000) * (i % 3 ? 1 : 1e7);
        // Dropping 11 of 64 bits leaves 53, as many as a double's significand holds, so part is an
        // exact fraction from 0 up to but not including 1.
        const double part = std::ldexp(double(random() >> 11), -53);
        // Near a whole number, near five decimals, and anywhere.
        const double near = std::ldexp(part, -int(random() % 20));
        // Odd rounds land less than 0.00003 above a whole number. Even rounds take a number of
        // five decimals and shift it by at most 1e-11, as arithmetic noise would.
        numbers.push_back(i % 2 ? whole + near * 0.00003 : whole + std::round(part * 1e5) / 1e5 + (near - 0.5) * 2e-11);
        // The power of two runs from -30 to 9, which spreads the sizes from tiny fractions to
        // hundreds of millions.
        numbers.push_back((whole + part) * std::ldexp(1.0, int(random() % 40) - 30));
    }
    const auto save = [](const std::vector<double>& values) {
        return write_root([&] { json_save_var("n", std::span<const double>(values)); });
    };
    const auto load = [](const std::string& text) {
        std::vector<double> values;
        Value root = json_load(json_test_write("numbers.json", text));
        EXPECT_TRUE(root.is_map());
        for (const Value& v : *ds_list_values(ds_map_find_value(root.id(), "n").id())) values.push_back(v.num);
        ds_map_destroy(root.id());
        return values;
    };
    // Cuts the one-line array into its entry texts without parsing them. In "[ 1, 2 ]" the comma
    // ends "1" and the step of two skips the blank after it; "2" is ended by the blank before the
    // bracket, which stops the loop.
    const auto entries = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t at = text.find("[ ") + 2;
        for (std::size_t next; (next = text.find_first_of(", ]", at)) != std::string::npos; at = next + 2) {
            out.push_back(text.substr(at, next - at));
            if (text[next] == ' ') break;
        }
        return out;
    };
    // Each save must be read back before the next one, because both files are written over on
    // every pass. The first text may still settle, but the second and third have to agree.
    const std::string first = save(numbers);
    const std::vector<double> read = load(first);
    const std::string second = save(read);
    const std::vector<double> read_again = load(second);
    const std::string third = save(read_again);
    // Comparing entry by entry lets a failure name the number that caused it. The size checks
    // below must be fatal, since the loop indexes all three lists by the position in numbers.
    const std::vector<std::string> first_texts = entries(first), second_texts = entries(second),
                                   third_texts = entries(third);
    ASSERT_EQ(first_texts.size(), numbers.size());
    ASSERT_EQ(second_texts.size(), numbers.size());
    ASSERT_EQ(third_texts.size(), numbers.size());
    int wrong = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string& text = first_texts[i];
        // For example, 3.000004 is written "3.00", reads back as 3 and is then written "3". That
        // one change is allowed; the values read and the third text must still match the second
        // pass.
        const bool settles = text == "-0" || text.ends_with(".00");
        if (read_again[i] == read[i] && (second_texts[i] == text || settles) && third_texts[i] == second_texts[i])
            continue;
        // Only the first 20 failures are printed out of some 40000 numbers; the total is reported
        // at the end.
        if (++wrong <= 20)
            ADD_FAILURE() << std::setprecision(17) << numbers[i] << " is written " << text << ", then " << second_texts[i]
                          << ", then " << third_texts[i];
    }
    // EXPECT_TRUE keeps the two very long texts out of the failure message, which EXPECT_EQ would
    // print.
    EXPECT_TRUE(third == second);
    EXPECT_EQ(wrong, 0) << "of " << numbers.size();
}

TEST(JsonWriter, EscapesOnlyWhatBreaksTheText) {
    const std::string text = "q\"b\\l\nt\tc\r\x01\xC3\xA9\xF0\x9F\x98\x80\x7F";
    EXPECT_EQ(write_root([&] { json_save_var(text, text); }),
              one_member("\"q\\\"b\\\\l\\nt\\tc\\u000d\\u0001\xC3\xA9\xF0\x9F\x98\x80\x7F\": "
                         "\"q\\\"b\\\\l\\nt\\tc\\u000d\\u0001\xC3\xA9\xF0\x9F\x98\x80\x7F\""));
}

TEST(JsonWriter, WrittenValuesReadBack) {
    const std::vector<std::string> texts = {
        "plain", "quote \" here", "back\\slash", "line\nfeed", "tab\there", "carriage\rreturn",
        "caf\xC3\xA9", "smile \xF0\x9F\x98\x80", "",
    };
    std::string path = json_test_folder() + "round.json";
    json_save_start(path);
    json_save_object_start();
    for (std::size_t i = 0; i < texts.size(); ++i) json_save_var(texts[i], texts[i]);
    // Written as "3.00", so the difference is lost and exactly 3 is read back.
    json_save_var("near", 3.000004);
    json_save_var("half", -2.5);
    json_save_var("nan", nan_value);
    // On disk this is [ 1, -3, 2.5 ]; writer and reader each exchange the last two, so the point
    // comes back as it was.
    json_save_var_point3D("p3", point3D(1, 2.5, -3));
    json_save_var_point2D("p2", point2D(4, 5));
    json_save_var_color("c", 255 + 128 * 256);
    json_save_var_bool("on", 0.75);
    json_save_var_bool("off", 0.25);
    json_save_object_done();
    ASSERT_TRUE(json_save_done());

    Value root = json_load(path);
    ASSERT_TRUE(root.is_map());
    int m = root.id();
    // The default "missing" tells an absent member from one whose text is empty.
    for (const std::string& t : texts) EXPECT_EQ(value_get_string(ds_map_find_value(m, t), "missing"), t);
    EXPECT_EQ(value_get_real(ds_map_find_value(m, "near")), 3);
    EXPECT_EQ(value_get_real(ds_map_find_value(m, "half")), -2.5);
    EXPECT_EQ(value_get_real(ds_map_find_value(m, "nan"), 9), 0);
    EXPECT_EQ(value_get_point3D(ds_map_find_value(m, "p3")), point3D(1, 2.5, -3));
    EXPECT_EQ(value_get_point2D(ds_map_find_value(m, "p2")), point2D(4, 5));
    EXPECT_EQ(value_get_color(ds_map_find_value(m, "c")), 255 + 128 * 256);
    // The flags were written as true and false, which the number reader gives back as 1 and 0, not
    // as 0.75 and 0.25.
    EXPECT_EQ(value_get_real(ds_map_find_value(m, "on")), 1);
    EXPECT_EQ(value_get_real(ds_map_find_value(m, "off")), 0);
    ds_map_destroy(m);
}

TEST(JsonWriter, AFailedSaveIsReportedAndLogged) {
    std::size_t buffers = buffer_count();
    std::string path = json_test_folder() + "no such folder/settings.kvdata";
    // Clearing first makes sure that the path found in the log below comes from this save.
    json_test_clear_log();
    json_save_start(path);
    json_save_object_start();
    json_save_object_done();
    // The calls before this give no sign of trouble; the failure to write into a folder that does
    // not exist is reported here.
    EXPECT_FALSE(json_save_done());
    EXPECT_NE(json_test_last_log().find(path), std::string::npos);
    // A failed save must release its buffer too.
    EXPECT_EQ(buffer_count(), buffers);
}
