/*
 * Implements the array, comparison and container helpers on top of the runtime's values; the
 * container checks test the value's kind before asking whether its id exists.
 */
#include "util/data_checks.h"

#include "runtime/containers.h"
#include "runtime/records.h"

Array& array_add(Array& target, const Value& value) {
    target.push_back(value);
    return target;
}

Array& array_add(Array& target, const Array& values) {
    if (&target == &values) {
        // Inserting a vector's own range into itself is undefined, as growing it invalidates the
        // iterators, so a copy is the source.
        Array copy = values;
        target.insert(target.end(), copy.begin(), copy.end());
    } else {
        target.insert(target.end(), values.begin(), values.end());
    }
    return target;
}

Array array_add(const Value&, const Value& value) { return Array{value}; }

Array array_add(const Value&, const Array& values) { return values; }

bool value_equals(const Value& a, const Value& b) {
    // The exact test is for equal infinities, whose difference is not a number.
    if (a.is_number() && b.is_number()) return std::fabs(a.num - b.num) <= 0.00001 || a.num == b.num;
    return a == b;
}

void ds_list_delete_value(int list, const Value& value) {
    int pos = ds_list_find_index(list, value);
    // A negative position means the value was not found.
    if (pos >= 0) ds_list_delete(list, pos);
}

bool ds_list_valid(const Value& value) { return value.is_list() && ds_list_exists(value.id()); }

bool ds_map_valid(const Value& value) { return value.is_map() && ds_map_exists_id(value.id()); }

int new_record(int type) { return instance_create(type); }

std::string yesno(double flag) { return flag > 0.5 ? "yes" : "no"; }

void enums() {}

void macros() {}
