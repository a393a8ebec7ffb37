#include "model/save_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <functional>
#include <vector>

#include "model/element_record.h"
#include "model/model_root.h"
#include "model/texture_record.h"
#include "runtime/random.h"

double save_id_seed = 0;

namespace {

// Save id to the records holding it. Ids are unique in practice; several holders are kept anyway
// so that lookups give what a search over all records would. Open addressing over the holders'
// own SaveIds, which stay put while indexed: no node and no copy of the text per record, and an
// entry is found or dropped with one probe in the common case, which removing or restoring a
// large model does once per element.
class Index {
public:
    void add(const SaveId* id) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const std::uint64_t h = hash(id->str());
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (s.id == nullptr || s.id == gone()) {
                if (s.id == nullptr) ++used_;
                s = {h, id};
                return;
            }
        }
    }
    void remove(const SaveId* id) {
        if (slots_.empty()) return;
        const std::uint64_t h = hash(id->str());
        for (std::size_t i = h & mask(); slots_[i].id != nullptr; i = (i + 1) & mask())
            if (slots_[i].id == id) {
                slots_[i].id = gone();
                return;
            }
    }
    // Calls f with the owner of every entry holding text.
    template <class F>
    void each(std::string_view text, F&& f) const {
        if (slots_.empty()) return;
        const std::uint64_t h = hash(text);
        for (std::size_t i = h & mask(); slots_[i].id != nullptr; i = (i + 1) & mask()) {
            const Slot& s = slots_[i];
            if (s.hash == h && s.id != gone() && s.id->str() == text) f(s.id->owner());
        }
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        const SaveId* id = nullptr;  // null: never used; gone(): its entry was dropped
    };
    static const SaveId* gone() { return reinterpret_cast<const SaveId*>(&gone_mark); }
    static std::uint64_t hash(std::string_view text) { return std::hash<std::string_view>()(text); }
    std::size_t mask() const { return slots_.size() - 1; }
    // Rebuilds with at least twice the room of the live entries; dropped ones are left behind.
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        std::size_t live = 0;
        for (const Slot& s : old) live += s.id != nullptr && s.id != gone();
        std::size_t size = 64;
        while (size < (live + 1) * 2) size *= 2;
        slots_.assign(size, Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.id != nullptr && s.id != gone()) {
                std::size_t i = s.hash & mask();
                while (slots_[i].id != nullptr) i = (i + 1) & mask();
                slots_[i] = s;
                ++used_;
            }
    }
    static inline const char gone_mark = 0;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;  // slots not null, dropped ones included
};

Index& index() {
    static auto* table = new Index();  // outlives the records destroyed at exit
    return *table;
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

SaveId::~SaveId() {
    if (!text_.empty()) index().remove(this);
}

SaveId& SaveId::operator=(const std::string& text) {
    if (text == text_) return *this;
    if (!text_.empty()) index().remove(this);
    text_ = text;
    if (!text_.empty()) index().add(this);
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
    // The root first, then the newest element, then the newest texture.
    int element = noone, texture = noone;
    bool root = false;
    index().each(id, [&](const Record* r) {
        if (!alive(r)) return;
        if (r == app_root()) root = true;
        else if (r->object_index == obj_model_element) element = std::max(element, r->id);
        else if (r->object_index == obj_texture) texture = std::max(texture, r->id);
    });
    if (root) return app_root()->id;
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
