#include "runtime/containers.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace {

// Ownership flags run parallel to values, but only as far as the last entry ever owned: a list
// of plain values (most of them) keeps none. Bytes rather than a std::vector<bool>, whose 40
// bytes every list would carry: a decoded file holds a list for every point it gives.
struct List {
    std::vector<Value> values;
    std::vector<std::uint8_t> owned;
};

bool owned_at(const List& l, std::size_t i) { return i < l.owned.size() && l.owned[i]; }

void set_owned(List& l, std::size_t i, bool owned) {
    if (i >= l.owned.size()) {
        if (!owned) return;
        l.owned.resize(l.values.size(), false);
    }
    l.owned[i] = owned;
}

// Orders keys as Value does, and lets a text be looked up without making a Value of it.
struct KeyOrder {
    using is_transparent = void;
    bool operator()(const Value& a, const Value& b) const { return a < b; }
    bool operator()(const Value& a, std::string_view b) const {
        return a.kind != Value::Kind::Text ? a.kind < Value::Kind::Text : std::string_view(a.text) < b;
    }
    bool operator()(std::string_view a, const Value& b) const {
        return b.kind != Value::Kind::Text ? Value::Kind::Text < b.kind : a < std::string_view(b.text);
    }
};

// Members sorted by key in one block: a map costs one allocation, not one per member. A large
// map that is given keys out of order moves into a tree, so that filling it stays n log n
// whatever order a file's keys come in.
struct TreeEntry {
    Value value;
    bool owned = false;
};
using Tree = std::map<Value, TreeEntry, KeyOrder>;

struct Map {
    std::vector<MapMember> members;
    std::unique_ptr<Tree> tree;
};

constexpr std::size_t tree_from = 512;

void to_tree(Map& m) {
    m.tree = std::make_unique<Tree>();
    for (MapMember& e : m.members)
        m.tree->emplace_hint(m.tree->end(), std::move(e.key), TreeEntry{std::move(e.value), e.owned});
    std::vector<MapMember>().swap(m.members);
}

using Members = std::vector<MapMember>;

template <class K>
Members::iterator lower(Map& m, const K& key) {
    return std::lower_bound(m.members.begin(), m.members.end(), key,
                            [](const MapMember& a, const K& k) { return KeyOrder{}(a.key, k); });
}

template <class K>
Members::iterator upper(Map& m, const K& key) {
    return std::upper_bound(m.members.begin(), m.members.end(), key,
                            [](const K& k, const MapMember& a) { return KeyOrder{}(k, a.key); });
}

template <class K>
Members::iterator find(Map& m, const K& key) {
    auto it = lower(m, key);
    return it != m.members.end() && !KeyOrder{}(key, it->key) ? it : m.members.end();
}

// Records come from blocks of many and go back to a free list, so that a file read makes and
// frees thousands of containers without a heap call each. A record given back holds no memory.
template <class T>
class Pool {
public:
    T* take() {
        if (free_.empty()) grow();
        T* t = free_.back();
        free_.pop_back();
        return t;
    }
    void give(T* t) {
        *t = T();
        free_.push_back(t);
        if (free_.size() >= trim_at_) trim();
    }
    // Records in blocks, free or not.
    std::size_t room() const {
        std::size_t n = 0;
        for (const Block& b : blocks_) n += b.count;
        return n;
    }

private:
    struct Block {
        std::unique_ptr<T[]> slots;
        std::size_t count = 0, free = 0;
    };
    void grow() {
        // Blocks double up to the largest size, and stay there however many there are.
        const std::size_t count = std::size_t(64) << std::min<std::size_t>(blocks_.size(), 6);
        blocks_.push_back({std::make_unique<T[]>(count), count});
        T* block = blocks_.back().slots.get();
        free_.reserve(free_.size() + count);
        for (std::size_t i = count; i-- > 0;) free_.push_back(block + i);
    }
    // Gives back the blocks whose every record is free: a large file's tree, read and destroyed,
    // would otherwise keep its room for good. Runs when the free records have doubled since the
    // last time, so its cost is shared out over the records given back.
    void trim() {
        std::sort(blocks_.begin(), blocks_.end(),
                  [](const Block& a, const Block& b) { return std::less<T*>()(a.slots.get(), b.slots.get()); });
        auto block_of = [&](T* t) {
            auto it = std::upper_bound(blocks_.begin(), blocks_.end(), t, [](T* p, const Block& b) {
                return std::less<T*>()(p, b.slots.get());
            });
            return it - blocks_.begin() - 1;
        };
        for (Block& b : blocks_) b.free = 0;
        for (T* t : free_) ++blocks_[std::size_t(block_of(t))].free;
        bool any = false;
        for (const Block& b : blocks_) any = any || b.free == b.count;
        if (any) {
            std::erase_if(free_, [&](T* t) {
                const Block& b = blocks_[std::size_t(block_of(t))];
                return b.free == b.count;
            });
            std::erase_if(blocks_, [](const Block& b) { return b.free == b.count; });
            if (free_.capacity() > 2 * free_.size() + 1024) std::vector<T*>(free_).swap(free_);
        }
        trim_at_ = std::max<std::size_t>(free_.size() * 2, min_trim);
    }
    static constexpr std::size_t min_trim = 64 * 1024;
    std::vector<Block> blocks_;
    std::vector<T*> free_;
    std::size_t trim_at_ = min_trim;
};

