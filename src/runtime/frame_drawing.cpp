#include "runtime/frame_drawing.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/maths.h"
#include "runtime/surfaces.h"
#include "runtime/views.h"

namespace {

// A batch or a clear, in drawing order.
struct Item {
    bool clear = false;
    float colour[4] = {};
    GpuState state;
    mat4 world{}, view{}, projection{};
    std::array<unsigned, gpu_batch_texture_count> slots{};
    std::array<unsigned long long, gpu_batch_texture_count> versions{};
    int slot_count = 0;
    std::uint32_t first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
};

struct Primitive {
    std::uint32_t item = 0;
    // Within the item's vertices and indices.
    BatchPrimitive span;
    // The pixels it may touch.
    FrameArea bounds;
};

struct Frame {
    std::vector<Item> items;
    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Primitive> primitives;
    int surface = -1, width = 0, height = 0;

    void clear() {
        items.clear();
        vertices.clear();
        indices.clear();
        primitives.clear();
    }
    FrameArea whole() const { return {0, 0, width, height}; }
};

enum class Mode { off, gathering, direct };

// All keep their capacity, so a steady frame allocates nothing.
Frame frames[2];
Frame* now = &frames[0];
Frame* before = &frames[1];
Mode mode = Mode::off;
bool replaying = false;
// Whether the surface shows `before`, drawn whole or where it changed, and nothing else since.
bool before_shown = false;
// The textures the frame gathered so far samples.
std::vector<unsigned> sampled;
std::vector<std::uint32_t> kept;

// Widens a to take in b.
void widen(FrameArea& a, const FrameArea& b) {
    if (b.empty()) return;
    if (a.empty()) {
        a = b;
        return;
    }
    const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    a.x = std::min(a.x, b.x);
    a.y = std::min(a.y, b.y);
    a.width = right - a.x;
    a.height = bottom - a.y;
}

long long pixels(const FrameArea& a) { return a.empty() ? 0 : (long long)a.width * a.height; }

FrameArea joined(FrameArea a, const FrameArea& b) {
    widen(a, b);
    return a;
}

// Areas this close are drawn as one: a draw call per area costs more than the pixels between.
constexpr int near_enough = 16;

bool near(const FrameArea& a, const FrameArea& b) {
    return a.x < b.x + b.width + near_enough && b.x < a.x + a.width + near_enough &&
           a.y < b.y + b.height + near_enough && b.y < a.y + a.height + near_enough;
}

bool overlap(const FrameArea& a, const FrameArea& b) {
    return !a.empty() && !b.empty() && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A point of a 2-D vertex in surface pixels (image row 0 at the top) through the matrix; false
// where the matrix gives it no finite place.
bool to_pixels(double x, double y, const mat4& m, int width, int height, double& px, double& py) {
    // Row vectors times the matrix; the projection puts image row 0 at +1.
    const double cx = x * m[0] + y * m[4] + m[12], cy = x * m[1] + y * m[5] + m[13], w = x * m[3] + y * m[7] + m[15];
    if (!(w > 1e-9)) return false;
    px = (cx / w + 1) / 2 * width;
    py = (1 - cy / w) / 2 * height;
    return std::isfinite(px) && std::isfinite(py);
}

// The pixels a primitive may touch: those of its vertices' box as the matrix puts it on the
// surface, within the surface; the whole surface where the matrix leaves no finite place. A
// pixel is drawn when its centre is inside; the quarter pixel of room keeps rounding from
// leaving one out.
FrameArea bounds_of(const BatchVertex* vertices, const BatchPrimitive& p, const mat4& m, int width, int height) {
    if (p.vertex_count == 0) return {};
    float x0 = vertices[p.first_vertex].x, y0 = vertices[p.first_vertex].y, x1 = x0, y1 = y0;
    for (std::uint32_t i = 1; i < p.vertex_count; ++i) {
        const BatchVertex& v = vertices[p.first_vertex + i];
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
        double px, py;
        if (!to_pixels(x, y, m, width, height, px, py)) return {0, 0, width, height};
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    const double l = std::clamp(std::floor(left + 0.25), 0.0, double(width)),
                 t = std::clamp(std::floor(top + 0.25), 0.0, double(height)),
                 r = std::clamp(std::ceil(right - 0.25), 0.0, double(width)),
                 b = std::clamp(std::ceil(bottom - 0.25), 0.0, double(height));
    return {int(l), int(t), int(std::max(0.0, r - l)), int(std::max(0.0, b - t))};
}

bool holds(const FrameArea& outer, const FrameArea& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The default program is narrowed to batches of no slot or one slot.
int program_kind(int slot_count) { return std::min(slot_count, 2); }

// Whether two primitives, of the frame before and of this one, draw the same pixels.
class Same {
public:
    Same(const Frame& a, const Frame& b) : a_(a), b_(b) {}

    bool operator()(std::size_t i, std::size_t j) {
        const Primitive &p = a_.primitives[i], &q = b_.primitives[j];
        if (p.span.vertex_count != q.span.vertex_count || p.span.index_count != q.span.index_count ||
            !(p.bounds == q.bounds))
            return false;
        const Item &x = a_.items[p.item], &y = b_.items[q.item];
        if (!items_alike(p.item, q.item)) return false;
        if (x.clear) return true;
        const bool tp = p.span.slot < x.slot_count, tq = q.span.slot < y.slot_count;
        if (tp != tq) return false;
        if (tp && (x.slots[p.span.slot] != y.slots[q.span.slot] || x.versions[p.span.slot] != y.versions[q.span.slot]))
            return false;
        const BatchVertex* va = &a_.vertices[x.first_vertex + p.span.first_vertex];
        const BatchVertex* vb = &b_.vertices[y.first_vertex + q.span.first_vertex];
        if (std::memcmp(va, vb, p.span.vertex_count * sizeof(BatchVertex)) != 0) {
            // The slot numbers may differ where the textures agree.
            for (std::uint32_t k = 0; k < p.span.vertex_count; ++k)
                if (std::memcmp(&va[k], &vb[k], offsetof(BatchVertex, slot)) != 0) return false;
        }
        const std::uint32_t* ia = &a_.indices[x.first_index + p.span.first_index];
        const std::uint32_t* ib = &b_.indices[y.first_index + q.span.first_index];
        for (std::uint32_t k = 0; k < p.span.index_count; ++k)
            if (ia[k] - p.span.first_vertex != ib[k] - q.span.first_vertex) return false;
        return true;
    }

private:
    bool items_alike(std::uint32_t i, std::uint32_t j) {
        if (i == last_a_ && j == last_b_) return last_alike_;
        const Item &x = a_.items[i], &y = b_.items[j];
        bool alike = x.clear == y.clear;
        if (alike && x.clear) alike = std::memcmp(x.colour, y.colour, sizeof x.colour) == 0;
        else if (alike)
            alike = x.state == y.state && x.world == y.world && x.view == y.view && x.projection == y.projection &&
                    program_kind(x.slot_count) == program_kind(y.slot_count);
        last_a_ = i;
        last_b_ = j;
        last_alike_ = alike;
        return alike;
    }

    const Frame &a_, &b_;
    std::uint32_t last_a_ = ~0u, last_b_ = ~0u;
    bool last_alike_ = false;
};

// How far ahead a primitive drawn, or no longer drawn, in between is looked for.
constexpr std::size_t look_ahead = 16;

}  // namespace

void FrameAreas::add(const FrameArea& a) {
    if (a.empty()) return;
    FrameArea merged = a;
    // Whatever it reaches is taken into it, until it reaches no other.
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < count; ++i) {
            if (!near(area[i], merged)) continue;
            widen(merged, area[i]);
            area[i] = area[--count];
            again = true;
            break;
        }
    }
    if (count < most) {
        area[count++] = merged;
        return;
    }
    int best = 0;
    long long least = -1;
    for (int i = 0; i < count; ++i) {
        const long long growth = pixels(joined(area[i], merged)) - pixels(area[i]) - pixels(merged);
        if (least < 0 || growth < least) {
            least = growth;
            best = i;
        }
    }
    const FrameArea grown = joined(area[best], merged);
    area[best] = area[--count];
    add(grown);
}

namespace {

// Where frame b differs from frame a. The primitives are matched in order: the same ones in
// the same order on both sides keep their pixels outside the area, since each pixel there is
// drawn by the same primitives in the same order; every other primitive's pixels, old and new,
// are inside it.
FrameAreas differences(const Frame& a, const Frame& b) {
    Same same(a, b);
    const FrameArea whole = b.whole();
    FrameAreas areas;
    const auto add = [&areas, &whole](const FrameArea& bounds) {
        areas.add(bounds);
        // Once the whole surface is taken, nothing more can be found.
        return areas.count == 1 && areas.area[0] == whole;
    };
    std::size_t i = 0, j = 0, a_end = a.primitives.size(), b_end = b.primitives.size();
    while (i < a_end && j < b_end && same(i, j)) ++i, ++j;
    while (a_end > i && b_end > j && same(a_end - 1, b_end - 1)) --a_end, --b_end;
    while (i < a_end && j < b_end) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        std::size_t skip_a = 0, skip_b = 0;
        for (std::size_t d = 1; d <= look_ahead && !skip_a && !skip_b; ++d) {
            if (j + d < b_end && same(i, j + d)) skip_b = d;
            else if (i + d < a_end && same(i + d, j)) skip_a = d;
        }
        if (!skip_a && !skip_b) skip_a = skip_b = 1;
        for (; skip_a; --skip_a)
            if (add(a.primitives[i++].bounds)) return areas;
        for (; skip_b; --skip_b)
            if (add(b.primitives[j++].bounds)) return areas;
    }
    while (i < a_end)
        if (add(a.primitives[i++].bounds)) return areas;
    while (j < b_end)
        if (add(b.primitives[j++].bounds)) return areas;
    return areas;
}

// A primitive that is an upright rectangle of whole triangles: its four vertices in pixels and
// the rectangle they span.
struct Rectangle {
    double xs[4], ys[4];
    double x0, y0, x1, y1;
};

bool rectangle_of(const Frame& f, const Primitive& p, Rectangle& r) {
    if (p.span.vertex_count != 4 || p.span.index_count != 6) return false;
    const Item& item = f.items[p.item];
    const mat4 m = matrix_multiply(matrix_multiply(item.world, item.view), item.projection);
    for (int k = 0; k < 4; ++k) {
        const BatchVertex& v = f.vertices[item.first_vertex + p.span.first_vertex + std::uint32_t(k)];
        if (!to_pixels(v.x, v.y, m, f.width, f.height, r.xs[k], r.ys[k])) return false;
    }
    r.x0 = *std::min_element(r.xs, r.xs + 4);
    r.x1 = *std::max_element(r.xs, r.xs + 4);
    r.y0 = *std::min_element(r.ys, r.ys + 4);
    r.y1 = *std::max_element(r.ys, r.ys + 4);
    // Each vertex a corner: bit 0 the right side, bit 1 the foot.
    int corner[4];
    for (int k = 0; k < 4; ++k) {
        const bool left = r.xs[k] == r.x0, right = r.xs[k] == r.x1, top = r.ys[k] == r.y0, foot = r.ys[k] == r.y1;
        if (!(left || right) || !(top || foot) || r.x0 == r.x1 || r.y0 == r.y1) return false;
        corner[k] = (right ? 1 : 0) | (foot ? 2 : 0);
    }
    // Two triangles of three corners each, leaving out opposite corners: split along a diagonal.
    const std::uint32_t* index = &f.indices[item.first_index + p.span.first_index];
    int left_out[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = index[t * 3 + k] - p.span.first_vertex;
            if (v >= 4) return false;
            seen |= 1 << corner[v];
        }
        if (__builtin_popcount(unsigned(seen)) != 3) return false;
        left_out[t] = __builtin_ctz(unsigned(~seen & 15));
    }
    return (left_out[0] ^ left_out[1]) == 3;
}

