// Reads Kelvora's own JSON files into a tree of runtime maps and lists.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

enum JsonType {
    json_type_number = 0,
    json_type_string = 1,
    json_type_bool = 2,
    json_type_null = 3,
    json_type_array = 4,
    json_type_object = 5,
};

// Deeper files are refused rather than read with ever deeper recursion.
constexpr int json_depth_max = 512;

// What the last read left: the look-ahead byte, the position of the last byte read, the error
// message ("" when none), the value read last and its kind, and the caller's type map.
extern int json_char;
extern long long json_line;
extern long long json_column;
extern std::string json_error;
extern Value json_value;
extern int json_value_type;
extern int json_type_map;

// The root object of the file as an owned tree (free it with one ds_map_destroy), or
// undefined when the file cannot be read or does not parse; parse errors are logged as
// "JSON ERROR: <message> on line L, column C". With a type map, each object read gets an
// inner map there, keyed by the object's map, from member name to kind.
Value json_load(const std::string& file, int type_map = noone);
// The same read over bytes the caller holds, except that each entry of the root's first array
// under list_key goes to each as soon as it is read and is freed after the call: a large file
// then never stands whole in memory. The root holds an empty list under that key.
Value json_read_each(std::span<const std::uint8_t> bytes, std::string_view list_key,
                     const std::function<void(const Value&)>& each);

// The members a check builds, by name: those read whole, and those of which only the offset in
// the bytes where the value starts is kept (json_read_at reads it when wanted). At most 32; the
// texts must outlive it.
class JsonKeep {
public:
    JsonKeep(std::initializer_list<std::string_view> whole, std::initializer_list<std::string_view> at);
    struct Name {
        std::string_view text;
        bool at;
    };
    // In the order of the names, as a map keeps them.
    const std::vector<Name>& names() const { return names_; }
    // The index of the name, -1 for none.
    int find(std::string_view name) const;

private:
    std::vector<Name> names_;
    // Their first eight bytes as one word, and a bit for each of their lengths below 64: most
    // names read are told apart by these alone.
    std::vector<std::uint64_t> heads_;
    std::uint64_t lengths_ = 0;
};
// json_read_each as a check that builds little: it refuses what that refuses, with the same
// error and place, and the root is read alike, but each entry handed out holds, at every depth,
// only the members keep names (lists are read whole); everything else is only stepped over.
Value json_check_each(std::span<const std::uint8_t> bytes, std::string_view list_key, const JsonKeep& keep,
                      const std::function<void(const Value&)>& each);
// The value that starts at the offset of bytes that parsed, as it was read there; the caller owns it.
Value json_read_at(std::span<const std::uint8_t> bytes, std::size_t offset);