Pool<List> list_pool;
Pool<Map> map_pool;

// Ids are slots that are never reused, so a stale id never reaches a newer container. The
// slots lie in pages of many: a page whose ids are all gone is freed, so the table stays as
// large as the ids alive span and never moves as it grows.
template <class T>
class Slots {
public:
    int add(T* t) {
        const std::size_t id = made_++;
        if ((id & page_mask) == 0) {
            // The page filled before may have emptied meanwhile.
            if (!pages_.empty() && pages_.back() && pages_.back()->live == 0) pages_.back().reset();
            pages_.push_back(std::make_unique<Page>());
        }
        Page& page = *pages_.back();
        page.slot[id & page_mask] = t;
        ++page.live;
        ++live_;
        return int(id);
    }
    T* get(int id) const {
        if (id < 0 || std::size_t(id) >= made_) return nullptr;
        const Page* page = pages_[std::size_t(id) >> page_bits].get();
        return page ? page->slot[std::size_t(id) & page_mask] : nullptr;
    }
    // Detaches the record under id; it must be there.
    void remove(int id) {
        const std::size_t at = std::size_t(id) >> page_bits;
        Page& page = *pages_[at];
        page.slot[std::size_t(id) & page_mask] = nullptr;
        --live_;
        // The page being filled stays for the ids still to come.
        if (--page.live == 0 && at + 1 < pages_.size()) pages_[at].reset();
    }
    std::size_t live() const { return live_; }

private:
    static constexpr std::size_t page_bits = 12, page_mask = (std::size_t(1) << page_bits) - 1;
    struct Page {
        T* slot[std::size_t(1) << page_bits] = {};
        std::size_t live = 0;
    };
    std::vector<std::unique_ptr<Page>> pages_;
    std::size_t made_ = 0, live_ = 0;
};

Slots<List> lists;
Slots<Map> maps;

List* get_list(int id) { return lists.get(id); }
Map* get_map(int id) { return maps.get(id); }

void destroy_owned(const Value& v, bool owned) {
    if (!owned) return;
    if (v.is_list()) ds_list_destroy(v.id());
    else if (v.is_map()) ds_map_destroy(v.id());
}

bool in_range(const List* l, int pos) { return l && pos >= 0 && std::size_t(pos) < l->values.size(); }

}  // namespace

int ds_list_create() {
    return lists.add(list_pool.take());
}

void ds_list_destroy(int id) {
    List* l = get_list(id);
    if (!l) return;
    // Detach first so a cycle of owned entries cannot destroy it twice.
    lists.remove(id);
    for (std::size_t i = 0; i < l->owned.size(); ++i) destroy_owned(l->values[i], l->owned[i]);
    list_pool.give(l);
}

bool ds_list_exists(int id) { return get_list(id) != nullptr; }

int ds_list_size(int id) {
    List* l = get_list(id);
    return l ? int(l->values.size()) : 0;
}

bool ds_list_empty(int id) { return ds_list_size(id) == 0; }

void ds_list_clear(int id) {
    List* l = get_list(id);
    if (!l) return;
    std::vector<Value> values = std::move(l->values);
    std::vector<std::uint8_t> owned = std::move(l->owned);
    l->values.clear();
    l->owned.clear();
    for (std::size_t i = 0; i < owned.size(); ++i) destroy_owned(values[i], owned[i]);
}

