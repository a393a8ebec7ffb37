/*
 * Turns a shape's stored values and its part's already derived values into the fields that drawing
 * and buffer building read. el_update_shape goes through them in dependency order: the scale comes
 * before the corners multiplied by it, and the texture in use before its size. The two small
 * resolvers keep bad stored numbers and dead textures out of those fields, and one template serves
 * the colours of both kinds of value table. The part must be updated first, because its scale,
 * colours, bend and matrix are read as they stand.
 */
#include "model/shape_update.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "model/default_texture.h"
#include "model/texture_record.h"
#include "runtime/sprites.h"
#include "util/colors.h"
#include "util/matrices.h"

int element_record_id(double value) {
    // The negated test also catches not-a-number, which fails every comparison. Converting a
    // double outside the range of int is undefined, so the check has to come before the cast; a
    // fraction is then dropped, 7.9 giving 7.
    if (!(value >= double(INT_MIN) && value <= double(INT_MAX))) return noone;
    return int(value);
}

int element_texture_resolve(double texture, int parent_res) {
    int id = element_record_id(texture);
    // A texture removed without its users being updated reads like none rather than a dead record.
    return rec<Texture>(id) ? id : parent_res;
}

vec2 element_texture_size(int res) {
    const Texture* tex = rec<Texture>(res);
    if (!tex) return vec2(double(default_texture_width()));
    // The scale is kept as stored; only the division is spared a zero, negative or not-a-number scale.
    double scale = tex->scale > 0 ? tex->scale : 1;
    // Only the width counts: an image 128 wide at scale 2 gives (64, 64).
    return vec2(double(sprite_get_width(tex->sprite)) / scale);
}

namespace {

template <class Table>
void colors_update(PartDerived& d, const Table& v, const PartDerived* parent) {
    d.color_inherit = is_true(v[INHERIT_COLOR]);
    d.color_blend = v[BLEND_COLOR];
    d.color_alpha = v[OPACITY];
    d.color_brightness = v[BRIGHTNESS];
    d.color_mix = v[MIX_COLOR];
    d.color_mix_percent = v[MIX_AMOUNT];
    // The element's own colours are already stored here, so a root or a non-inheriting element is
    // finished.
    if (!parent || !d.color_inherit) return;
    d.color_blend = color_multiply(d.color_blend, parent->color_blend);
    // Opacities multiply, so 0.5 below 0.5 gives 0.25, while brightness and mix amount add up and
    // stop at 1.
    d.color_alpha *= parent->color_alpha;
    d.color_brightness = std::clamp(d.color_brightness + parent->color_brightness, 0.0, 1.0);
    d.color_mix = color_add(d.color_mix, parent->color_mix);
    d.color_mix_percent = std::clamp(d.color_mix_percent + parent->color_mix_percent, 0.0, 1.0);
}

}  // namespace

void element_colors_update(PartDerived& d, const ValueTable& v, const PartDerived* parent) {
    colors_update(d, v, parent);
}

void element_colors_update(PartDerived& d, const ElementValues& v, const PartDerived* parent) {
    colors_update(d, v, parent);
}

void el_update_shape(ModelElement& s, const ModelElement& p) {
    const ElementValues& v = s.value;
    s.position_noscale = point3D(v[POS_X], v[POS_Y], v[POS_Z]);
    s.position = point3D_mul(s.position_noscale, p.scale);
    s.rotation = point3D(v[ROT_X], v[ROT_Y], v[ROT_Z]);
    s.scale = vec3_mul(vec3(v[SCA_X], v[SCA_Y], v[SCA_Z]), p.scale);
    s.res = element_texture_resolve(v[TEXTURE], p.res);
    s.texture_size = element_texture_size(s.res);

    element_colors_update(s, v, &p);

    s.texture_mirror = is_true(v[MIRROR_TEXTURE]);
    s.invert = is_true(v[INVERT]);
    s.hide_back = is_true(v[HIDE_BACK]);
    s.hide_front = is_true(v[HIDE_FRONT]);
    s.face_camera = is_true(v[FACE_CAMERA]);
    s.item_bounce = is_true(v[HOVER]);

    const bool plane = s.type == "plane";
    const double offset_x = v[OFFSET_X], offset_y = v[OFFSET_Y], offset_z = v[OFFSET_Z];
    // Corners a file placed near the ends of the doubles give a size past them: the far corner
    // then stays as it was read, so that a save writes it back rather than a non-number.
    const auto far = [&v](int to, double from, double size) {
        const double corner = from + size;
        return std::isfinite(corner) ? corner : double(v[to]);
    };
    // FROM_X to TO_Z in id order.
    const std::array<double, 6> corners{offset_x, offset_y, offset_z, far(TO_X, offset_x, v[SIZE_X]),
                                        plane ? offset_y : far(TO_Y, offset_y, v[SIZE_Y]),
                                        far(TO_Z, offset_z, v[SIZE_Z])};
    s.value.set(FROM_X, corners);
    s.inflate = vec3(v[INFLATE]);
    s.from_noscale = point3D(corners[0], corners[1], corners[2]);
    s.to_noscale = point3D(corners[3], corners[4], corners[5]);
    if (plane) {
        s.to_noscale[1] = s.from_noscale[1];
        if (is_true(v[EXTRUDE])) s.to_noscale[1] += 1;  // a 3D plane is one unit deep
        else s.inflate[1] = 0;  // a flat plane never grows across its thickness
    }
    // Inflation is added before scaling, so it grows with the shape: 0 to 8 with inflate 0.5 and
    // scale 2 becomes -1 to 17.
    s.from = point3D_mul(point3D_sub(s.from_noscale, s.inflate), s.scale);
    s.to = point3D_mul(point3D_add(s.to_noscale, s.inflate), s.scale);
    s.uv = vec2(v[UV_X], v[UV_Y]);
    s.bend_shape = is_true(v[BEND_SHAPE]);

    s.bend_part = p.bend_part;
    s.bend_axis = p.bend_axis;
    s.bend_direction_min = p.bend_direction_min;
    s.bend_direction_max = p.bend_direction_max;
    s.bend_default_angle_prev = p.bend_default_angle_prev;
    s.bend_default_angle = p.bend_default_angle;
    s.bend_offset = p.bend_offset;
    s.bend_size = p.bend_size;
    s.bend_invert = p.bend_invert;
    // The flag is only raised here, never cleared, so a rebuild already asked for is not lost.
    if (!vec3_equals(s.bend_default_angle, s.bend_default_angle_prev)) s.update_vbuffer = true;

    // The matrix only translates; the scale is already in the position and the corners.
    s.matrix = matrix_create(s.position, vec3(0), vec3(1));
    s.matrix_parent = matrix_multiply(s.matrix, p.matrix_parent);
    s.world_pos = matrix_position(s.matrix_parent);

    int wind = element_record_id(v[WIND_AXIS]);
    s.wind_wave = wind == noone ? wind_axis_none : wind;
    // A disabled limit is an empty optional, which keeps it distinct from a limit of 0.
    s.wind_wave_zmin = is_true(v[WIND_ZMIN_ENABLE]) ? std::optional<double>(v[WIND_ZMIN]) : std::nullopt;
    s.wind_wave_zmax = is_true(v[WIND_ZMAX_ENABLE]) ? std::optional<double>(v[WIND_ZMAX]) : std::nullopt;
}