// Drawn without blending, alpha test or depth test: what it draws replaces what was there.
bool replaces(const GpuState& s) { return !s.blend && !s.alpha_test && !s.ztest; }

// Whether the primitive writes every pixel of the area, whatever was there: a clear, or a
// rectangle that replaces what is under it and whose pixels (those whose centres it holds, with
// room for rounding) hold the area.
bool covers(const Frame& f, const Primitive& p, const FrameArea& area) {
    if (!holds(p.bounds, area)) return false;
    const Item& item = f.items[p.item];
    if (item.clear) return true;
    Rectangle r;
    if (!replaces(item.state) || !rectangle_of(f, p, r)) return false;
    constexpr double room = 0.01;
    const int x = int(std::ceil(r.x0 - 0.5 + room)), y = int(std::ceil(r.y0 - 0.5 + room));
    const FrameArea covered{x, y, int(std::floor(r.x1 - 0.5 - room)) + 1 - x, int(std::floor(r.y1 - 0.5 - room)) + 1 - y};
    return holds(covered, area);
}

// A surface's texels laid one to one on whole pixels.
struct Copy {
    unsigned framebuffer = 0;
    int from_x = 0, from_y = 0, x = 0, y = 0, width = 0, height = 0;
};

bool integral(double v) { return std::abs(v - std::round(v)) < 1e-3; }

