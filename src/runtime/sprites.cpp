/*
 * Keeps sprites in a map by id, with the pixels in memory as the lasting copy and a GL texture
 * made from them on demand. Creation from images, sheets, files and surfaces checks the pixels and
 * then ends in sprite_keep, which gives out the id. Drawing asks sprite_frame, which has the
 * texture uploaded if need be and works out where the frame lies in the sheet. Since the pixels
 * stay in memory, sprites_context_closing can drop the textures and the sprites live on, to be
 * uploaded again in the next context. The map and the id counter are shared without a lock.
 */
#include "runtime/sprites.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/gpu_state.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"

namespace {

// Copying a Sprite copies the texture's name, not the texture, and there is no destructor:
// release_texture must run before a sprite that holds a texture is dropped.
struct Sprite {
    Image image;
    int x_origin = 0;
    int y_origin = 0;
    // Frames lie in a grid of `columns`, left to right and top to bottom, `gap` empty pixels
    // apart, so filtered sampling never reaches a neighbour.
    int frames = 1;
    // The size of one frame. It equals the image's size for a single frame; with several, the
    // image is the whole sheet.
    int frame_width = 0, frame_height = 0;
    int columns = 1;
    int gap = 0;
    GLuint texture = 0;
    bool upload_failed = false;  // the GPU refused it; not tried again in this context
};

// A std::map keeps its entries in place as others come and go, so a pointer from sprite_find or
// sprite_get_image holds until that sprite is erased.
std::map<int, Sprite> sprites;
// From 1: a thumbnail or image field counts as set when it is 1 or more, so no image has id 0.
int sprite_next_id = 1;

Sprite* sprite_find(int id) {
    auto it = sprites.find(id);
    return it == sprites.end() ? nullptr : &it->second;
}

// The copy loops and the upload read width * height * 4 bytes without checking again, so an image
// must pass here first. A 3 by 2 image needs exactly 24 bytes.
bool image_whole(const Image& image) {
    return image_size_allowed(image.width, image.height) && image.width > 0 && image.height > 0 &&
           image.pixels.size() == std::size_t(image.width) * std::size_t(image.height) * 4;
}

// A sprite of one frame: the whole image.
Sprite single_frame(Image image, int x_origin, int y_origin) {
    // The image comes by value, so one caller pays for a copy and the other moves its pixels in.
    // Its size is read before it is moved on.
    Sprite s;
    s.frame_width = image.width;
    s.frame_height = image.height;
    s.image = std::move(image);
    s.x_origin = x_origin;
    s.y_origin = y_origin;
    return s;
}

int frame_index(const Sprite& s, double subimage) {
    // For an infinity or NaN, fmod would give NaN, which has no defined conversion to int.
    if (!std::isfinite(subimage)) return 0;
    const double f = std::fmod(std::floor(subimage), double(s.frames));
    return int(f < 0 ? f + s.frames : f);
}

// The top-left pixel of a frame in the sheet; the frame must already be in range. With 3 columns
// of 16 by 16 frames and a gap of 1, frame 4 is in column 1 of row 1, at (17, 17).
void frame_corner(const Sprite& s, int frame, int& x, int& y) {
    x = (frame % s.columns) * (s.frame_width + s.gap);
    y = (frame / s.columns) * (s.frame_height + s.gap);
}

// Takes the sprite over without checking it. The counter moves on whatever is deleted, so a stale
// id finds nothing instead of a newer sprite.
int sprite_keep(Sprite&& s) {
    int id = sprite_next_id++;
    sprites.emplace(id, std::move(s));
    return id;
}

// Pixel transfers with tight rows, leaving the caller's settings as they were.
struct PixelStore {
    GLenum name;
    GLint old = 4;
    explicit PixelStore(GLenum which) : name(which) {
        // The old value must be read before it is changed; the destructor puts it back on early
        // returns too.
        glGetIntegerv(name, &old);
        glPixelStorei(name, 1);
    }
    ~PixelStore() { glPixelStorei(name, old); }
};

// The smallest power of two at or above n: 100 gives 128, 64 stays 64, and 1 or less gives 1. The
// wide type lets the doubling pass the range of int.
long long power_of_two(int n) {
    long long p = 1;
    while (p < n) p *= 2;
    return p;
}

// Returns a new texture name, or 0 on failure with nothing left allocated. Needs a current GL
// context and an image that passed image_whole.
GLuint upload(const Image& image) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    // Padded to powers of two with the image at the top left: the shaders scale coordinates by
    // the image's share of each side, which is what the program's textures expect.
    if (power_of_two(image.width) > most || power_of_two(image.height) > most) return 0;
    // The casts lose nothing, as both powers were just found to be no more than an int limit.
    const int width = int(power_of_two(image.width)), height = int(power_of_two(image.height));
    // Errors left by earlier GL calls are drained, or the check at the end would blame this upload
    // for them.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint texture = 0;
    GLint old_texture = 0;
    // The caller's texture binding is remembered here and put back on each way out below.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &old_texture);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    {
        PixelStore unpack(GL_UNPACK_ALIGNMENT);
        if (width == image.width && height == image.height) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        } else {
            // The image and then zeros beside and below it, rather than a padded copy of the whole:
            // calloc's fresh pages are zero already, so the zeros cost no writing.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            image.pixels.data());
            // Pixel counts of the two strips: the right one is as tall as the image, the lower one
            // as wide as the texture. A 100 by 60 image in a 128 by 64 texture has 28 * 60 = 1680
            // to the right and 128 * 4 = 512 below. One block of the larger size serves both.
            const std::size_t right = std::size_t(width - image.width) * std::size_t(image.height);
            const std::size_t below = std::size_t(width) * std::size_t(height - image.height);
            std::unique_ptr<std::uint8_t, decltype(&std::free)> zeros(
                static_cast<std::uint8_t*>(std::calloc(std::max(right, below), 4)), &std::free);
            if (!zeros) {
                glDeleteTextures(1, &texture);
                glBindTexture(GL_TEXTURE_2D, GLuint(old_texture));
                return 0;
            }
            // A strip is empty when that side is already a power of two; both cannot be, as that
            // case took the other branch.
            if (right) glTexSubImage2D(GL_TEXTURE_2D, 0, image.width, 0, width - image.width, image.height, GL_RGBA,
                                       GL_UNSIGNED_BYTE, zeros.get());
            if (below) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, image.height, width, height - image.height, GL_RGBA,
                                       GL_UNSIGNED_BYTE, zeros.get());
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Level 0 is the one level defined, and saying so keeps the texture complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, GLuint(old_texture));
    // Running out of memory shows up here as a GL error, not as a return value from the calls
    // above.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    gpu_texture_allow_mipmaps(texture);
    return texture;
}

