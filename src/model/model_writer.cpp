#include "model/model_writer.h"

#include <cmath>
#include <span>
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

namespace {

void save_reals(const std::string& name, std::initializer_list<double> values) {
    json_save_var(name, std::span<const double>(values.begin(), values.size()));
}

void save_point3D(const std::string& name, const ValueTable& v, int first) {
    save_reals(name, {v[std::size_t(first)], v[std::size_t(first) + 1], v[std::size_t(first) + 2]});
}

bool all_equal(const ValueTable& v, int first, double def) {
    for (int i = first; i < first + 3; ++i)
        if (real_not_equal(v[std::size_t(i)], def)) return false;
    return true;
}

// A texture's side in texture pixels; a scale of 0 or less counts as 1, as in the element model,
// and so does one so small that the side would not be a number.
double texture_side(double pixels, double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    double side = pixels / scale;
    return std::isfinite(side) ? side : pixels;
}

// The child elements of the list that name the record as their parent, parts or shapes: a
// damaged list can neither loop nor reach an element of another part.
std::vector<const ModelElement*> children(int list, int parent, bool parts) {
    std::vector<const ModelElement*> out;
    if (const std::vector<Value>* entries = ds_list_values(list))
        for (const Value& entry : *entries)
            if (const ModelElement* el = rec<ModelElement>(entry);
                el && el->parent == parent && el->is_part() == parts)
                out.push_back(el);
    return out;
}

std::string bend_part_word(double side) {
    int index = element_record_id(side);
    // Only the readers' own words are written, or the file would not open again.
    if (index < 0 || index >= int(bend_part_words.size())) index = bend_part_upper;
    return std::string(bend_part_words[std::size_t(index)]);
}

void save_texture_keys(const Texture& tex) {
    json_save_var("texture", Value(tex.filename));
    const double width = sprite_exists(tex.sprite) ? sprite_get_width(tex.sprite) : 0;
    const double height = sprite_exists(tex.sprite) ? sprite_get_height(tex.sprite) : 0;
    save_reals("texture_size", {texture_side(width, tex.scale), texture_side(height, tex.scale)});
    if (real_not_equal(tex.scale, 1)) json_save_var("texture_scale", Value(tex.scale));
}

}  // namespace

void model_save_start(const std::string& file) {
    json_save_start(file);
    json_save_object_start();
    const ModelRoot* root = app_root();
    if (!root) return;
    json_save_var("name", Value(app_model()->model_name));
    model_save_texture(root->id);
    if (root->player_skin) json_save_var_bool("player_skin", 1);
    if (real_not_equal(root->root_scale, 1)) save_reals("scale", {root->root_scale, root->root_scale, root->root_scale});
}

void model_save_children(int record) {
    const bool root = is_model_root(record);
    std::vector<const ModelElement*> parts = children(record_part_list(record), record, true);
    if (parts.empty() && !root) return;
    json_save_array_start("parts");
    for (const ModelElement* part : parts) {
        json_save_object_start();
        model_save_part(part->id);
        json_save_object_done();
    }
    json_save_array_done();
}

void model_save_part(int id) {
    const ModelElement* part = element_get(id);
    if (!part || !part->is_part()) return;
    const ValueTable& v = part->value;
    json_save_var("name", Value(part->name));
    if (real_not_equal(part->depth, 0)) json_save_var("depth", Value(double(part->depth)));
    model_save_texture(id);
    model_save_colors(id);
    save_point3D("position", v, POS_X);
    if (!all_equal(v, ROT_X, 0)) save_point3D("rotation", v, ROT_X);
    if (!all_equal(v, SCA_X, 1)) save_point3D("scale", v, SCA_X);
    if (!is_true(v[BEND_LOCK])) json_save_var("lock_bend", Value(0));
    if (is_true(v[OPEN_POSITION_TAB])) json_save_var("show_position", Value(1));
    if (part->locked) json_save_var("locked", Value(1));
    if (part->hidden) json_save_var("visible", Value(0));
    model_save_bend(id);

    std::vector<const ModelElement*> shapes = children(part->shape_list, id, false);
    if (!shapes.empty()) {
        json_save_array_start("shapes");
        for (const ModelElement* shape : shapes) {
            json_save_object_start();
            model_save_shape(shape->id);
            json_save_object_done();
        }
        json_save_array_done();
    }
    model_save_children(id);
}

