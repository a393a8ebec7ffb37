#include "runtime/records.h"

#include <array>
#include <cfloat>
#include <memory>
#include <unordered_map>

namespace {

std::array<RecordType, record_type_count> types;
std::unordered_map<int, std::unique_ptr<Record>> records;
// Per type, ids in creation order; destroyed ids are dropped lazily.
std::array<std::vector<int>, record_type_count> by_type;
std::array<int, record_type_count> alive_count{};
int next_id = 1;
constexpr int max_id = 100000000;

bool valid_index(int index) { return index >= 0 && index < record_type_count; }

void compact(int index) {
    auto& ids = by_type[std::size_t(index)];
    if (ids.size() > 64 && ids.size() > 2 * std::size_t(alive_count[std::size_t(index)])) {
        std::erase_if(ids, [](int id) { return !records.count(id); });
    }
}

}  // namespace

void record_type_set(int index, const RecordType& type) {
    if (valid_index(index)) types[std::size_t(index)] = type;
}

const RecordType& record_type_get(int index) {
    static const RecordType none;
    return valid_index(index) ? types[std::size_t(index)] : none;
}

int instance_create(int index) {
    if (!valid_index(index) || next_id >= max_id) return noone;
    const RecordType& type = types[std::size_t(index)];
    std::unique_ptr<Record> r(type.make ? type.make() : new Record());
    r->id = next_id++;
    r->object_index = index;
    Record& ref = *r;
    records.emplace(ref.id, std::move(r));
    by_type[std::size_t(index)].push_back(ref.id);
    ++alive_count[std::size_t(index)];
    if (type.on_create) type.on_create(ref);
    return ref.id;
}

void instance_destroy(int id) {
    auto it = records.find(id);
    if (it == records.end()) return;
    Record& r = *it->second;
    // A destroy nested inside the record's own Destroy handler does nothing.
    if (r.destroying) return;
    r.destroying = true;
    int index = r.object_index;
    const RecordType& type = types[std::size_t(index)];
    if (type.on_destroy) type.on_destroy(r);  // the record still exists while it runs
    records.erase(id);
    --alive_count[std::size_t(index)];
    compact(index);
}

bool instance_exists(int id) {
    auto it = records.find(id);
    return it != records.end();
}

Record* instance_find(int id) {
    auto it = records.find(id);
    if (it == records.end()) return nullptr;
    return it->second.get();
}

int instance_number(int index) { return valid_index(index) ? alive_count[std::size_t(index)] : 0; }

std::vector<int> instance_ids(int index) {
    std::vector<int> out;
    if (!valid_index(index)) return out;
    const auto& ids = by_type[std::size_t(index)];
    out.reserve(std::size_t(alive_count[std::size_t(index)]));
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (records.count(*it)) out.push_back(*it);
    return out;
}

void instance_destroy_all() {
    for (int index = 0; index < record_type_count; ++index)
        for (int id : instance_ids(index)) instance_destroy(id);
}

float depth_single(double depth) {
    if (depth > FLT_MAX && depth <= DBL_MAX) return FLT_MAX;
    if (depth < -FLT_MAX && depth >= -DBL_MAX) return -FLT_MAX;
    return float(depth);
}
