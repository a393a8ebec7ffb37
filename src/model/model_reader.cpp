#include "model/model_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "model/element_record.h"
#include "model/element_tree.h"
#include "model/model_file_words.h"
#include "model/model_root.h"
#include "model/model_writer.h"
#include "model/texture_record.h"
#include "runtime/buffers.h"
#include "runtime/containers.h"
#include "runtime/heap_pages.h"
#include "runtime/maths.h"
#include "settings/model_state.h"
#include "util/data_checks.h"
#include "util/json_reader.h"
#include "util/json_values.h"
#include "util/matrices.h"

namespace {

// Keys made once: a lookup then builds no text.
const Value k_name("name"), k_texture("texture"), k_texture_size("texture_size"),
    k_texture_scale("texture_scale"), k_player_skin("player_skin"), k_scale("scale"), k_parts("parts"),
    k_depth("depth"), k_color_inherit("color_inherit"), k_color_blend("color_blend"),
    k_color_alpha("color_alpha"), k_color_brightness("color_brightness"), k_color_mix("color_mix"),
    k_color_mix_percent("color_mix_percent"), k_position("position"), k_show_position("show_position"),
    k_rotation("rotation"), k_lock_bend("lock_bend"), k_bend("bend"), k_shapes("shapes"), k_offset("offset"),
    k_size("size"), k_inherit_bend("inherit_bend"), k_part("part"), k_axis("axis"),
    k_direction_min("direction_min"), k_direction_max("direction_max"), k_direction("direction"),
    k_invert("invert"), k_angle("angle"), k_type("type"), k_description("description"), k_from("from"),
    k_to("to"), k_uv("uv"), k_texture_mirror("texture_mirror"), k_hide_front("hide_front"),
    k_hide_back("hide_back"), k_hide_backface("hide_backface"), k_face_camera("face_camera"),
    k_item_bounce("item_bounce"), k_inflate("inflate"), k_3d("3d"), k_wind("wind"), k_ymin("ymin"),
    k_ymax("ymax");

// The map a value names; -1 (no map) for anything else, so every lookup in it finds nothing.
int map_of(const Value& value) { return ds_map_valid(value) ? value.id() : -1; }

Value find(int map, const Value& key) { return ds_map_find_value(map, key); }
JsonRef find(JsonRef map, const Value& key) { return map.find(key.text); }

bool is_finite_number(JsonRef value) { return value.is_number() && std::isfinite(value.num()); }

// The root is read from a map, parts and shapes from a tape.
template <class Map>
double number(Map map, const Value& key, double def) {
    return value_get_real(find(map, key), def);
}

// A list of exactly three finite numbers, in index order: the files hold x, y, z with z up.
std::optional<point3D> triple(JsonRef value) {
    point3D p;
    if (!value_get_numbers(value, 3, p.data())) return std::nullopt;
    return p;
}

// An optional list of three numbers: an entry that is not finite (1e400) takes the default's
// entry and the others stand, as each is a value of its own; a list that is not three numbers
// is none.
template <class V>
std::optional<point3D> triple_kept(const V& value, const point3D& def) {
    point3D p;
    if (!value_get_numbers(value, 3, p.data(), def.data())) return std::nullopt;
    return p;
}

void set3(ValueTable& v, int first, const reals_at_least<3> auto& p) {
    for (std::size_t i = 0; i < 3; ++i) v[std::size_t(first) + i] = p[i];
}

// The parts a model read has made, sorted into render_list together when the read ends; null
// while no model read runs (a part read alone is sorted in at once).
std::vector<int>* parts_read = nullptr;

void sort_in(ModelElement& part) {
    if (parts_read) parts_read->push_back(part.id);
    else part_update_depth(part);
}

// The first refusal of a read is kept for the opener to show.
void keep_error(const std::string& text) {
    if (app_root() && app_root()->model_load_error.empty()) app_root()->model_load_error = text;
}

// Logs why a part or shape is refused.
int refuse(const std::string& text) {
    log(text);
    keep_error(text);
    return noone;
}

bool refused(const std::string& text) {
    refuse(text);
    return false;
}

// What a part or shape takes from the record it is read under.
struct Inherited {
    vec3 scale{1};
    vec2 texture_size{16};
    int res = noone;
};

Inherited inherited(int parent) {
    if (is_model_root(parent)) return {app_root()->scale, app_root()->texture_size, app_root()->res};
    if (const ModelElement* el = element_get(parent)) return {el->scale, el->texture_size, el->res};
    return {};
}

// "texture_size" with both sides the larger one.
template <class Map>
vec2 square_texture_size(Map map) {
    point2D size = value_get_point2D(find(map, k_texture_size), point2D(16, 16));
    return vec2(std::max(size[0], size[1]));
}

// The record of the texture name, with the file's "texture_scale"; the record is shared, so the
// scale read last wins. A stand-in for a missing image takes the image size the file states along
// with it, so that a save writes back the "texture_size" it read.
template <class Map>
int read_texture_record(Map map, const std::string& name) {
    int res = model_load_texture(name);
    // The element falls back to its parent's texture, and a save would drop the name.
    if (res == noone && texture_name_path(name).empty()) keep_error("Texture name refused: " + name);
    Texture* tex = rec<Texture>(res);
    if (!tex) return res;
    tex->scale = number(map, k_texture_scale, 1);
    if (tex->placeholder) {
        const vec2 stated = square_texture_size(map);
        const vec2 size = point2D_mul(stated, texture_size_scale(tex->scale));
        tex->size = std::isfinite(size[0]) ? size : stated;
    }
    return res;
}

// A part's or shape's own texture, or the one it inherits.
void read_texture(ModelElement& el, ValueTable& v, JsonRef map, const Inherited& from) {
    const JsonRef name = find(map, k_texture);
    if (name.is_text()) {
        const std::string text(name.text());
        el.texture_name = text;
        el.texture_size = square_texture_size(map);
        el.res = read_texture_record(map, text);
        v[TEXTURE] = el.res;
    } else {
        el.texture_name = "";
        el.texture_size = from.texture_size;
        el.res = from.res;
        v[TEXTURE] = noone;
    }
}

// A colour is taken from text only; a number in a colour key counts as absent.
void read_colors(ValueTable& v, JsonRef map) {
    v[INHERIT_COLOR] = number(map, k_color_inherit, 1);
    v[BLEND_COLOR] = value_get_color(find(map, k_color_blend), 16777215);
    v[OPACITY] = number(map, k_color_alpha, 1);
    v[BRIGHTNESS] = number(map, k_color_brightness, 0);
    v[MIX_COLOR] = value_get_color(find(map, k_color_mix), 0);
    v[MIX_AMOUNT] = number(map, k_color_mix_percent, 0);
}

template <std::size_t N>
int word_index(JsonRef word, const std::array<std::string_view, N>& words) {
    if (!word.is_text()) return -1;
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == word.text()) return int(i);
    return -1;
}

