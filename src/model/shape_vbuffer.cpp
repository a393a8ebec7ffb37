#include "model/shape_vbuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bridge/log.h"
#include "model/block_generator.h"
#include "model/model_revision.h"
#include "model/plane_generator.h"
#include "model/texture_record.h"
#include "model/vbuffers.h"
#include "model/vertex_format.h"
#include "runtime/sprites.h"
#include "settings/settings_state.h"

namespace {

const Image* shape_texture_image(const ModelElement& shape) {
    const Texture* tex = rec<Texture>(shape.res);
    return tex ? sprite_get_image(tex->sprite) : nullptr;
}

// A figure as a log line holds it: six digits, a huge one in exponent form, not hundreds of digits.
std::string short_figure(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", x);
    return text;
}

// Far enough off any image that clamping moves no pixel of a region inside it.
long long pixel_clamp(double x) { return (long long)std::clamp(x, -2147483648.0, 2147483648.0); }

// The words a key is made of, folded in four lanes that run side by side: a shape's key is made
// for every shape of a large removal. Each word passes a lane through a bijection, so shapes that
// differ in one word never share a key.
struct KeyFold {
    // Room for every value and the derived ones, some sixty, to spare.
    std::uint64_t words[element_value_count + 96];
    std::size_t count = 0;
    std::uint64_t flags = 0;
    int flag_count = 0;

    void add(std::uint64_t word) {
        if (count < std::size(words)) words[count++] = word;
    }
    void add(double x) {
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        add(bits);
    }
    void add(int x) { add(std::uint64_t(std::uint32_t(x))); }
    // Yes-or-no values share a word.
    void flag(bool x) { flags |= std::uint64_t(x) << flag_count++; }
    template <std::size_t n>
    void add(const std::array<double, n>& v) {
        for (double x : v) add(x);
    }
    template <std::size_t n>
    void flag(const std::array<bool, n>& v) {
        for (bool x : v) flag(x);
    }
    void add(const std::optional<double>& x) {
        flag(x.has_value());
        add(x.value_or(0.0));
    }
    std::uint64_t key() {
        add(flags);
        add(std::uint64_t(count));
        std::uint64_t lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                 0xD6E8FEB86659FD93ull};
        while (count % 4) words[count++] = 0;
        for (std::size_t i = 0; i < count; i += 4)
            for (std::size_t k = 0; k < 4; ++k) lane[k] = (lane[k] ^ words[i + k]) * 0xFF51AFD7ED558CCDull + k;
        std::uint64_t h = lane[0];
        for (std::size_t k = 1; k < 4; ++k) {
            h ^= (lane[k] << (16 * k)) | (lane[k] >> (64 - 16 * k));
            h *= 0xC4CEB9FE1A85EC53ull;
            h ^= h >> 29;
        }
        return h;
    }
};

}  // namespace

std::uint64_t shape_vbuffer_key(const ModelElement& shape) {
    KeyFold f;
    f.add(shape.type == "block" ? 1 : shape.type == "plane" ? 2 : 3);
    // The values as kept: which ones differ from the defaults, and what they are.
    const std::uint64_t* set = shape.value.set_bits();
    f.add(set[0]);
    f.add(set[1]);
    const double* values = shape.value.set_values();
    for (int i = 0, n = shape.value.set_count(); i < n; ++i) f.add(values[i]);
    const Texture* tex = rec<Texture>(shape.res);
    // A sprite id is never handed out twice: an image loaded again comes with a new one.
    f.add(shape.res);
    f.add(tex ? tex->sprite : noone);
    f.flag(shape.bend_part != noone && app_settings() && app_settings()->setting_blocky_bending);
    // The derived values, as the generators read them.
    f.add(shape.position_noscale);
    f.add(shape.position);
    f.add(shape.rotation);
    f.add(shape.scale);
    f.add(shape.color_brightness);
    f.add(shape.bend_offset);
    f.add(shape.bend_size);
    f.add(shape.bend_part);
    f.flag(shape.bend_axis);
    f.flag(shape.bend_invert);
    f.add(shape.bend_direction_min);
    f.add(shape.bend_direction_max);
    f.add(shape.bend_default_angle);
    f.add(shape.texture_size);
    f.flag(shape.texture_mirror);
    f.flag(shape.invert);
    f.flag(shape.hide_back);
    f.flag(shape.hide_front);
    f.flag(shape.bend_shape);
    f.add(shape.inflate);
    f.add(shape.from_noscale);
    f.add(shape.to_noscale);
    f.add(shape.from);
    f.add(shape.to);
    f.add(shape.uv);
    f.add(shape.wind_wave);
    f.add(shape.wind_wave_zmin);
    f.add(shape.wind_wave_zmax);
    return f.key();
}