void model_save_shape(int id) {
    const ModelElement* shape = element_get(id);
    if (!shape || shape->is_part()) return;
    const ValueTable& v = shape->value;
    const bool plane = shape->type == "plane";
    json_save_var("type", Value(shape->type));
    if (!shape->name.empty()) json_save_var("description", Value(shape->name));
    model_save_texture(id);
    model_save_colors(id);
    save_point3D("from", v, FROM_X);
    save_point3D("to", v, TO_X);
    save_reals("uv", {v[UV_X], v[UV_Y]});
    if (real_not_equal(v[INFLATE], 0)) json_save_var("inflate", Value(v[INFLATE]));
    if (!all_equal(v, POS_X, 0)) save_point3D("position", v, POS_X);
    if (!all_equal(v, ROT_X, 0)) save_point3D("rotation", v, ROT_X);
    if (!all_equal(v, SCA_X, 1)) save_point3D("scale", v, SCA_X);
    if (is_true(v[MIRROR_TEXTURE])) json_save_var_bool("texture_mirror", 1);
    if (is_true(v[INVERT])) json_save_var_bool("invert", 1);
    if (is_true(v[FACE_CAMERA])) json_save_var_bool("face_camera", 1);
    if (is_true(v[HOVER])) json_save_var_bool("item_bounce", 1);
    if (!is_true(v[BEND_SHAPE])) json_save_var_bool("bend", 0);
    if (plane) {
        if (is_true(v[HIDE_FRONT])) json_save_var_bool("hide_front", 1);
        if (is_true(v[HIDE_BACK])) json_save_var_bool("hide_back", 1);
        if (is_true(v[EXTRUDE])) json_save_var_bool("3d", 1);
    }
    if (shape->locked) json_save_var("locked", Value(1));
    if (shape->hidden) json_save_var("visible", Value(0));
    model_save_wind(id);
}

void model_save_texture(int record) {
    const Texture* tex = nullptr;
    if (is_model_root(record)) {
        tex = rec<Texture>(app_root()->res);
    } else if (const ModelElement* el = element_get(record)) {
        tex = rec<Texture>(element_record_id(el->value[TEXTURE]));
    }
    if (tex) save_texture_keys(*tex);
}

void model_save_colors(int id) {
    const ModelElement* el = element_get(id);
    if (!el) return;
    const ValueTable& v = el->value;
    if (!is_true(v[INHERIT_COLOR])) json_save_var("color_inherit", Value(0));
    if (real_not_equal(v[BLEND_COLOR], 16777215)) json_save_var_color("color_blend", v[BLEND_COLOR]);
    if (real_less(v[OPACITY], 1)) json_save_var("color_alpha", Value(v[OPACITY]));
    if (real_greater(v[BRIGHTNESS], 0)) json_save_var("color_brightness", Value(v[BRIGHTNESS]));
    if (real_not_equal(v[MIX_COLOR], 0)) json_save_var_color("color_mix", v[MIX_COLOR]);
    if (real_greater(v[MIX_AMOUNT], 0)) json_save_var("color_mix_percent", Value(v[MIX_AMOUNT]));
}

void model_save_bend(int id) {
    const ModelElement* part = element_get(id);
    if (!part || !part->is_part()) return;
    const ValueTable& v = part->value;
    std::vector<int> axes;  // the bending axes in the order of their words
    for (int axis : bend_axis_word_order)
        if (is_true(v[std::size_t(BEND_AXIS_X + axis)])) axes.push_back(axis);
    if (!is_true(v[BEND_ENABLED]) || axes.empty()) return;

    json_save_object_start("bend");
    json_save_var("offset", Value(v[BEND_OFFSET]));
    if (is_true(v[BEND_SIZE_CUSTOM])) json_save_var("size", Value(v[BEND_SIZE]));
    if (is_true(v[INHERIT_BEND])) json_save_var("inherit_bend", Value(v[INHERIT_BEND]));
    json_save_var("part", Value(bend_part_word(v[BEND_PART])));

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
        json_save_var("axis", Value(std::string(bend_axis_words[std::size_t(axes[0])])));
        if (differs(mins, -180)) json_save_var("direction_min", Value(mins[0]));
        if (differs(maxs, 180)) json_save_var("direction_max", Value(maxs[0]));
        if (inverted) json_save_var_bool("invert", 1);
        if (differs(angles, 0)) json_save_var("angle", Value(angles[0]));
    } else {
        std::vector<Value> words;
        for (int axis : axes) words.emplace_back(std::string(bend_axis_words[std::size_t(axis)]));
        json_save_var("axis", std::span<const Value>(words));
        if (differs(mins, -180)) json_save_var("direction_min", std::span<const double>(mins));
        if (differs(maxs, 180)) json_save_var("direction_max", std::span<const double>(maxs));
        if (inverted) json_save_array_bool("invert", std::span<const double>(inverts));
        if (differs(angles, 0)) json_save_var("angle", std::span<const double>(angles));
    }
    json_save_object_done();
}

void model_save_wind(int id) {
    const ModelElement* shape = element_get(id);
    if (!shape) return;
    const ValueTable& v = shape->value;
    if (real_equal(v[WIND_AXIS], wind_axis_none)) return;
    json_save_object_start("wind");
    json_save_var("axis", Value(real_equal(v[WIND_AXIS], wind_axis_y) ? "y" : "all"));
    if (is_true(v[WIND_ZMIN_ENABLE])) json_save_var("ymin", Value(v[WIND_ZMIN]));
    if (is_true(v[WIND_ZMAX_ENABLE])) json_save_var("ymax", Value(v[WIND_ZMAX]));
    json_save_object_done();
}

bool model_save_done() {
    json_save_object_done();
    return json_save_done();
}

std::vector<std::uint8_t> model_save_text() {
    model_save_start("");
    if (app_root()) model_save_children(app_root()->id);
    json_save_object_done();
    return json_save_take();
}