// Also makes the sprite ready for another try: with upload_failed cleared, the next use uploads
// again. Without a window there is no context to delete in, so the name is just forgotten.
void release_texture(Sprite& s) {
    if (s.texture && window_exists()) {
        gpu_texture_released(s.texture);
        glDeleteTextures(1, &s.texture);
    }
    s.texture = 0;
    s.upload_failed = false;
}

}  // namespace

int sprite_create_from_image(const Image& image, int x_origin, int y_origin) {
    if (!image_whole(image)) return -1;
    return sprite_keep(single_frame(image, x_origin, y_origin));
}

// The check comes before the move, so a refused image still belongs to the caller intact.
int sprite_create_from_image(Image&& image, int x_origin, int y_origin) {
    if (!image_whole(image)) return -1;
    return sprite_keep(single_frame(std::move(image), x_origin, y_origin));
}

bool sprite_sheet_pack(const std::vector<Image>& frames, SpriteSheet& out) {
    // Cleared first, so every failure below leaves an empty sheet.
    out = SpriteSheet{};
    if (frames.empty() || frames.size() > 4096) return false;
    const int width = frames[0].width, height = frames[0].height;
    for (const Image& f : frames)
        if (!image_whole(f) || f.width != width || f.height != height) return false;
    SpriteSheet s;
    s.frames = int(frames.size());
    s.frame_width = width;
    s.frame_height = height;
    // A lone frame needs no gap, and its sheet is then exactly the image.
    s.gap = s.frames > 1 ? 1 : 0;
    // Makes the grid near square, to keep both sides short. 5 frames get ceil(2.24) = 3 columns
    // and (5 + 2) / 3 = 2 rows, with one cell left over.
    s.columns = int(std::ceil(std::sqrt(double(s.frames))));
    const int rows = (s.frames + s.columns - 1) / s.columns;
    // Gaps lie between cells, not after the last, hence the subtraction: 3 columns of 16 pixels
    // with a gap of 1 take 3 * 17 - 1 = 50. The sum is done in long long and checked before it is
    // narrowed to int.
    const long long sheet_width = (long long)s.columns * (width + s.gap) - s.gap;
    const long long sheet_height = (long long)rows * (height + s.gap) - s.gap;
    if (!image_size_allowed(sheet_width, sheet_height)) return false;
    s.image.width = int(sheet_width);
    s.image.height = int(sheet_height);
    // Zero filling makes the gaps and any leftover cells transparent black.
    s.image.pixels.assign(std::size_t(sheet_width) * std::size_t(sheet_height) * 4, 0);
    const std::size_t row_bytes = std::size_t(width) * 4;
    for (int f = 0; f < s.frames; ++f) {
        const int fx = (f % s.columns) * (width + s.gap), fy = (f / s.columns) * (height + s.gap);
        const Image& from = frames[std::size_t(f)];
        for (int y = 0; y < height; ++y)
            std::copy(from.pixels.data() + std::size_t(y) * row_bytes, from.pixels.data() + std::size_t(y + 1) * row_bytes,
                      s.image.pixels.data() + (std::size_t(fy + y) * std::size_t(sheet_width) + std::size_t(fx)) * 4);
    }
    out = std::move(s);
    return true;
}