bool shape_vbuffer_current(const ModelElement& shape) {
    return shape.shape_vbuffer != noone && !shape.update_vbuffer && shape_vbuffers_queued == 0;
}

std::optional<TextureRegion> shape_texture_region(const ModelElement& shape) {
    const Image* image = shape_texture_image(shape);
    if (!image) return std::nullopt;
    const vec3 size = point3D_sub(shape.to_noscale, shape.from_noscale);
    return texture_region_of(shape.uv, vec2(size[0], size[2]), shape.texture_size, image->width, image->height);
}

std::optional<TextureRegion> texture_region_of(const vec2& uv, const vec2& size, const vec2& texture_size,
                                               int image_width, int image_height) {
    const double texw = image_width, texh = image_height;
    const double left = round_even(uv[0] / texture_size[0] * texw);
    const double top = round_even(uv[1] / texture_size[1] * texh);
    const double width = std::ceil(size[0] / texture_size[0] * texw);
    const double height = std::ceil(size[1] / texture_size[1] * texh);
    if (!(width > 0) || !(height > 0) || !std::isfinite(left) || !std::isfinite(top)) return std::nullopt;
    if (!(width * height <= double(plane_3d_pixels_max))) {
        log("3D plane region too large", short_figure(width), short_figure(height));
        return std::nullopt;
    }
    return TextureRegion{pixel_clamp(left), pixel_clamp(top), int(width), int(height)};
}

AlphaArray texture_region_alpha(const Image& image, const TextureRegion& region) {
    AlphaArray alpha(region.width, region.height);
    for (int c = 0; c < region.width; ++c) {
        const long long x = region.left + c;
        if (x < 0 || x >= image.width) continue;
        for (int r = 0; r < region.height; ++r) {
            const long long y = region.top + r;
            if (y < 0 || y >= image.height) continue;
            alpha.at(c, r) = image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3] / 255.0;
        }
    }
    return alpha;
}

namespace {

int shape_buffer_generate(const ModelElement& shape, const vec3& angle) {
    if (shape.type == "block") return model_shape_generate_block(shape, angle);
    if (shape.type != "plane") return noone;
    if (!is_true(shape.value[EXTRUDE])) return model_shape_generate_plane(shape, angle);
    const std::optional<TextureRegion> region = shape_texture_region(shape);
    if (!region) return noone;
    const AlphaArray alpha = texture_region_alpha(*shape_texture_image(shape), *region);
    return model_shape_generate_plane_3d(shape, angle, &alpha);
}

}  // namespace

void shape_update_vbuffer(int id) {
    ModelElement* shape = element_get(id);
    if (!shape || shape->is_part()) return;
    model_revision_bump();
    if (shape->shape_vbuffer != noone) {
        vbuffer_destroy(shape->shape_vbuffer);
        shape->shape_vbuffer = noone;
    }
    vertex_wave_taken = false;
    shape->shape_vbuffer = shape_buffer_generate(*shape, shape->bend_default_angle);
    shape->sways = shape->shape_vbuffer != noone && vertex_wave_taken;
}
