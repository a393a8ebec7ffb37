#include "model/model_memory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "bridge/file_lib.h"
#include "model/default_texture.h"
#include "model/element_record.h"
#include "model/model_reader.h"
#include "model/model_root.h"
#include "model/plane_3d_generator.h"
#include "model/shape_vbuffer.h"
#include "model/texture_record.h"
#include "model/textures.h"
#include "model/vbuffers.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "runtime/vertex_buffers.h"

namespace {

// A texture of width x height pixels as held: its pixels, its GPU copy and its record.
std::int64_t texture_bytes(int width, int height) {
    const std::int64_t pixels = std::int64_t(width) * height * 4 + sprite_texture_bytes(width, height);
    return pixels + pixels / 32 + memory_bytes_per_texture;
}

// The geometry of a "3d" plane of that many faces, two triangles each, after the buffer's opening
// triangle.
std::int64_t plane_3d_bytes(std::int64_t faces) {
    return (faces * 6 + vbuffer_lead_vertices) * memory_bytes_per_plane_3d_vertex;
}

// What building a plane's geometry holds for a while beside it: the alpha of its region and the
// grids of corner points.
std::int64_t plane_3d_build_bytes(const TextureRegion& region) {
    const std::int64_t pixels = std::int64_t(region.width) * region.height;
    const std::int64_t corners = std::int64_t(region.width + 1) * (region.height + 1);
    return pixels * std::int64_t(sizeof(double)) + corners * 2 * std::int64_t(sizeof(point3D)) +
           std::int64_t(std::max(region.width, region.height) + 1) * (std::int64_t(sizeof(mat4)) + 8);
}

// The image a texture name will show, as the open loads it: a file's, decoded when needed, or an
// image held already (the placeholder's, or a record's of the open model).
struct TextureImage {
    std::string path;  // the image file; "" when image is given
    const Image* image = nullptr;
    double scale = 1;
};

// Decoded images, one at a time: planes sharing a texture come in a row.
class ImageCache {
public:
    const Image& get(const TextureImage& t, const Image& placeholder) {
        if (t.image) return *t.image;
        if (t.path != path_) {
            path_ = t.path;
            // A file that does not decode becomes the placeholder.
            if (!image_load(path_, image_)) image_ = placeholder;
        }
        return image_;
    }

private:
    std::string path_;
    Image image_;
};

}  // namespace

MemoryEstimate model_memory_needed(const ModelNeeds& needs, const std::string& folder, bool importing,
                                   std::int64_t limit) {
    MemoryEstimate e;
    e.bytes = needs.parts * memory_bytes_per_part + (needs.shapes - needs.planes) * memory_bytes_per_block +
              needs.planes * memory_bytes_per_plane;
    static const Image placeholder = default_texture_image();
    // What loading one image holds for a while beside what stays: the file's bytes, and the image
    // as decoded while its square is made. Images load one at a time, so the largest counts.
    std::int64_t passing = 0;
    std::map<std::string, TextureImage> images;
    const int side_max = texture_side_max();
    for (const auto& [name, scale] : needs.textures) {
        TextureImage& t = images[name];
        t.scale = scale;
        t.image = &placeholder;
        if (importing) {
            // The record the open model holds serves, its image as it is.
            if (const Texture* tex = rec<Texture>(texture_named(name))) {
                if (const Image* held = sprite_get_image(tex->sprite)) t.image = held;
                continue;
            }
        }
        const std::string path = folder + "/" + texture_name_path(name);
        int width = 0, height = 0;
        const bool sized = file_exists_lib(path) && image_file_header_size(path, width, height);
        const int side = std::max(width, height);
        if (sized && side > side_max) e.too_large.push_back(name);
        if (!sized || side > side_max) {
            e.bytes += texture_bytes(placeholder.width, placeholder.height);
            continue;
        }
        t.path = path;
        t.image = nullptr;
        e.bytes += texture_bytes(side, side);
        const std::int64_t decoded = std::int64_t(width) * height * 4;
        passing = std::max(passing, std::max<std::int64_t>(file_stamp(path).size, 0) + (width != height ? decoded : 0));
    }
    // The parts' decode is held while the model is read, the images loaded.
    e.passing = passing + needs.decoded_bytes;
    e.bytes += e.passing;
    // Already too much: no image is decoded for the planes.
    if (e.bytes > limit) return e;

    // The root's texture for planes that inherit it; when importing without one, the open model's.
    std::optional<TextureImage> root;
    if (needs.root_texture) {
        root = images[*needs.root_texture];
    } else if (const Texture* tex = importing && app_root() ? rec<Texture>(app_root()->res) : nullptr) {
        if (const Image* held = sprite_get_image(tex->sprite)) root = TextureImage{"", held, tex->scale};
    }
    ImageCache cache;
    std::int64_t building = 0;
    for (const auto& [plane, count] : needs.planes_3d) {
        const auto named = images.find(plane.texture);
        const TextureImage* t = plane.root_texture ? (root ? &*root : nullptr)
                                                   : named == images.end() ? nullptr : &named->second;
        // Without a texture a "3d" plane has no geometry.
        if (!t) continue;
        // The element model sizes the texture by the record's scale.
        const double scale = t->scale > 0 ? t->scale : 1;
        const Image& image = cache.get(*t, placeholder);
        // The square the texture is made of; the pixels it adds are transparent, as those beyond
        // the image are to the region's alpha.
        const int side = std::max(image.width, image.height);
        const std::optional<TextureRegion> region =
            texture_region_of(vec2(plane.uv[0], plane.uv[1]), vec2(plane.size[0], plane.size[1]),
                              vec2(double(side) / scale), side, side);
        if (!region) continue;
        const std::int64_t faces =
            plane_3d_face_count(texture_region_alpha(image, *region), plane.hide_front, plane.hide_back);
        e.bytes += count * plane_3d_bytes(faces);
        building = std::max(building, plane_3d_build_bytes(*region));
    }
    // The planes are built in the frames after the read: their build and an image's load never
    // overlap.
    e.bytes += std::max(building, e.passing) - e.passing;
    e.passing = std::max(building, e.passing);
    return e;
}

std::int64_t model_memory_held() {
    std::int64_t held = 0;
    with_all<ModelElement>([&](const ModelElement& el) {
        if (el.is_part()) {
            held += memory_bytes_per_part;
            return;
        }
        if (el.type != "plane") {
            held += memory_bytes_per_block;
            return;
        }
        held += memory_bytes_per_plane;
        if (is_true(el.value[EXTRUDE]) && el.shape_vbuffer != noone)
            held += std::int64_t(vertex_get_number(el.shape_vbuffer)) * memory_bytes_per_plane_3d_vertex;
    });
    with_all<Texture>([&](const Texture& tex) {
        if (const Image* image = sprite_get_image(tex.sprite)) held += texture_bytes(image->width, image->height);
    });
    return held;
}

std::string memory_text(std::int64_t bytes) {
    char text[32];
    const double mb = double(std::max<std::int64_t>(bytes, 0)) / 1e6;
    if (mb < 1000) std::snprintf(text, sizeof text, "%.0f MB", std::ceil(mb));
    else std::snprintf(text, sizeof text, "%.1f GB", mb / 1000);
    return text;
}
