#include "model/model_writer.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/element_record.h"
#include "model/model_file_words.h"
#include "model/model_root.h"
#include "model/shape_update.h"
#include "model/texture_record.h"
#include "runtime/containers.h"
#include "runtime/maths.h"
#include "runtime/sprites.h"
#include "settings/model_state.h"
#include "util/json_writer.h"

// Plain data only: nothing in it points into a record. Its room is kept from one snapshot to the
// next (the backups keep one): on some systems the first touch of fresh memory costs many times
// what the copy does.
struct ModelSnapshot {
    // What a texture's keys say: its file name, its image's size and its scale.
    struct TextureKeys {
        std::string filename;
        double width = 0, height = 0, scale = 1;
    };

    // One part or shape, its set values and its name next in values and names. A part is
    // followed by its shapes, then by its child parts, each child part followed in turn by what
    // it holds.
    struct ElementEntry {
        std::uint64_t set[2];  // the value table's set ids
        std::uint32_t name_size;
        std::int32_t texture;  // its own texture in textures; -1 for none
        std::int32_t shapes, parts;  // what follows a part
        float depth;
        std::uint8_t type;  // a shape's kind in types
        bool locked, hidden;
    };

    bool root = false;  // false before the application record exists: the file is an empty object
    std::string model_name;
    int texture = -1;
    bool player_skin = false;
    double root_scale = 1;
    int parts = 0;  // the root's parts, the first at elements[0]
    std::vector<TextureKeys> textures;
    std::vector<const std::string*> types;  // the copies the records share, kept for good
    std::vector<ElementEntry> elements;
    std::vector<double> values;
    std::string names;

    // The walk while the snapshot is taken: the lists being read, the innermost last. Each adds
    // the elements of its list that name parent as theirs, parts or shapes, and counts them for
    // the part at owner in elements (or for the root's parts when owner is none).
    struct Walk {
        int list, parent;
        bool parts;
        std::size_t next, owner;
        int count;
    };
    static constexpr std::size_t none = std::size_t(-1);
    std::vector<Walk> walk;
    std::vector<std::pair<int, int>> known;  // texture record, its index in textures; a model has few
};

namespace {

// The size of the last text made, so that the next starts with room for about as much. Texts are
// made on more than one thread.
std::atomic<std::size_t> last_text_size{0};

// The room a snapshot makes ahead for each element: set values, and bytes of names. A block read
// from a file sets about a dozen values.
constexpr std::size_t room_values = 12, room_name = 8;

class SnapshotTaker {
public:
    explicit SnapshotTaker(ModelSnapshot& snapshot) : s_(snapshot) {}

    int texture(int id) {
        const Texture* tex = rec<Texture>(id);
        if (!tex) return -1;
        for (const auto& [record, index] : s_.known)
            if (record == id) return index;
        ModelSnapshot::TextureKeys& keys = s_.textures.emplace_back();
        keys.filename = tex->filename;
        keys.width = sprite_exists(tex->sprite) ? sprite_get_width(tex->sprite) : 0;
        keys.height = sprite_exists(tex->sprite) ? sprite_get_height(tex->sprite) : 0;
        // A stand-in's image is not the file's: the size the model file stated goes back.
        if (tex->placeholder) {
            keys.width = tex->size[0];
            keys.height = tex->size[1];
        }
        keys.scale = tex->scale;
        s_.known.emplace_back(id, int(s_.textures.size()) - 1);
        return s_.known.back().second;
    }

    // Walks on for up to elements more parts and shapes; true once every list is read. Only a
    // list's own children are taken, each after its parent, so a damaged list can neither loop
    // nor reach an element of another part; the walk keeps ids, never pointers, so it can stop
    // anywhere.
    bool step(std::size_t elements) {
        while (!s_.walk.empty()) {
            ModelSnapshot::Walk& w = s_.walk.back();
            const std::vector<Value>* entries = ds_list_values(w.list);
            const std::size_t n = entries ? entries->size() : 0;
            bool deeper = false;
            while (!deeper && w.next < n) {
                if (elements == 0) return false;
                const ModelElement* el = rec<ModelElement>((*entries)[w.next++]);
                if (!el || el->parent != w.parent || el->is_part() != w.parts) continue;
                ++w.count;
                --elements;
                deeper = add(*el);  // w is left behind: its walk goes on once the part's are done
            }
            if (!deeper) done();
        }
        return true;
    }

private:
    // Adds the element; for a part, the walks of its shapes and then its parts, and true.
    bool add(const ModelElement& el) {
        const std::size_t at = s_.elements.size();
        const ElementValues& v = el.value;
        s_.values.insert(s_.values.end(), v.set_values(), v.set_values() + v.set_count());
        s_.names += el.name;
        s_.elements.push_back({{v.set_bits()[0], v.set_bits()[1]},
                               std::uint32_t(el.name.size()),
                               texture(element_record_id(v[TEXTURE])),
                               0,
                               0,
                               el.depth,
                               type(el.type.str()),
                               el.locked,
                               el.hidden});
        if (!el.is_part()) return false;
        s_.walk.push_back({record_part_list(el.id), el.id, true, 0, at, 0});
        s_.walk.push_back({el.shape_list, el.id, false, 0, at, 0});
        return true;
    }