void ds_list_add(int id, const Value& v) {
    if (List* l = get_list(id)) l->values.push_back(v);
}

void ds_list_add(int id, Value&& v) {
    if (List* l = get_list(id)) l->values.push_back(std::move(v));
}

void ds_list_reserve(int id, std::size_t count) {
    if (List* l = get_list(id)) l->values.reserve(count);
}

void ds_list_fill(int id, Value* first, Value* last) {
    List* l = get_list(id);
    if (!l || !l->values.empty()) return;
    l->values.reserve(std::size_t(last - first));
    std::size_t owned_to = 0;  // one past the last list or map
    for (Value* v = first; v != last; ++v) {
        const Value& added = l->values.emplace_back(std::move(*v));
        if (added.is_list() || added.is_map()) owned_to = l->values.size();
    }
    if (owned_to == 0) return;
    l->owned.assign(owned_to, false);
    for (std::size_t i = 0; i < owned_to; ++i) l->owned[i] = l->values[i].is_list() || l->values[i].is_map();
}

void ds_list_add_list(int id, int child) {
    if (List* l = get_list(id)) {
        l->values.push_back(Value::list(child));
        set_owned(*l, l->values.size() - 1, true);
    }
}

void ds_list_add_map(int id, int child) {
    if (List* l = get_list(id)) {
        l->values.push_back(Value::map(child));
        set_owned(*l, l->values.size() - 1, true);
    }
}

void ds_list_insert(int id, int pos, const Value& v) {
    List* l = get_list(id);
    if (!l || pos < 0 || std::size_t(pos) > l->values.size()) return;
    l->values.insert(l->values.begin() + pos, v);
    if (std::size_t(pos) < l->owned.size()) l->owned.insert(l->owned.begin() + pos, false);
}

void ds_list_set(int id, int pos, const Value& v) {
    List* l = get_list(id);
    if (!l || pos < 0) return;
    // Setting past the end pads with zeros, as the runtime does.
    if (std::size_t(pos) >= l->values.size()) l->values.resize(std::size_t(pos) + 1, Value(0));
    Value old = l->values[std::size_t(pos)];
    bool was_owned = owned_at(*l, std::size_t(pos));
    l->values[std::size_t(pos)] = v;
    set_owned(*l, std::size_t(pos), false);
    if (old != v) destroy_owned(old, was_owned);
}

void ds_list_replace(int id, int pos, const Value& v) {
    if (in_range(get_list(id), pos)) ds_list_set(id, pos, v);
}

void ds_list_delete(int id, int pos) {
    List* l = get_list(id);
    if (!in_range(l, pos)) return;
    Value old = l->values[std::size_t(pos)];
    bool was_owned = owned_at(*l, std::size_t(pos));
    l->values.erase(l->values.begin() + pos);
    if (std::size_t(pos) < l->owned.size()) l->owned.erase(l->owned.begin() + pos);
    destroy_owned(old, was_owned);
}

Value ds_list_find_value(int id, int pos) {
    List* l = get_list(id);
    if (!in_range(l, pos)) return Value();
    return l->values[std::size_t(pos)];
}

int ds_list_find_index(int id, const Value& v) {
    List* l = get_list(id);
    if (!l) return -1;
    auto it = std::find(l->values.begin(), l->values.end(), v);
    return it == l->values.end() ? -1 : int(it - l->values.begin());
}

void ds_list_mark_as_list(int id, int pos) {
    List* l = get_list(id);
    if (!in_range(l, pos)) return;
    l->values[std::size_t(pos)] = Value::list(l->values[std::size_t(pos)].id());
    set_owned(*l, std::size_t(pos), true);
}

void ds_list_mark_as_map(int id, int pos) {
    List* l = get_list(id);
    if (!in_range(l, pos)) return;
    l->values[std::size_t(pos)] = Value::map(l->values[std::size_t(pos)].id());
    set_owned(*l, std::size_t(pos), true);
}

void ds_list_copy(int dest, int source) {
    List* d = get_list(dest);
    List* s = get_list(source);
    if (!d || !s || d == s) return;
    ds_list_clear(dest);
    d->values = s->values;
    d->owned.clear();
}

