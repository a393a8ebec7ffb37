#include "runtime/draw_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/draw.h"
#include "runtime/draw_batch.h"
#include "runtime/draw_quads.h"
#include "runtime/gpu_state.h"
#include "runtime/maths.h"
#include "runtime/surfaces.h"

namespace {

struct PrimitiveVertex {
    double x, y, u, v;
    QuadColour colour;
};

// The primitive being built, and a circle's vertices: they keep their capacity, so building
// allocates nothing once they have grown to the largest.
std::vector<PrimitiveVertex> primitive, circle;
int primitive_kind = pr_trianglelist;
int circle_precision = 24;

constexpr double pi = 3.14159265358979323846;

void put(BatchVertex& out, double x, double y, double u, double v, const QuadColour& colour, std::uint8_t slot) {
    out.x = float(x);
    out.y = float(y);
    std::memcpy(out.colour, colour.rgba, 4);
    out.u = float(u);
    out.v = float(v);
    out.slot = slot;
    out.pad[0] = out.pad[1] = out.pad[2] = 0;
}

// The two triangles of four corners given as top left, top right, bottom left and bottom right
// of the picture: they wind as the corners do.
void quad_indices(std::uint32_t* out, std::uint32_t c) {
    const std::uint32_t corners[6] = {c, c + 1, c + 2, c + 1, c + 3, c + 2};
    std::copy(corners, corners + 6, out);
}

// Lines and points are quads of their own, made to wind so that culling never takes them, as
// it never takes lines and points on the GPU.
void unculled_quad_indices(std::uint32_t* out, std::uint32_t c) {
    quad_indices(out, c);
    if (gpu_get_cullmode() == cull_clockwise) {
        std::swap(out[1], out[2]);
        std::swap(out[4], out[5]);
    }
}

// A pixel coordinate: the pixel a position lies in, by its centre.
double pixel_centre(double v) { return std::floor(v + real_tolerance) + 0.5; }

// A one-pixel line from the pixel of a up to the pixel of b, the last one left out (as a line
// strip reaches it with its next line): a quad one pixel wide from pixel centre to pixel centre,
// moved back half a pixel along the line. Lines of whole or half-pixel positions thus cover
// whole pixels, and the lines of a strip meet without gap or overlap.
void line(const PrimitiveVertex& a, const PrimitiveVertex& b) {
    const double ax = pixel_centre(a.x), ay = pixel_centre(a.y), bx = pixel_centre(b.x), by = pixel_centre(b.y);
    const double length = std::hypot(bx - ax, by - ay);
    if (!(length > 0) || !std::isfinite(length)) return;
    const double dx = (bx - ax) / length, dy = (by - ay) / length;
    // Half a pixel back along the line and half a pixel to each side.
    const double bx0 = -0.5 * dx, by0 = -0.5 * dy, sx = -0.5 * dy, sy = 0.5 * dx;
    BatchSpan span;
    if (!draw_batch_reserve(0, false, 4, 6, span)) return;
    put(span.vertices[0], ax + bx0 - sx, ay + by0 - sy, a.u, a.v, a.colour, span.slot);
    put(span.vertices[1], bx + bx0 - sx, by + by0 - sy, b.u, b.v, b.colour, span.slot);
    put(span.vertices[2], ax + bx0 + sx, ay + by0 + sy, a.u, a.v, a.colour, span.slot);
    put(span.vertices[3], bx + bx0 + sx, by + by0 + sy, b.u, b.v, b.colour, span.slot);
    unculled_quad_indices(span.indices, span.first);
}

// The pixel the position lies in.
void point(double x, double y, double u, double v, const QuadColour& colour) {
    const double left = std::floor(x), top = std::floor(y);
    if (!std::isfinite(left) || !std::isfinite(top)) return;
    BatchSpan span;
    if (!draw_batch_reserve(0, false, 4, 6, span)) return;
    put(span.vertices[0], left, top, u, v, colour, span.slot);
    put(span.vertices[1], left + 1, top, u, v, colour, span.slot);
    put(span.vertices[2], left, top + 1, u, v, colour, span.slot);
    put(span.vertices[3], left + 1, top + 1, u, v, colour, span.slot);
    unculled_quad_indices(span.indices, span.first);
}

// Triangles of the vertices, in the order and winding the kind gives them.
void triangles(int kind, const std::vector<PrimitiveVertex>& list) {
    const std::size_t n = list.size();
    if (n < 3) return;
    const std::size_t count = kind == pr_trianglelist ? n / 3 : n - 2;
    if (count == 0) return;
    BatchSpan span;
    if (!draw_batch_reserve(0, false, n, count * 3, span)) return;
    for (std::size_t i = 0; i < n; ++i) {
        const PrimitiveVertex& p = list[i];
        put(span.vertices[i], p.x, p.y, p.u, p.v, p.colour, span.slot);
    }
    std::uint32_t* out = span.indices;
    const std::uint32_t c = span.first;
    for (std::uint32_t t = 0; t < count; ++t) {
        if (kind == pr_trianglelist) {
            out[0] = c + 3 * t;
            out[1] = c + 3 * t + 1;
            out[2] = c + 3 * t + 2;
        } else if (kind == pr_trianglefan) {
            out[0] = c;
            out[1] = c + t + 1;
            out[2] = c + t + 2;
        } else if (t % 2 == 0) {
            out[0] = c + t;
            out[1] = c + t + 1;
            out[2] = c + t + 2;
        } else {
            // Every other triangle of a strip turns back, so all wind the same way.
            out[0] = c + t + 1;
            out[1] = c + t;
            out[2] = c + t + 2;
        }
        out += 3;
    }
}

void add(double x, double y, double u, double v, int colour, double alpha) {
    primitive.push_back({x, y, u, v, quad_colour(colour, alpha)});
}

}  // namespace

