#include "model/save_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/element_record.h"
#include "model/model_root.h"
#include "model/texture_record.h"
#include "runtime/random.h"

double save_id_seed = 0;

namespace {

// Save id to the records holding it. Ids are unique in practice; several holders are kept anyway
// so that lookups give what a search over all records would. The key is the holder's own text,
// which stays put while it is indexed: one small node a record, no copy of the text.
using Index = std::unordered_multimap<std::string_view, const Record*>;

Index& index() {
    static auto* table = new Index();  // outlives the records destroyed at exit
    return *table;
}

void index_remove(const std::string& text, const Record* owner) {
    if (text.empty()) return;
    auto [from, to] = index().equal_range(text);
    for (auto it = from; it != to; ++it)
        if (it->second == owner) {
            index().erase(it);
            return;
        }
}

bool alive(const Record* r) { return r->id != noone && instance_find(r->id) == r; }

std::uint64_t seed_bits(double seed) {
    if (!std::isfinite(seed)) return 0;
    return std::uint64_t(std::int64_t(std::clamp(seed, -9.2e18, 9.2e18)));
}

// Open SaveIdsKept scopes, whether a draw was skipped in them, and the seed the last one had.
int kept_depth = 0;
bool kept_skipped = false;
double kept_last_seed = 0;

}  // namespace

SaveIdsKept::SaveIdsKept() { ++kept_depth; }

SaveIdsKept::~SaveIdsKept() {
    if (--kept_depth > 0 || !kept_skipped) return;
    kept_skipped = false;
    save_id_seed = kept_last_seed;
    save_id_create();
}

SaveId::~SaveId() { index_remove(text_, owner_); }

SaveId& SaveId::operator=(const std::string& text) {
    if (text == text_) return *this;
    index_remove(text_, owner_);
    text_ = text;
    if (!text_.empty()) index().emplace(std::string_view(text_), owner_);
    return *this;
}

std::string save_id_create() {
    if (kept_depth > 0) {
        kept_skipped = true;
        kept_last_seed = save_id_seed;
        save_id_seed += 1;
        return "";
    }
    random_set_seed(seed_bits(save_id_seed));
    std::string id;
    do {
        id.clear();
        for (int i = 0; i < 16; ++i) {
            int digit = irandom_range('0', '9');
            int letter = irandom_range('A', 'Z');
            id += char(choose(digit, letter));
        }
    } while (save_id_find(id) != noone);  // a clash draws on without seeding again
    save_id_seed += 1;
    return id;
}

int save_id_find(const std::string& id) {
    if (id.empty()) return noone;
    auto [from, to] = index().equal_range(id);
    // The root first, then the newest element, then the newest texture.
    int element = noone, texture = noone;
    for (auto it = from; it != to; ++it) {
        const Record* r = it->second;
        if (!alive(r)) continue;
        if (r == app_root()) return r->id;
        if (r->object_index == obj_model_element) element = std::max(element, r->id);
        else if (r->object_index == obj_texture) texture = std::max(texture, r->id);
    }
    return element != noone ? element : texture;
}

int save_id_find(const char* id) { return id ? save_id_find(std::string(id)) : noone; }

int save_id_find(const Value& id) { return id.is_text() ? save_id_find(id.str()) : noone; }

std::string save_id_get(int record) {
    if (app_root() && record == app_root()->id && app_root()->id != noone) return app_root()->save_id;
    if (auto* el = rec<ModelElement>(record)) return el->save_id;
    if (auto* tex = rec<Texture>(record)) return tex->save_id;
    return "";
}

std::string save_id_get(const Value& record) {
    // Only a number can name a record; a container id is not one.
    return record.is_number() && std::isfinite(record.num) && std::fabs(record.num) < 2e9
               ? save_id_get(int(record.num))
               : "";
}
