// Kelvora's own JSON reader on any bytes: a file it refuses leaves no list or map behind and says
// where it stopped, and a check that builds little refuses it alike; a tree it reads has the kinds its type map names, and the writer's text of it
// reads back into a tree the writer writes alike, from then on in the same bytes.
#include <cstddef>
#include <cstdint>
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

// Names a check keeps whole and by their place, among those the seeds hold.
const JsonKeep check_keep({"a", "n", "parts"}, {"b", "s", "from"});

void destroy_tree(const Value& value) {
    if (value.is_map()) ds_map_destroy(value.id());
    else if (value.is_list()) ds_list_destroy(value.id());
}

// The check refuses what the read refuses, with the same message and place, and reads the root alike.
void check_agrees(const std::uint8_t* data, std::size_t size) {
    const std::span bytes(data, size);
    const auto entry = [](const Value&) {};
    const Value read = json_read_each(bytes, "parts", entry);
    const std::string error = json_error;
    const long long line = json_line, column = json_column;
    const Value checked = json_check_each(bytes, "parts", check_keep, [&](const Value& kept) {
        if (!kept.is_map()) return;
        for (const JsonKeep::Name& name : check_keep.names()) {
            const Value at = ds_map_find_value(kept.id(), std::string(name.text));
            if (name.at && at.is_number()) {
                const Value value = json_read_at(bytes, std::size_t(at.num));
                FUZZ_REQUIRE(!value.is_undefined());
                destroy_tree(value);
            }
        }
    });
    FUZZ_REQUIRE(read.is_map() == checked.is_map());
    FUZZ_REQUIRE(json_error == error && json_line == line && json_column == column);
    if (read.is_map()) {
        const std::string root_read = written(read), root_checked = written(checked);
        FUZZ_REQUIRE(root_read == root_checked);
    }
    destroy_tree(read);
    destroy_tree(checked);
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
    check_agrees(data, size);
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
