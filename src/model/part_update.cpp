#include "model/part_update.h"

#include <vector>

#include "model/bend_matrix.h"
#include "model/model_revision.h"
#include "model/model_root.h"
#include "model/shape_update.h"
#include "runtime/containers.h"
#include "util/matrices.h"

namespace {

// The values of the root or of a part from its table. p is the part the walk came from, null
// when that is the model root; res is null for the root itself, whose texture is the model's.
// The root's table is a plain one, a part's holds what differs from the defaults.
template <class Table>
void part_values(PartDerived& d, Table& v, int* res, const ModelElement* p) {
    const bool top = p == nullptr;
    d.position_noscale = point3D(v[POS_X], v[POS_Y], v[POS_Z]);
    const vec3 above = top ? vec3(app_root()->root_scale) : p->scale;
    d.position = point3D_mul(d.position_noscale, above);
    d.rotation = point3D(v[ROT_X], v[ROT_Y], v[ROT_Z]);
    d.scale = vec3_mul(vec3(v[SCA_X], v[SCA_Y], v[SCA_Z]), above);
    if (res) *res = element_texture_resolve(v[TEXTURE], top ? app_root()->res : p->res);

    element_colors_update(d, v, p);

    d.lock_bend = is_true(v[BEND_LOCK]);
    const bool parent_bends = !top && p->is_part() && is_true(p->value[BEND_ENABLED]);
    // Measured from the parent's bend pivot; the parent's bend matrix puts the pivot back.
    if (d.lock_bend && parent_bends)
        if (int axis = bend_part_axis(p->bend_part); axis >= 0) d.position[std::size_t(axis)] -= p->bend_offset;

    v[BEND_ENABLED] = is_true(v[BEND_AXIS_X]) || is_true(v[BEND_AXIS_Y]) || is_true(v[BEND_AXIS_Z]) ? 1 : 0;
    d.bend_offset = v[BEND_OFFSET];
    d.bend_size = is_true(v[BEND_SIZE_CUSTOM]) ? std::optional<double>(v[BEND_SIZE]) : std::nullopt;
    if (is_true(v[BEND_ENABLED])) {
        int side = element_record_id(v[BEND_PART]);
        d.bend_part = side == noone ? -1 : side;  // a number that names no side bends nowhere
    } else {
        d.bend_part = noone;
    }
    if (int axis = bend_part_axis(d.bend_part); axis >= 0) {
        double f = d.scale[std::size_t(axis)];
        d.bend_offset *= f;
        if (d.bend_size) *d.bend_size *= f;
    }
    d.bend_axis = {is_true(v[BEND_AXIS_X]), is_true(v[BEND_AXIS_Y]), is_true(v[BEND_AXIS_Z])};
    d.bend_direction_min = vec3(v[BEND_MIN_X], v[BEND_MIN_Y], v[BEND_MIN_Z]);
    d.bend_direction_max = vec3(v[BEND_MAX_X], v[BEND_MAX_Y], v[BEND_MAX_Z]);
    d.bend_invert = {is_true(v[BEND_INVERT_X]), is_true(v[BEND_INVERT_Y]), is_true(v[BEND_INVERT_Z])};
    d.bend_default_angle_prev = top ? vec3(0) : d.bend_default_angle;
    d.bend_default_angle = vec3(v[BEND_ANGLE_X], v[BEND_ANGLE_Y], v[BEND_ANGLE_Z]);
    if (!top && is_true(p->value[BEND_ENABLED]) && is_true(v[INHERIT_BEND]))
        d.bend_default_angle = vec3_add(d.bend_default_angle, p->bend_default_angle);

    mat4 frame = top ? mat4_identity : mat4(p->matrix);
    if (!top && d.lock_bend && p->bend_part != noone)
        frame = matrix_multiply(model_part_get_bend_matrix(*p, p->bend_default_angle, point3D(0)), frame);
    d.matrix_edit = matrix_multiply(matrix_create(d.position, vec3(0), vec3(1)), frame);
    d.matrix_parent = matrix_multiply(matrix_create(d.position, d.rotation, vec3(1)), frame);
    d.matrix = d.matrix_parent;
    d.world_pos = matrix_position(d.matrix);
}

// The element a list entry names, or null.
ModelElement* entry_element(const Value& entry) {
    return entry.is_number() ? element_get(element_record_id(entry.num)) : nullptr;
}

// A part's own values, then its shapes. The list is read afresh at every step.
void update_part_and_shapes(ModelElement& part, const ModelElement* p) {
    part_values(part, part.value, &part.res, p);
    for (std::size_t i = 0;; ++i) {
        const std::vector<Value>* shapes = ds_list_values(part.shape_list);
        if (!shapes || i >= shapes->size()) break;
        ModelElement* shape = entry_element((*shapes)[i]);
        if (shape && !shape->is_part() && shape->parent == part.id) el_update_shape(*shape, part);
    }
}

// One level of the walk: the part (null for the root), its part list and the next entry.
struct Level {
    const ModelElement* part;
    int list;
    std::size_t next;
};

// Kept between walks so that a walk allocates nothing once it has grown to the model's depth.
// A walk only ever pops its own levels, and refers to them by position, never by reference.
std::vector<Level> levels;

// Every part below the start, depth first. Only entries whose parent is the part holding them
// are followed, so a damaged list can neither loop nor reach a detached element.
void walk_below(const ModelElement* start, int start_list) {
    const std::size_t base = levels.size();
    levels.push_back({start, start_list, 0});
    while (levels.size() > base) {
        const std::size_t top = levels.size() - 1;
        const std::vector<Value>* entries = ds_list_values(levels[top].list);
        if (!entries || levels[top].next >= entries->size()) {
            levels.pop_back();
            continue;
        }
        ModelElement* child = entry_element((*entries)[levels[top].next++]);
        const ModelElement* p = levels[top].part;
        int p_id = p ? p->id : app_root()->id;
        if (!child || !child->is_part() || child->parent != p_id) continue;
        update_part_and_shapes(*child, p);
        levels.push_back({child, child->part_list, 0});
    }
}

}  // namespace

void el_update_part(int record) {
    if (!app_root()) return;
    model_revision_bump();
    if (is_model_root(record)) {
        part_values(*app_root(), app_root()->value, nullptr, nullptr);
        walk_below(nullptr, app_root()->part_list);
        return;
    }
    ModelElement* part = element_get(record);
    if (!part || !part->is_part() || !instance_exists(part->parent)) return;
    update_part_and_shapes(*part, nullptr);
    walk_below(part, part->part_list);
}