constexpr std::array<std::string_view, 3> direction_words{"forward", "backward", "both"};
constexpr int direction_forward = 0, direction_both = 2;  // "backward" is 1

// A per-axis key: a lone number for the one named axis, or an array whose entry i belongs to the
// i-th named axis. Entries beyond the named axes, and entries that are no finite number, are
// ignored.
void fill_per_axis(JsonRef map, const Value& key, const std::vector<int>& named, vec3& out) {
    const JsonRef value = find(map, key);
    if (is_finite_number(value)) {
        if (named.size() == 1) out[std::size_t(named[0])] = value.num();
        return;
    }
    std::size_t i = 0;
    for (const JsonRef entry : value) {
        if (i >= named.size()) break;
        if (is_finite_number(entry)) out[std::size_t(named[i])] = entry.num();
        ++i;
    }
}

// The bend object; false (logged) when the part must be refused. Anything but an object reads as
// an empty one.
bool read_bend(ModelElement& part, ValueTable& v, JsonRef map) {
    v[BEND_ENABLED] = 1;
    const JsonRef offset = find(map, k_offset);
    if (!is_finite_number(offset)) return refused("Missing parameter \"offset\"");
    v[BEND_OFFSET] = offset.num();

    const double size = number(map, k_size, noone);
    const bool custom = real_not_equal(size, noone);
    v[BEND_SIZE_CUSTOM] = custom ? 1 : 0;
    v[BEND_SIZE] = custom ? size : 4;
    v[INHERIT_BEND] = number(map, k_inherit_bend, 0);

    const JsonRef side = find(map, k_part);
    if (!side.is_text()) return refused("Missing parameter \"part\"");
    const int side_index = word_index(side, bend_part_words);
    if (side_index < 0) return refused("Invalid parameter \"part\"");
    v[BEND_PART] = side_index;

    // The axes in the order their words are read; every per-axis key is matched against it.
    std::vector<int> named;
    const JsonRef axis = find(map, k_axis);
    if (axis.is_text()) {
        const int a = word_index(axis, bend_axis_words);
        if (a < 0) return refused("Invalid parameter \"axis\"");
        named.push_back(a);
    } else if (axis.is_array()) {
        for (const JsonRef word : axis) {
            const int a = word_index(word, bend_axis_words);
            if (a < 0) return refused("Invalid parameter \"axis\"");
            named.push_back(a);
        }
    } else {
        return refused("Missing parameter \"axis\"");
    }
    vec3 bend_axis(0);
    for (int a : named) bend_axis[std::size_t(a)] = 1;
    set3(v, BEND_AXIS_X, bend_axis);

    vec3 direction_min(-180), direction_max(180);
    fill_per_axis(map, k_direction_min, named, direction_min);
    fill_per_axis(map, k_direction_max, named, direction_max);

    // The older "direction" words; one with no named axis to go to is ignored.
    std::array<int, 3> direction{direction_forward, direction_forward, direction_forward};
    bool legacy = false;
    const JsonRef words = find(map, k_direction);
    if (words.is_text()) {
        if (!named.empty()) {
            const int d = word_index(words, direction_words);
            if (d < 0) return refused("Invalid parameter \"direction\"");
            direction[std::size_t(named[0])] = d;
            legacy = true;
        }
    } else {
        std::size_t i = 0;
        for (const JsonRef word : words) {
            if (i >= named.size()) break;
            const int d = word_index(word, direction_words);
            if (d < 0) return refused("Invalid parameter \"direction\"");
            direction[std::size_t(named[i++])] = d;
            legacy = true;
        }
    }

    vec3 invert(0);
    fill_per_axis(map, k_invert, named, invert);
    set3(v, BEND_INVERT_X, invert);

    if (legacy) {
        for (std::size_t a = 0; a < 3; ++a) {
            const bool both = direction[a] == direction_both;
            direction_min[a] = both ? -180 : 0;
            direction_max[a] = 180;
            if (direction[a] == direction_forward) v[BEND_INVERT_X + a] = is_true(v[BEND_INVERT_X + a]) ? 0 : 1;
        }
    }
    set3(v, BEND_MIN_X, direction_min);
    set3(v, BEND_MAX_X, direction_max);

    vec3 angle(0);
    fill_per_axis(map, k_angle, named, angle);
    set3(v, BEND_ANGLE_X, angle);
    part.bend_default_angle = angle;
    return true;
}

