#include "runtime/surfaces.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>

#include "runtime/window.h"

namespace {

struct Surface {
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
};

std::map<int, Surface> surfaces;
int surface_next_id = 0;

const Surface* surface_find(int id) {
    auto it = surfaces.find(id);
    return it == surfaces.end() ? nullptr : &it->second;
}

void surface_release(const Surface& s) {
    if (s.framebuffer) glDeleteFramebuffers(1, &s.framebuffer);
    if (s.colour) glDeleteTextures(1, &s.colour);
    if (s.depth) glDeleteRenderbuffers(1, &s.depth);
}

// Work on a surface's framebuffer without disturbing the bindings of whoever draws.
struct FramebufferBinding {
    GLint draw = 0, read = 0;
    FramebufferBinding() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    }
    ~FramebufferBinding() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    }
};

int gl_limit(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

void clear_transparent(GLuint framebuffer) {
    GLfloat colour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

int surface_create(int width, int height) {
    if (!window_exists() || !image_size_allowed(width, height)) return -1;
    int most = std::min(gl_limit(GL_MAX_TEXTURE_SIZE), gl_limit(GL_MAX_RENDERBUFFER_SIZE));
    if (width > most || height > most) return -1;
    while (glGetError() != GL_NO_ERROR) {
    }

    Surface s;
    s.width = width;
    s.height = height;
    GLint old_texture = 0, old_renderbuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &old_texture);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &old_renderbuffer);
    FramebufferBinding keep;

    glGenTextures(1, &s.colour);
    glBindTexture(GL_TEXTURE_2D, s.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, GLuint(old_texture));

    glGenRenderbuffers(1, &s.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, GLuint(old_renderbuffer));

    glGenFramebuffers(1, &s.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depth);
    // Out of memory shows as a GL error or an incomplete framebuffer.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
        surface_release(s);
        return -1;
    }
    clear_transparent(s.framebuffer);

    int id = surface_next_id++;
    surfaces[id] = s;
    return id;
}

void surface_free(int surface) {
    auto it = surfaces.find(surface);
    if (it == surfaces.end()) return;
    surface_release(it->second);
    surfaces.erase(it);
}

bool surface_exists(int surface) { return surface_find(surface) != nullptr; }

int surface_get_width(int surface) {
    const Surface* s = surface_find(surface);
    return s ? s->width : -1;
}

int surface_get_height(int surface) {
    const Surface* s = surface_find(surface);
    return s ? s->height : -1;
}

unsigned surface_get_texture(int surface) {
    const Surface* s = surface_find(surface);
    return s ? s->colour : 0;
}

int surface_getpixel(int surface, int x, int y) {
    const Surface* s = surface_find(surface);
    if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
    FramebufferBinding keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s->framebuffer);
    GLubyte pixel[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0] + pixel[1] * 256 + pixel[2] * 65536;
}

bool surface_read(int surface, Image& out) {
    out = Image{};
    const Surface* s = surface_find(surface);
    if (!s) return false;
    out.width = s->width;
    out.height = s->height;
    out.pixels.assign(std::size_t(s->width) * std::size_t(s->height) * 4, 0);
    FramebufferBinding keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s->framebuffer);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s->width, s->height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return true;
}

bool surface_save(int surface, const std::string& path) {
    Image image;
    if (!surface_read(surface, image)) return false;
    return image_save_png(image, path);
}