void draw_primitive_begin(int kind) {
    primitive.clear();
    primitive_kind = kind;
}

void draw_vertex_colour(double x, double y, int colour, double alpha) { add(x, y, 0, 0, colour, alpha); }

void draw_vertex_texture(double x, double y, double u, double v) {
    add(x, y, u, v, draw_get_colour(), draw_get_alpha());
}

void draw_vertex_texture_colour(double x, double y, double u, double v, int colour, double alpha) {
    add(x, y, u, v, colour, alpha);
}

void draw_primitive_end() {
    switch (primitive_kind) {
        case pr_trianglelist:
        case pr_trianglestrip:
        case pr_trianglefan: triangles(primitive_kind, primitive); break;
        case pr_linelist:
            for (std::size_t i = 1; i < primitive.size(); i += 2) line(primitive[i - 1], primitive[i]);
            break;
        case pr_linestrip:
            for (std::size_t i = 1; i < primitive.size(); ++i) line(primitive[i - 1], primitive[i]);
            break;
        case pr_pointlist:
            for (const PrimitiveVertex& p : primitive) point(p.x, p.y, p.u, p.v, p.colour);
            break;
        default: break;
    }
    primitive.clear();
}

void draw_line(double x1, double y1, double x2, double y2) {
    const QuadColour colour = quad_colour(draw_get_colour(), draw_get_alpha());
    line({x1, y1, 0, 0, colour}, {x2, y2, 0, 0, colour});
}

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    const QuadColour colour = quad_colour(draw_get_colour(), draw_get_alpha());
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    const PrimitiveVertex corners[4] = {
        {left, top, 0, 0, colour}, {right, top, 0, 0, colour}, {left, bottom, 0, 0, colour}, {right, bottom, 0, 0, colour}};
    if (outline) {
        line(corners[0], corners[1]);
        line(corners[1], corners[3]);
        line(corners[3], corners[2]);
        line(corners[2], corners[0]);
        return;
    }
    if (!(right > left) || !(bottom > top) || !std::isfinite(right - left) || !std::isfinite(bottom - top)) return;
    BatchSpan span;
    if (!draw_batch_reserve(0, false, 4, 6, span)) return;
    for (int i = 0; i < 4; ++i) put(span.vertices[i], corners[i].x, corners[i].y, 0, 0, colour, span.slot);
    unculled_quad_indices(span.indices, span.first);
}

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (!(length > 0) || !std::isfinite(length)) return;
    // Half the width to each side; the ends stop at the points.
    const double sx = -(y2 - y1) / length * width / 2, sy = (x2 - x1) / length * width / 2;
    const QuadColour colour = quad_colour(draw_get_colour(), draw_get_alpha());
    BatchSpan span;
    if (!draw_batch_reserve(0, false, 4, 6, span)) return;
    put(span.vertices[0], x1 - sx, y1 - sy, 0, 0, colour, span.slot);
    put(span.vertices[1], x2 - sx, y2 - sy, 0, 0, colour, span.slot);
    put(span.vertices[2], x1 + sx, y1 + sy, 0, 0, colour, span.slot);
    put(span.vertices[3], x2 + sx, y2 + sy, 0, 0, colour, span.slot);
    quad_indices(span.indices, span.first);
}