void clear_bend(ValueTable& v) {
    v[BEND_ENABLED] = 0;
    v[BEND_OFFSET] = 0;
    v[BEND_SIZE_CUSTOM] = 0;
    v[BEND_SIZE] = 4;
    v[INHERIT_BEND] = 0;
    v[BEND_PART] = bend_part_right;
    set3(v, BEND_AXIS_X, vec3(0));
    set3(v, BEND_INVERT_X, vec3(0));
    set3(v, BEND_ANGLE_X, vec3(0));
}

// The entries of a list in the map, each read by the reader into the record's list; false when
// one is refused.
template <class Read>
bool read_children(JsonRef map, const Value& key, int list, Read read) {
    const JsonRef children = find(map, key);
    if (!children.is_array()) return true;
    ds_list_reserve(list, std::size_t(ds_list_size(list)) + children.size());
    for (const JsonRef entry : children) {
        const int child = read(entry);
        if (child == noone) return false;
        ds_list_add(list, child);
    }
    return true;
}

// Reads the part's keys and children; false when it is refused.
bool read_part(ModelElement& part, JsonRef map, const Inherited& from) {
    // Filled as a plain table, then kept in the record in one go.
    ValueTable v = part.value;
    part.name = value_get_string(find(map, k_name), "");
    read_texture(part, v, map, from);
    part.depth = depth_single(number(map, k_depth, 0));
    sort_in(part);
    read_colors(v, map);

    std::optional<point3D> position = triple_kept(find(map, k_position), point3D(0));
    if (!position) log("Missing array \"position\"");
    part.position_noscale = position.value_or(point3D(0));
    set3(v, POS_X, part.position_noscale);
    part.position = point3D_mul(part.position_noscale, from.scale);
    v[OPEN_POSITION_TAB] = number(map, k_show_position, 0);
    part.rotation = triple_kept(find(map, k_rotation), vec3(0)).value_or(vec3(0));
    set3(v, ROT_X, part.rotation);
    const vec3 scale = triple_kept(find(map, k_scale), vec3(1)).value_or(vec3(1));
    set3(v, SCA_X, scale);
    part.scale = vec3_mul(scale, from.scale);
    v[BEND_LOCK] = number(map, k_lock_bend, 1);

    if (const JsonRef bend = find(map, k_bend); bend.exists()) {
        if (!read_bend(part, v, bend)) return false;
    } else {
        clear_bend(v);
    }
    part.value = v;

    const int id = part.id;
    part.shape_list = ds_list_create();
    if (!read_children(map, k_shapes, part.shape_list, [id](JsonRef e) { return model_load_shape(id, e); }))
        return false;
    part.part_list = ds_list_create();
    return read_children(map, k_parts, part.part_list, [id](JsonRef e) { return model_load_part(id, e); });
}