    // The innermost walk has read its list: its count goes to its part.
    void done() {
        const ModelSnapshot::Walk& w = s_.walk.back();
        if (w.owner == ModelSnapshot::none) s_.parts = w.count;
        else (w.parts ? s_.elements[w.owner].parts : s_.elements[w.owner].shapes) = w.count;
        s_.walk.pop_back();
    }

    std::uint8_t type(const std::string& text) {
        for (std::size_t i = 0; i < s_.types.size(); ++i)
            if (s_.types[i] == &text) return std::uint8_t(i);
        s_.types.push_back(&text);
        return std::uint8_t(s_.types.size() - 1);
    }

    ModelSnapshot& s_;
};

class SnapshotWriter {
public:
    explicit SnapshotWriter(const ModelSnapshot& snapshot) : s_(snapshot), w_(last_text_size.load() + 1024) {}

    std::string text() {
        w_.object_start();
        if (s_.root) {
            w_.var_text("name", s_.model_name);
            save_texture(s_.texture);
            if (s_.player_skin) w_.var_bool("player_skin", 1);
            if (real_not_equal(s_.root_scale, 1)) save_reals("scale", {s_.root_scale, s_.root_scale, s_.root_scale});
            w_.array_start("parts");
            save_parts(s_.parts);
            w_.array_done();
        }
        w_.object_done();
        last_text_size = w_.text().size();
        return std::move(w_.text());
    }

private:
    void save_reals(std::string_view name, std::initializer_list<double> values) {
        w_.var(name, std::span<const double>(values.begin(), values.size()));
    }

    void save_point3D(std::string_view name, const ValueTable& v, int first) {
        save_reals(name, {v[std::size_t(first)], v[std::size_t(first) + 1], v[std::size_t(first) + 2]});
    }

    static bool all_equal(const ValueTable& v, int first, double def) {
        for (int i = first; i < first + 3; ++i)
            if (real_not_equal(v[std::size_t(i)], def)) return false;
        return true;
    }

    // A texture's side in texture pixels; a scale of 0 or less counts as 1, as in the element
    // model, and so does one so small that the side would not be a number.
    static double texture_side(double pixels, double scale) {
        double side = pixels / texture_size_scale(scale);
        return std::isfinite(side) ? side : pixels;
    }

    static std::string_view bend_part_word(double side) {
        int index = element_record_id(side);
        // Only the readers' own words are written, or the file would not open again.
        if (index < 0 || index >= int(bend_part_words.size())) index = bend_part_upper;
        return bend_part_words[std::size_t(index)];
    }

    // Every value of the next entry, set or default; once for each entry, in their order.
    ValueTable values_of(const ModelSnapshot::ElementEntry& e) {
        ValueTable out = element_value_defaults();
        for (std::size_t word = 0; word < 2; ++word)
            for (std::uint64_t bits = e.set[word]; bits; bits &= bits - 1)
                out[word * 64 + std::size_t(std::countr_zero(bits))] = s_.values[value_++];
        return out;
    }

    // The name of the next entry; once for each entry, in their order.
    std::string_view name_of(const ModelSnapshot::ElementEntry& e) {
        const std::string_view name = std::string_view(s_.names).substr(name_, e.name_size);
        name_ += e.name_size;
        return name;
    }

    void save_texture(int index) {
        if (index < 0) return;
        const ModelSnapshot::TextureKeys& tex = s_.textures[std::size_t(index)];
        w_.var_text("texture", tex.filename);
        save_reals("texture_size", {texture_side(tex.width, tex.scale), texture_side(tex.height, tex.scale)});
        if (real_not_equal(tex.scale, 1)) w_.var("texture_scale", tex.scale);
    }

    // The next count parts, each with what it holds, as objects of the open array.
    void save_parts(int count) {
        for (int i = 0; i < count; ++i) {
            w_.object_start();
            save_part();
            w_.object_done();
        }
    }

