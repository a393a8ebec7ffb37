/*
 * Keeps drawing surfaces by id, each a colour texture with an optional depth buffer and its own
 * framebuffer, and a stack of the surfaces that drawing goes to. Setting or resetting a target
 * changes the stack and the matrices and marks target_dirty; the GL binding waits for
 * surface_target_apply. Changing targets and reading pixels flush the draw batch first, so that
 * queued draws land where they were meant to. The pixels live on the GPU alone, so the surfaces
 * end with the context in surfaces_context_closing.
 */
#include "runtime/surfaces.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "runtime/buffers.h"
#include "runtime/draw_batch.h"
#include "runtime/frame_drawing.h"
#include "runtime/gpu_state.h"
#include "runtime/heap_pages.h"
#include "runtime/views.h"
#include "runtime/window.h"

namespace {

// A bare set of GL names without a destructor: a copy shares the objects, and surface_release must
// be called once to delete them. depth is 0 for a surface made while depth was disabled.
struct Surface {
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
};

std::map<int, Surface> surfaces;
// Ids count up from 0 and are not reused, so -1 can stand for no surface and a stale id finds
// nothing.
int surface_next_id = 0;
// Read when a surface is created; existing ones keep what they have, also through a resize.
bool depth_disabled = false;

constexpr int target_count = 6;

// One level of the stack. The matrices are those in force before the level was pushed, for
// surface_reset_target to put back; -1 marks an empty slot.
struct TargetEntry {
    std::array<int, target_count> targets{-1, -1, -1, -1, -1, -1};
    mat4 view{}, projection{};
};
std::vector<TargetEntry> target_stack;
// True while the GL binding may differ from what the stack asks for. It starts true so that the
// first surface_target_apply binds something. Code that binds or deletes a framebuffer and does
// not restore the binding must set it.
bool target_dirty = true;

// The framebuffer that holds several targets at once, and what is attached to it.
GLuint multi_framebuffer = 0;
// A record of what GL has attached, which lets bind_targets skip slots that have not changed. It
// must be updated with every attach and detach, or a needed attach is skipped.
std::array<GLuint, target_count> multi_colour{};
GLuint multi_depth = 0;

const Surface* surface_find(int id) {
    auto it = surfaces.find(id);
    return it == surfaces.end() ? nullptr : &it->second;
}

void surface_release(const Surface& s);

// Work on a surface's framebuffer without disturbing the bindings of whoever draws.
struct FramebufferBinding {
    GLint draw = 0, read = 0;
    FramebufferBinding() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    }
    // Runs on early returns too. Drawing and reading have separate bindings, so both are put back.
    ~FramebufferBinding() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    }
};

// Detaches the surface from the shared framebuffer, so a later object under its names is
// never taken for attached.
void multi_detach(const Surface& s) {
    if (!multi_framebuffer) return;
    // The test for a depth of 0 matters: without it, a surface with no depth buffer would match an
    // empty slot.
    bool attached = s.depth && multi_depth == s.depth;
    for (GLuint c : multi_colour) attached = attached || c == s.colour;
    if (!attached) return;
    // GL detaches a deleted object just from the framebuffer bound at that moment, so the shared
    // one is bound here and cleared by hand.
    FramebufferBinding keep;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, multi_framebuffer);
    // Goes on after a match, because one surface may sit in several slots.
    for (int i = 0; i < target_count; i++) {
        if (multi_colour[size_t(i)] != s.colour) continue;
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), GL_TEXTURE_2D, 0, 0);
        multi_colour[size_t(i)] = 0;
    }
    if (s.depth && multi_depth == s.depth) {
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        multi_depth = 0;
    }
}

// Deletes the GL objects but not the map entry, which the caller must erase. Without a window
// there is no context left to delete in, so it does nothing.
void surface_release(const Surface& s) {
    if (!window_exists()) return;
    multi_detach(s);
    gpu_texture_released(s.colour);
    if (s.framebuffer) glDeleteFramebuffers(1, &s.framebuffer);
    if (s.colour) glDeleteTextures(1, &s.colour);
    if (s.depth) glDeleteRenderbuffers(1, &s.depth);
    // Deleting the framebuffer that is bound makes GL fall back to framebuffer 0, so the target
    // must be bound again.
    target_dirty = true;
}

