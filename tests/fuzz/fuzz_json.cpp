// Kelvora's own JSON reader on any bytes: a file it refuses leaves no list or map behind and says
// where it stopped, a check that builds little refuses it alike, and a decode into a tape reads
// alike; a tree it reads has the kinds its type map names, and the writer's text of it
// reads back into a tree the writer writes alike, from then on in the same bytes.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "harness.h"
#include "runtime/containers.h"
#include "util/json_reader.h"
#include "util/json_writer.h"

namespace {

std::string input_file, written_file;

// A repeated name keeps the kind of its first value while a later plain value replaces the
// value, so only a list or map tells its kind for sure.
bool kind_matches(const Value& value, int kind) {
    if (value.is_list()) return kind == json_type_array;
    if (value.is_map()) return kind == json_type_object;
    return kind >= json_type_number && kind <= json_type_object;
}

// Every object of the tree has its kinds in the type map, one for each member.
void check_kinds(const Value& value, int types) {
    if (value.is_list()) {
        for (const Value& entry : *ds_list_values(value.id())) check_kinds(entry, types);
        return;
    }
    if (!value.is_map()) return;
    const Value inner = ds_map_find_value(types, value);
    FUZZ_REQUIRE(inner.is_map());
    const int map = value.id();
    FUZZ_REQUIRE(ds_map_size(inner.id()) == ds_map_size(map));
    for (Value key = ds_map_find_first(map); !key.is_undefined(); key = ds_map_find_next(map, key)) {
        const Value member = ds_map_find_value(map, key);
        FUZZ_REQUIRE(kind_matches(member, int(ds_map_find_value(inner.id(), key).num)));
        check_kinds(member, types);
    }
}

void write_entry(const Value& value);

void write_members(int map) {
    for (Value key = ds_map_find_first(map); !key.is_undefined(); key = ds_map_find_next(map, key)) {
        const Value member = ds_map_find_value(map, key);
        if (member.is_map()) {
            json_save_object_start(key.text);
            write_members(member.id());
            json_save_object_done();
        } else if (member.is_list()) {
            json_save_array_start(key.text);
            for (const Value& entry : *ds_list_values(member.id())) write_entry(entry);
            json_save_array_done();
        } else {
            json_save_var(key.text, member);
        }
    }
}

void write_entry(const Value& value) {
    if (value.is_map()) {
        json_save_object_start();
        write_members(value.id());
        json_save_object_done();
    } else if (value.is_list()) {
        json_save_array_start();
        for (const Value& entry : *ds_list_values(value.id())) write_entry(entry);
        json_save_array_done();
    } else {
        json_save_array_value(value);
    }
}

std::string written(const Value& root);

void destroy_tree(const Value& value) {
    if (value.is_map()) ds_map_destroy(value.id());
    else if (value.is_list()) ds_list_destroy(value.id());
}

// The tape's value reads as the map read's: an object's every name gives the value the map
// holds, and the map holds no other.
bool same(const Value& value, JsonRef tape) {
    if (value.is_map()) {
        if (!tape.is_object()) return false;
        std::set<std::string> names;
        bool name = true;
        for (const JsonRef member : tape) {
            if (name) names.insert(std::string(member.text()));
            name = !name;
        }
        if (int(names.size()) != ds_map_size(value.id())) return false;
        for (const std::string& key : names)
            if (!ds_map_exists(value.id(), key) || !same(ds_map_find_value(value.id(), key), tape.find(key)))
                return false;
        return true;
    }
    if (value.is_list()) {
        const std::vector<Value>& entries = *ds_list_values(value.id());
        if (!tape.is_array() || tape.size() != entries.size()) return false;
        std::size_t i = 0;
        for (const JsonRef entry : tape)
            if (!same(entries[i++], entry)) return false;
        return true;
    }
    if (value.is_text()) return tape.is_text() && tape.text() == value.text;
    if (value.is_number())
        return tape.is_number() && (std::bit_cast<std::uint64_t>(tape.num()) == std::bit_cast<std::uint64_t>(value.num) ||
                                    (std::isnan(tape.num()) && std::isnan(value.num)));
    return false;
}

// Decoded into a tape, the entries read as the map read gives them,
// and a refusal is the same, with the same message and place.
void tape_agrees(const std::uint8_t* data, std::size_t size) {
    const std::span bytes(data, size);
    JsonTape tape;
    tape.keep_entries = true;
    std::vector<std::size_t> starts;
    const Value decoded = json_tape_each(bytes, "parts", tape, [&](JsonRef entry) { starts.push_back(entry.index()); });
    const std::string error = json_error;
    const long long line = json_line, column = json_column;
    std::size_t i = 0;
    const Value read = json_read_each(bytes, "parts", [&](const Value& entry) {
        FUZZ_REQUIRE(i < starts.size());
        FUZZ_REQUIRE(same(entry, JsonRef(&tape, starts[i++])));
    });
    FUZZ_REQUIRE(read.is_map() == decoded.is_map());
    FUZZ_REQUIRE(json_error == error && json_line == line && json_column == column);
    if (read.is_map()) {
        FUZZ_REQUIRE(i == starts.size());
        FUZZ_REQUIRE(written(read) == written(decoded));
    }
    destroy_tree(read);
    destroy_tree(decoded);
}

std::string written(const Value& root) {
    json_save_start(written_file);
    json_save_object_start();
    write_members(root.id());
    json_save_object_done();
    const std::vector<std::uint8_t> bytes = json_save_take();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string home = fuzz_environment();
    input_file = home + "input.json";
    written_file = home + "written.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input_start();
    const Census before = census();
    tape_agrees(data, size);
    FUZZ_REQUIRE_CENSUS(before);
    fuzz_write(input_file, data, size);
    const int types = ds_map_create();
    const Value root = json_load(input_file, types);
    if (root.is_undefined()) {
        FUZZ_REQUIRE(!json_error.empty());
        FUZZ_REQUIRE(json_line >= 1 && json_column >= 0);
        ds_map_destroy(types);
        FUZZ_REQUIRE_CENSUS(before);
        return 0;
    }
    FUZZ_REQUIRE(json_error.empty() && root.is_map());
    check_kinds(root, types);
    ds_map_destroy(types);

    const std::string first = written(root);
    ds_map_destroy(root.id());
    FUZZ_REQUIRE_CENSUS(before);
    fuzz_write(input_file, first);
    const Value again = json_load(input_file);
    FUZZ_REQUIRE(again.is_map());
    const std::string second = written(again);
    FUZZ_REQUIRE(same_written(first, second));
    ds_map_destroy(again.id());
    // What the writer wrote from a tree it read, it writes again in the same bytes.
    fuzz_write(input_file, second);
    const Value third = json_load(input_file);
    FUZZ_REQUIRE(third.is_map());
    FUZZ_REQUIRE(written(third) == second);
    ds_map_destroy(third.id());
    FUZZ_REQUIRE_CENSUS(before);
    return 0;
}