template <class Target>
void read_root(Target& t, auto& model_name, int map) {
    model_name = value_get_string(find(map, k_name), "");
    const Value texture = find(map, k_texture);
    t.texture_name = texture.is_text() ? std::optional<std::string>(texture.text) : std::nullopt;
    t.texture_size = square_texture_size(map);
    if (t.texture_name) t.res = read_texture_record(map, *t.texture_name);
    // Top-level parts inherit neutral colours from the root.
    t.color_inherit = false;
    t.color_blend = 16777215;
    t.color_alpha = 1;
    t.color_brightness = 0;
    t.color_mix = 0;
    t.color_mix_percent = 0;
    t.player_skin = is_true(number(map, k_player_skin, 0));
    t.scale = triple_kept(find(map, k_scale), vec3(1)).value_or(vec3(1));
    t.root_scale = std::max({t.scale[0], t.scale[1], t.scale[2]});
    if (!ds_list_exists(t.part_list)) t.part_list = ds_list_create();
}

// Clears the last refusal and reads the root's own values into the target; the target's part
// list, or noone when the root holds no list of parts or the target is no model.
int read_model_root(int target, int map) {
    if (app_root()) app_root()->model_load_error.clear();
    if (!ds_list_valid(find(map, k_parts))) return refuse("Missing array \"parts\"");
    if (is_model_root(target)) read_root(*app_root(), app_model()->model_name, map);
    else if (ModelElement* el = element_get(target)) read_root(*el, el->model_name, map);
    else return noone;
    return record_part_list(target);
}

}  // namespace

int model_load_part(int parent, JsonRef value) {
    HeapHugePages::advise();
    const Inherited from = inherited(parent);
    ModelElement* part = instance_new<ModelElement>();
    if (!part) return refuse("No more records can be made");
    const int id = part->id;
    part->element_type = element_type_part;
    part->parent = parent;
    if (read_part(*part, value, from)) return id;
    // Refused: nothing of it may stay drawn outside the tree.
    instance_destroy(id);
    return noone;
}

