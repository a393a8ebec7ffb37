#include "model/shape_vbuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bridge/log.h"
#include "model/block_generator.h"
#include "model/model_revision.h"
#include "model/plane_generator.h"
#include "model/texture_record.h"
#include "model/vbuffers.h"
#include "runtime/sprites.h"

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

}  // namespace

std::optional<TextureRegion> shape_texture_region(const ModelElement& shape) {
    const Image* image = shape_texture_image(shape);
    if (!image) return std::nullopt;
    const double texw = image->width, texh = image->height;
    const vec3 size = point3D_sub(shape.to_noscale, shape.from_noscale);
    const double left = round_even(shape.uv[0] / shape.texture_size[0] * texw);
    const double top = round_even(shape.uv[1] / shape.texture_size[1] * texh);
    const double width = std::ceil(size[0] / shape.texture_size[0] * texw);
    const double height = std::ceil(size[2] / shape.texture_size[1] * texh);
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

void shape_update_vbuffer(int id) {
    ModelElement* shape = element_get(id);
    if (!shape || shape->is_part()) return;
    model_revision_bump();
    const vec3 angle = shape->bend_default_angle;
    if (shape->shape_vbuffer != noone) {
        vbuffer_destroy(shape->shape_vbuffer);
        shape->shape_vbuffer = noone;
    }
    if (shape->type == "block") {
        shape->shape_vbuffer = model_shape_generate_block(*shape, angle);
    } else if (shape->type == "plane") {
        if (!is_true(shape->value[EXTRUDE])) {
            shape->shape_vbuffer = model_shape_generate_plane(*shape, angle);
            return;
        }
        const std::optional<TextureRegion> region = shape_texture_region(*shape);
        if (!region) return;
        const AlphaArray alpha = texture_region_alpha(*shape_texture_image(*shape), *region);
        shape->shape_vbuffer = model_shape_generate_plane_3d(*shape, angle, &alpha);
    }
}