int gl_limit(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

// Leaves the given framebuffer bound for drawing: the caller restores the binding or sets
// target_dirty.
void clear_transparent(GLuint framebuffer) {
    GLfloat colour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // The scissor rectangle and the depth write mask both limit glClear, so each is lifted for the
    // clear and put back after it.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    GLboolean depth_write = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_write);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glDepthMask(depth_write);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

bool size_allowed(int width, int height) {
    if (!window_exists() || !image_size_allowed(width, height)) return false;
    // The colour is a texture and the depth a renderbuffer of the same size, so the lower of the
    // two limits counts.
    int most = std::min(gl_limit(GL_MAX_TEXTURE_SIZE), gl_limit(GL_MAX_RENDERBUFFER_SIZE));
    return width <= most && height <= most;
}

// The viewport belongs to the context and not to the framebuffer, so it has to be set along with
// each binding.
void bind_framebuffer(GLuint framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

// A lone target 0 uses the surface's own framebuffer; anything else goes through the shared one.
// Ids of freed surfaces are looked up like any other and count as empty slots.
void bind_targets(const std::array<int, target_count>& targets) {
    const Surface* first = surface_find(targets[0]);
    bool several = false;
    for (int i = 1; i < target_count; i++) several = several || surface_find(targets[size_t(i)]);
    if (first && !several) {
        bind_framebuffer(first->framebuffer, first->width, first->height);
        return;
    }
    // Several targets share target 0's depth. Without a target 0 nothing is attached where
    // it would be, and draws go nowhere.
    if (!multi_framebuffer) glGenFramebuffers(1, &multi_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, multi_framebuffer);
    // Shader output i goes to attachment i, or nowhere when the slot is empty. With surfaces in
    // slots 0 and 2, the list is attachment 0, none, attachment 2, and then none.
    std::array<GLenum, target_count> buffers{};
    for (int i = 0; i < target_count; i++) {
        const Surface* s = first ? surface_find(targets[size_t(i)]) : nullptr;
        GLuint colour = s ? s->colour : 0;
        buffers[size_t(i)] = s ? GLenum(GL_COLOR_ATTACHMENT0 + i) : GL_NONE;
        // Already attached, so the GL call is saved; this relies on multi_detach having cleared
        // the names of freed surfaces.
        if (multi_colour[size_t(i)] == colour) continue;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), GL_TEXTURE_2D, colour, 0);
        multi_colour[size_t(i)] = colour;
    }
    GLuint depth = first ? first->depth : 0;
    if (multi_depth != depth) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        multi_depth = depth;
    }
    glDrawBuffers(target_count, buffers.data());
    // Target 0 sets the viewport for all the targets; without it, 1 by 1 is a mere placeholder.
    glViewport(0, 0, first ? first->width : 1, first ? first->height : 1);
}

// Storage for the colour texture and the depth buffer at the size; false on a GL error.
bool define_storage(const Surface& s, int width, int height) {
    // Drains older errors, so that the result speaks for this storage alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint old_texture = 0, old_renderbuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &old_texture);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &old_renderbuffer);
    glBindTexture(GL_TEXTURE_2D, s.colour);
    // No pixels are passed, so the contents are undefined until something clears or draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(old_texture));
    if (s.depth) {
        glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, GLuint(old_renderbuffer));
    }
    return glGetError() == GL_NO_ERROR;
}

// Storage at the surface's size, which the driver takes from the heap.
bool allocate(const Surface& s) {
    // Held until the function returns, so it covers the colour and the depth storage alike.
    const HeapLargeBlocks in_heap;
    return define_storage(s, s.width, s.height);
}

// The surface's colour and depth held by its own framebuffer, or let go.
void attach(const Surface& s, bool on) {
    FramebufferBinding keep;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, on ? s.colour : 0, 0);
    if (s.depth)
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, on ? s.depth : 0);
}

// Lets go of the storage of a surface about to be resized, so that the new size can take its room.
void release_storage(const Surface& s) {
    // Redefining the storage at 1 by 1 frees the large blocks while the texture and renderbuffer
    // names stay valid.
    define_storage(s, 1, 1);
}

// The whole surface into memory, 4 bytes (RGBA) a pixel, rows packed without padding.
void read_pixels(int id, const Surface& s, std::uint8_t* into) {
    // Draws still queued for the surface must reach it first, or the pixels read would be out of
    // date.
    draw_batch_flush();
    frame_drawing_reading(id);
    FramebufferBinding keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.framebuffer);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, into);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
}

}  // namespace

int surface_create(int width, int height) {
    if (!size_allowed(width, height)) return -1;
    // What was drawn before goes where it was bound for, and the target is bound again after.
    draw_batch_flush();
    target_dirty = true;

    Surface s;
    s.width = width;
    s.height = height;
    GLint old_texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &old_texture);
    // Restores both framebuffer bindings on every return from here, after the binds below and in
    // clear_transparent.
    FramebufferBinding keep;

    glGenTextures(1, &s.colour);
    glBindTexture(GL_TEXTURE_2D, s.colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, GLuint(old_texture));
    // With depth disabled the name stays 0, which the later steps take as having no depth buffer.
    if (!depth_disabled) glGenRenderbuffers(1, &s.depth);
    bool stored = allocate(s);

    glGenFramebuffers(1, &s.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.colour, 0);
    if (s.depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depth);
    // Out of memory shows as a GL error or an incomplete framebuffer.
    if (!stored || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE ||
        glGetError() != GL_NO_ERROR) {
        // The surface is not in the map yet, so its GL objects would be lost if they were not
        // deleted here.
        surface_release(s);
        return -1;
    }
    // Fresh storage holds undefined pixels; this makes a new surface start out transparent.
    clear_transparent(s.framebuffer);

    // An id is spent just when creation succeeds.
    int id = surface_next_id++;
    surfaces[id] = s;
    return id;
}