// Checks the layout afresh, as a caller can fill in a SpriteSheet by hand. frame_corner and
// sprite_read_frame later index by it without bounds checks, so the whole grid must lie inside the
// image; the image may be larger.
int sprite_create_from_sheet(SpriteSheet&& sheet, int x_origin, int y_origin) {
    // Columns are tested before dividing by them; a count below 1 is then refused below.
    const int rows = sheet.columns > 0 ? (sheet.frames + sheet.columns - 1) / sheet.columns : 0;
    if (sheet.frames < 1 || sheet.columns < 1 || sheet.gap < 0 || sheet.frame_width < 1 || sheet.frame_height < 1 ||
        !image_whole(sheet.image) ||
        (long long)sheet.columns * (sheet.frame_width + sheet.gap) - sheet.gap > sheet.image.width ||
        (long long)rows * (sheet.frame_height + sheet.gap) - sheet.gap > sheet.image.height)
        return -1;
    Sprite s;
    s.image = std::move(sheet.image);
    s.frames = sheet.frames;
    s.frame_width = sheet.frame_width;
    s.frame_height = sheet.frame_height;
    s.columns = sheet.columns;
    s.gap = sheet.gap;
    s.x_origin = x_origin;
    s.y_origin = y_origin;
    return sprite_keep(std::move(s));
}

int sprite_create_from_frames(const std::vector<Image>& frames, int x_origin, int y_origin) {
    SpriteSheet sheet;
    if (!sprite_sheet_pack(frames, sheet)) return -1;
    return sprite_create_from_sheet(std::move(sheet), x_origin, y_origin);
}

int sprite_add(const std::string& path, int frames, bool remove_back, bool smooth, int x_origin, int y_origin) {
    (void)smooth;  // without background removal there are no edges to smooth
    if (frames != 1 || remove_back) return -1;
    Image image;
    if (!image_load(path, image)) return -1;
    return sprite_create_from_image(std::move(image), x_origin, y_origin);
}

int sprite_create_from_surface(int surface, int x, int y, int width, int height, bool remove_back, bool smooth,
                               int x_origin, int y_origin) {
    (void)smooth;
    if (remove_back || width < 1 || height < 1 || x < 0 || y < 0) return -1;
    Image whole;
    // Reads back the whole surface, so the cost follows the surface's size and not the
    // rectangle's.
    if (!surface_read(surface, whole)) return -1;
    // Written as a subtraction because x + width could overflow. On a surface 100 wide, a width of
    // 30 allows x up to 70; a rectangle wider than the surface makes the right side negative,
    // which any x exceeds.
    if (x > whole.width - width || y > whole.height - height) return -1;
    Image part;
    part.width = width;
    part.height = height;
    part.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int row = 0; row < height; row++) {
        const std::uint8_t* from = whole.pixels.data() + (std::size_t(y + row) * whole.width + x) * 4;
        std::copy(from, from + std::size_t(width) * 4, part.pixels.data() + std::size_t(row) * width * 4);
    }
    return sprite_create_from_image(std::move(part), x_origin, y_origin);
}

int sprite_duplicate(int sprite) {
    const Sprite* s = sprite_find(sprite);
    if (!s) return -1;
    Sprite copy = *s;
    // The texture belongs to the first sprite. Sharing the name would have it deleted twice, so
    // the copy uploads its own when first drawn.
    copy.texture = 0;
    copy.upload_failed = false;
    return sprite_keep(std::move(copy));
}

