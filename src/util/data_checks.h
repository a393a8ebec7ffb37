// Arrays, list and map checks, record creation and small helpers used everywhere.
//
// An array is a std::vector<Value> (`Array`), indexed from 0; arrays hold values, so copies are
// independent. Points and matrices of the maths helpers are std::array and copy as values.
#pragma once
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/value.h"

using Array = std::vector<Value>;

// A new array of the values in order; array() is empty.
template <class... Values>
Array array(const Values&... values) {
    return Array{Value(values)...};
}

// An independent copy; anything that is not an array gives a new empty array.
template <class T>
std::vector<T> array_copy_1d(const std::vector<T>& a) {
    return a;
}
template <class T, std::size_t N>
std::array<T, N> array_copy_1d(const std::array<T, N>& a) {
    return a;
}
inline Array array_copy_1d(const Value&) { return Array(); }

// Appends value to target in place and returns target. An array's elements are appended one by
// one (one level deep); adding an array to itself appends its elements once.
Array& array_add(Array& target, const Value& value);
Array& array_add(Array& target, const Array& values);
// A target that is not an array starts a new one.
Array array_add(const Value& not_an_array, const Value& value);
Array array_add(const Value& not_an_array, const Array& values);

// Numbers equal within 0.00001; other values equal in kind and content.
bool value_equals(const Value& a, const Value& b);

// True when every element equals value; true for an empty array.
template <class Range>
    requires requires(const Range& r) { r.begin(); r.end(); }
bool array_compare_value(const Range& a, const Value& value) {
    for (const auto& e : a)
        if (!value_equals(Value(e), value)) return false;
    return true;
}
// Anything that is not an array counts as empty.
inline bool array_compare_value(const Value&, const Value&) { return true; }

// Deletes the first entry equal to value, if any.
void ds_list_delete_value(int list, const Value& value);
// True only for a value holding the id of a list (map) that exists: a plain number never names
// a container, even one equal to a live container's id.
bool ds_list_valid(const Value& value);
bool ds_map_valid(const Value& value);

// Makes a record of the type, its Create handler run, and returns its id (noone for a bad
// type). Named so because `new` is a keyword.
int new_record(int type);

// "yes" for a flag above 0.5, else "no".
std::string yesno(double flag);

// Start-up hooks with nothing to do: constants are compile-time here.
void enums();
void macros();
