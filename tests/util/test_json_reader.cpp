/*
 * Feeds texts to the JSON reader and compares the outcome with a compact dump of the tree or with
 * the message and position of the refusal. Most tests write the text to a file, load it, dump the
 * tree and free it; the later ones read from memory, entry by entry, into maps or into a tape. The
 * log file and json_error, json_line and json_column are shared by all reads, so the log is
 * cleared before a read and the results are taken before the next one. Container and buffer counts
 * around a read show whether it left anything behind.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "runtime/buffers.h"
#include "runtime/containers.h"
#include "support/decimal_texts.h"
#include "util/json_reader.h"
#include "util/test_json_support.h"

namespace {

// Takes the counts when it is constructed, so it has to be declared before the read it watches.
// expect_same then holds only if everything made since has been freed, on success and on refusal
// alike.
struct Counts {
    std::size_t lists = ds_list_count(), maps = ds_map_count(), buffers = buffer_count();
    void expect_same(const std::string& what) const {
        EXPECT_EQ(ds_list_count(), lists) << what;
        EXPECT_EQ(ds_map_count(), maps) << what;
        EXPECT_EQ(buffer_count(), buffers) << what;
    }
};

// Loads the bytes from a file and gives the tree's text form, freeing the tree; or "" on failure.
std::string load_dump(const std::string& bytes, int type_map = noone) {
    // Cleared first, so that a line found afterwards can only come from this load.
    json_test_clear_log();
    Value root = json_load(json_test_write("in.json", bytes), type_map);
    // An empty result stands for failure without doubt, since even an empty root object dumps as
    // "{}".
    if (!root.is_map()) return "";
    // The dump has to come before the destroy, which frees the nested lists and maps together with
    // the root; the callers' counts depend on that.
    std::string dump = json_test_dump(root);
    ds_map_destroy(root.id());
    return dump;
}

// Builds the line as json_test_last_log returns it, that is, from "JSON ERROR: " onwards without
// the time stamp.
std::string logged_error(const std::string& message, int line, int column) {
    return "JSON ERROR: " + message + " on line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The three bytes are skipped as content but still count as three columns: the same fault stands
// at column 6 without them and at 9 with them.
const std::string bom = "\xEF\xBB\xBF";

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace

TEST(JsonReader, ReadsTrees) {
    struct Case {
        const char* name;
        std::string text;
        std::string tree;
    };
    const Case cases[] = {
        {"S2", "{}", "{}"},
        {"S3", R"({"a":[],"b":{}})", R"({"a":[],"b":{}})"},
        {"S4", R"({"a":1,})", R"({"a":1})"},
        {"S5", R"({"a":[1,2,],"b":2})", R"({"a":[1,2],"b":2})"},
        {"S9", R"({"a":1}xyz)", R"({"a":1})"},
        {"S10", R"({'a": 1})", R"({"a":1})"},
        {"S11", R"({"t":true,"f":false,"n":null,"x":nope})", R"({"f":0,"n":-4,"t":1,"x":-4})"},
        {"S13", R"({"a":2.5e2,"b":1E-3,"c":-.5,"d":1.,"e":007})", R"({"a":250,"b":0.001,"c":-0.5,"d":1,"e":7})"},
        {"S17", R"({"a":"x\ry\u00e9\u0000"})", "{\"a\":\"xry\xC3\xA9\"}"},
        {"S18", R"({"a":1,"a":2,"b":{},"b":[]})", R"({"a":2,"b":{}})"},
        {"S20", R"({"a":1})", R"({"a":1})"},
        {"S20 and a line break", "{\"a\":1}\r\n", R"({"a":1})"},
        {"byte-order mark", bom + R"({"a":1})", R"({"a":1})"},
        {"blanks, bytes of 127 and above", "\t\r\n {\x7F\"a\"\xFF:\n[ 1 ,\t\"b\" ] }", R"({"a":[1,"b"]})"},
        {"word letters through the skipping step", "{\"a\":tx y z}", R"({"a":1})"},
        {"nested objects and lists", R"({"a":{"b":[{"c":[[]]}]},"d":-0.25})", R"({"a":{"b":[{"c":[[]]}]},"d":-0.25})"},
        {"Kelvora's own layout", "{\r\n\t\"n\": 3.00,\r\n\t\"p\": [ 1, 3, 2 ]\r\n}", R"({"n":3,"p":[1,3,2]})"},
        {"escapes", R"({"a":"q\"b\\s\/n\nt\tx\b"})", "{\"a\":\"q\"b\\s/n\nt\txb\"}"},
        {"raw bytes pass through", "{\"a\":\"\xE9\x01\xC3\xA9\x7F\"}", "{\"a\":\"\xE9\x01\xC3\xA9\x7F\"}"},
        {"escaped line feed", "{\"a\":\"x\\\ny\"}", "{\"a\":\"x\ny\"}"},
        {"a later plain value replaces an object, a later object never replaces",
         R"({"b":1,"a":{"x":[1]},"b":{"y":2},"a":3,"a":[4],"c":[5],"c":[6]})", R"({"a":3,"b":1,"c":[5]})"},
        {"many members out of order",
         R"({"q":1,"p":2,"o":3,"n":4,"m":5,"l":6,"k":7,"j":8,"i":9,"h":10,"g":11,"f":12,"e":13,"d":14,"c":15,"b":16,"a":17,"q":{}})",
         R"({"a":17,"b":16,"c":15,"d":14,"e":13,"f":12,"g":11,"h":10,"i":9,"j":8,"k":7,"l":6,"m":5,"n":4,"o":3,"p":2,"q":1})"},
        {"objects in a row with the names of the one before, in order or not, fewer, more or repeated",
         R"({"l":[{"b":1,"a":2},{"b":3,"a":4},{"a":5,"b":6},{"b":7},{"b":8,"a":9,"c":10},{"b":8,"a":9,"c":10},)"
         R"({"b":1,"a":{},"a":3},{"b":2,"a":1},{"c":[],"a":[]},{"c":1,"a":2}]})",
         R"({"l":[{"a":2,"b":1},{"a":4,"b":3},{"a":5,"b":6},{"b":7},{"a":9,"b":8,"c":10},{"a":9,"b":8,"c":10},)"
         R"({"a":3,"b":1},{"a":1,"b":2},{"a":[],"c":[]},{"a":2,"c":1}]})"},
        {"numbers near the limits of exact reading",
         R"({"a":0.1,"b":-0,"c":9007199254740993,"d":123456789.123456789,"e":0.30000000000000004,"f":-1.5e-3,"g":0.3,"h":-4.35})",
         R"({"a":0.1,"b":-0,"c":9007199254740992,"d":123456789.12345679,"e":0.30000000000000004,"f":-0.0015,"g":0.3,"h":-4.35})"},
    };
    // A successful read must also log nothing and leave no container or buffer behind, which
    // covers values that were replaced or dropped while reading.
    for (const Case& c : cases) {
        Counts before;
        EXPECT_EQ(load_dump(c.text), c.tree) << c.name;
        EXPECT_EQ(json_test_last_log(), "") << c.name;
        before.expect_same(c.name);
    }
}

// Every number, in JSON's forms and the reader's own looser ones, is the double strtod reads
// from its text, bit for bit.
TEST(JsonReader, NumbersReadAsStrtodReadsThem) {
    std::vector<std::string> texts = decimal_texts();
    // Forms that JSON itself forbids but this reader takes: no digit before or after the point,
    // and leading zeros.
    for (const char* own : {"-.5e3", "5.e2", "007e1", "-.25", "1.", "00.5e1", "-0.e0", "-.0000000000000000000000000001e28",
                            "0009007199254740993", "123.456e-0002"})
        texts.push_back(own);
    std::string text = "{\"n\":[";
    for (std::size_t i = 0; i < texts.size(); ++i) text += (i ? "," : "") + texts[i];
    json_test_clear_log();
    const Value root = json_load(json_test_write("numbers.json", text + "]}"));
    ASSERT_TRUE(root.is_map());
    const Value list = ds_map_find_value(root.id(), "n");
    ASSERT_TRUE(list.is_list());
    // The sizes must agree before the comparison, because number i of the list is matched with
    // text i.
    ASSERT_EQ(std::size_t(ds_list_size(list.id())), texts.size());
    EXPECT_EQ(misread_count(texts, [&](std::size_t i) { return ds_list_find_value(list.id(), int(i)).num; }), 0)
        << "of " << texts.size();
    // The list belongs to the root's tree, so the root may go only after the last number has been
    // read from it.
    ds_map_destroy(root.id());

    // An exponent with decimals scales by its power, a whole one with a point is whole.
    EXPECT_EQ(load_dump(R"({"a":1e0.5,"b":25e-1.0,"c":0e1.5})"), R"({"a":3.1622776601683795,"b":2.5,"c":0})");
}

TEST(JsonReader, ReportsErrorsWithTheirPosition) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
        int line, column;
    };
    const std::string eof = "Unexpected end of file";
    // Lines and columns start at 1, and an empty file gives column 0. A tab between tokens counts
    // four columns, so after one tab the 1 in "\t\"a\" 1" stands at 9. Inside a string a tab
    // counts one, and a line feed right after a number counts as a column without starting a line.
    // A word takes a fixed count of characters: "fals}" uses the brace as its fifth, so the data
    // ends at column 10.
    const Case cases[] = {
        {"S1", "[1]", "No root object found", 1, 1},
        {"S6", R"({"a":[1,,2]})", "Unrecognized word", 1, 9},
        {"S7", R"({"a":[1 2]})", "Expected \",\"", 1, 9},
        {"S8", R"({"a" 1})", "Expected \":\"", 1, 6},
        {"S8 after a byte-order mark", bom + R"({"a" 1})", "Expected \":\"", 1, 9},
        {"S12", R"({"a":fals})", eof, 1, 10},
        {"S14", R"({"a":1e5e})", "Unexpected symbol", 1, 9},
        {"S15", R"({"a":-})", "Invalid number \"-\"", 1, 7},
        {"S16", R"({"a":5e,"b":1})", "Invalid number \"5\"", 1, 8},
        {"S19", R"({"a":[1])", "Expected \",\"", 1, 8},
        {"a refusal in an object with the names of the one before",
         R"({"l":[{"b":[1],"a":{}},{"b":[2],"a":{} 3]})", "Expected \",\"", 1, 41},
        {"objects and arrays read before a refusal in an array", R"({"a":[{"b":[1]},[2,{}] 3]})", "Expected \",\"", 1, 24},
        {"TAB counts four", "{\n\t\"a\" 1", "Expected \":\"", 2, 9},
        {"empty file", "", eof, 1, 0},
        {"blanks only", "  \n ", eof, 2, 1},
        {"line feed in a string", "{\"a\":\"x\ny\"}", "Unexpected linebreak in string", 1, 8},
        {"carriage return in a string", "{\"a\":\"\r\"}", "Unexpected linebreak in string", 1, 7},
        {"array ends the data inside an array", R"({"a":[[1])", eof, 1, 9},
        {"number at the end of the data", R"({"a":12)", eof, 1, 7},
        {"unknown word", R"({"a":x})", "Unrecognized word", 1, 6},
        {"name never closed", R"({"a)", eof, 1, 3},
        {"string and number count every byte", "{\"a\":\"\t\",\"b\":1\n\"c\":2}", "Expected \",\"", 1, 16},
        // Long runs, with many bytes after them, as a model file's indentation.
        {"line feeds and tabs in a long run of blanks",
         "{\n\t \r\n" + std::string(18, '\t') + "\"a\" 1" + std::string(20, ' ') + "}", "Expected \":\"", 3, 77},
        {"a long run of blanks to the end of the data", "{\"a\":1," + repeated("\n\t", 20), eof, 21, 4},
        {"bytes of 127 and above among long blanks",
         "{" + repeated("\x80\xFF\x7F\t", 10) + "\"a\"" + std::string(20, '\t') + "1}", "Expected \":\"", 1, 155},
        {"an array over indented lines", "{\"a\":[1," + repeated("\n\t\t\t", 8) + "2 3]" + std::string(20, ' ') + "}",
         "Expected \",\"", 9, 15},
        {"a long name", "{\"" + std::string(40, 'a') + "\" 1" + std::string(20, ' ') + "}", "Expected \":\"", 1, 45},
        {"a long text with an escape, then indented lines",
         "{\"s\":\"" + std::string(20, 'x') + "\\t" + std::string(20, 'y') + "\"" + repeated("\n\t\t", 9) + "\"b\" 1" +
             std::string(20, ' ') + "}",
         "Expected \",\"", 10, 9},
    };
    // The same refusal is looked for in two places, the log line and the three globals. The counts
    // show that the part of the tree built before the fault was freed.
    for (const Case& c : cases) {
        Counts before;
        EXPECT_EQ(load_dump(c.text), "") << c.name;
        EXPECT_EQ(json_test_last_log(), logged_error(c.message, c.line, c.column)) << c.name;
        EXPECT_EQ(json_error, c.message) << c.name;
        EXPECT_EQ(json_line, c.line) << c.name;
        EXPECT_EQ(json_column, c.column) << c.name;
        before.expect_same(c.name);
    }
}

TEST(JsonReader, ObjectsOfManyMembersInARow) {
    // Past the count whose places are kept, and alike or reversed from one object to the next.
    std::string text = "{\"l\":[", tree = "{\"l\":[";
    for (int object = 0; object < 3; ++object) {
        std::string members, sorted;
        for (int i = 0; i < 40; ++i) {
            // The middle object runs from k39 down to k00 and its neighbours from k00 up, so an
            // order learned from one object is wrong for the next.
            const int name = object == 1 ? 39 - i : i;
            members += (i ? "," : "") + std::string("\"k") + char('0' + name / 10) + char('0' + name % 10) + "\":" +
                       std::to_string(name);
            // Two digits keep the text order of the names equal to the number order; "k2" would
            // sort after "k10".
            sorted += (i ? "," : "") + std::string("\"k") + char('0' + i / 10) + char('0' + i % 10) + "\":" +
                      std::to_string(i);
        }
        text += (object ? "," : "") + ("{" + members + "}");
        tree += (object ? "," : "") + ("{" + sorted + "}");
    }
    EXPECT_EQ(load_dump(text + "]}"), tree + "]}");
}

TEST(JsonReader, UnicodeEscapes) {
    struct Case {
        const char* escaped;
        std::string text;
    };
    // A surrogate pair joins into one character: d83d and de00 give 0x10000 + 0x3D * 0x400 + 0x200
    // = 0x1F600, four bytes in UTF-8. A half without its partner becomes the replacement character
    // EF BF BD, and an escape with a bad hex digit leaves nothing.
    const Case cases[] = {
        {R"(\u00e9)", "\xC3\xA9"},
        {R"(\u00E9)", "\xC3\xA9"},
        {R"(\u20ac)", "\xE2\x82\xAC"},
        {R"(\u0041)", "A"},
        {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
        {R"(a\u12G4b)", "ab"},
        {R"(\ud83dx)", "\xEF\xBF\xBDx"},
        {R"(\ude00)", "\xEF\xBF\xBD"},
        {R"(\ud83d\u0041)", "\xEF\xBF\xBD" "A"},
        {R"(\ud83d)", "\xEF\xBF\xBD"},
        {R"(\u0000x)", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(load_dump(std::string("{\"a\":\"") + c.escaped + "\"}"), "{\"a\":\"" + c.text + "\"}") << c.escaped;
    // The four characters are taken whatever they are, a quote included.
    EXPECT_EQ(load_dump(R"({"a":"\u"12""})"), R"({"a":""})");
}

TEST(JsonReader, TypeMapRecordsTheFirstKindOfEachName) {
    Counts before;
    int types = ds_map_create();
    json_test_clear_log();
    Value root = json_load(json_test_write("types.json", R"({"t":true,"n":null,"x":nope,"s":"a","b":{},"b":[],"o":{"k":1},"l":[]})"),
                           types);
    ASSERT_TRUE(root.is_map());
    // The type map is keyed by the object itself, not by a name, and holds one map of names to
    // kinds for each object.
    Value inner = ds_map_find_value(types, root);
    ASSERT_TRUE(inner.is_map());
    // The kinds seen here are 0 number, 1 text, 2 true or false, 3 null or an unknown n word, 4
    // array and 5 object. The name "b" stays at 5 because its first value was an object.
    EXPECT_EQ(json_test_dump(inner), R"({"b":5,"l":4,"n":3,"o":5,"s":1,"t":2,"x":3})");
    // The key for the nested object is looked up in the root, so the root must still be alive
    // here.
    Value nested = ds_map_find_value(types, ds_map_find_value(root.id(), "o"));
    EXPECT_EQ(json_test_dump(nested), R"({"k":0})");
    EXPECT_EQ(ds_map_size(types), 3);  // the root, "b" and "o"
    ds_map_destroy(root.id());
    // The caller made the type map and frees it; the count check below shows that its inner maps
    // go with it.
    ds_map_destroy(types);
    before.expect_same("type map");
}

TEST(JsonReader, NestingStopsAt512Levels) {
    Counts before;
    // 512 levels read: the root and 511 arrays.
    std::string deepest = "{\"a\":" + std::string(511, '[') + std::string(511, ']') + "}";
    EXPECT_NE(load_dump(deepest), "");
    // The root is level 1, so the 512th bracket would open level 513. It stands after the five
    // bytes of {"a": and hence at column 5 + 512.
    std::string too_deep = "{\"a\":" + std::string(512, '[') + std::string(512, ']') + "}";
    EXPECT_EQ(load_dump(too_deep), "");
    EXPECT_EQ(json_test_last_log(), logged_error("Nesting too deep", 1, 5 + 512));

    // Far deeper input is refused at the very same bracket, so the depth of the text does not
    // decide how deep the reader goes.
    EXPECT_EQ(load_dump("{\"a\":" + std::string(100000, '[')), "");
    EXPECT_EQ(json_test_last_log(), logged_error("Nesting too deep", 1, 5 + 512));

    // Objects inside objects fall under the same limit as arrays.
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_EQ(load_dump(objects), "");
    EXPECT_EQ(json_error, "Nesting too deep");
    before.expect_same("deep nesting");
}

TEST(JsonReader, AFileThatCannotBeReadGivesUndefined) {
    Counts before;
    json_test_clear_log();
    // Undefined is the answer for a file that cannot be opened, as opposed to an exception or an
    // empty map.
    EXPECT_TRUE(json_load(json_test_folder() + "missing.json").is_undefined());
    EXPECT_TRUE(json_load(json_test_folder()).is_undefined());  // a folder
    before.expect_same("missing file");
}

// Only the root's first array under the key is handed out, an entry at a time, each freed
// before the next is read; the rest of the tree reads as json_load reads it.
TEST(JsonReader, ReadEachHandsOutTheRootArrayAnEntryAtATime) {
    const auto read_each = [](const std::string& text, std::vector<std::string>& entries,
                              std::vector<std::size_t>& alive) {
        // The span only views the bytes of the text, so the text has to outlive the whole read.
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        return json_read_each(bytes, "parts", [&](const Value& entry) {
            entries.push_back(json_test_dump(entry));
            // Counted inside the callback, while the entry's own containers still exist; after it
            // returns they are freed.
            alive.push_back(ds_map_count() + ds_list_count());
        });
    };
    Counts before;
    const std::size_t start = ds_map_count() + ds_list_count();
    std::vector<std::string> entries;
    std::vector<std::size_t> alive;
    const Value root =
        read_each(R"({"name":"m","parts":[{"a":1,"parts":[2]},[3],4,],"parts":[9],"z":{"parts":[5]}})", entries, alive);
    ASSERT_TRUE(root.is_map());
    // The array handed out stays in the root as an empty list. The second "parts" is dropped as a
    // repeated name, and the one inside "z" is read whole because it is not the root's.
    EXPECT_EQ(json_test_dump(root), R"({"name":"m","parts":[],"z":{"parts":[5]}})");
    ds_map_destroy(root.id());
    EXPECT_EQ(entries, (std::vector<std::string>{R"({"a":1,"parts":[2]})", "[3]", "4"}));
    // The root map stands throughout; each entry's own containers only while it is handed out.
    EXPECT_EQ(alive, (std::vector<std::size_t>{start + 1 + 2, start + 1 + 1, start + 1}));
    before.expect_same("read each");

    // A fault after some entries: they were handed out, nothing is left and the error is logged.
    entries.clear();
    alive.clear();
    json_test_clear_log();
    EXPECT_TRUE(read_each(R"({"parts":[{"a":1},{"b":]})", entries, alive).is_undefined());
    EXPECT_EQ(entries, (std::vector<std::string>{R"({"a":1})"}));
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves message
    // and position open.
    EXPECT_EQ(json_test_last_log().rfind("JSON ERROR: ", 0), 0u) << json_test_last_log();
    before.expect_same("read each refused");
}

namespace {

// The defaulted comparison covers all fields, so two reads are equal only if tree, message, log
// line and position agree.
struct ReadOutcome {
    bool read;
    std::string error, log, tree;
    long long line, column;
    bool operator==(const ReadOutcome&) const = default;
};

// Lets a failed comparison print the tree or the logged refusal instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ReadOutcome& o) {
    return out << (o.read ? "read " + o.tree : "refused: " + o.log);
}

// Reads the text with json_read_each, or into a tape; the entries handed out are dumped in a
// row after the root's tree.
ReadOutcome read_entries(const std::string& text, bool tape) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::string entries;
    json_test_clear_log();
    // Generic because the map read hands out a Value and the tape read a JsonRef; json_test_dump
    // has an overload for each, and both give the same text form.
    const auto add = [&](const auto& entry) { entries += json_test_dump(entry) + ";"; };
    JsonTape decoded;
    const Value root = tape ? json_tape_each(bytes, "parts", decoded, add) : json_read_each(bytes, "parts", add);
    // The globals are copied right after the read, since the next read may overwrite them.
    ReadOutcome out{root.is_map(), json_error, json_test_last_log(), "", json_line, json_column};
    // The tree text is filled only on success. After a refusal it stays empty, and the comparison
    // rests on the message and the position.
    if (root.is_map()) {
        out.tree = json_test_dump(root) + " " + entries;
        ds_map_destroy(root.id());
    }
    return out;
}

}  // namespace

// Decoded into a tape, an entry reads as the map read gives it, and a refusal is the same, with
// the same message and place, wherever in an entry the fault stands.
TEST(JsonReader, ATapeReadsWhatTheMapReadReads) {
    // With 600 levels this goes past the limit of 512, so entries that contain it are refused for
    // their depth.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    // Entries holding a code 0 are joined from pieces, because a plain literal turned into a
    // string would end at that byte.
    const std::vector<std::string> entries = {
        // Damaged: every way a value, a name or the layout around them fails.
        R"({"a":[1,,2]})", R"({"a":[1 2]})", R"({"a" 1})", R"({"a":fals})", R"({"a":1e5e})", R"({"a":-})",
        R"({"a":5e,"b":1})", R"({"a":x})", R"({"a":{"b":1 "c":2}})", R"({"a":{"b" 2}})", R"({"a":[{"b":[1]},[2,{}] 3]})",
        "{\"a\":\"x\ny\"}", "{\"a\":\"\r\"}", "{\"a\":\"x\\\"}", "{\"a\":\"\\u12\"}", "{\"a\":[\"\\ud83d\\u00\"]}",
        "{\"a\":" + deep + "}", "{\"a\":{\"a\":{\"a\":" + deep + "}}}", "{\"a\":1,\n\t\"b\" 2}", "{\"\\u0061\" 1}",
        // Cut short anywhere.
        R"({"a":[1,{"b":"x)", R"({"a":12)", R"({"a":-1.5)", R"({"a":[1)", R"({"a":{"b":[1])", R"({"a":{"b":{)",
        R"({"a)", R"({"a\)", R"({"a":"\u00)", R"({"a":tru)", R"({"a":{"b" 1)",
        // Read: every form of value, names alike or escaped, and members of one name repeated.
        R"({"a":1,"b":-2.5e3,"c":007,"s":"x\ty\u00e9","l":[1,[2],{"a":[]}],"o":{"a":{"b":"\""},"z":null}})",
        R"({"a":1,"a":{"x":1},"b":[1],"b":[2],"c":{},"c":3,"\u0061":4,"s":true,"s":[false]})",
        R"({"a":123456789012345678901234567890,"b":-.5,"c":1.5e-3,"l":[0.1,-0,9007199254740993,1e400]})",
        R"({"b":{"a":[{"a":1,"c":2}],"l":"t"},"a":[[{"s":1,"c":{"a":2}}]]})",
        R"({"a":1} )", R"([1])", R"("s")", R"(4)",
        // Texts with a code 0, bytes that are no UTF-8 and escapes, in names and values.
        std::string("{\"a\":\"x") + '\0' + "y\",\"b\":\"\xff\xfe\",\"\\u0063\":\"\\ud83d\\ude00\\u0000z\\n\"}",
        std::string("{\"a") + '\0' + "\":1,\"a\":2,\"s\":\"\\\"\\/\\b\"}",
    };
    for (const std::string& entry : entries) {
        // Within a file, and as its last bytes.
        for (const std::string& text : {R"({"name":"m","parts":[{"a":1},)" + entry + R"(,{"b":2}],"z":[1]})",
                                        "{\"parts\":[\n\t" + entry}) {
            Counts before;
            // The map read sets the expected outcome and the tape read must match it, so no tree
            // or message is listed here. In the second form the text stops right after the entry
            // with the array still open, so even a sound entry ends in a refusal.
            const ReadOutcome full = read_entries(text, false);
            EXPECT_EQ(read_entries(text, true), full) << text;
            before.expect_same(text);
        }
    }
}

// The nesting a writer checks before it writes: brackets inside strings, escaped quotes among
// them, do not count.
TEST(JsonReader, TheTextDepthCountsOnlyArraysAndObjects) {
    const struct {
        const char* text;
        int depth;
    } cases[] = {
        {"", 0},
        {"{}", 1},
        {"{\"a\": [1, [2]], \"b\": {}}", 3},
        {"{\"a\": \"[[[{{\"}", 1},
        {"{\"a\": \"\\\"[[\", \"b\": [\"]]]\"]}", 2},
    };
    // The result is the greatest depth reached, not the number of brackets: in the third case the
    // object, its array and the inner array make 3, and the later {} at level 2 adds nothing.
    for (const auto& c : cases) EXPECT_EQ(json_text_depth(c.text), c.depth) << c.text;
}