// Whether the primitive lays a surface's texels one to one on whole pixels, untinted, nearest,
// replacing what is there: then it is the copy the renderer makes by copying memory, many times
// quicker than drawing it, with the same pixels.
bool copy_of(const Frame& f, const Primitive& p, Copy& out) {
    const Item& item = f.items[p.item];
    if (item.clear || p.span.slot >= item.slot_count) return false;
    const GpuState& s = item.state;
    Rectangle r;
    if (!replaces(s) || s.stages[0].filter || s.mip_enable != mip_off || !rectangle_of(f, p, r)) return false;
    int texture_width = 0, texture_height = 0;
    out.framebuffer = surface_framebuffer_of(item.slots[p.span.slot], texture_width, texture_height);
    if (!out.framebuffer || !integral(r.x0) || !integral(r.y0) || !integral(r.x1) || !integral(r.y1)) return false;
    double offset_x = 0, offset_y = 0;
    for (int k = 0; k < 4; ++k) {
        const BatchVertex& v = f.vertices[item.first_vertex + p.span.first_vertex + std::uint32_t(k)];
        for (std::uint8_t c : v.colour)
            if (c != 255) return false;
        const double ox = double(v.u) * texture_width - r.xs[k], oy = double(v.v) * texture_height - r.ys[k];
        if (k == 0) {
            offset_x = ox;
            offset_y = oy;
        } else if (std::abs(ox - offset_x) > 1e-3 || std::abs(oy - offset_y) > 1e-3) {
            return false;
        }
    }
    if (!integral(offset_x) || !integral(offset_y)) return false;
    out.x = int(std::round(r.x0));
    out.y = int(std::round(r.y0));
    out.width = int(std::round(r.x1)) - out.x;
    out.height = int(std::round(r.y1)) - out.y;
    out.from_x = out.x + int(std::round(offset_x));
    out.from_y = out.y + int(std::round(offset_y));
    return out.from_x >= 0 && out.from_y >= 0 && out.from_x + out.width <= texture_width &&
           out.from_y + out.height <= texture_height;
}