    void save_part() {
        const ModelSnapshot::ElementEntry& part = s_.elements[next_++];
        const ValueTable v = values_of(part);
        w_.var_text("name", name_of(part));
        if (real_not_equal(part.depth, 0)) w_.var("depth", double(part.depth));
        save_texture(part.texture);
        save_colors(v);
        save_point3D("position", v, POS_X);
        if (!all_equal(v, ROT_X, 0)) save_point3D("rotation", v, ROT_X);
        if (!all_equal(v, SCA_X, 1)) save_point3D("scale", v, SCA_X);
        if (!is_true(v[BEND_LOCK])) w_.var("lock_bend", 0.0);
        if (is_true(v[OPEN_POSITION_TAB])) w_.var("show_position", 1.0);
        if (part.locked) w_.var("locked", 1.0);
        if (part.hidden) w_.var("visible", 0.0);
        save_bend(v);
        if (part.shapes > 0) {
            w_.array_start("shapes");
            for (int i = 0; i < part.shapes; ++i) {
                w_.object_start();
                save_shape();
                w_.object_done();
            }
            w_.array_done();
        }
        if (part.parts > 0) {
            w_.array_start("parts");
            save_parts(part.parts);
            w_.array_done();
        }
    }

    void save_shape() {
        const ModelSnapshot::ElementEntry& shape = s_.elements[next_++];
        const ValueTable v = values_of(shape);
        const std::string& type = *s_.types[shape.type];
        const bool plane = type == "plane";
        const std::string_view name = name_of(shape);
        w_.var_text("type", type);
        if (!name.empty()) w_.var_text("description", name);
        save_texture(shape.texture);
        save_colors(v);
        save_point3D("from", v, FROM_X);
        save_point3D("to", v, TO_X);
        save_reals("uv", {v[UV_X], v[UV_Y]});
        if (real_not_equal(v[INFLATE], 0)) w_.var("inflate", v[INFLATE]);
        if (!all_equal(v, POS_X, 0)) save_point3D("position", v, POS_X);
        if (!all_equal(v, ROT_X, 0)) save_point3D("rotation", v, ROT_X);
        if (!all_equal(v, SCA_X, 1)) save_point3D("scale", v, SCA_X);
        if (is_true(v[MIRROR_TEXTURE])) w_.var_bool("texture_mirror", 1);
        if (is_true(v[INVERT])) w_.var_bool("invert", 1);
        if (is_true(v[FACE_CAMERA])) w_.var_bool("face_camera", 1);
        if (is_true(v[HOVER])) w_.var_bool("item_bounce", 1);
        if (!is_true(v[BEND_SHAPE])) w_.var_bool("bend", 0);
        if (plane) {
            if (is_true(v[HIDE_FRONT])) w_.var_bool("hide_front", 1);
            if (is_true(v[HIDE_BACK])) w_.var_bool("hide_back", 1);
            if (is_true(v[EXTRUDE])) w_.var_bool("3d", 1);
        }
        if (shape.locked) w_.var("locked", 1.0);
        if (shape.hidden) w_.var("visible", 0.0);
        save_wind(v);
    }

    // The colour keys of a part or shape, each when it is not the default.
    void save_colors(const ValueTable& v) {
        if (!is_true(v[INHERIT_COLOR])) w_.var("color_inherit", 0.0);
        if (real_not_equal(v[BLEND_COLOR], 16777215)) w_.var_color("color_blend", v[BLEND_COLOR]);
        if (real_less(v[OPACITY], 1)) w_.var("color_alpha", v[OPACITY]);
        if (real_greater(v[BRIGHTNESS], 0)) w_.var("color_brightness", v[BRIGHTNESS]);
        if (real_not_equal(v[MIX_COLOR], 0)) w_.var_color("color_mix", v[MIX_COLOR]);
        if (real_greater(v[MIX_AMOUNT], 0)) w_.var("color_mix_percent", v[MIX_AMOUNT]);
    }

