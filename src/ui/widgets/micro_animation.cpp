/*
 * Keeps one animation record per key, so that a widget redrawn from scratch each frame finds its
 * eased state again. microani_set builds the key, select finds or makes the record, and publish
 * copies its positions into mcroani_arr; microani_update then writes new targets into the same
 * record. The selection is shared, so selecting another widget in between would send the targets
 * to the wrong record. A map serves lookup by key, and a flat array holds the same records for
 * walking.
 */
#include "ui/widgets/micro_animation.h"

#include <functional>
#include <unordered_map>

#include "bridge/log.h"
#include "runtime/value_text.h"

std::array<double, 10> mcroani_arr{};
int current_mcroani = noone;

namespace {

// Looked up by string_view, so a known key is found without making a std::string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, MicroAnimation*, KeyHash, std::equal_to<>> microanis;
std::vector<MicroAnimation*> records;
MicroAnimation* current = nullptr;
// The key being built; it keeps its capacity, so building allocates only for a longer key
// than any before.
std::string animation_key_buffer;

// A null record publishes zeros, so a widget without one draws at rest instead of with the
// previous widget's positions.
void publish(const MicroAnimation* m) {
    mcroani_arr[0] = m ? m->hover_ani_ease : 0;
    mcroani_arr[2] = m ? m->holding_ani_ease : 0;
    mcroani_arr[3] = m ? m->value_ani_ease : 0;
    mcroani_arr[4] = m ? m->disabled_ani_ease : 0;
    mcroani_arr[5] = m ? m->hover_ani : 0;
    mcroani_arr[7] = m ? m->holding_ani : 0;
    mcroani_arr[8] = m ? m->value_ani : 0;
    mcroani_arr[9] = m ? m->disabled_ani : 0;
}

MicroAnimation* file_new(std::string_view key) {
    MicroAnimation* m = instance_new<MicroAnimation>();
    if (!m) {
        // Out of record ids: the widget draws at rest rather than failing every frame loudly.
        static bool told = false;
        if (!told) log("Micro animation could not be made", std::string(key));
        told = true;
        return nullptr;
    }
    m->key = key;
    // The index that the push below fills; it lets the destroy event find the record without a
    // search.
    m->slot = records.size();
    records.push_back(m);
    microanis.emplace(m->key, m);
    return m;
}

void select(std::string_view key, double value, double spd) {
    auto it = microanis.find(key);
    MicroAnimation* m = it != microanis.end() ? it->second : new_animation(key, value);
    if (m && it == microanis.end()) m->spd = spd;
    current = m;
    current_mcroani = m ? m->id : noone;
    if (m) m->steps_hidden = 0;
    publish(m);
}

void micro_animation_event_destroy(Record& r) {
    auto& m = static_cast<MicroAnimation&>(r);
    auto it = microanis.find(m.key);
    // After a reset another record can be filed under the same key or slot, so both removals first
    // check that the entry is this very record.
    if (it != microanis.end() && it->second == &m) microanis.erase(it);
    if (m.slot < records.size() && records[m.slot] == &m) {
        // The last record fills the gap, which avoids shifting but changes the order: of slots 0,
        // 1 and 2, destroying slot 0 moves the record of slot 2 there.
        records[m.slot] = records.back();
        records[m.slot]->slot = m.slot;
        records.pop_back();
    }
    if (current == &m) {
        current = nullptr;
        current_mcroani = noone;
    }
}

}  // namespace

// Forgets the records without destroying them; the destroy event copes with a record that is no
// longer filed.
void micro_animations_reset() {
    microanis.clear();
    records.clear();
    current = nullptr;
    current_mcroani = noone;
    mcroani_arr.fill(0);
    animation_key_buffer.reserve(128);
}

void microani_set(std::string_view name, double suffix, double, double, double value, double spd) {
    char number[400];
    const std::size_t length = string_write(suffix, number, sizeof number);
    animation_key_buffer.assign(name);
    animation_key_buffer.append(number, length);
    select(animation_key_buffer, value, spd);
}

void microani_set(std::string_view name, std::string_view suffix, double, double, double value, double spd) {
    animation_key_buffer.assign(name);
    animation_key_buffer.append(suffix);
    select(animation_key_buffer, value, spd);
}

void microani_update(double hover, double holding, double value) {
    if (!current) return;
    current->hover = hover;
    current->holding = holding;
    current->value = value;
}

void microani_update(double hover, double holding, double value, double disabled) {
    if (!current) return;
    microani_update(hover, holding, value);
    current->disabled = disabled;
}

MicroAnimation* new_animation(std::string_view key) {
    MicroAnimation* m = file_new(key);
    if (m) m->spd = 1;
    return m;
}

MicroAnimation* new_animation(std::string_view key, double value) {
    MicroAnimation* m = new_animation(key);
    // Target and both positions start equal, so a widget that is already chosen when first drawn
    // publishes 1 at once rather than 0.
    if (m) m->value = m->value_ani = m->value_ani_ease = value;
    return m;
}

MicroAnimation* microani_find(std::string_view key) {
    auto it = microanis.find(key);
    return it == microanis.end() ? nullptr : it->second;
}

const std::vector<MicroAnimation*>& micro_animation_records() { return records; }

RecordType micro_animation_record_type() {
    return {"obj_micro_animation", &record_make<MicroAnimation>, nullptr, micro_animation_event_destroy};
}
