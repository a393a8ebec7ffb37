// The untyped value of the runtime: map and list entries, list-item values, script arguments.
// A list or map id keeps its kind, so a plain number never names a container.
#pragma once
#include <cmath>
#include <string>
#include <utility>

constexpr int noone = -4;

struct Value {
    enum class Kind : unsigned char { Undefined, Number, Text, List, Map };

    Kind kind = Kind::Undefined;
    double num = 0;
    std::string text;

    Value() = default;
    Value(const Value&) = default;
    Value& operator=(const Value&) = default;
    // Only a text moves its string: the others carry none, and a string move is not free.
    Value(Value&& o) noexcept
        : kind(o.kind), num(o.num), text(o.kind == Kind::Text ? std::move(o.text) : std::string()) {}
    Value& operator=(Value&& o) noexcept {
        kind = o.kind;
        num = o.num;
        if (o.kind == Kind::Text) text = std::move(o.text);
        else text.clear();
        return *this;
    }
    Value(double n) : kind(Kind::Number), num(n) {}
    Value(int n) : kind(Kind::Number), num(n) {}
    Value(long long n) : kind(Kind::Number), num(double(n)) {}
    Value(bool b) : kind(Kind::Number), num(b ? 1 : 0) {}
    Value(std::string s) : kind(Kind::Text), text(std::move(s)) {}
    Value(const char* s) : kind(Kind::Text), text(s) {}

    static Value list(int id) { Value v{double(id)}; v.kind = Kind::List; return v; }
    static Value map(int id) { Value v{double(id)}; v.kind = Kind::Map; return v; }

    bool is_undefined() const { return kind == Kind::Undefined; }
    bool is_number() const { return kind == Kind::Number; }
    bool is_text() const { return kind == Kind::Text; }
    bool is_list() const { return kind == Kind::List; }
    bool is_map() const { return kind == Kind::Map; }

    // The number, or 0 for a text or undefined; a container gives its id.
    double real() const { return kind == Kind::Text || kind == Kind::Undefined ? 0 : num; }
    int id() const { return int(num); }
    const std::string& str() const { return text; }

    // Exact equality of kind and content, as the containers compare entries.
    bool operator==(const Value& o) const {
        if (kind != o.kind) {
            // a number and a container id of the same number are not the same value
            return false;
        }
        if (kind == Kind::Text) return text == o.text;
        if (kind == Kind::Undefined) return true;
        return num == o.num;
    }
    bool operator!=(const Value& o) const { return !(*this == o); }

    // Ordering for map keys: undefined, numbers, texts, lists, maps.
    bool operator<(const Value& o) const {
        if (kind != o.kind) return kind < o.kind;
        if (kind == Kind::Text) return text < o.text;
        return num < o.num;
    }
};