// The copy into the current target, within the scissor; rows run the same way in both.
void copy(const Copy& c) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, c.framebuffer);
    glBlitFramebuffer(c.from_x, c.from_y, c.from_x + c.width, c.from_y + c.height, c.x, c.y, c.x + c.width,
                      c.y + c.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    surface_target_invalidate();
}

// Draws the frame's primitives that touch the area into the application surface, the scissor
// around the area when asked; the state, matrices, program and target stand as before after.
void draw_frame(const Frame& f, const FrameArea& area, bool scissor) {
    replaying = true;
    const GpuState state = gpu_state_get();
    const mat4 world = matrix_get(matrix_world), view = matrix_get(matrix_view),
               projection = matrix_get(matrix_projection);
    const unsigned program = gpu_program_get();
    const bool pushed = !surface_target_is_application() && surface_set_target(application_surface);
    surface_target_apply();
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
        // Image row 0 is the surface's row 0.
        glScissor(area.x, area.y, area.width, area.height);
    }
    // What the last primitive that covers the area is drawn over never shows there.
    std::size_t start = 0;
    for (std::size_t k = f.primitives.size(); k-- > 0;)
        if (covers(f, f.primitives[k], area)) {
            start = k;
            break;
        }
    std::size_t p = 0;
    for (std::uint32_t index = 0; index < f.items.size(); ++index) {
        const Item& item = f.items[index];
        // The item's primitives that touch the area, their vertices as one run.
        const std::size_t first = p;
        std::uint32_t low = ~0u, high = 0;
        for (; p < f.primitives.size() && f.primitives[p].item == index; ++p) {
            const Primitive& prim = f.primitives[p];
            if (p < start || !overlap(prim.bounds, area)) continue;
            low = std::min(low, prim.span.first_vertex);
            high = std::max(high, prim.span.first_vertex + prim.span.vertex_count);
        }
        if (item.clear) {
            if (p > first && first >= start && overlap(f.primitives[first].bounds, area))
                gpu_clear(item.colour[0], item.colour[1], item.colour[2], item.colour[3]);
            continue;
        }
        if (low >= high) continue;
        gpu_state_set(item.state);
        matrix_set(matrix_world, item.world);
        matrix_set(matrix_view, item.view);
        matrix_set(matrix_projection, item.projection);
        if (gpu_program_get() != 0) gpu_program_set(0);
        kept.clear();
        const auto draw_kept = [&] {
            draw_batch_submit(&f.vertices[item.first_vertex + low], high - low, kept.data(), kept.size(),
                              item.slots.data(), item.slot_count);
            kept.clear();
        };
        for (std::size_t q = std::max(first, start); q < p; ++q) {
            const Primitive& prim = f.primitives[q];
            if (!overlap(prim.bounds, area)) continue;
            if (Copy c; copy_of(f, prim, c)) {
                draw_kept();
                copy(c);
                continue;
            }
            const std::uint32_t* from = &f.indices[item.first_index + prim.span.first_index];
            for (std::uint32_t k = 0; k < prim.span.index_count; ++k) kept.push_back(from[k] - low);
        }
        draw_kept();
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    gpu_state_set(state);
    gpu_program_set(program);
    matrix_set(matrix_world, world);
    matrix_set(matrix_view, view);
    matrix_set(matrix_projection, projection);
    if (pushed) surface_reset_target();
    replaying = false;
}

