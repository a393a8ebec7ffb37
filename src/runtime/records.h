// Records: every object of the program is one, referred to by a whole-number instance id that is
// never reused. Each type has an index; its owner registers the struct it is made of and its
// Create and Destroy handlers. Walks over a type visit the records alive when the walk starts,
// newest first, skipping any destroyed during the walk.
//
// Records of one struct come from a pool of slots kept for that struct: a destroyed record's slot
// is the next one handed out, and the pool keeps its memory, so a removal undone is built in
// memory that is already mapped; only records_give_back returns the pages of free slots. Ids map
// to records through a flat table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "runtime/value.h"

class RecordPool;

struct Record {
    int id = noone;
    int object_index = -1;
    bool destroying = false;  // its Destroy handler is running
    float depth = 0;          // drawing depth; the runtime keeps it in single precision
    RecordPool* pool = nullptr;  // where its memory came from; null: plain new
    virtual ~Record() = default;
};

// Slots of one size and alignment. Slots are handed out freed ones first (the last freed first),
// then from blocks that grow as the pool does.
class RecordPool {
public:
    RecordPool(std::size_t size, std::size_t align);
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    void* take();
    void give(void* slot);
    std::size_t slots_made() const { return made_; }
    // Gives the system the pages that lie wholly in free slots (or in the block's rest never
    // handed out); they stay mapped and come back zeroed when a slot on them is handed out.
    void give_back();

private:
    std::size_t size_, align_;
    std::vector<void*> free_;
    std::byte* block_ = nullptr;  // the block being handed out
    std::size_t block_left_ = 0, next_block_ = 16, made_ = 0;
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

// Makes a record of the type, runs its Create handler and returns its id: noone for a bad index,
// or when every id has been handed out.
int instance_create(int index);
// Runs the Destroy handler, then frees the record; a second destroy does nothing.
void instance_destroy(int id);
bool instance_exists(int id);
Record* instance_find(int id);
int instance_number(int index);
// Ids of the records of a type alive now, newest first.
std::vector<int> instance_ids(int index);
// The same into out (emptied first), whose room a per-frame walk keeps from frame to frame.
void instance_ids(int index, std::vector<int>& out);
// Destroys every record of every type (tests start from an empty world).
void instance_destroy_all();
// Every pool gives back the pages of its free slots: for when a model has gone, not per removal,
// which its undo would fill again.
void records_give_back();

// How many more records can be made: an operation that makes many checks first that they fit.
std::int64_t instance_ids_left();
// Test hook: the id the next record gets. Never goes back below an id already handed out.
void instance_next_id_set(std::int64_t id);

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

// The ids of the records of a type alive when it is made, newest first, in a buffer lent to it
// for its life: walks nested in one another each get their own, and a walk allocates nothing once
// the buffers have grown to the model.
class InstanceWalk {
public:
    explicit InstanceWalk(int index);
    ~InstanceWalk();
    InstanceWalk(const InstanceWalk&) = delete;
    InstanceWalk& operator=(const InstanceWalk&) = delete;
    const std::vector<int>& ids() const { return *ids_; }

private:
    std::vector<int>* ids_;
};

// Visits every record of T alive at the start, newest first.
template <class T, class F>
void with_all(F&& f) {
    const InstanceWalk walk(T::object_index);
    for (int id : walk.ids())
        if (T* r = rec<T>(id)) f(*r);
}

// A depth as the record keeps it: the nearest single-precision number (finite values beyond the
// single range become the largest one of that sign rather than overflowing).
float depth_single(double depth);

// The factory of a record type made of T, from T's own pool.
template <class T>
Record* record_make() {
    static RecordPool* pool = new RecordPool(sizeof(T), alignof(T));  // outlives every record
    T* r = new (pool->take()) T();
    r->pool = pool;
    return r;
}
