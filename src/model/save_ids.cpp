#include "model/save_ids.h"

#include <algorithm>
#include <climits>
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
// so that lookups give what a search over all records would. Open addressing over slots of a
// hash and the holder's record id, the text read from the record itself: no node and no copy of
// the text per record, and an entry is found or dropped with one probe in the common case, which
// removing or restoring a large model does once per element.
class Index {
public:
    void add(const SaveId& id) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const std::uint32_t h = hash(id.view());
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (s.record == never_used || s.record == dropped) {
                if (s.record == never_used) ++used_;
                s = {h, id.owner()->id};
                return;
            }
        }
    }
    // A record keeps its id while its save id is indexed: ids are given before the Create
    // handler and taken back only with the record. Holders outside the record table (id noone)
    // are never found, so dropping any of their entries for a text is as good as another.
    void remove(const SaveId& id) {
        if (slots_.empty()) return;
        const std::uint32_t h = hash(id.view());
        const int record = id.owner()->id;
        for (std::size_t i = h & mask(); slots_[i].record != never_used; i = (i + 1) & mask())
            if (slots_[i].record == record && slots_[i].hash == h) {
                slots_[i].record = dropped;
                return;
            }
    }
    // Calls f with every live record whose save id is text.
    template <class F>
    void each(std::string_view text, F&& f) const {
        if (slots_.empty()) return;
        const std::uint32_t h = hash(text);
        for (std::size_t i = h & mask(); slots_[i].record != never_used; i = (i + 1) & mask()) {
            const Slot& s = slots_[i];
            if (s.hash != h || s.record == dropped) continue;
            const Record* r = instance_find(s.record);
            const SaveId* id = r ? save_id_of(r) : nullptr;
            if (id && *id == text) f(r);
        }
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        int record = never_used;
    };
    // Record ids start at 1.
    static constexpr int never_used = 0, dropped = INT_MIN;
    static const SaveId* save_id_of(const Record* r) {
        if (r == app_root()) return &app_root()->save_id;
        if (r->object_index == obj_model_element) return &static_cast<const ModelElement*>(r)->save_id;
        if (r->object_index == obj_texture) return &static_cast<const Texture*>(r)->save_id;
        return nullptr;
    }
    static std::uint32_t hash(std::string_view text) { return std::uint32_t(std::hash<std::string_view>()(text)); }
    std::size_t mask() const { return slots_.size() - 1; }
    // Rebuilds with at least twice the room of the live entries; dropped ones are left behind.
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        std::size_t live = 0;
        for (const Slot& s : old) live += s.record != never_used && s.record != dropped;
        std::size_t size = 64;
        while (size < (live + 1) * 2) size *= 2;
        slots_.assign(size, Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.record != never_used && s.record != dropped) {
                std::size_t i = s.hash & mask();
                while (slots_[i].record != never_used) i = (i + 1) & mask();
                slots_[i] = s;
                ++used_;
            }
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;  // slots ever used, dropped ones included
};

Index& index() {
    static auto* table = new Index();  // outlives the records destroyed at exit
    return *table;
}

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

void ShortText::assign(std::string_view text) {
    delete outside();
    std::memset(chars_, 0, sizeof chars_);
    if (text.size() <= sizeof chars_ && text.find('\0') == std::string_view::npos) {
        text.copy(chars_, text.size());
    } else {
        const std::string* long_text = new std::string(text);
        chars_[1] = 1;
        std::memcpy(chars_ + 8, &long_text, sizeof long_text);
    }
}

SaveId::~SaveId() {
    if (!empty()) index().remove(*this);
}

SaveId& SaveId::operator=(std::string_view text) {
    if (view() == text) return *this;
    if (!empty()) index().remove(*this);
    text_.assign(text);
    if (!empty()) index().add(*this);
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

int save_id_find(const std::string& id) { return save_id_find(std::string_view(id)); }

int save_id_find(std::string_view id) {
    if (id.empty()) return noone;
    // The root first, then the newest element, then the newest texture.
    int element = noone, texture = noone;
    bool root = false;
    index().each(id, [&](const Record* r) {
        if (r == app_root()) root = true;
        else if (r->object_index == obj_model_element) element = std::max(element, r->id);
        else if (r->object_index == obj_texture) texture = std::max(texture, r->id);
    });
    if (root) return app_root()->id;
    return element != noone ? element : texture;
}

int save_id_find(const char* id) { return id ? save_id_find(std::string_view(id)) : noone; }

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
