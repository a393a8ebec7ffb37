#include "runtime/draw_primitives.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/draw.h"
#include "runtime/draw_quads.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/surfaces.h"

namespace {

struct Vertex2D {
    float x, y, z;
    std::uint8_t colour[4];
    float u, v;
};
static_assert(sizeof(Vertex2D) == 24);

// One growing array for every primitive: it keeps its capacity, so drawing allocates nothing
// once it has grown to the largest primitive.
std::vector<Vertex2D> vertices;
// Surfaces and points, kept apart so they may be drawn while a primitive is being built.
std::vector<Vertex2D> single;
int primitive_kind = pr_trianglelist;

GLuint vertex_array = 0, vertex_buffer = 0, index_buffer = 0;
std::size_t buffer_bytes = 0, buffer_used = 0;
// Quads the index buffer holds indices for: 0 1 2, 1 3 2 for each quad's four corners.
std::size_t index_quads = 0;

std::uint8_t channel(double value) {
    if (!(value > 0)) return 0;
    if (value >= 1) return 255;
    return std::uint8_t(std::lround(value * 255));
}

void add(std::vector<Vertex2D>& list, double x, double y, double u, double v, int colour, double alpha) {
    Vertex2D p;
    p.x = float(x);
    p.y = float(y);
    p.z = 0;
    p.colour[0] = std::uint8_t(colour & 255);
    p.colour[1] = std::uint8_t((colour >> 8) & 255);
    p.colour[2] = std::uint8_t((colour >> 16) & 255);
    p.colour[3] = channel(alpha);
    p.u = float(u);
    p.v = float(v);
    list.push_back(p);
}

// GL_POINTS is 0, so an unknown kind needs a value of its own.
constexpr GLenum no_kind = ~GLenum(0);

GLenum gl_kind(int kind) {
    switch (kind) {
        case pr_pointlist: return GL_POINTS;
        case pr_linelist: return GL_LINES;
        case pr_linestrip: return GL_LINE_STRIP;
        case pr_trianglelist: return GL_TRIANGLES;
        case pr_trianglestrip: return GL_TRIANGLE_STRIP;
        case pr_trianglefan: return GL_TRIANGLE_FAN;
        default: return no_kind;
    }
}

void buffers_ready() {
    if (vertex_array) return;
    glGenVertexArrays(1, &vertex_array);
    glGenBuffers(1, &vertex_buffer);
    glGenBuffers(1, &index_buffer);
    glBindVertexArray(vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    // Part of the vertex array's state; only quads draw through it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    glEnableVertexAttribArray(gpu_attribute_position);
    glVertexAttribPointer(gpu_attribute_position, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(gpu_attribute_colour);
    glVertexAttribPointer(gpu_attribute_colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, colour)));
    glEnableVertexAttribArray(gpu_attribute_texcoord);
    glVertexAttribPointer(gpu_attribute_texcoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    buffer_bytes = buffer_used = 0;
    index_quads = 0;
}

// Vertices go to one stream buffer at increasing offsets, written without waiting for the
// draws that still read earlier ranges; when it is full it gets fresh storage and starts over.
GLint stream(const Vertex2D* data, std::size_t count) {
    const std::size_t bytes = count * sizeof(Vertex2D);
    if (buffer_used + bytes > buffer_bytes) {
        buffer_bytes = std::max<std::size_t>(buffer_bytes, std::max<std::size_t>(bytes, 1u << 22));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(buffer_bytes), nullptr, GL_STREAM_DRAW);
        buffer_used = 0;
    }
    void* target = glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(buffer_used), GLsizeiptr(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!target) return -1;
    std::memcpy(target, data, bytes);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    const GLint first = GLint(buffer_used / sizeof(Vertex2D));
    buffer_used += bytes;
    return first;
}

// The list's vertices in one draw; with quads, every four vertices are the corners of a quad
// (top left, top right, bottom left, bottom right), drawn as two triangles through the indices.
void submit(GLenum kind, const std::vector<Vertex2D>& list, bool textured, bool as_quads = false) {
    if (list.empty() || kind == no_kind) return;
    if (!gpu_draw_prepare(textured)) return;
    buffers_ready();
    glBindVertexArray(vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    const GLint first = stream(list.data(), list.size());
    if (first < 0) return;
    // Programs read a normal and wave data too: none and no wind. Set per draw, since GL may
    // leave these values undefined after a draw with the arrays enabled.
    glVertexAttrib4f(gpu_attribute_normal, 0, 0, 0, 0);
    glVertexAttrib4f(gpu_attribute_texcoord2, 0, 0, 0, 0);
    if (!as_quads) {
        glDrawArrays(kind, first, GLsizei(list.size()));
        return;
    }
    const std::size_t count = list.size() / 4;
    if (count > index_quads) {
        // Grown by doubling, so a frame of labels settles on one size.
        const std::size_t quads_wanted = std::max(count, index_quads * 2);
        std::vector<GLuint> indices(quads_wanted * 6);
        for (std::size_t q = 0; q < quads_wanted; ++q) {
            const GLuint c = GLuint(q * 4);
            const GLuint corners[6] = {c, c + 1, c + 2, c + 1, c + 3, c + 2};
            std::copy(corners, corners + 6, indices.begin() + std::ptrdiff_t(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        index_quads = quads_wanted;
    }
    glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT, nullptr, first);
}

// Textured quads waiting to be drawn, all of one texture.
std::vector<Vertex2D> quads;
unsigned quads_texture = 0;

}  // namespace

void draw_primitive_begin(int kind) {
    vertices.clear();
    primitive_kind = kind;
}

void draw_vertex_colour(double x, double y, int colour, double alpha) { add(vertices, x, y, 0, 0, colour, alpha); }

void draw_vertex_texture(double x, double y, double u, double v) {
    add(vertices, x, y, u, v, draw_get_colour(), draw_get_alpha());
}

void draw_vertex_texture_colour(double x, double y, double u, double v, int colour, double alpha) {
    add(vertices, x, y, u, v, colour, alpha);
}

void draw_primitive_end() {
    submit(gl_kind(primitive_kind), vertices, false);
    vertices.clear();
}

void draw_surface(int surface, double x, double y) {
    draw_surface_ext(surface, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_surface_ext(int surface, double x, double y, double xscale, double yscale, double rot, int colour,
                      double alpha) {
    unsigned texture = surface_get_texture(surface);
    if (!texture) return;
    if (colour == -1) colour = c_white;
    double w = surface_get_width(surface) * xscale, h = surface_get_height(surface) * yscale;
    // Counter-clockwise on the screen, where y grows downwards.
    double turn = rot * 3.14159265358979323846 / 180;
    double c = std::cos(turn), s = std::sin(turn);
    if (rot == 0) {
        c = 1;
        s = 0;
    }
    auto corner = [&](double dx, double dy, double u, double v) {
        add(single, x + dx * c + dy * s, y - dx * s + dy * c, u, v, colour, alpha);
    };
    texture_set_stage(0, texture);
    single.clear();
    // Clockwise in the image, so culling never takes it.
    corner(0, 0, 0, 0);
    corner(w, 0, 1, 0);
    corner(0, h, 0, 1);
    corner(w, h, 1, 1);
    submit(GL_TRIANGLE_STRIP, single, true);
}

void draw_point_colour(double x, double y, int colour) {
    single.clear();
    // The pixel's centre, so the point covers exactly that pixel.
    add(single, std::floor(x) + 0.5, std::floor(y) + 0.5, 0, 0, colour, draw_get_alpha());
    submit(GL_POINTS, single, false);
}

void draw_primitives_context_closing() {
    if (vertex_array) {
        glDeleteVertexArrays(1, &vertex_array);
        glDeleteBuffers(1, &vertex_buffer);
        glDeleteBuffers(1, &index_buffer);
    }
    vertex_array = vertex_buffer = index_buffer = 0;
    buffer_bytes = buffer_used = 0;
    index_quads = 0;
    quads.clear();
    quads_texture = 0;
}

QuadColour quad_colour(int colour, double alpha) {
    return {{std::uint8_t(colour & 255), std::uint8_t((colour >> 8) & 255), std::uint8_t((colour >> 16) & 255),
             channel(alpha)}};
}

void draw_quad_textured(unsigned texture, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                        QuadColour colour) {
    if (texture != quads_texture) {
        draw_quads_flush();
        quads_texture = texture;
    }
    auto corner = [&](float px, float py, float u, float v) {
        Vertex2D p;
        p.x = px;
        p.y = py;
        p.z = 0;
        std::memcpy(p.colour, colour.rgba, 4);
        p.u = u;
        p.v = v;
        quads.push_back(p);
    };
    // Its two triangles wind clockwise in the image, as draw_surface_ext's, so culling never
    // takes them.
    corner(x, y, u0, v0);
    corner(x + w, y, u1, v0);
    corner(x, y + h, u0, v1);
    corner(x + w, y + h, u1, v1);
}

void draw_quads_flush() {
    if (quads.empty()) return;
    texture_set_stage(0, quads_texture);
    submit(GL_TRIANGLES, quads, true, true);
    quads.clear();
}