    // The "bend" object of a part that bends on at least one axis.
    void save_bend(const ValueTable& v) {
        std::vector<int> axes;  // the bending axes in the order of their words
        for (int axis : bend_axis_word_order)
            if (is_true(v[std::size_t(BEND_AXIS_X + axis)])) axes.push_back(axis);
        if (!is_true(v[BEND_ENABLED]) || axes.empty()) return;

        w_.object_start("bend");
        w_.var("offset", v[BEND_OFFSET]);
        if (is_true(v[BEND_SIZE_CUSTOM])) w_.var("size", v[BEND_SIZE]);
        if (is_true(v[INHERIT_BEND])) w_.var("inherit_bend", v[INHERIT_BEND]);
        w_.var_text("part", bend_part_word(v[BEND_PART]));

        auto per_axis = [&](int first) {
            std::vector<double> values;
            for (int axis : axes) values.push_back(v[std::size_t(first + axis)]);
            return values;
        };
        auto differs = [](const std::vector<double>& values, double def) {
            for (double x : values)
                if (real_not_equal(x, def)) return true;
            return false;
        };
        std::vector<double> mins = per_axis(BEND_MIN_X), maxs = per_axis(BEND_MAX_X),
                            inverts = per_axis(BEND_INVERT_X), angles = per_axis(BEND_ANGLE_X);
        bool inverted = false;
        for (double x : inverts) inverted = inverted || is_true(x);

        if (axes.size() == 1) {
            w_.var_text("axis", bend_axis_words[std::size_t(axes[0])]);
            if (differs(mins, -180)) w_.var("direction_min", mins[0]);
            if (differs(maxs, 180)) w_.var("direction_max", maxs[0]);
            if (inverted) w_.var_bool("invert", 1);
            if (differs(angles, 0)) w_.var("angle", angles[0]);
        } else {
            std::vector<Value> words;
            for (int axis : axes) words.emplace_back(std::string(bend_axis_words[std::size_t(axis)]));
            w_.var("axis", std::span<const Value>(words));
            if (differs(mins, -180)) w_.var("direction_min", std::span<const double>(mins));
            if (differs(maxs, 180)) w_.var("direction_max", std::span<const double>(maxs));
            if (inverted) w_.array_bool("invert", std::span<const double>(inverts));
            if (differs(angles, 0)) w_.var("angle", std::span<const double>(angles));
        }
        w_.object_done();
    }

    // The "wind" object of a shape that sways.
    void save_wind(const ValueTable& v) {
        if (real_equal(v[WIND_AXIS], wind_axis_none)) return;
        w_.object_start("wind");
        w_.var_text("axis", real_equal(v[WIND_AXIS], wind_axis_y) ? "y" : "all");
        if (is_true(v[WIND_ZMIN_ENABLE])) w_.var("ymin", v[WIND_ZMIN]);
        if (is_true(v[WIND_ZMAX_ENABLE])) w_.var("ymax", v[WIND_ZMAX]);
        w_.object_done();
    }

    const ModelSnapshot& s_;
    JsonText w_;
    std::size_t next_ = 0, value_ = 0, name_ = 0;  // the next entry, its values, its name
};

}  // namespace

double texture_size_scale(double scale) {
    // One too small for its decimals is written as 0, which reads back as 1, and the size must
    // say the same.
    scale = json_number_as_written(scale);
    return scale > 0 && std::isfinite(scale) ? scale : 1;
}

std::shared_ptr<ModelSnapshot> model_snapshot_new() { return std::make_shared<ModelSnapshot>(); }

void model_snapshot_begin(ModelSnapshot& s) {
    s.textures.clear();
    s.types.clear();
    s.elements.clear();
    s.values.clear();
    s.names.clear();
    s.walk.clear();
    s.known.clear();
    s.parts = 0;
    s.texture = -1;
    s.root = false;
    const ModelRoot* root = app_root();
    if (!root) return;
    s.root = true;
    s.model_name = app_model()->model_name;
    SnapshotTaker taker(s);
    s.texture = taker.texture(root->res);
    s.player_skin = root->player_skin;
    s.root_scale = root->root_scale;
    s.walk.push_back({root->part_list, root->id, true, 0, ModelSnapshot::none, 0});
}

bool model_snapshot_step(ModelSnapshot& s, std::size_t elements) { return SnapshotTaker(s).step(elements); }

void model_snapshot_take(ModelSnapshot& s) {
    model_snapshot_begin(s);
    model_snapshot_step(s, model_snapshot_rest);
}

bool model_snapshot_has_room(const ModelSnapshot& s, std::size_t elements) {
    return s.elements.capacity() >= elements && s.values.capacity() >= elements * room_values &&
           s.names.capacity() >= elements * room_name;
}

void model_snapshot_prepare(ModelSnapshot& s, std::size_t elements) {
    // Written once, so that the memory is the process's before the snapshot needs it.
    s.elements.resize(std::max(s.elements.size(), elements));
    s.values.resize(std::max(s.values.size(), elements * room_values));
    s.names.resize(std::max(s.names.size(), elements * room_name));
    s.elements.clear();
    s.values.clear();
    s.names.clear();
}

std::string model_snapshot_text(const ModelSnapshot& snapshot) { return SnapshotWriter(snapshot).text(); }

std::string model_save_text() {
    ModelSnapshot snapshot;
    model_snapshot_take(snapshot);
    return model_snapshot_text(snapshot);
}