void surface_depth_disable(bool disable) { depth_disabled = disable; }

// The id may still be in target_stack. That does no harm to the lookups: surface_find gives null
// and the slot counts as empty, so with target 0 gone, draws go nowhere until the target is reset.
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

// Red is the lowest byte and alpha is left out: (10, 20, 30) gives 10 + 20 * 256 + 30 * 65536 =
// 1971210. A missing surface or a point outside gives 0, the same as black.
int surface_getpixel(int surface, int x, int y) {
    const Surface* s = surface_find(surface);
    if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
    draw_batch_flush();
    frame_drawing_reading(surface);
    FramebufferBinding keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s->framebuffer);
    GLubyte pixel[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0] + pixel[1] * 256 + pixel[2] * 65536;
}

bool surface_read(int surface, Image& out) {
    // Emptied first, so a failed read does not leave an old image in place.
    out = Image{};
    const Surface* s = surface_find(surface);
    if (!s) return false;
    out.width = s->width;
    out.height = s->height;
    out.pixels.assign(std::size_t(s->width) * std::size_t(s->height) * 4, 0);
    read_pixels(surface, *s, out.pixels.data());
    return true;
}

bool surface_save(int surface, const std::string& path) {
    Image image;
    if (!surface_read(surface, image)) return false;
    // Written in the frame that asked, while the program waits.
    return image_save_png(image, path, PngEffort::Quick);
}

bool buffer_get_surface(int buffer, int surface, int offset) { return buffer_get_surface(buffer, surface, 0, offset, 0); }

bool buffer_get_surface(int buffer, int surface, int mode, int offset, int modulo) {
    const Surface* s = surface_find(surface);
    std::vector<std::uint8_t>* bytes = buffer_bytes(buffer);
    // Modes and modulos other than 0 are refused rather than ignored.
    if (!s || !bytes || mode != 0 || modulo != 0 || offset < 0) return false;
    std::size_t size = std::size_t(s->width) * std::size_t(s->height) * 4;
    // The buffer is not grown, so the pixels must fit after the offset. The first test keeps the
    // unsigned subtraction from wrapping. A 4 by 4 surface needs 64 bytes, so a buffer of 100
    // takes it at offset 36 but not at 40.
    if (bytes->size() < std::size_t(offset) || bytes->size() - std::size_t(offset) < size) return false;
    read_pixels(surface, *s, bytes->data() + offset);
    return true;
}

// Keeps the id and the GL names but not the contents, which end up transparent. A size that is not
// allowed leaves the surface as it was.
void surface_resize(int surface, int width, int height) {
    auto it = surfaces.find(surface);
    if (it == surfaces.end() || !size_allowed(width, height)) return;
    draw_batch_flush();
    Surface& s = it->second;
    // The same size keeps the contents.
    if (s.width == width && s.height == height) return;
    gpu_texture_written(s.colour);
    if (surface == application_surface) frame_drawing_forget();
    // The room let go is kept for the new size. The driver lets go of the old storage only
    // once no framebuffer holds it, so the surface's own lets go too until the new one is made.
    const HeapLargeBlocks in_heap;
    multi_detach(s);
    attach(s, false);
    release_storage(s);
    // The new size is recorded before the clear and before the next binding, which takes its
    // viewport from it.
    s.width = width;
    s.height = height;
    const bool stored = define_storage(s, width, height);
    attach(s, true);
    // The old storage is already gone, so there is nothing to go back to: the surface is freed and
    // its id stops existing.
    if (!stored) {
        surface_release(s);
        surfaces.erase(it);
        return;
    }
    clear_transparent(s.framebuffer);
    // clear_transparent has left this surface's framebuffer bound, whatever the target was.
    target_dirty = true;
}

void surface_mark_lost(int surface) { surface_free(surface); }