int model_load_shape(int part, JsonRef map) {
    const JsonRef type = find(map, k_type);
    if (!type.is_text()) return refuse("Missing parameter \"type\"");
    std::optional<point3D> from = triple(find(map, k_from));
    if (!from) return refuse("Missing array \"from\"");
    std::optional<point3D> to = triple(find(map, k_to));
    if (!to) return refuse("Missing array \"to\"");
    std::optional<point2D> uv = value_get_point2D(find(map, k_uv));
    if (!uv) return refuse("Missing array \"uv\"");

    const Inherited in = inherited(part);
    ModelElement* shape = instance_new<ModelElement>();
    if (!shape) return refuse("No more records can be made");
    const int id = shape->id;
    ModelElement& s = *shape;
    ValueTable v = s.value;
    s.element_type = element_type_shape;
    s.parent = part;
    s.type = std::string(type.text());
    s.name = value_get_string(find(map, k_description), "");
    read_texture(s, v, map, in);
    read_colors(v, map);
    v[MIRROR_TEXTURE] = number(map, k_texture_mirror, 0);
    v[INVERT] = number(map, k_invert, 0);
    v[HIDE_FRONT] = number(map, k_hide_front, 0);
    v[HIDE_BACK] = number(map, k_hide_back, 0);
    // The older name wins when a file holds both.
    if (const JsonRef old = find(map, k_hide_backface); is_finite_number(old)) v[HIDE_BACK] = old.num();
    v[FACE_CAMERA] = number(map, k_face_camera, 0);
    v[HOVER] = number(map, k_item_bounce, 0);

    if (s.type == "plane") (*to)[1] = (*from)[1];
    s.from_noscale = *from;
    s.to_noscale = *to;
    set3(v, FROM_X, *from);
    set3(v, TO_X, *to);
    v[INFLATE] = number(map, k_inflate, 0);
    s.inflate = vec3(v[INFLATE]);
    s.position_noscale = triple_kept(find(map, k_position), point3D(0)).value_or(point3D(0));
    set3(v, POS_X, s.position_noscale);
    s.position = point3D_mul(s.position_noscale, in.scale);
    s.rotation = triple_kept(find(map, k_rotation), vec3(0)).value_or(vec3(0));
    set3(v, ROT_X, s.rotation);
    const vec3 scale = triple_kept(find(map, k_scale), vec3(1)).value_or(vec3(1));
    set3(v, SCA_X, scale);
    set3(v, OFFSET_X, *from);
    set3(v, SIZE_X, point3D_sub(*to, *from));
    s.scale = vec3_mul(scale, in.scale);
    s.from = point3D_mul(point3D_sub(*from, s.inflate), s.scale);
    s.to = point3D_mul(point3D_add(*to, s.inflate), s.scale);
    v[EXTRUDE] = number(map, k_3d, 0);
    v[BEND_SHAPE] = number(map, k_bend, 1);
    s.matrix = matrix_create(s.position, vec3(0), vec3(1));
    s.uv = *uv;
    v[UV_X] = (*uv)[0];
    v[UV_Y] = (*uv)[1];

    v[WIND_AXIS] = wind_axis_none;
    v[WIND_ZMIN_ENABLE] = v[WIND_ZMAX_ENABLE] = 0;
    v[WIND_ZMIN] = v[WIND_ZMAX] = 0;
    if (const JsonRef wind = find(map, k_wind); wind.is_object()) {
        const JsonRef axis = find(wind, k_axis);
        if (axis.is_text()) v[WIND_AXIS] = axis.text() == "y" ? wind_axis_y : wind_axis_all;
        if (const JsonRef low = find(wind, k_ymin); is_finite_number(low)) {
            v[WIND_ZMIN_ENABLE] = 1;
            v[WIND_ZMIN] = low.num();
        }
        if (const JsonRef high = find(wind, k_ymax); is_finite_number(high)) {
            v[WIND_ZMAX_ENABLE] = 1;
            v[WIND_ZMAX] = high.num();
        }
    }
    s.value = v;

    s.shape_vbuffer = noone;
    if (s.type != "block" && s.type != "plane") {
        log("Invalid shape type", s.type);
        keep_error("Invalid shape type: " + s.type);
        instance_destroy(id);
        return noone;
    }
    s.update_vbuffer = true;
    return id;
}

namespace {

// The texture an element shows after reading, as far as its own object decides it: the name of
// its "texture" key when that makes a record (its "texture_scale" then goes to the record), else
// what it inherits.
const Plane3dNeed* counted_texture(JsonRef map, const Plane3dNeed& inherited, Plane3dNeed& own, ModelNeeds& c) {
    const JsonRef name = find(map, k_texture);
    if (!name.is_text()) return &inherited;
    ++c.records;
    const std::string text(name.text());
    if (!model_texture_name_accepted(text)) return &inherited;
    c.textures[text] = number(map, k_texture_scale, 1);
    own.texture = text;
    own.root_texture = false;
    return &own;
}

// A shape's "3d" plane, as the element model will compute its sizes.
void count_plane_3d(JsonRef map, const Plane3dNeed& texture, ModelNeeds& c) {
    if (!is_true(number(map, k_3d, 0))) return;
    const JsonRef type = find(map, k_type);
    if (!type.is_text() || type.text() != "plane") return;
    const std::optional<point3D> from = triple(find(map, k_from)), to = triple(find(map, k_to));
    const std::optional<point2D> uv = value_get_point2D(find(map, k_uv));
    if (!from || !to || !uv) return;
    Plane3dNeed plane = texture;
    plane.uv[0] = (*uv)[0];
    plane.uv[1] = (*uv)[1];
    // Kept as an offset and a size, and added up again.
    for (std::size_t i : {0, 2}) plane.size[i / 2] = ((*from)[i] + ((*to)[i] - (*from)[i])) - (*from)[i];
    plane.hide_front = is_true(number(map, k_hide_front, 0));
    double hide_back = number(map, k_hide_back, 0);
    if (const JsonRef old = find(map, k_hide_backface); is_finite_number(old)) hide_back = old.num();
    plane.hide_back = is_true(hide_back);
    ++c.planes_3d[plane];
}

// What reading the part may make (itself, its shapes, its child parts and a texture for every
// texture key), with the texture it inherits.
void count_part(JsonRef map, const Plane3dNeed& inherited, ModelNeeds& c) {
    ++c.records;
    ++c.parts;
    Plane3dNeed own;
    const Plane3dNeed& texture = *counted_texture(map, inherited, own, c);
    if (const JsonRef shapes = find(map, k_shapes); shapes.is_array()) {
        c.shapes += std::int64_t(shapes.size());
        c.records += std::int64_t(shapes.size());
        for (const JsonRef shape : shapes) {
            if (const JsonRef type = find(shape, k_type); type.is_text() && type.text() == "plane") ++c.planes;
            Plane3dNeed shape_own;
            count_plane_3d(shape, *counted_texture(shape, texture, shape_own, c), c);
        }
    }
    for (const JsonRef child : find(map, k_parts)) count_part(child, texture, c);
}

}  // namespace