void ds_list_sort(int id, bool ascending) {
    List* l = get_list(id);
    if (!l) return;
    // Numbers before texts; ownership travels with its entry.
    std::vector<std::size_t> order(l->values.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto less = [&](std::size_t a, std::size_t b) {
        const Value& x = l->values[a];
        const Value& y = l->values[b];
        bool xt = x.is_text(), yt = y.is_text();
        if (xt != yt) return !xt;
        if (xt) return x.text < y.text;
        return x.real() < y.real();
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ascending ? less(a, b) : less(b, a);
    });
    List sorted;
    sorted.values.reserve(order.size());
    for (std::size_t i : order) {
        sorted.values.push_back(std::move(l->values[i]));
        if (owned_at(*l, i)) set_owned(sorted, sorted.values.size() - 1, true);
    }
    *l = std::move(sorted);
}

const std::vector<Value>* ds_list_values(int id) {
    List* l = get_list(id);
    return l ? &l->values : nullptr;
}

int ds_map_create() {
    return maps.add(map_pool.take());
}

void ds_map_destroy(int id) {
    Map* m = get_map(id);
    if (!m) return;
    maps.remove(id);
    for (MapMember& e : m->members) destroy_owned(e.value, e.owned);
    if (m->tree)
        for (auto& [key, e] : *m->tree) destroy_owned(e.value, e.owned);
    map_pool.give(m);
}

bool ds_map_exists_id(int id) { return get_map(id) != nullptr; }

int ds_map_size(int id) {
    Map* m = get_map(id);
    if (!m) return 0;
    return int(m->tree ? m->tree->size() : m->members.size());
}

bool ds_map_empty(int id) { return ds_map_size(id) == 0; }

void ds_map_clear(int id) {
    Map* m = get_map(id);
    if (!m) return;
    Members members = std::move(m->members);
    std::unique_ptr<Tree> tree = std::move(m->tree);
    m->members.clear();
    for (MapMember& e : members) destroy_owned(e.value, e.owned);
    if (tree)
        for (auto& [key, e] : *tree) destroy_owned(e.value, e.owned);
}

bool ds_map_exists(int id, const Value& key) {
    Map* m = get_map(id);
    if (!m) return false;
    return m->tree ? m->tree->count(key) > 0 : find(*m, key) != m->members.end();
}

namespace {

// One search finds the key and places a new one; a key or value handed over as a temporary is
// moved in, not copied.
template <class K, class V>
bool map_put(int id, K&& key, V&& v, bool owned, bool replace) {
    Map* m = get_map(id);
    if (!m) return false;
    Value* value = nullptr;
    bool* value_owned = nullptr;
    if (!m->tree) {
        // Keys that come in order (ids, sorted sources) go on the end without a search.
        auto it = !m->members.empty() && m->members.back().key < key ? m->members.end() : lower(*m, key);
        const bool absent = it == m->members.end() || KeyOrder{}(key, it->key);
        if (absent && (it == m->members.end() || m->members.size() < tree_from)) {
            m->members.insert(it, MapMember{std::forward<K>(key), std::forward<V>(v), owned});
            return true;
        }
        if (absent) {
            to_tree(*m);
        } else {
            value = &it->value;
            value_owned = &it->owned;
        }
    }
    if (m->tree) {
        auto it = m->tree->lower_bound(key);
        if (it == m->tree->end() || KeyOrder{}(key, it->first)) {
            m->tree->emplace_hint(it, std::forward<K>(key), TreeEntry{std::forward<V>(v), owned});
            return true;
        }
        value = &it->second.value;
        value_owned = &it->second.owned;
    }
    if (!replace) return false;
    Value old = std::move(*value);
    const bool was_owned = *value_owned;
    *value = std::forward<V>(v);
    *value_owned = owned;
    if (old != *value) destroy_owned(old, was_owned);
    return true;
}

}  // namespace

bool ds_map_add(int id, const Value& key, const Value& v) { return map_put(id, key, v, false, false); }
void ds_map_add_list(int id, const Value& key, int child) { map_put(id, key, Value::list(child), true, false); }
void ds_map_add_map(int id, const Value& key, int child) { map_put(id, key, Value::map(child), true, false); }
void ds_map_set(int id, const Value& key, const Value& v) { map_put(id, key, v, false, true); }
void ds_map_set(int id, Value&& key, Value&& v) { map_put(id, std::move(key), std::move(v), false, true); }
void ds_map_replace(int id, const Value& key, const Value& v) { map_put(id, key, v, false, true); }
void ds_map_replace_list(int id, const Value& key, int child) { map_put(id, key, Value::list(child), true, true); }
void ds_map_replace_map(int id, const Value& key, int child) { map_put(id, key, Value::map(child), true, true); }