void draw_set_circle_precision(int precision) {
    // A multiple of 4 from 4 to 64, as the runtime takes it.
    precision = std::clamp(precision, 4, 64);
    circle_precision = precision - precision % 4;
}

int draw_get_circle_precision() { return circle_precision; }

void draw_circle(double x, double y, double radius, bool outline) {
    const QuadColour colour = quad_colour(draw_get_colour(), draw_get_alpha());
    const int n = circle_precision;
    auto at = [&](int i) {
        const double turn = 2 * pi * i / n;
        return PrimitiveVertex{x + radius * std::cos(turn), y + radius * std::sin(turn), 0, 0, colour};
    };
    if (outline) {
        for (int i = 0; i < n; ++i) line(at(i), at(i + 1));
        return;
    }
    // A fan around the centre, clockwise on the screen as boxes are.
    circle.clear();
    circle.push_back({x, y, 0, 0, colour});
    for (int i = 0; i <= n; ++i) circle.push_back(at(i));
    triangles(pr_trianglefan, circle);
}

void draw_surface(int surface, double x, double y) {
    draw_surface_ext(surface, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_surface_ext(int surface, double x, double y, double xscale, double yscale, double rot, int colour,
                      double alpha) {
    const unsigned texture = surface_get_texture(surface);
    if (!texture) return;
    draw_quad_turned(texture, x, y, 0, 0, surface_get_width(surface) * xscale, surface_get_height(surface) * yscale,
                     rot, 0, 0, 1, 1, quad_colour(colour == -1 ? c_white : colour, alpha));
}

void draw_point_colour(double x, double y, int colour) {
    point(x, y, 0, 0, quad_colour(colour, draw_get_alpha()));
}

QuadColour quad_colour(int colour, double alpha) {
    std::uint8_t a = 0;
    if (alpha >= 1) a = 255;
    else if (alpha > 0) a = std::uint8_t(std::lround(alpha * 255));
    return {{std::uint8_t(colour & 255), std::uint8_t((colour >> 8) & 255), std::uint8_t((colour >> 16) & 255), a}};
}

void draw_quad_textured(unsigned texture, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                        QuadColour colour) {
    BatchSpan span;
    if (!draw_batch_reserve(texture, true, 4, 6, span)) return;
    // Its two triangles wind clockwise in the image, as boxes do.
    put(span.vertices[0], x, y, u0, v0, colour, span.slot);
    put(span.vertices[1], x + w, y, u1, v0, colour, span.slot);
    put(span.vertices[2], x, y + h, u0, v1, colour, span.slot);
    put(span.vertices[3], x + w, y + h, u1, v1, colour, span.slot);
    quad_indices(span.indices, span.first);
}

void draw_quad_turned(unsigned texture, double x, double y, double left, double top, double w, double h, double rot,
                      float u0, float v0, float u1, float v1, QuadColour colour) {
    const QuadColour corners[4] = {colour, colour, colour, colour};
    draw_quad_turned(texture, x, y, left, top, w, h, rot, u0, v0, u1, v1, corners);
}

void draw_quad_turned(unsigned texture, double x, double y, double left, double top, double w, double h, double rot,
                      float u0, float v0, float u1, float v1, const QuadColour (&corners)[4]) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // Counter-clockwise on the screen, where y grows downwards.
    double c = 1, s = 0;
    if (rot != 0) {
        const double turn = rot * pi / 180;
        c = std::cos(turn);
        s = std::sin(turn);
    }
    BatchSpan span;
    if (!draw_batch_reserve(texture, true, 4, 6, span)) return;
    auto corner = [&](BatchVertex& out, double dx, double dy, float u, float v, QuadColour colour) {
        put(out, x + dx * c + dy * s, y - dx * s + dy * c, u, v, colour, span.slot);
    };
    corner(span.vertices[0], left, top, u0, v0, corners[0]);
    corner(span.vertices[1], left + w, top, u1, v0, corners[1]);
    corner(span.vertices[2], left, top + h, u0, v1, corners[2]);
    corner(span.vertices[3], left + w, top + h, u1, v1, corners[3]);
    // Wound as placed: a mirrored quad turns round, and culling may take it.
    quad_indices(span.indices, span.first);
}

void draw_primitives_context_closing() { primitive.clear(); }
