#include "runtime/records.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <memory>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A freed slot stays poisoned until it is handed out again, so a record used after its destroy
// is still caught.
#define KV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KV_POISON(p, n) ((void)(p), (void)(n))
#define KV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

// Pools live as long as the program.
std::vector<RecordPool*>& every_pool() {
    static auto* pools = new std::vector<RecordPool*>();
    return *pools;
}

}  // namespace

RecordPool::RecordPool(std::size_t size, std::size_t align)
    : size_((std::max(size, std::size_t(1)) + align - 1) / align * align), align_(align) {
    every_pool().push_back(this);
}

void* RecordPool::take() {
    if (!free_.empty()) {
        void* slot = free_.back();
        free_.pop_back();
        // Emptied, the list gives its room back: refilled after a large removal, it would keep
        // megabytes for nothing.
        if (free_.empty() && free_.capacity() > 4096) std::vector<void*>().swap(free_);
        KV_UNPOISON(slot, size_);
        return slot;
    }
    if (block_left_ == 0) {
        // Blocks are never freed: the pool lives as long as the program.
        std::size_t bytes = size_ * next_block_, align = align_;
        // A large block is filled from whole huge pages: the first model of 100,000 parts then
        // costs a few hundred page faults rather than a hundred thousand.
        constexpr std::size_t huge_page = std::size_t(2) << 20;
        const bool huge = bytes >= huge_page;
        if (huge) {
            bytes = (bytes + huge_page - 1) / huge_page * huge_page;
            align = std::max(align, huge_page);
        }
        block_ = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(align)));
#ifdef MADV_HUGEPAGE
        if (huge) madvise(block_, bytes, MADV_HUGEPAGE);  // only a hint: without it, small pages
#endif
        block_left_ = bytes / size_;
        // Small records grow to blocks of two huge pages as well: removing a large model makes a
        // small copy of every element.
        next_block_ = std::min<std::size_t>(next_block_ * 2, std::max<std::size_t>(4096, (2 * huge_page) / size_));
    }
    void* slot = block_;
    block_ += size_;
    --block_left_;
    ++made_;
    return slot;
}

void RecordPool::give(void* slot) {
    KV_POISON(slot, size_);
    free_.push_back(slot);
}

void RecordPool::give_back() {
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Runs of free slots side by side, in address order; slots of two blocks never touch, as
    // each block begins past its allocation's header.
    std::vector<std::uintptr_t> slots(free_.size());
    std::transform(free_.begin(), free_.end(), slots.begin(), [](void* p) { return reinterpret_cast<std::uintptr_t>(p); });
    std::sort(slots.begin(), slots.end());
    auto run_free = [&](std::uintptr_t from, std::uintptr_t to) {
        from = (from + page - 1) / page * page;
        to = to / page * page;
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    };
    for (std::size_t i = 0; i < slots.size();) {
        std::size_t j = i + 1;
        while (j < slots.size() && slots[j] == slots[j - 1] + size_) ++j;
        run_free(slots[i], slots[j - 1] + size_);
        i = j;
    }
    const std::uintptr_t rest = reinterpret_cast<std::uintptr_t>(block_);
    if (block_left_ > 0) run_free(rest, rest + block_left_ * size_);
}

void records_give_back() {
    for (RecordPool* pool : every_pool()) pool->give_back();
}

