#include "render/shape_batches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "model/model_revision.h"
#include "model/texture_record.h"
#include "model/vbuffers.h"
#include "render/shape_world_matrix.h"
#include "runtime/containers.h"
#include "runtime/maths.h"
#include "runtime/vertex_buffers.h"

bool shape_batches_enabled = true;

namespace {

enum : unsigned char { not_drawn, drawn_alone, batched };

// What decides a chunk's batch, per shape of its parts.
struct Entry {
    int part, shape, vbuffer, sprite;
    unsigned char kind;
    bool operator==(const Entry&) const = default;
};

// A batched shape of the walk, with what its slot needs.
struct SlotSource {
    const ModelElement* part;
    const ModelElement* shape;
    double position[4];  // the last column of its world matrix
};

// A slot's source as a chunk keeps it, for sending its values again: the position as the slot
// takes it, in single precision.
struct SlotKept {
    const ModelElement* part;
    const ModelElement* shape;
    float position[4];
};

struct Chunk {
    int batch = -1;
    std::vector<Entry> entries;
    std::vector<ShapeRun> runs;
    std::vector<SlotKept> sources;  // of the last walk, in the order of the slots
    int slots = 0;      // the batched shapes, in the order of the entries
    unsigned walk = 0;  // the last walk that drew it
    // What the slots hold, per variant.
    struct Sent {
        // The model revision less the selection changes, plus one, whose values the slots hold;
        // 0 for nothing yet.
        std::uint64_t revision = 0;
        bool own = false;  // the identity colours are the shapes' ids; else those below
        std::vector<double> identities;  // per slot, what a pass's identity gave
    } sent[vertex_batch_variants];
};

std::unordered_map<int, Chunk> chunks;  // by the id of their first part
unsigned walks = 0;

// What the last whole walk saw: while the model is as it was then, the passes that follow (the
// other passes of a frame, every frame of a turning camera) take its chunks as they are instead of
// visiting every shape of a large model again. Element addresses stay valid meanwhile, since a
// record destroyed bumps the revision.
struct Walked {
    bool valid = false;
    std::uint64_t revision = 0;
    int default_sprite = -1;
    std::vector<Value> parts;
    std::vector<Chunk*> chunks;  // in the drawing order; a chunk erased ends the walk's validity
} walked;

// Kept from walk to walk, so a frame allocates nothing.
std::vector<Entry> part_entries, chunk_entries;
std::vector<SlotSource> part_sources, chunk_sources;
std::vector<ShapeRun> runs;
std::vector<int> buffers;

// The part's turn and scale as the world matrix uniform takes them: parts whose matrices agree
// there draw each other's batched shapes alike.
using Turn = std::array<float, 12>;

Turn turn_of(const mat4& m) {
    Turn t;
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = float(m[i]);
    return t;
}

// About one part in 128, picked by its id alone, begins a chunk whatever came before it, so the
// ends of the chunks depend only on the parts near them.
bool starts_chunk(int part) { return (std::uint32_t(part) * 2654435761u) >> 25 == 0; }

int sprite_of(const ModelElement& shape, int default_sprite) {
    const Texture* tex = shape.res == noone ? nullptr : rec<Texture>(shape.res);
    return tex ? tex->sprite : default_sprite;
}

// A batch gives its shapes the part's matrix with a column of their own: a shape whose matrix
// turns or scales as well is drawn on its own.
bool moves_only(const mat4& world, const mat4& part) {
    for (std::size_t i = 0; i < 12; ++i)
        if (float(world[i]) != float(part[i]) && !(std::isnan(world[i]) && std::isnan(part[i]))) return false;
    return true;
}

// The part's entries and the sources of its batched shapes; how many of those there are.
int walk_part(const ModelElement& part, int default_sprite) {
    part_entries.clear();
    part_sources.clear();
    const std::vector<Value>* shapes = ds_list_values(part.shape_list);
    if (!shapes) return 0;
    const bool part_hidden = part.hidden || part.tree_hidden;
    for (const Value& v : *shapes) {
        const ModelElement* shape = rec<ModelElement>(v);
        if (!shape) continue;
        unsigned char kind = not_drawn;
        mat4 world{};
        if (!part_hidden && !shape->hidden && !shape->tree_hidden && shape->shape_vbuffer != noone) {
            kind = drawn_alone;
            if (!shape->item_bounce && !shape->face_camera) {
                // The shape's world matrix: its own (a move to its position) after the part's.
                world = shape_world_matrix(shape->matrix, part.matrix_parent, false, false, 0, point3D(0));
                if (moves_only(world, part.matrix_parent)) kind = batched;
            }
        }
        part_entries.push_back({part.id, shape->id, shape->shape_vbuffer, sprite_of(*shape, default_sprite), kind});
        if (kind == batched) part_sources.push_back({&part, shape, {world[12], world[13], world[14], world[15]}});
    }
    return int(part_sources.size());
}

void rebuild(Chunk& c) {
    c.runs.clear();
    c.slots = 0;
    buffers.clear();
    for (const Entry& e : c.entries) {
        if (e.kind == not_drawn) continue;
        if (e.kind == drawn_alone) {
            c.runs.push_back({e.shape, e.part});
            continue;
        }
        const int slot = int(buffers.size());
        buffers.push_back(e.vbuffer);
        ShapeRun* last = c.runs.empty() ? nullptr : &c.runs.back();
        if (last && last->shape == noone && last->sprite == e.sprite && last->to == slot &&
            slot % vertex_batch_block_slots != 0)
            ++last->to;
        else
            c.runs.push_back({noone, e.part, e.sprite, -1, slot, slot + 1});
    }
    if (buffers.empty()) return;
    if (c.batch < 0) c.batch = vertex_batch_create();
    if (vertex_batch_build(c.batch, buffers, vbuffer_lead_vertices)) {
        c.slots = int(buffers.size());
        for (ShapeRun& run : c.runs)
            if (run.shape == noone) run.batch = c.batch;
        return;
    }
    // Buffers that cannot share a batch are drawn one by one.
    c.runs.clear();
    for (const Entry& e : c.entries)
        if (e.kind != not_drawn) c.runs.push_back({e.shape, e.part});
}

// The slot's values as the per-shape uniforms would take them.
void colour_values(double colour, double alpha, double* out) {
    const long long c = std::fabs(colour) < 9.0e18 ? static_cast<long long>(colour) : 0;
    out[0] = double(c & 255) / 255;
    out[1] = double((c >> 8) & 255) / 255;
    out[2] = double((c >> 16) & 255) / 255;
    out[3] = alpha;
}

void send_slot(Chunk& c, std::size_t slot, double id, int variant) {
    const SlotKept& s = c.sources[slot];
    double values[vertex_batch_slot_values] = {};
    for (int k = 0; k < 4; ++k) values[k] = s.position[k];
    colour_values(s.shape->color_blend, s.shape->color_alpha, values + 4);
    colour_values(s.shape->color_mix, s.shape->color_mix_percent, values + 8);
    colour_values(id < 0 ? 0 : id, id < 0 ? 0 : 1, values + 12);
    values[16] = s.shape->color_brightness;
    vertex_batch_set_slot(c.batch, int(slot), values, variant);
}

void send_slots(Chunk& c, double (*identity)(const ModelElement&, const ModelElement&), int variant) {
    if (variant < 0 || variant >= vertex_batch_variants) {
        for (std::size_t slot = 0; slot < c.sources.size(); ++slot) {
            const SlotKept& s = c.sources[slot];
            send_slot(c, slot, identity ? identity(*s.part, *s.shape) : s.shape->id, variant);
        }
        return;
    }
    Chunk::Sent& sent = c.sent[std::size_t(variant)];
    const std::uint64_t now = model_revision_unselected() + 1;
    const bool values_kept = sent.revision == now;
    if (!identity) {
        // The model's own values sent at this revision are still in place.
        if (values_kept && sent.own) return;
        for (std::size_t slot = 0; slot < c.sources.size(); ++slot) send_slot(c, slot, c.sources[slot].shape->id, variant);
        sent.revision = now;
        sent.own = true;
        return;
    }
    // A pass that numbers its shapes asks for every identity (it keeps a table of them), but a
    // slot is written again only where its identity or the model changed: after a change of the
    // selection alone, the same walk numbers the shapes alike.
    const bool compare = values_kept && !sent.own && sent.identities.size() == c.sources.size();
    if (!compare) sent.identities.assign(c.sources.size(), 0);
    for (std::size_t slot = 0; slot < c.sources.size(); ++slot) {
        const SlotKept& s = c.sources[slot];
        const double id = identity(*s.part, *s.shape);
        if (compare && sent.identities[slot] == id) continue;
        sent.identities[slot] = id;
        send_slot(c, slot, id, variant);
    }
    sent.revision = now;
    sent.own = false;
}

// The world boxes of the chunk's batched runs: each slot's box through its part's turn and
// scale, moved to its position. sources: the walk's, in the order of the slots.
void bound_runs(Chunk& c, std::span<const SlotSource> sources) {
    const std::span<const float> boxes = vertex_batch_bounds(c.batch);
    for (ShapeRun& run : c.runs) {
        run.bounded = false;
        if (run.shape != noone || run.to > int(sources.size()) || std::size_t(run.to) * 6 > boxes.size()) continue;
        double least[3] = {INFINITY, INFINITY, INFINITY}, most[3] = {-INFINITY, -INFINITY, -INFINITY};
        bool known = true;
        for (int slot = run.from; slot < run.to && known; ++slot) {
            const SlotSource& s = sources[std::size_t(slot)];
            const float* box = &boxes[std::size_t(slot) * 6];
            if (box[0] > box[3] || box[1] > box[4] || box[2] > box[5]) continue;  // no vertices
            known = s.position[3] == 1;
            const mat4& m = s.part->matrix_parent;
            for (int k = 0; k < 3 && known; ++k) {
                double centre = s.position[k], reach = 0;
                for (int j = 0; j < 3; ++j) {
                    const double turn = float(m[std::size_t(j * 4 + k)]);
                    centre += turn * ((double(box[j]) + box[j + 3]) / 2);
                    reach += std::fabs(turn) * ((double(box[j + 3]) - box[j]) / 2);
                }
                // A little over, for the rounding of single-precision vertices.
                reach += 1e-3 * (std::fabs(centre) + reach) + 1e-3;
                known = std::isfinite(centre) && std::isfinite(reach);
                least[k] = std::min(least[k], centre - reach);
                most[k] = std::max(most[k], centre + reach);
            }
        }
        if (!known || !(least[0] <= most[0] && least[1] <= most[1] && least[2] <= most[2])) continue;
        run.bounded = true;
        for (int k = 0; k < 3; ++k) {
            run.least[k] = std::nextafter(float(least[k]), -INFINITY);
            run.most[k] = std::nextafter(float(most[k]), INFINITY);
        }
    }
}

// The chunk walked into chunk_entries, brought up to date, its slots filled and its runs added.
void chunk_done(int first, double (*identity)(const ModelElement&, const ModelElement&), int variant) {
    Chunk& c = chunks[first];
    c.walk = walks;
    const bool lost = c.slots > 0 && !vertex_batch_usable(c.batch);
    if (lost || chunk_entries != c.entries) {
        c.entries = chunk_entries;
        rebuild(c);
        for (Chunk::Sent& sent : c.sent) sent.revision = 0;
    }
    // Entries that match give the batched shapes in the order of their slots.
    if (c.sources.capacity() < chunk_sources.size()) std::vector<SlotKept>().swap(c.sources);
    c.sources.clear();
    c.sources.reserve(chunk_sources.size());
    for (const SlotSource& s : chunk_sources) {
        const double* p = s.position;
        c.sources.push_back({s.part, s.shape, {single(p[0]), single(p[1]), single(p[2]), single(p[3])}});
    }
    if (c.slots > 0) {
        bound_runs(c, chunk_sources);
        send_slots(c, identity, variant);
    }
    runs.insert(runs.end(), c.runs.begin(), c.runs.end());
    walked.chunks.push_back(&c);
}

// The last walk's chunks again, when nothing it saw has changed; false when a walk is needed.
bool walk_again(std::span<const Value> parts, int default_sprite,
                double (*identity)(const ModelElement&, const ModelElement&), int variant) {
    if (!walked.valid || walked.revision != model_revision_unselected() || walked.default_sprite != default_sprite ||
        !std::equal(parts.begin(), parts.end(), walked.parts.begin(), walked.parts.end()))
        return false;
    for (const Chunk* c : walked.chunks)
        if (c->slots > 0 && !vertex_batch_usable(c->batch)) return false;
    for (Chunk* c : walked.chunks) {
        c->walk = walks;
        if (c->slots > 0) send_slots(*c, identity, variant);
        runs.insert(runs.end(), c->runs.begin(), c->runs.end());
    }
    return true;
}

void forget(Chunk& c) {
    if (c.batch >= 0) vertex_batch_delete(c.batch);
}

}  // namespace