// Pushes a level, so targets can be nested, and each success needs one surface_reset_target. The
// view and projection are replaced by 2-D ones covering the surface.
bool surface_set_target(int surface) {
    const Surface* s = surface_find(surface);
    if (!s) return false;
    // Comes before the stack and the matrices change, since queued draws belong to the old target
    // and matrices.
    draw_batch_flush();
    TargetEntry entry;
    entry.targets[0] = surface;
    entry.view = matrix_get(matrix_view);
    entry.projection = matrix_get(matrix_projection);
    target_stack.push_back(entry);
    mat4 view, projection;
    matrices_build_2d(0, 0, s->width, s->height, 0, view, projection);
    matrices_apply(view, projection);
    target_dirty = true;
    return true;
}

// Index 0 pushes a new level; 1 to 5 change the top level in place, so target 0 must be set first
// and a single reset undoes the whole set.
bool surface_set_target_ext(int index, int surface) {
    if (index == 0) return surface_set_target(surface);
    if (index < 0 || index >= target_count || target_stack.empty() || !surface_find(surface)) return false;
    draw_batch_flush();
    target_stack.back().targets[size_t(index)] = surface;
    target_dirty = true;
    return true;
}

// False when there is no level to leave. The matrices come from the top entry, so they are put
// back before it is popped.
bool surface_reset_target() {
    if (target_stack.empty()) return false;
    draw_batch_flush();
    matrix_set(matrix_view, target_stack.back().view);
    matrix_set(matrix_projection, target_stack.back().projection);
    target_stack.pop_back();
    target_dirty = true;
    return true;
}

int surface_get_target() { return surface_get_target_ext(0); }

// With an empty stack, slot 0 answers with the application surface. The id is given as stored, so
// its surface may have been freed since.
int surface_get_target_ext(int index) {
    if (index < 0 || index >= target_count) return -1;
    if (target_stack.empty()) return index == 0 ? application_surface : -1;
    return target_stack.back().targets[size_t(index)];
}

// Brings GL in line with the stack: the top level if there is one, else the application surface,
// else the window. It costs next to nothing while target_dirty is false, so it can be called
// often.
void surface_target_apply() {
    if (!target_dirty || !window_exists()) return;
    if (!target_stack.empty()) {
        bind_targets(target_stack.back().targets);
    } else if (const Surface* s = surface_find(application_surface)) {
        bind_framebuffer(s->framebuffer, s->width, s->height);
    } else {
        // Framebuffer 0 is the window's own.
        bind_framebuffer(0, window_get_width(), window_get_height());
    }
    target_dirty = false;
}

// Goes by the ids in the slots: an extra slot that holds an id gives false even when that surface
// has been freed.
bool surface_target_is_application() {
    if (target_stack.empty()) return true;
    const TargetEntry& top = target_stack.back();
    if (top.targets[0] != application_surface) return false;
    for (int i = 1; i < target_count; i++)
        if (top.targets[size_t(i)] >= 0) return false;
    return true;
}

void surface_targets_written() {
    if (target_stack.empty()) {
        if (const Surface* s = surface_find(application_surface)) gpu_texture_written(s->colour);
        return;
    }
    // A copy: a frame drawn on the way pushes a target of its own.
    const std::array<int, target_count> targets = target_stack.back().targets;
    for (int id : targets)
        if (const Surface* s = surface_find(id)) gpu_texture_written(s->colour);
}

// For when the framebuffer binding was changed elsewhere: the stack stays as it is, but the next
// surface_target_apply binds again.
void surface_target_invalidate() {
    draw_batch_flush();
    target_dirty = true;
}

// Drops all levels at once. Unlike surface_reset_target, it does not put the saved matrices back.
void surface_target_clear_stack() {
    draw_batch_flush();
    target_stack.clear();
    target_dirty = true;
}

unsigned surface_get_framebuffer(int surface) {
    const Surface* s = surface_find(surface);
    return s ? s->framebuffer : 0;
}

// Searches all surfaces for the one whose colour texture this is. If there is none it returns 0
// and leaves width and height untouched; texture 0 matches nothing.
unsigned surface_framebuffer_of(unsigned texture, int& width, int& height) {
    for (const auto& [id, s] : surfaces)
        if (s.colour == texture && texture) {
            width = s.width;
            height = s.height;
            return s.framebuffer;
        }
    return 0;
}

// Call it while the window still exists, or the GL objects are forgotten without being deleted.
// The surfaces go first, because multi_detach still needs the shared framebuffer. surface_next_id
// is kept, so old ids stay unknown in the next context.
void surfaces_context_closing() {
    for (auto& [id, s] : surfaces) surface_release(s);
    surfaces.clear();
    if (multi_framebuffer && window_exists()) glDeleteFramebuffers(1, &multi_framebuffer);
    multi_framebuffer = 0;
    // The record goes with the framebuffer. Names kept here could match new textures in the next
    // context, and bind_targets would then skip attaching them.
    multi_colour.fill(0);
    multi_depth = 0;
    target_stack.clear();
    target_dirty = true;
}