namespace {

// Id to record through pages of 4096 ids; a page goes when its last record does.
constexpr int page_bits = 12;
constexpr std::size_t record_page_size = std::size_t(1) << page_bits;

struct Page {
    std::array<Record*, record_page_size> slots{};
    std::size_t live = 0;
};

struct World {
    std::array<RecordType, record_type_count> types;
    std::vector<std::unique_ptr<Page>> pages;
    // Per type, ids in creation order; destroyed ids are dropped lazily.
    std::array<std::vector<int>, record_type_count> by_type;
    std::array<int, record_type_count> alive_count{};
    std::int64_t next_id = 1;
};

// Never destroyed: records alive at exit are left as they are rather than torn down in an order
// their owners never asked for.
World& world() {
    static World* w = new World();
    return *w;
}

constexpr std::int64_t max_id = INT_MAX;

bool valid_index(int index) { return index >= 0 && index < record_type_count; }

Record* find(int id) {
    if (id <= 0) return nullptr;
    const auto& pages = world().pages;
    const std::size_t p = std::size_t(id) >> page_bits;
    if (p >= pages.size() || !pages[p]) return nullptr;
    return pages[p]->slots[std::size_t(id) & (record_page_size - 1)];
}

void table_put(int id, Record* r) {
    auto& pages = world().pages;
    const std::size_t p = std::size_t(id) >> page_bits;
    if (p >= pages.size()) pages.resize(p + 1);
    if (!pages[p]) pages[p] = std::make_unique<Page>();
    pages[p]->slots[std::size_t(id) & (record_page_size - 1)] = r;
    ++pages[p]->live;
}

void table_remove(int id) {
    auto& pages = world().pages;
    const std::size_t p = std::size_t(id) >> page_bits;
    Page& page = *pages[p];
    page.slots[std::size_t(id) & (record_page_size - 1)] = nullptr;
    if (--page.live == 0) pages[p].reset();
}

void compact(int index) {
    auto& ids = world().by_type[std::size_t(index)];
    if (ids.size() > 64 && ids.size() > 2 * std::size_t(world().alive_count[std::size_t(index)])) {
        std::erase_if(ids, [](int id) { return !find(id); });
    }
}

void release(Record* r) {
    RecordPool* pool = r->pool;
    if (!pool) {
        delete r;
        return;
    }
    r->~Record();
    pool->give(r);
}

}  // namespace

void record_type_set(int index, const RecordType& type) {
    if (valid_index(index)) world().types[std::size_t(index)] = type;
}

const RecordType& record_type_get(int index) {
    static const RecordType none;
    return valid_index(index) ? world().types[std::size_t(index)] : none;
}

int instance_create(int index) {
    World& w = world();
    if (!valid_index(index) || w.next_id > max_id) return noone;
    const RecordType& type = w.types[std::size_t(index)];
    Record* r = type.make ? type.make() : record_make<Record>();
    const int id = int(w.next_id++);
    r->id = id;
    r->object_index = index;
    table_put(id, r);
    w.by_type[std::size_t(index)].push_back(id);
    ++w.alive_count[std::size_t(index)];
    if (type.on_create) type.on_create(*r);
    return id;
}

void instance_destroy(int id) {
    Record* r = find(id);
    if (!r) return;
    // A destroy nested inside the record's own Destroy handler does nothing.
    if (r->destroying) return;
    r->destroying = true;
    const int index = r->object_index;
    World& w = world();
    const RecordType& type = w.types[std::size_t(index)];
    if (type.on_destroy) type.on_destroy(*r);  // the record still exists while it runs
    table_remove(id);
    release(r);
    --w.alive_count[std::size_t(index)];
    compact(index);
}

bool instance_exists(int id) { return find(id) != nullptr; }

Record* instance_find(int id) { return find(id); }

int instance_number(int index) { return valid_index(index) ? world().alive_count[std::size_t(index)] : 0; }

std::vector<int> instance_ids(int index) {
    std::vector<int> out;
    instance_ids(index, out);
    return out;
}

void instance_ids(int index, std::vector<int>& out) {
    out.clear();
    if (!valid_index(index)) return;
    const auto& ids = world().by_type[std::size_t(index)];
    out.reserve(std::size_t(world().alive_count[std::size_t(index)]));
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (find(*it)) out.push_back(*it);
}

namespace {

// One buffer per depth of nested walks; like the world, never destroyed.
std::vector<std::unique_ptr<std::vector<int>>>& walk_buffers() {
    static auto* buffers = new std::vector<std::unique_ptr<std::vector<int>>>();
    return *buffers;
}
std::size_t walks_open = 0;

}  // namespace

InstanceWalk::InstanceWalk(int index) {
    auto& buffers = walk_buffers();
    if (walks_open == buffers.size()) buffers.push_back(std::make_unique<std::vector<int>>());
    ids_ = buffers[walks_open++].get();
    instance_ids(index, *ids_);
}

InstanceWalk::~InstanceWalk() { --walks_open; }

void instance_destroy_all() {
    for (int index = 0; index < record_type_count; ++index)
        for (int id : instance_ids(index)) instance_destroy(id);
}

std::int64_t instance_ids_left() { return std::max<std::int64_t>(0, max_id - world().next_id + 1); }

void instance_next_id_set(std::int64_t id) {
    World& w = world();
    w.next_id = std::clamp<std::int64_t>(id, w.next_id, max_id + 1);
}

float depth_single(double depth) {
    if (depth > FLT_MAX && depth <= DBL_MAX) return FLT_MAX;
    if (depth < -FLT_MAX && depth >= -DBL_MAX) return -FLT_MAX;
    return float(depth);
}