const std::vector<ShapeRun>& shape_batch_runs(std::span<const Value> parts, int default_sprite,
                                              double (*identity)(const ModelElement&, const ModelElement&),
                                              int variant) {
    ++walks;
    runs.clear();
    if (walk_again(parts, default_sprite, identity, variant)) return runs;
    walked.valid = false;
    walked.chunks.clear();
    std::size_t drawn = 0;
    int first = noone, taken = 0;
    Turn turn{};
    for (const Value& v : parts) {
        const ModelElement* part = rec<ModelElement>(v);
        if (!part) continue;
        const int count = walk_part(*part, default_sprite);
        const Turn own = count > 0 ? turn_of(part->matrix_parent) : Turn{};
        if (first != noone && (starts_chunk(part->id) || (count > 0 && taken > 0 &&
                                                          (taken + count > vertex_batch_block_slots || own != turn)))) {
            chunk_done(first, identity, variant);
            ++drawn;
            first = noone;
        }
        if (first == noone) {
            first = part->id;
            taken = 0;
            chunk_entries.clear();
            chunk_sources.clear();
        }
        chunk_entries.insert(chunk_entries.end(), part_entries.begin(), part_entries.end());
        chunk_sources.insert(chunk_sources.end(), part_sources.begin(), part_sources.end());
        if (count > 0 && taken == 0) turn = own;
        taken += count;
    }
    if (first != noone) {
        chunk_done(first, identity, variant);
        ++drawn;
    }
    // Chunks this walk did not draw belong to parts that went or chunks that begin elsewhere now.
    if (chunks.size() > drawn + drawn / 4 + 16)
        for (auto it = chunks.begin(); it != chunks.end();) {
            if (it->second.walk == walks) {
                ++it;
                continue;
            }
            forget(it->second);
            it = chunks.erase(it);
        }
    walked.valid = true;
    walked.revision = model_revision_unselected();
    walked.default_sprite = default_sprite;
    walked.parts.assign(parts.begin(), parts.end());
    return runs;
}

void shape_batches_clear() {
    for (auto& [id, c] : chunks) forget(c);
    chunks.clear();
    walked.valid = false;
    walked.chunks.clear();
}

int shape_batch_count() { return int(chunks.size()); }
