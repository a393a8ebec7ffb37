// Reads Kelvora's own JSON files into a tree of runtime maps and lists, or one value at a time
// into a flat tape.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/heap_pages.h"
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
// The deepest nesting of arrays and objects in JSON text, strings skipped: a writer can tell that
// a read would refuse what it is about to write.
int json_text_depth(std::string_view text);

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

// One value of a tape: a number (bool and null too, as 1, 0 and noone), a string (where its text
// starts and its length, in the bytes read or in the tape's own text for one with escapes or a
// code 0), or an array or object (the index after its last node and its entries; an object's
// entries are its members, a name node then the value's nodes).
struct JsonNode {
    std::uint64_t word;  // the number's bits, the text's start, or the container's end
    std::uint32_t count;
    std::uint8_t type;
    bool own_text;
};

// Values decoded flat, one after the other, into nodes kept from value to value: reading another
// allocates nothing once the tape has grown to the largest.
class JsonTape {
public:
    void clear() {
        nodes.clear();
        text.clear();
    }
    // What it holds in memory, the room reserved beyond what it wrote not counted.
    std::size_t held_bytes() const {
        return huge_block_held(nodes.capacity() * sizeof(JsonNode), nodes.size() * sizeof(JsonNode)) +
               text.capacity();
    }
    // Room for the nodes is reserved as a read starts, up to this many: space never written to
    // costs no memory, and growing the nodes would copy them.
    static constexpr std::size_t reserve_max = std::size_t(4) << 20;
    std::vector<JsonNode, HugePageAllocator<JsonNode>> nodes;
    std::string text;
    std::span<const std::uint8_t> bytes;
    // While set, each entry handed out is decoded after those before it, which stay, instead of
    // into a cleared tape; the entry's JsonRef tells where it starts.
    bool keep_entries = false;
};

// A value in a tape, read as a map read holds it: a bool or null is a number, and an object's name
// that repeats gives the last plain value of that name, or else its first array or object. An
// absent value (what a lookup that finds nothing gives) is of no kind.
class JsonRef {
public:
    JsonRef() = default;
    JsonRef(const JsonTape* tape, std::size_t index)
        : tape_(tape && index < tape->nodes.size() ? tape : nullptr), index_(index) {}

    bool exists() const { return tape_ != nullptr; }
    // The JsonType, -1 when absent.
    int type() const { return tape_ ? node().type : -1; }
    bool is_number() const { return type() >= 0 && type() != json_type_string && type() < json_type_array; }
    bool is_text() const { return type() == json_type_string; }
    bool is_array() const { return type() == json_type_array; }
    bool is_object() const { return type() == json_type_object; }
    double num() const;
    std::string_view text() const;
    // The entries of an array, the members of an object; 0 for any other.
    std::size_t size() const { return is_array() || is_object() ? node().count : 0; }
    JsonRef find(std::string_view name) const;
    std::size_t index() const { return index_; }

    // Over an array's entries (none for any other), or an object's names and values in turn.
    class Iterator {
    public:
        Iterator(const JsonTape* tape, std::size_t index) : tape_(tape), index_(index) {}
        JsonRef operator*() const { return JsonRef(tape_, index_); }
        Iterator& operator++() {
            index_ = JsonRef(tape_, index_).after();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return index_ != o.index_; }

    private:
        const JsonTape* tape_;
        std::size_t index_;
    };
    Iterator begin() const { return Iterator(tape_, is_array() || is_object() ? index_ + 1 : index_); }
    Iterator end() const { return Iterator(tape_, is_array() || is_object() ? after() : index_); }
    // The index after the value's last node.
    std::size_t after() const;

private:
    const JsonNode& node() const { return tape_->nodes[index_]; }
    const JsonTape* tape_ = nullptr;
    std::size_t index_ = 0;
};

// json_read_each with each entry decoded into the tape (cleared before each, unless it keeps
// them) and handed out from it; the root is read alike, and a refusal is the same, with the same
// error and place.
Value json_tape_each(std::span<const std::uint8_t> bytes, std::string_view list_key, JsonTape& tape,
                     const std::function<void(JsonRef)>& each);
