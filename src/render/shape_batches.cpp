#include "render/shape_batches.h"

#include <cmath>
#include <unordered_map>

#include "model/texture_record.h"
#include "model/vbuffers.h"
#include "render/shape_world_matrix.h"
#include "runtime/containers.h"
#include "runtime/vertex_buffers.h"

bool shape_batches_enabled = true;

namespace {

enum : unsigned char { not_drawn, drawn_alone, batched };

// What decides a part's batch, per shape of its list.
struct Entry {
    int shape, vbuffer, sprite;
    unsigned char kind;
    bool operator==(const Entry&) const = default;
};

struct PartBatch {
    int batch = -1;
    std::vector<Entry> entries;
    std::vector<ShapeRun> runs;
    std::vector<int> slots;  // the batched shapes, by slot
};

std::unordered_map<int, PartBatch> parts;

int sprite_of(const ModelElement& shape, int default_sprite) {
    const Texture* tex = shape.res == noone ? nullptr : rec<Texture>(shape.res);
    return tex ? tex->sprite : default_sprite;
}

// The shape's world matrix: its own matrix (a move to its position) after the part's.
mat4 world_of(const ModelElement& shape, const ModelElement& part) {
    return shape_world_matrix(shape.matrix, part.matrix_parent, false, false, 0, point3D(0));
}

// A batch gives its shapes the part's matrix with a column of their own: a shape whose matrix
// turns or scales as well is drawn on its own.
bool moves_only(const mat4& world, const mat4& part) {
    for (std::size_t i = 0; i < 12; ++i)
        if (float(world[i]) != float(part[i]) && !(std::isnan(world[i]) && std::isnan(part[i]))) return false;
    return true;
}

unsigned char kind_of(const ModelElement& shape, const ModelElement& part) {
    if (shape.hidden || shape.tree_hidden || shape.shape_vbuffer == noone) return not_drawn;
    if (shape.item_bounce || shape.face_camera) return drawn_alone;
    return moves_only(world_of(shape, part), part.matrix_parent) ? batched : drawn_alone;
}

void rebuild(PartBatch& b) {
    b.runs.clear();
    b.slots.clear();
    std::vector<int> buffers;
    for (const Entry& e : b.entries) {
        if (e.kind == not_drawn) continue;
        if (e.kind == drawn_alone) {
            b.runs.push_back({e.shape});
            continue;
        }
        const int slot = int(b.slots.size());
        b.slots.push_back(e.shape);
        buffers.push_back(e.vbuffer);
        ShapeRun* last = b.runs.empty() ? nullptr : &b.runs.back();
        if (last && last->shape == noone && last->sprite == e.sprite && last->to == slot &&
            slot % vertex_batch_block_slots != 0)
            ++last->to;
        else
            b.runs.push_back({noone, e.sprite, -1, slot, slot + 1});
    }
    if (b.slots.empty()) return;
    if (b.batch < 0) b.batch = vertex_batch_create();
    if (vertex_batch_build(b.batch, buffers, vbuffer_lead_vertices)) {
        for (ShapeRun& run : b.runs)
            if (run.shape == noone) run.batch = b.batch;
        return;
    }
    // Buffers that cannot share a batch are drawn one by one.
    std::vector<ShapeRun> alone;
    for (const Entry& e : b.entries)
        if (e.kind != not_drawn) alone.push_back({e.shape});
    b.runs = std::move(alone);
    b.slots.clear();
}

// The slot's values as the per-shape uniforms would take them.
void colour_values(double colour, double alpha, double* out) {
    const long long c = std::fabs(colour) < 9.0e18 ? static_cast<long long>(colour) : 0;
    out[0] = double(c & 255) / 255;
    out[1] = double((c >> 8) & 255) / 255;
    out[2] = double((c >> 16) & 255) / 255;
    out[3] = alpha;
}

void send_slots(const PartBatch& b, const ModelElement& part, double (*identity)(const ModelElement&)) {
    double values[vertex_batch_slot_values] = {};
    for (std::size_t slot = 0; slot < b.slots.size(); ++slot) {
        const ModelElement* shape = rec<ModelElement>(b.slots[slot]);
        if (!shape) continue;
        const mat4 world = world_of(*shape, part);
        for (std::size_t i = 0; i < 4; ++i) values[i] = world[12 + i];
        colour_values(shape->color_blend, shape->color_alpha, values + 4);
        colour_values(shape->color_mix, shape->color_mix_percent, values + 8);
        const double id = identity ? identity(*shape) : shape->id;
        colour_values(id < 0 ? 0 : id, id < 0 ? 0 : 1, values + 12);
        values[16] = shape->color_brightness;
        vertex_batch_set_slot(b.batch, int(slot), values);
    }
}

}  // namespace

const std::vector<ShapeRun>& shape_batch_runs(const ModelElement& part, int default_sprite,
                                              double (*identity)(const ModelElement&)) {
    static std::vector<Entry> now;  // kept, so a frame allocates nothing
    now.clear();
    if (const std::vector<Value>* shapes = ds_list_values(part.shape_list))
        for (const Value& v : *shapes)
            if (const ModelElement* shape = rec<ModelElement>(v))
                now.push_back(
                    {shape->id, shape->shape_vbuffer, sprite_of(*shape, default_sprite), kind_of(*shape, part)});
    PartBatch& b = parts[part.id];
    const bool lost = !b.slots.empty() && !vertex_batch_usable(b.batch);
    if (lost || now != b.entries) {
        b.entries = now;
        rebuild(b);
    }
    if (!b.slots.empty()) send_slots(b, part, identity);
    return b.runs;
}

void shape_batches_tidy() {
    for (auto it = parts.begin(); it != parts.end();) {
        if (rec<ModelElement>(it->first)) {
            ++it;
            continue;
        }
        if (it->second.batch >= 0) vertex_batch_delete(it->second.batch);
        it = parts.erase(it);
    }
}

void shape_batches_clear() {
    for (auto& [id, b] : parts)
        if (b.batch >= 0) vertex_batch_delete(b.batch);
    parts.clear();
}

int shape_batch_count() { return int(parts.size()); }