// What was gathered is drawn now, and the rest of the frame goes straight to the surface.
void go_direct() {
    if (mode != Mode::gathering || replaying) return;
    draw_frame(*now, now->whole(), false);
    mode = Mode::direct;
}

bool gathering_application() { return mode == Mode::gathering && !replaying && surface_target_is_application(); }

}  // namespace

void frame_drawing_begin(int surface, int width, int height) {
    now->clear();
    sampled.clear();
    now->surface = surface;
    now->width = width;
    now->height = height;
    mode = surface >= 0 && width > 0 && height > 0 ? Mode::gathering : Mode::off;
}

FrameAreas frame_drawing_end() {
    if (mode == Mode::off) return {};
    const bool direct = mode == Mode::direct;
    mode = Mode::off;
    FrameAreas areas;
    areas.add(now->whole());
    if (direct) {
        before_shown = false;
    } else {
        for (Item& item : now->items)
            for (int k = 0; k < item.slot_count; ++k) item.versions[size_t(k)] = gpu_texture_version(item.slots[size_t(k)]);
        if (before_shown && before->surface == now->surface && before->width == now->width &&
            before->height == now->height)
            areas = differences(*before, *now);
        for (int i = 0; i < areas.count; ++i) draw_frame(*now, areas.area[i], !(areas.area[i] == now->whole()));
        before_shown = true;
    }
    std::swap(now, before);
    now->clear();
    sampled.clear();
    return areas;
}

void frame_drawing_forget() {
    go_direct();
    before_shown = false;
}

bool frame_drawing_take_batch(const BatchVertex* vertices, std::size_t vertex_count, const std::uint32_t* indices,
                              std::size_t index_count, const BatchPrimitive* primitives, std::size_t primitive_count,
                              const unsigned* slots, int slot_count) {
    if (index_count == 0 || gpu_program_get() != 0 || !gathering_application()) return false;
    Frame& f = *now;
    Item item;
    item.state = gpu_state_get();
    // The default program samples the batch's own textures, not the stages'.
    for (GpuStage& stage : item.state.stages) stage.texture = 0;
    item.world = matrix_get(matrix_world);
    item.view = matrix_get(matrix_view);
    item.projection = matrix_get(matrix_projection);
    item.slot_count = std::clamp(slot_count, 0, gpu_batch_texture_count);
    std::copy(slots, slots + item.slot_count, item.slots.begin());
    item.first_vertex = std::uint32_t(f.vertices.size());
    item.vertex_count = std::uint32_t(vertex_count);
    item.first_index = std::uint32_t(f.indices.size());
    item.index_count = std::uint32_t(index_count);
    f.vertices.insert(f.vertices.end(), vertices, vertices + vertex_count);
    f.indices.insert(f.indices.end(), indices, indices + index_count);
    const mat4 m = matrix_multiply(matrix_multiply(item.world, item.view), item.projection);
    const std::uint32_t index = std::uint32_t(f.items.size());
    for (std::size_t i = 0; i < primitive_count; ++i)
        f.primitives.push_back({index, primitives[i], bounds_of(vertices, primitives[i], m, f.width, f.height)});
    for (int k = 0; k < item.slot_count; ++k)
        if (std::find(sampled.begin(), sampled.end(), item.slots[size_t(k)]) == sampled.end())
            sampled.push_back(item.slots[size_t(k)]);
    f.items.push_back(item);
    return true;
}

bool frame_drawing_take_clear(const float colour[4]) {
    if (!gathering_application()) return false;
    Frame& f = *now;
    Item item;
    item.clear = true;
    std::copy(colour, colour + 4, item.colour);
    f.primitives.push_back({std::uint32_t(f.items.size()), {}, f.whole()});
    f.items.push_back(item);
    return true;
}

void frame_drawing_before_draw() {
    if (replaying || !surface_target_is_application()) return;
    if (mode == Mode::gathering) go_direct();
    else if (mode == Mode::off) before_shown = false;
}

void frame_drawing_texture_changing(unsigned texture) {
    if (mode == Mode::gathering && !replaying && std::find(sampled.begin(), sampled.end(), texture) != sampled.end())
        go_direct();
}

void frame_drawing_reading(int surface) {
    if (surface == application_surface) go_direct();
}
