// Building the vertex buffers of shapes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/element_record.h"
#include "model/plane_3d_generator.h"
#include "runtime/images.h"

// Destroys the shape's vertex buffer and builds it again from the shape's current values: a
// block, a flat plane, or a 3D plane from the alpha of its texture region. A 3D plane without a
// texture image or with an empty region gets none. Anything but a shape is ignored.
void shape_update_vbuffer(int shape);

// What the shape's buffer is built from, folded into one number: its kind and values, the derived
// values the generators read, its texture's image and the bending style. Two shapes with the same
// key get buffers of the same bytes, so a buffer kept aside can be given to a shape whose key is
// the one it was built under.
std::uint64_t shape_vbuffer_key(const ModelElement& shape);
// Shapes waiting in the slow-generation queue, set by the frame's buffer update: their buffers
// are older than their values while they wait.
inline std::size_t shape_vbuffers_queued = 0;
// True when the shape has a buffer built from its present values: none is waiting to be built.
bool shape_vbuffer_current(const ModelElement& shape);

// A 3D plane above this many region pixels gets no buffer: a hostile size could otherwise ask
// for gigabytes of boxes.
constexpr long long plane_3d_pixels_max = 512 * 512;

// The rectangle of the texture image a 3D plane shows, in image pixels.
struct TextureRegion {
    long long left = 0, top = 0;
    int width = 0, height = 0;
};
// The region of the shape's texture image: its UV position rounded to the nearest pixel (halves
// to even), its x and z size rounded up. None without a texture image, for a region that is empty
// or not a number, and above plane_3d_pixels_max (logged).
std::optional<TextureRegion> shape_texture_region(const ModelElement& shape);
// The same from the shape's UV position, x and z size and texture size, over an image of that size.
std::optional<TextureRegion> texture_region_of(const vec2& uv, const vec2& size, const vec2& texture_size,
                                               int image_width, int image_height);
// The alpha of every pixel of the region, 0 where it lies beyond the image.
AlphaArray texture_region_alpha(const Image& image, const TextureRegion& region);