void sprite_delete(int sprite) {
    auto it = sprites.find(sprite);
    if (it == sprites.end()) return;
    // The entry holds the texture's name, so the texture must go before the entry does.
    release_texture(it->second);
    sprites.erase(it);
}

bool sprite_exists(int sprite) { return sprite_find(sprite) != nullptr; }

int sprite_get_width(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? s->frame_width : -1;
}

int sprite_get_height(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? s->frame_height : -1;
}

int sprite_get_number(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? s->frames : 0;
}

// 0 for a sprite that does not exist, the same as a real origin at 0; sprite_exists tells the two
// apart.
int sprite_get_xoffset(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? s->x_origin : 0;
}

int sprite_get_yoffset(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? s->y_origin : 0;
}

const Image* sprite_get_image(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? &s->image : nullptr;
}

unsigned sprite_get_texture(int sprite) {
    Sprite* s = sprite_find(sprite);
    if (!s || !window_exists()) return 0;
    // A failed upload is remembered, so a sprite drawn each frame does not repeat the work;
    // release_texture clears the mark.
    if (!s->texture && !s->upload_failed) {
        s->texture = upload(s->image);
        s->upload_failed = s->texture == 0;
    }
    return s->texture;
}

// Since upload pads sides to powers of two, the limit is rounded down to one: if the smaller of
// the two limits were 10000, the answer would be 8192.
int sprite_texture_side_max() {
    if (!window_exists()) return image_side_max;
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    long long side = 1;
    while (side * 2 <= std::min<long long>(most, image_side_max)) side *= 2;
    return int(side);
}

// A 100 by 60 image is padded to 128 by 64 and takes 128 * 64 * 4 = 32768 bytes.
std::int64_t sprite_texture_bytes(int width, int height) {
    return std::int64_t(power_of_two(width)) * power_of_two(height) * 4;
}

bool sprite_read(int sprite, Image& out) {
    const Sprite* s = sprite_find(sprite);
    if (!s) {
        out = Image{};
        return false;
    }
    out = s->image;
    return true;
}

bool sprite_read_frame(int sprite, int frame, Image& out) {
    out = Image{};
    const Sprite* s = sprite_find(sprite);
    // The frame number is not wrapped here, unlike in sprite_frame: with 4 frames, 4 is refused.
    if (!s || frame < 0 || frame >= s->frames) return false;
    int fx = 0, fy = 0;
    frame_corner(*s, frame, fx, fy);
    out.width = s->frame_width;
    out.height = s->frame_height;
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    const std::size_t row_bytes = std::size_t(out.width) * 4;
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* from = s->image.pixels.data() + (std::size_t(fy + y) * std::size_t(s->image.width) + std::size_t(fx)) * 4;
        std::copy(from, from + row_bytes, out.pixels.data() + std::size_t(y) * row_bytes);
    }
    return true;
}

bool sprite_save(int sprite, int subimage, const std::string& path) {
    Image frame;
    if (!sprite_read_frame(sprite, subimage, frame)) return false;
    return image_save_png(frame, path);
}

// Leaves out untouched when it fails. The first call for a sprite may upload its texture, so it
// belongs on the thread that has the GL context.
bool sprite_frame(int sprite, double subimage, SpriteFrame& out) {
    Sprite* s = sprite_find(sprite);
    if (!s) return false;
    const unsigned texture = sprite_get_texture(sprite);
    if (!texture) return false;
    const int frame = frame_index(*s, subimage);
    int fx = 0, fy = 0;
    frame_corner(*s, frame, fx, fy);
    // Must follow the same padding as upload, because texture coordinates are found by dividing by
    // these sides. A 50 by 33 sheet gives 64 by 64.
    const float tw = float(power_of_two(s->image.width)), th = float(power_of_two(s->image.height));
    out.texture = texture;
    out.width = s->frame_width;
    out.height = s->frame_height;
    out.x_origin = s->x_origin;
    out.y_origin = s->y_origin;
    out.texture_width = tw;
    out.texture_height = th;
    out.left = fx;
    out.top = fy;
    return true;
}

// Call it while the window still exists: release_texture deletes GL textures just then, and
// otherwise merely forgets their names.
void sprites_context_closing() {
    for (auto& [id, s] : sprites) release_texture(s);
}

int sprite_texture_count() {
    return int(std::count_if(sprites.begin(), sprites.end(), [](const auto& entry) { return entry.second.texture != 0; }));
}

int sprite_count() { return int(sprites.size()); }
