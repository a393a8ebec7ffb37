#include "runtime/sprites.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>

#include "runtime/gpu_state.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"

namespace {

struct Sprite {
    int width = 0;
    int height = 0;
    int x_origin = 0;
    int y_origin = 0;
    GLuint texture = 0;
};

std::map<int, Sprite> sprites;
int sprite_next_id = 0;

const Sprite* sprite_find(int id) {
    auto it = sprites.find(id);
    return it == sprites.end() ? nullptr : &it->second;
}

// Pixel transfers with tight rows, leaving the caller's settings as they were.
struct PixelStore {
    GLenum name;
    GLint old = 4;
    explicit PixelStore(GLenum which) : name(which) {
        glGetIntegerv(name, &old);
        glPixelStorei(name, 1);
    }
    ~PixelStore() { glPixelStorei(name, old); }
};

}  // namespace

int sprite_create_from_image(const Image& image, int x_origin, int y_origin) {
    if (!window_exists() || !image_size_allowed(image.width, image.height) ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return -1;
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    if (image.width > most || image.height > most) return -1;
    while (glGetError() != GL_NO_ERROR) {
    }

    Sprite s{image.width, image.height, x_origin, y_origin, 0};
    GLint old_texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &old_texture);
    glGenTextures(1, &s.texture);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    {
        PixelStore unpack(GL_UNPACK_ALIGNMENT);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, GLuint(old_texture));
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &s.texture);
        return -1;
    }
    gpu_texture_allow_mipmaps(s.texture);
    int id = sprite_next_id++;
    sprites[id] = s;
    return id;
}

int sprite_add(const std::string& path, int frames, bool remove_back, bool smooth, int x_origin, int y_origin) {
    (void)smooth;  // without background removal there are no edges to smooth
    if (frames != 1 || remove_back || !window_exists()) return -1;
    Image image;
    if (!image_load(path, image)) return -1;
    return sprite_create_from_image(image, x_origin, y_origin);
}

int sprite_create_from_surface(int surface, int x, int y, int width, int height, bool remove_back, bool smooth,
                               int x_origin, int y_origin) {
    (void)smooth;
    if (remove_back || width < 1 || height < 1 || x < 0 || y < 0) return -1;
    Image whole;
    if (!surface_read(surface, whole)) return -1;
    if (x > whole.width - width || y > whole.height - height) return -1;
    Image part;
    part.width = width;
    part.height = height;
    part.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int row = 0; row < height; row++) {
        const std::uint8_t* from = whole.pixels.data() + (std::size_t(y + row) * whole.width + x) * 4;
        std::copy(from, from + std::size_t(width) * 4, part.pixels.data() + std::size_t(row) * width * 4);
    }
    return sprite_create_from_image(part, x_origin, y_origin);
}

void sprite_delete(int sprite) {
    auto it = sprites.find(sprite);
    if (it == sprites.end()) return;
    gpu_texture_released(it->second.texture);
    glDeleteTextures(1, &it->second.texture);
    sprites.erase(it);
}

bool sprite_exists(int sprite) { return sprite_find(sprite) != nullptr; }

int sprite_get_width(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? s->width : -1;
}

int sprite_get_height(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? s->height : -1;
}

int sprite_get_xoffset(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? s->x_origin : 0;
}

int sprite_get_yoffset(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? s->y_origin : 0;
}

unsigned sprite_get_texture(int sprite) {
    const Sprite* s = sprite_find(sprite);
    return s ? s->texture : 0;
}

bool sprite_read(int sprite, Image& out) {
    out = Image{};
    const Sprite* s = sprite_find(sprite);
    if (!s) return false;
    out.width = s->width;
    out.height = s->height;
    out.pixels.assign(std::size_t(s->width) * std::size_t(s->height) * 4, 0);
    GLint old_texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &old_texture);
    glBindTexture(GL_TEXTURE_2D, s->texture);
    {
        PixelStore pack(GL_PACK_ALIGNMENT);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(old_texture));
    return true;
}

bool sprite_save(int sprite, int subimage, const std::string& path) {
    Image image;
    if (subimage != 0 || !sprite_read(sprite, image)) return false;
    return image_save_png(image, path);
}
