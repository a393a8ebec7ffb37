// Records: every object of the program is one, referred to by a whole-number instance id that is
// never reused. Each type has an index; its owner registers the struct it is made of and its
// Create and Destroy handlers. Walks over a type visit the records alive when the walk starts,
// newest first, skipping any destroyed during the walk.
#pragma once
#include <vector>

#include "runtime/value.h"

struct Record {
    int id = noone;
    int object_index = -1;
    bool destroying = false;  // its Destroy handler is running
    float depth = 0;          // drawing depth; the runtime keeps it in single precision
    virtual ~Record() = default;
};

using RecordFactory = Record* (*)();
using RecordHandler = void (*)(Record&);

struct RecordType {
    const char* name = "";
    RecordFactory make = nullptr;  // null: a plain Record
    RecordHandler on_create = nullptr;
    RecordHandler on_destroy = nullptr;
};

constexpr int record_type_count = 25;

void record_type_set(int index, const RecordType& type);
const RecordType& record_type_get(int index);

// Makes a record of the type, runs its Create handler and returns its id (noone for a bad index).
int instance_create(int index);
// Runs the Destroy handler, then frees the record; a second destroy does nothing.
void instance_destroy(int id);
bool instance_exists(int id);
Record* instance_find(int id);
int instance_number(int index);
// Ids of the records of a type alive now, newest first.
std::vector<int> instance_ids(int index);
// Destroys every record of every type (tests start from an empty world).
void instance_destroy_all();

template <class T>
T* rec(int id) {
    Record* r = instance_find(id);
    return r && r->object_index == T::object_index ? static_cast<T*>(r) : nullptr;
}

template <class T>
T* rec(const Value& v) {
    return v.is_number() ? rec<T>(int(v.num)) : nullptr;
}

template <class T>
T* instance_new() {
    return rec<T>(instance_create(T::object_index));
}

// Visits every record of T alive at the start, newest first.
template <class T, class F>
void with_all(F&& f) {
    for (int id : instance_ids(T::object_index))
        if (T* r = rec<T>(id)) f(*r);
}

// A depth as the record keeps it: the nearest single-precision number (finite values beyond the
// single range become the largest one of that sign rather than overflowing).
float depth_single(double depth);

template <class T>
Record* record_make() {
    return new T();
}