void ds_map_fill_sorted(int id, std::vector<MapMember>& members, std::size_t first) {
    Map* m = get_map(id);
    if (m && !m->tree && m->members.empty() && first < members.size()) {
        m->members.reserve(members.size() - first);
        for (std::size_t i = first; i < members.size(); ++i) m->members.push_back(std::move(members[i]));
    }
    members.resize(std::min(first, members.size()));
}

void ds_map_take(int id, std::vector<MapMember>& members) {
    Map* m = get_map(id);
    if (m && !m->tree && m->members.empty()) m->members.swap(members);
    members.clear();
}

void ds_map_delete(int id, const Value& key) {
    Map* m = get_map(id);
    if (!m) return;
    if (m->tree) {
        auto it = m->tree->find(key);
        if (it == m->tree->end()) return;
        TreeEntry old = std::move(it->second);
        m->tree->erase(it);
        destroy_owned(old.value, old.owned);
        return;
    }
    auto it = find(*m, key);
    if (it == m->members.end()) return;
    MapMember old = std::move(*it);
    m->members.erase(it);
    destroy_owned(old.value, old.owned);
}

const Value* ds_map_find_text(int id, std::string_view key) {
    Map* m = get_map(id);
    if (!m) return nullptr;
    if (m->tree) {
        auto it = m->tree->find(key);
        return it == m->tree->end() ? nullptr : &it->second.value;
    }
    auto it = find(*m, key);
    return it == m->members.end() ? nullptr : &it->value;
}

Value ds_map_find_value(int id, const Value& key) {
    Map* m = get_map(id);
    if (!m) return Value();
    if (m->tree) {
        auto it = m->tree->find(key);
        return it == m->tree->end() ? Value() : it->second.value;
    }
    auto it = find(*m, key);
    return it == m->members.end() ? Value() : it->value;
}

Value ds_map_find_first(int id) {
    Map* m = get_map(id);
    if (!m) return Value();
    if (m->tree) return m->tree->empty() ? Value() : m->tree->begin()->first;
    return m->members.empty() ? Value() : m->members.front().key;
}

Value ds_map_find_next(int id, const Value& key) {
    Map* m = get_map(id);
    if (!m) return Value();
    if (m->tree) {
        auto it = m->tree->upper_bound(key);
        return it == m->tree->end() ? Value() : it->first;
    }
    auto it = upper(*m, key);
    return it == m->members.end() ? Value() : it->key;
}

Value ds_map_find_last(int id) {
    Map* m = get_map(id);
    if (!m) return Value();
    if (m->tree) return m->tree->empty() ? Value() : m->tree->rbegin()->first;
    return m->members.empty() ? Value() : m->members.back().key;
}

std::vector<Value> ds_map_keys(int id) {
    std::vector<Value> keys;
    if (Map* m = get_map(id)) {
        keys.reserve(std::size_t(ds_map_size(id)));
        for (const MapMember& e : m->members) keys.push_back(e.key);
        if (m->tree)
            for (const auto& [key, e] : *m->tree) keys.push_back(key);
    }
    return keys;
}

bool ds_map_is_list(int id, const Value& key) { return ds_map_find_value(id, key).is_list(); }
bool ds_map_is_map(int id, const Value& key) { return ds_map_find_value(id, key).is_map(); }

void ds_map_copy(int dest, int source) {
    Map* d = get_map(dest);
    Map* s = get_map(source);
    if (!d || !s || d == s) return;
    ds_map_clear(dest);
    d->members.reserve(std::size_t(ds_map_size(source)));
    for (const MapMember& e : s->members) d->members.push_back(MapMember{e.key, e.value, false});
    if (s->tree)
        for (const auto& [key, e] : *s->tree) d->members.push_back(MapMember{key, e.value, false});
}

std::size_t ds_list_count() { return lists.live(); }
std::size_t ds_map_count() { return maps.live(); }
std::size_t ds_pool_room() { return list_pool.room() + map_pool.room(); }