ModelFileRead::ModelFileRead(const std::string& file, std::size_t tape_max) : buffer_(buffer_load_lib(file)) {
    const std::vector<std::uint8_t>* bytes = buffer_bytes(buffer_);
    if (!bytes) return;
    Plane3dNeed from_root;
    from_root.root_texture = true;
    tape_.keep_entries = true;
    root_ = json_tape_each(*bytes, "parts", tape_, [&](JsonRef part) {
        count_part(part, from_root, needs_);
        ++parts_;
        if (!tape_.keep_entries) return;
        part_at_.push_back(part.index());
        if (tape_.held_bytes() > tape_max) {
            tape_.keep_entries = false;
            part_at_.clear();
        }
    });
    kept_ = tape_.keep_entries && valid();
    if (kept_) {
        needs_.decoded_bytes = std::int64_t(tape_.held_bytes() + part_at_.capacity() * sizeof(std::size_t));
    } else {
        tape_ = JsonTape();
        part_at_ = {};
    }
    // The root is read first, so any part naming its texture gives the record its scale.
    const int map = map_of(root_);
    if (const Value name = find(map, k_texture); name.is_text()) {
        ++needs_.records;
        if (model_texture_name_accepted(name.text)) {
            needs_.root_texture = name.text;
            needs_.textures.try_emplace(name.text, number(map, k_texture_scale, 1));
        }
    }
}

ModelFileRead::~ModelFileRead() {
    if (ds_map_valid(root_)) ds_map_destroy(root_.id());
    buffer_delete(buffer_);
}

bool ModelFileRead::valid() const { return ds_map_valid(root_) && ds_list_valid(find(root_.id(), k_parts)); }

int ModelFileRead::read_into(int target) {
    const int list = read_model_root(target, map_of(root_));
    if (list == noone) return noone;
    ds_list_reserve(list, std::size_t(ds_list_size(list)) + parts_);
    std::vector<int> made;
    parts_read = &made;
    bool refused = false;
    each_part([&](JsonRef part) {
        if (refused) return;
        const int id = model_load_part(target, part);
        refused = id == noone;
        if (!refused) ds_list_add(list, id);
    });
    parts_read = nullptr;
    kept_ = false;
    tape_ = JsonTape();
    part_at_ = {};
    // Refused parts are gone again.
    std::erase_if(made, [](int id) { return !element_get(id); });
    parts_sort_in(made);
    return refused ? noone : 0;
}

void ModelFileRead::each_part(const std::function<void(JsonRef)>& each) const {
    if (kept_) {
        for (const std::size_t at : part_at_) each(JsonRef(&tape_, at));
        return;
    }
    const std::vector<std::uint8_t>* bytes = buffer_bytes(buffer_);
    if (!bytes) return;
    // The same bytes again: they parsed once, so they parse alike now.
    JsonTape tape;
    const Value again = json_tape_each(*bytes, "parts", tape, each);
    if (ds_map_valid(again)) ds_map_destroy(again.id());
}
