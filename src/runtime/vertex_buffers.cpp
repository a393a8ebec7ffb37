#include "runtime/vertex_buffers.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/draw_primitives.h"
#include "runtime/heap_pages.h"
#include "runtime/maths.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"

namespace {

// Empties v and gives its room back: assigning {} would keep the room.
template <class T>
void free_room(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

struct Attribute {
    int type;
    int usage;
    int offset;
    int location;  // -1: no program reads it
};

struct Format {
    std::vector<Attribute> attributes;
    int stride = 0;
    // The size of the last buffer of the format ended: buffers written one after another are
    // mostly alike (a model's blocks), so a new one takes its room at once rather than growing.
    std::size_t last_bytes = 0;
    bool whole = false;  // laid out as vertex_whole writes a vertex in one go
};

std::vector<Format> formats;
Format format_building;
bool format_begun = false;

// gone: a place in the table whose buffer was deleted, or whose id is not handed out yet.
enum class BufferStage : std::uint8_t { gone, created, writing, ended, frozen };

// A buffer being written, or ended and not frozen: a model's shapes are frozen, so few are.
struct BufferWriting {
    std::vector<std::uint8_t> bytes;  // every vertex; the room may run past the bytes used
    std::uint32_t used = 0;
    std::uint8_t next = 0;  // the attribute the next write fills
};

struct VertexBufferData {
    // Once frozen, the bytes move to kept room: each distinct vertex once when that is smaller,
    // followed by the vertices' order as indices into them (a block's faces repeat their
    // corners). A model holds one buffer a shape, so the fields are packed tight; the GPU copy,
    // which few have, lies apart (gpu_copies).
    std::uint8_t* kept = nullptr;  // from the pools, or of its own (new[]) when large
    std::unique_ptr<BufferWriting> writing;
    std::uint32_t kept_bytes = 0;  // of vertices, the order after them
    std::uint32_t ordered = 0;     // indices kept; 0 when the vertices are kept in order
    int vertices = 0;
    // Set while an uploaded batch holds every vertex but the first few (kept here): the key of
    // that batch and the buffer's place in it. The kept room holds only those first vertices.
    std::uint32_t holder = 0, held_at = 0;
    std::int16_t format = -1;  // a program makes a handful of formats
    BufferStage stage = BufferStage::gone;

    VertexBufferData() = default;
    VertexBufferData(const VertexBufferData&) = delete;
    VertexBufferData& operator=(const VertexBufferData&) = delete;
    ~VertexBufferData();
};

// The GPU copy, made by the first submit in the context that made it.
struct GpuCopy {
    GLuint array = 0, buffer = 0;
    SDL_GLContext context = nullptr;
    bool uploaded = false;
};
std::unordered_map<int, GpuCopy> gpu_copies;

// The kept room of frozen buffers up to a few kilobytes: one pool per rounded size, so a model's
// thousands of like shapes take slots of a few large blocks rather than an allocation each, and
// the slots a removal frees are the ones an undo of it fills again. Blocks whose slots have all
// come back go back to the system: a drawn model's shapes give most of their room up at once.
class KeptRoom {
public:
    static constexpr std::size_t largest = 4096;

    static std::size_t rounded(std::size_t size) { return (size + 15) & ~std::size_t(15); }

    std::uint8_t* take(std::size_t size) {
        Pool& p = pools[rounded(size) / 16];
        const std::size_t slot = rounded(size);
        p.slot_size = slot;
        if (!p.free.empty()) {
            std::uint8_t* at = p.free.back();
            p.free.pop_back();
            return at;
        }
        if (p.left == 0) {
            // Blocks grow with the pool's use, so a size seen once costs little.
            const std::size_t slots = std::clamp<std::size_t>(p.taken / 2, 4, std::max<std::size_t>(huge_page / slot, 4));
            bool mapped = false;
            p.blocks.push_back({block_take(slots * slot, mapped), slots, mapped});
            p.end = p.blocks.back().room;
            p.left = slots;
        }
        std::uint8_t* at = p.end;
        p.end += slot;
        --p.left;
        ++p.taken;
        return at;
    }

    void give_back(std::uint8_t* at, std::size_t size) {
        Pool& p = pools[rounded(size) / 16];
        p.free.push_back(at);
        // Looked at again only once the free slots have doubled: a sweep costs their sorting.
        if (p.free.size() >= 2 * p.swept + 1024) sweep(p, rounded(size));
    }

    ~KeptRoom() {
        for (Pool& p : pools)
            for (Block& block : p.blocks) block_give_back(block, rounded(p.slot_size));
    }

private:
    static constexpr std::size_t huge_page = std::size_t(2) << 20, mapped_least = 256 * 1024;

    struct Block {
        std::uint8_t* room;
        std::size_t slots;
        bool mapped;  // a mapping of its own rather than from the heap
    };
    struct Pool {
        std::vector<Block> blocks;
        std::vector<std::uint8_t*> free;
        std::uint8_t* end = nullptr;  // the next slot never taken, of the newest block
        std::size_t left = 0, taken = 0;
        std::size_t swept = 0;  // free slots after the last sweep
        std::size_t slot_size = 0;
    };
    std::array<Pool, largest / 16 + 1> pools;

    // Frees the blocks (but the newest, still being cut) whose every slot is free.
    static void sweep(Pool& p, std::size_t slot) {
        std::sort(p.free.begin(), p.free.end());
        const std::uint8_t* newest = p.blocks.empty() ? nullptr : p.blocks.back().room;
        std::vector<std::pair<const std::uint8_t*, const std::uint8_t*>> gone;
        for (Block& block : p.blocks) {
            const std::uint8_t* from = block.room;
            const std::uint8_t* to = from + block.slots * slot;
            if (from == newest) continue;
            const auto first = std::lower_bound(p.free.begin(), p.free.end(), from);
            if (std::size_t(std::lower_bound(first, p.free.end(), to) - first) != block.slots) continue;
            gone.push_back({from, to});
            block_give_back(block, slot);
            block.room = nullptr;
        }
        if (!gone.empty()) {
            // Both in address order: one walk drops the slots of the blocks gone.
            std::sort(gone.begin(), gone.end());
            std::size_t g = 0;
            std::erase_if(p.free, [&](const std::uint8_t* at) {
                while (g < gone.size() && gone[g].second <= at) ++g;
                return g < gone.size() && at >= gone[g].first;
            });
            std::erase_if(p.blocks, [](const Block& block) { return !block.room; });
        }
        p.swept = p.free.size();
    }

    // A large block is a mapping of its own (huge_pages_map): given back, it leaves the process.
    static std::uint8_t* block_take(std::size_t bytes, bool& mapped) {
        mapped = false;
        if (bytes < mapped_least) return new std::uint8_t[bytes];
        void* at = huge_pages_map(bytes, true);
        if (!at) return new std::uint8_t[bytes];
        mapped = true;
        return static_cast<std::uint8_t*>(at);
    }

    static void block_give_back(const Block& block, std::size_t slot) {
        if (!block.room) return;
        if (!block.mapped) {
            delete[] block.room;
            return;
        }
        huge_pages_unmap(block.room, block.slots * slot);
    }
};

KeptRoom kept_room;

std::size_t kept_size(const VertexBufferData& b) {
    return std::size_t(b.kept_bytes) + std::size_t(b.ordered) * sizeof(std::uint16_t);
}

// Room for kept bytes, from the pools or, when large, of its own.
std::uint8_t* keep_room(std::size_t size) {
    if (size == 0) return nullptr;
    if (size > KeptRoom::largest) return new std::uint8_t[size];
    return kept_room.take(size);
}

// Pool slots go with their pools; room of its own is given back.
VertexBufferData::~VertexBufferData() {
    if (kept && kept_size(*this) > KeptRoom::largest) delete[] kept;
}

void release_kept(VertexBufferData& b) {
    const std::size_t size = kept_size(b);
    if (b.kept && size <= KeptRoom::largest) kept_room.give_back(b.kept, size);
    else delete[] b.kept;
    b.kept = nullptr;
    b.kept_bytes = b.ordered = 0;
}

const std::uint16_t* order_of(const VertexBufferData& b) {
    return b.ordered ? reinterpret_cast<const std::uint16_t*>(b.kept + b.kept_bytes) : nullptr;
}

// A buffer whose vertices a batch holds gets them back from it; let_go forgets the note.
void bring_back(VertexBufferData& b);
void let_go(VertexBufferData& b);

// The buffers by id, in pages of consecutive ids: ids come from a counter and are never handed
// out again, so a page whose ids have all been handed out and deleted goes, and its place stays
// empty. A buffer never moves while it lives.
class BufferTable {
public:
    static constexpr int page_size = 64;

    VertexBufferData* find(int id) {
        if (id < 0 || std::size_t(id / page_size) >= pages.size()) return nullptr;
        Page* page = pages[std::size_t(id / page_size)].get();
        if (!page) return nullptr;
        VertexBufferData& b = page->buffers[std::size_t(id % page_size)];
        return b.stage == BufferStage::gone ? nullptr : &b;
    }

    // A place for the id, handed out for the first time.
    void add(int id) {
        const std::size_t at = std::size_t(id / page_size);
        if (at >= pages.size()) pages.resize(at + 1);
        if (!pages[at]) pages[at] = std::make_unique<Page>();
        pages[at]->buffers[std::size_t(id % page_size)].stage = BufferStage::created;
        ++pages[at]->alive;
        ++alive;
    }

    // The buffer's place emptied; its own room must have been given back. handed_out: the ids
    // handed out so far.
    void remove(int id, int handed_out) {
        const std::size_t at = std::size_t(id / page_size);
        Page& page = *pages[at];
        VertexBufferData& b = page.buffers[std::size_t(id % page_size)];
        b.writing.reset();
        b.kept = nullptr;
        b.kept_bytes = b.ordered = 0;
        b.vertices = 0;
        b.holder = b.held_at = 0;
        b.format = -1;
        b.stage = BufferStage::gone;
        --alive;
        if (--page.alive == 0 && (at + 1) * std::size_t(page_size) <= std::size_t(handed_out)) pages[at].reset();
    }

    int count() const { return alive; }

    template <class F>
    void for_each(F&& f) {
        for (std::size_t at = 0; at < pages.size(); ++at)
            if (pages[at])
                for (int i = 0; i < page_size; ++i)
                    if (pages[at]->buffers[std::size_t(i)].stage != BufferStage::gone)
                        f(int(at) * page_size + i, pages[at]->buffers[std::size_t(i)]);
    }

private:
    struct Page {
        std::array<VertexBufferData, page_size> buffers;
        int alive = 0;
    };
    std::vector<std::unique_ptr<Page>> pages;
    int alive = 0;
};

BufferTable vertex_buffers_made;
int next_buffer = 0;
// Every attribute write looks its buffer up; a shape writes thousands in a row into one.
int cached_id = -1;
VertexBufferData* cached = nullptr;

VertexBufferData* find_vertex_buffer(int id) {
    if (id == cached_id && cached) return cached;
    VertexBufferData* b = vertex_buffers_made.find(id);
    if (!b) return nullptr;
    cached_id = id;
    cached = b;
    return cached;
}

// Vertex v of a buffer.
const std::uint8_t* vertex_at(const VertexBufferData& b, std::size_t v, std::size_t stride) {
    if (b.stage != BufferStage::frozen) return b.writing->bytes.data() + v * stride;
    const std::uint16_t* order = order_of(b);
    return b.kept + (order ? std::size_t(order[v]) : v) * stride;
}

// The whole vertices in order, as the GPU and the tests take them.
void vertices_in_order(const VertexBufferData& b, std::size_t stride, std::vector<std::uint8_t>& out) {
    const std::size_t count = std::size_t(b.vertices);
    out.resize(count * stride);
    if (count == 0) return;
    if (!order_of(b)) {
        std::memcpy(out.data(), vertex_at(b, 0, stride), count * stride);
        return;
    }
    for (std::size_t v = 0; v < count; ++v) std::memcpy(out.data() + v * stride, vertex_at(b, v, stride), stride);
}

// The room a buffer was written in, kept for the next one once the frozen buffer has taken just
// what it keeps: a model's shapes are written one after another.
std::vector<std::uint8_t> spare_bytes;

// Keeps each vertex once where it repeats one of the few distinct vertices before it, where the
// generators put a face's shared corners; the vertices stay as written when that saves nothing.
// Either way the bytes kept go to kept room of their size. bytes (count vertices in order) is
// written over.
void keep_vertices(VertexBufferData& b, std::uint8_t* bytes, std::size_t count, std::size_t stride,
                   std::size_t least_indexed = 4) {
    static std::vector<std::uint16_t> order;
    order.clear();
    std::size_t unique = count;
    if (count >= least_indexed && count <= 65535) {
        constexpr std::size_t window = 8;
        order.resize(count);
        unique = 0;
        for (std::size_t v = 0; v < count; ++v) {
            const std::uint8_t* vertex = bytes + v * stride;
            std::size_t index = unique;
            for (std::size_t k = unique; k > 0 && unique - k < window; --k)
                if (std::memcmp(bytes + (k - 1) * stride, vertex, stride) == 0) {
                    index = k - 1;
                    break;
                }
            if (index == unique) {
                // Moved down over vertices already replaced by an index, never past one unread.
                if (unique != v) std::memmove(bytes + unique * stride, vertex, stride);
                ++unique;
            }
            order[v] = std::uint16_t(index);
        }
    }
    const bool indexed = unique * stride + count * sizeof(std::uint16_t) < count * stride;
    const std::size_t vertex_bytes = (indexed ? unique : count) * stride;
    std::uint8_t* kept = keep_room(vertex_bytes + (indexed ? count * sizeof(std::uint16_t) : 0));
    if (indexed) {
        std::memcpy(kept, bytes, vertex_bytes);
        std::memcpy(kept + vertex_bytes, order.data(), count * sizeof(std::uint16_t));
    } else {
        // The distinct vertices were moved down: read each back through its index.
        for (std::size_t v = 0; v < count; ++v)
            std::memcpy(kept + v * stride, bytes + (order.empty() ? v : order[v]) * stride, stride);
    }
    b.kept = kept;
    b.kept_bytes = std::uint32_t(vertex_bytes);
    b.ordered = indexed ? std::uint32_t(count) : 0;
}

void compact(VertexBufferData& b, std::size_t stride) {
    if (!b.writing) return;
    std::vector<std::uint8_t>& bytes = b.writing->bytes;
    keep_vertices(b, bytes.data(), std::size_t(b.vertices), stride);
    // A huge room is given back rather than held for shapes that need little.
    if (bytes.capacity() <= 256 * 1024) {
        spare_bytes = std::move(bytes);
        spare_bytes.clear();
    }
    b.writing.reset();
}

int type_size(int type) {
    switch (type) {
        case vertex_type_float1: return 4;
        case vertex_type_float2: return 8;
        case vertex_type_float3: return 12;
        case vertex_type_float4: return 16;
        case vertex_type_colour: return 4;
        case vertex_type_direction: return 4;
        default: return 0;
    }
}

void format_add(int type, int usage) {
    assert(format_begun && "vertex format attribute outside vertex_format_begin");
    int size = type_size(type);
    assert(size > 0 && "unknown vertex attribute type");
    if (!format_begun || size == 0) return;
    // A buffer counts the attributes of its vertex in a byte.
    assert(format_building.attributes.size() < 255 && "too many vertex attributes");
    if (format_building.attributes.size() >= 255) return;
    int location = -1;
    switch (usage) {
        case vertex_usage_position: location = int(gpu_attribute_position); break;
        case vertex_usage_normal: location = int(gpu_attribute_normal); break;
        case vertex_usage_colour: location = int(gpu_attribute_colour); break;
        case vertex_usage_texcoord: location = int(gpu_attribute_texcoord); break;
        default: break;
    }
    auto taken = [](int at) {
        for (const Attribute& a : format_building.attributes)
            if (a.location == at) return true;
        return false;
    };
    // A second texture coordinate goes to the next location; anything beyond is not read.
    if (usage == vertex_usage_texcoord && taken(location)) location = int(gpu_attribute_texcoord2);
    if (location >= 0 && taken(location)) location = -1;
    format_building.attributes.push_back({type, usage, format_building.stride, location});
    format_building.stride += size;
}

// The buffer that the next attribute of this type may go into, or null: a write out of order or
// outside writing is caught here, never let through into a buffer that is not being written.
VertexBufferData* writable(int id, int type) {
    VertexBufferData* b = find_vertex_buffer(id);
    assert(b && "vertex written into a buffer that does not exist");
    if (!b) return nullptr;
    assert(b->stage == BufferStage::writing && "vertex written into a buffer that is not being written");
    if (b->stage != BufferStage::writing) return nullptr;
    const Format& f = formats[std::size_t(b->format)];
    assert(f.attributes[b->writing->next].type == type && "vertex attribute written out of the format's order");
    if (f.attributes[b->writing->next].type != type) return nullptr;
    return b;
}

// Where the next size bytes go: the room grows ahead of the writes, so a write is a copy and no more.
std::uint8_t* append_room(VertexBufferData& b, std::size_t size) {
    BufferWriting& w = *b.writing;
    if (w.used + size > w.bytes.size()) w.bytes.resize(std::max<std::size_t>({w.used + size, w.bytes.size() * 2, 256}));
    std::uint8_t* at = w.bytes.data() + w.used;
    w.used += std::uint32_t(size);
    return at;
}

// Appends the bytes and steps to the next attribute, counting the vertex when it is whole.
void append(VertexBufferData& b, const void* data, std::size_t size) {
    std::memcpy(append_room(b, size), data, size);
    const Format& f = formats[std::size_t(b.format)];
    if (++b.writing->next == f.attributes.size()) {
        b.writing->next = 0;
        b.vertices++;
    }
}

void write_floats(int id, int type, std::initializer_list<double> values) {
    VertexBufferData* b = writable(id, type);
    if (!b) return;
    float out[4];
    std::size_t n = 0;
    for (double v : values) out[n++] = single(v);
    append(*b, out, n * sizeof(float));
}

// Deletes the GPU copy when its context is the current one; a copy of a context that has gone
// went with it.
void release_gpu(GpuCopy& g) {
    if (g.array && g.context && g.context == SDL_GL_GetCurrentContext()) {
        glDeleteVertexArrays(1, &g.array);
        glDeleteBuffers(1, &g.buffer);
    }
    g = GpuCopy();
}

// Points the attributes of the format, in the bound vertex array, into the bound array buffer.
void attributes_point(const Format& f) {
    for (const Attribute& a : f.attributes) {
        if (a.location < 0) continue;
        const void* offset = reinterpret_cast<const void*>(std::uintptr_t(a.offset));
        glEnableVertexAttribArray(GLuint(a.location));
        if (a.type == vertex_type_colour)
            glVertexAttribPointer(GLuint(a.location), 4, GL_UNSIGNED_BYTE, GL_TRUE, f.stride, offset);
        else if (a.type == vertex_type_direction)
            glVertexAttribPointer(GLuint(a.location), 4, GL_INT_2_10_10_10_REV, GL_TRUE, f.stride, offset);
        else
            glVertexAttribPointer(GLuint(a.location), a.type, GL_FLOAT, GL_FALSE, f.stride, offset);
    }
}

// Room for the vertices in order of a compacted buffer being uploaded.
std::vector<std::uint8_t> upload_scratch;

void upload(VertexBufferData& b, GpuCopy& g) {
    SDL_GLContext now = SDL_GL_GetCurrentContext();
    if (g.uploaded && g.context == now) return;
    if (g.context != now) g = GpuCopy();
    if (!g.array) {
        glGenVertexArrays(1, &g.array);
        glGenBuffers(1, &g.buffer);
        g.context = now;
    }
    glBindVertexArray(g.array);
    glBindBuffer(GL_ARRAY_BUFFER, g.buffer);
    const Format& f = formats[std::size_t(b.format)];
    const std::uint8_t* bytes = b.vertices ? vertex_at(b, 0, std::size_t(f.stride)) : nullptr;
    if (order_of(b)) {
        vertices_in_order(b, std::size_t(f.stride), upload_scratch);
        bytes = upload_scratch.data();
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::size_t(b.vertices) * std::size_t(f.stride)), bytes,
                 b.stage == BufferStage::frozen ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    attributes_point(f);
    g.uploaded = true;
}

// GL_POINTS is 0, so an unknown kind needs a value of its own.
constexpr GLenum no_kind = ~GLenum(0);

GLenum gl_kind(int primitive) {
    switch (primitive) {
        case pr_pointlist: return GL_POINTS;
        case pr_linelist: return GL_LINES;
        case pr_linestrip: return GL_LINE_STRIP;
        case pr_trianglelist: return GL_TRIANGLES;
        case pr_trianglestrip: return GL_TRIANGLE_STRIP;
        case pr_trianglefan: return GL_TRIANGLE_FAN;
        default: return no_kind;
    }
}

}  // namespace

void vertex_format_begin() {
    format_building = Format();
    format_begun = true;
}

void vertex_format_add_position_3d() { format_add(vertex_type_float3, vertex_usage_position); }
void vertex_format_add_normal() { format_add(vertex_type_direction, vertex_usage_normal); }
void vertex_format_add_colour() { format_add(vertex_type_colour, vertex_usage_colour); }
void vertex_format_add_texcoord() { format_add(vertex_type_float2, vertex_usage_texcoord); }
void vertex_format_add_custom(int type, int usage) { format_add(type, usage); }

namespace {

constexpr int whole_types[] = {vertex_type_float3, vertex_type_direction, vertex_type_colour, vertex_type_float2,
                               vertex_type_colour};
constexpr std::size_t whole_stride = 12 + 4 + 4 + 8 + 4;

bool whole_format(const Format& f) {
    if (f.attributes.size() != std::size(whole_types)) return false;
    for (std::size_t i = 0; i < std::size(whole_types); ++i)
        if (f.attributes[i].type != whole_types[i]) return false;
    return true;
}

}  // namespace

int vertex_format_end() {
    assert(format_begun && "vertex_format_end without vertex_format_begin");
    assert(formats.size() < std::size_t(std::numeric_limits<std::int16_t>::max()) && "too many vertex formats");
    assert(!format_building.attributes.empty() && "a vertex format needs an attribute");
    format_begun = false;
    format_building.whole = whole_format(format_building);
    formats.push_back(std::move(format_building));
    format_building = Format();
    return int(formats.size()) - 1;
}

int vertex_format_get_stride(int format) {
    if (format < 0 || format >= int(formats.size())) return 0;
    return formats[std::size_t(format)].stride;
}

int vertex_create_buffer() {
    int id = next_buffer++;
    vertex_buffers_made.add(id);
    return id;
}

void vertex_begin(int buffer, int format) {
    VertexBufferData* b = find_vertex_buffer(buffer);
    assert(b && "vertex_begin of a buffer that does not exist");
    if (!b) return;
    assert(b->stage != BufferStage::frozen && "vertex_begin of a frozen buffer");
    if (b->stage == BufferStage::frozen) return;
    bool known = format >= 0 && format < int(formats.size()) && !formats[std::size_t(format)].attributes.empty();
    assert(known && "vertex_begin with an unknown format");
    if (!known) return;
    if (!b->writing) b->writing = std::make_unique<BufferWriting>();
    BufferWriting& w = *b->writing;
    if (w.bytes.capacity() == 0 && spare_bytes.capacity() > 0) std::swap(w.bytes, spare_bytes);
    w.bytes.clear();
    // Never more than a small shape's room: a huge one before it must not swell the next ones.
    w.bytes.reserve(std::min<std::size_t>(formats[std::size_t(format)].last_bytes, 64 * 1024));
    w.used = 0;
    w.next = 0;
    b->format = std::int16_t(format);
    b->vertices = 0;
    b->stage = BufferStage::writing;
    if (auto g = gpu_copies.find(buffer); g != gpu_copies.end()) g->second.uploaded = false;
}

void vertex_position_3d(int buffer, double x, double y, double z) {
    write_floats(buffer, vertex_type_float3, {x, y, z});
}

std::uint32_t vertex_direction_word(double nx, double ny, double nz) {
    double c[3] = {nx, ny, nz};
    if (std::isnan(nx) || std::isnan(ny) || std::isnan(nz)) return 0;
    // An infinite part gives its axis; the largest part scaled to 1 first keeps huge and tiny
    // normals from overflowing or vanishing.
    if (std::isinf(nx) || std::isinf(ny) || std::isinf(nz))
        for (double& v : c) v = std::isinf(v) ? std::copysign(1.0, v) : 0.0;
    const double largest = std::max({std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2])});
    if (!(largest > 0)) return 0;
    for (double& v : c) v /= largest;
    const double length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    std::uint32_t word = 0;
    for (int i = 0; i < 3; ++i) {
        const long step = std::lround(std::clamp(c[i] / length, -1.0, 1.0) * 511);
        word |= (std::uint32_t(step) & 0x3FFu) << (10 * i);
    }
    return word;
}

namespace {

// A face's corners share one normal: the last one packed is mostly the one asked for again.
std::uint32_t normal_word(double nx, double ny, double nz) {
    thread_local double last[3] = {0, 0, 0};
    thread_local std::uint32_t last_word = 0;
    if (nx != last[0] || ny != last[1] || nz != last[2] || std::signbit(nx) != std::signbit(last[0]) ||
        std::signbit(ny) != std::signbit(last[1]) || std::signbit(nz) != std::signbit(last[2])) {
        last_word = vertex_direction_word(nx, ny, nz);
        last[0] = nx, last[1] = ny, last[2] = nz;
    }
    return last_word;
}

std::uint32_t colour_word(int colour, double alpha) {
    int a = 0;
    if (alpha >= 1) a = 255;
    else if (alpha > 0) a = int(alpha * 255);  // cut towards zero: 0.5 gives 127
    return (std::uint32_t(colour) & 0xFFFFFFu) | (std::uint32_t(a) << 24);
}

// Words go out least significant byte first, whatever the machine.
void put_word(std::uint8_t* at, std::uint32_t word) {
    at[0] = std::uint8_t(word);
    at[1] = std::uint8_t(word >> 8);
    at[2] = std::uint8_t(word >> 16);
    at[3] = std::uint8_t(word >> 24);
}

void put_floats(std::uint8_t* at, std::initializer_list<double> values) {
    for (double v : values) {
        const float f = single(v);
        std::memcpy(at, &f, sizeof f);
        at += sizeof f;
    }
}

}  // namespace

void vertex_normal(int buffer, double nx, double ny, double nz) {
    VertexBufferData* b = writable(buffer, vertex_type_direction);
    if (!b) return;
    std::uint8_t out[4];
    put_word(out, normal_word(nx, ny, nz));
    append(*b, out, sizeof out);
}

void vertex_colour(int buffer, int colour, double alpha) {
    VertexBufferData* b = writable(buffer, vertex_type_colour);
    if (!b) return;
    std::uint8_t out[4];
    put_word(out, colour_word(colour, alpha));
    append(*b, out, sizeof out);
}

void vertex_texcoord(int buffer, double u, double v) { write_floats(buffer, vertex_type_float2, {u, v}); }

void vertex_whole(int buffer, const VertexWhole& v) {
    VertexBufferData* b = find_vertex_buffer(buffer);
    // Anything but the start of a vertex of that format goes one write at a time, with their checks.
    if (!b || b->stage != BufferStage::writing || b->writing->next != 0 || !formats[std::size_t(b->format)].whole) {
        vertex_position_3d(buffer, v.x, v.y, v.z);
        vertex_normal(buffer, v.nx, v.ny, v.nz);
        vertex_colour(buffer, v.colour, v.alpha);
        vertex_texcoord(buffer, v.u, v.v);
        vertex_colour(buffer, v.colour2, v.alpha2);
        return;
    }
    std::uint8_t* at = append_room(*b, whole_stride);
    put_floats(at, {v.x, v.y, v.z});
    put_word(at + 12, normal_word(v.nx, v.ny, v.nz));
    put_word(at + 16, colour_word(v.colour, v.alpha));
    put_floats(at + 20, {v.u, v.v});
    put_word(at + 28, colour_word(v.colour2, v.alpha2));
    b->vertices++;
}

void vertex_float4(int buffer, double a, double b, double c, double d) {
    write_floats(buffer, vertex_type_float4, {a, b, c, d});
}

void vertex_end(int buffer) {
    VertexBufferData* b = find_vertex_buffer(buffer);
    assert(b && b->stage == BufferStage::writing && "vertex_end of a buffer that is not being written");
    if (!b || b->stage != BufferStage::writing) return;
    BufferWriting& w = *b->writing;
    assert(w.next == 0 && "vertex_end inside a vertex");
    Format& f = formats[std::size_t(b->format)];
    w.bytes.resize(std::size_t(b->vertices) * std::size_t(f.stride));
    w.used = std::uint32_t(w.bytes.size());
    f.last_bytes = w.bytes.size();
    w.next = 0;
    b->stage = BufferStage::ended;
}

void vertex_freeze(int buffer) {
    VertexBufferData* b = find_vertex_buffer(buffer);
    assert(b && b->stage != BufferStage::writing && "vertex_freeze of a buffer being written");
    if (!b || b->stage == BufferStage::writing) return;
    b->stage = BufferStage::frozen;
    if (b->format >= 0) compact(*b, std::size_t(formats[std::size_t(b->format)].stride));
    else b->writing.reset();
}

void vertex_submit(int buffer, int primitive, int texture) {
    VertexBufferData* b = find_vertex_buffer(buffer);
    if (!b || (b->stage != BufferStage::ended && b->stage != BufferStage::frozen) || b->vertices == 0) return;
    GLenum kind = gl_kind(primitive);
    if (kind == no_kind) return;
    if (texture != -1) texture_set_stage(0, unsigned(texture));
    if (!gpu_draw_prepare(texture != -1)) return;
    GpuCopy& g = gpu_copies[buffer];
    if (b->holder && !(g.uploaded && g.context == SDL_GL_GetCurrentContext())) bring_back(*b);
    upload(*b, g);
    glBindVertexArray(g.array);
    glDrawArrays(kind, 0, GLsizei(b->vertices));
}

void vertex_delete_buffer(int buffer) {
    VertexBufferData* b = vertex_buffers_made.find(buffer);
    if (!b) return;
    if (auto g = gpu_copies.find(buffer); g != gpu_copies.end()) {
        release_gpu(g->second);
        gpu_copies.erase(g);
    }
    if (b->holder) let_go(*b);
    release_kept(*b);
    if (cached_id == buffer) {
        cached_id = -1;
        cached = nullptr;
    }
    vertex_buffers_made.remove(buffer, next_buffer);
}

bool vertex_buffer_exists(int buffer) { return vertex_buffers_made.find(buffer) != nullptr; }

int vertex_buffer_count() { return vertex_buffers_made.count(); }

int vertex_get_number(int buffer) {
    const VertexBufferData* b = find_vertex_buffer(buffer);
    return b ? b->vertices : 0;
}

std::vector<std::uint8_t> vertex_get_bytes(int buffer) {
    VertexBufferData* b = find_vertex_buffer(buffer);
    std::vector<std::uint8_t> out;
    if (b && b->holder) bring_back(*b);
    if (b && b->format >= 0) vertices_in_order(*b, std::size_t(formats[std::size_t(b->format)].stride), out);
    return out;
}

bool vertex_buffer_uploaded(int buffer) {
    if (!find_vertex_buffer(buffer)) return false;
    auto g = gpu_copies.find(buffer);
    return g != gpu_copies.end() && g->second.uploaded && g->second.array;
}

namespace {

struct Batch {
    // Each vertex once per buffer (a face's corners come twice in a triangle list), with its
    // slot, and the triangles as indices; until the first upload. The indices are built 32-bit
    // and kept 16-bit when the vertices allow them (index_type says which vector has them).
    std::vector<std::uint8_t> bytes, slots;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint16_t> short_indices;
    std::vector<int> starts;  // first index of each buffer, and the end
    int format = -1;
    std::size_t blocks = 0, slot_count = 0;
    // The slots' values, set after set, each of every slot; a set is made when first used (the
    // second one serves picking, which most models never need). The GPU's room has every block
    // whole; a partial last block is kept here only as far as its slots go.
    std::vector<float> values;
    std::vector<bool> dirty;  // per block of each set
    int sets = 0, sets_sent = 0;  // sets made, and sets the GPU buffer has room for
    GLenum index_type = GL_UNSIGNED_INT;  // 16-bit indices when the vertices allow them
    // Per buffer, the least and the most of its vertices' positions (x, y, z each); empty when
    // the format places no three-number position.
    std::vector<float> bounds;
    GLuint array = 0, vertices = 0, slot_buffer = 0, index_buffer = 0, uniforms = 0;
    SDL_GLContext context = nullptr;
    SDL_Window* window = nullptr;  // the context was current on it
    bool uploaded = false, lost = false;
    // Per buffer its first vertex, and the end; the first vertices left out of each.
    std::vector<std::uint32_t> firsts;
    int skip = 0;
    // The key buffers name it by while it holds their vertices (in its triangles until the upload,
    // then on the GPU), and how many do. A batch deleted or built again while some do stays, as a
    // retired holder, until none does.
    std::uint32_t key = 0;
    std::size_t held = 0;
};

// Calls f with the batch's kept indices, as a span of the width it keeps them in.
template <class F>
decltype(auto) with_indices(const Batch& b, F&& f) {
    if (b.index_type == GL_UNSIGNED_SHORT) return f(std::span<const std::uint16_t>(b.short_indices));
    return f(std::span<const std::uint32_t>(b.indices));
}

constexpr int slot_floats = vertex_batch_slot_values;
constexpr GLsizeiptr block_bytes = GLsizeiptr(vertex_batch_block_slots) * slot_floats * GLsizeiptr(sizeof(float));

std::unordered_map<int, std::unique_ptr<Batch>> batches;

// Makes the batch's sets of slot values up to variant.
void sets_make(Batch& b, int variant) {
    if (variant < b.sets) return;
    b.sets = variant + 1;
    b.values.resize(std::size_t(b.sets) * b.slot_count * slot_floats, 0.0f);
    b.dirty.resize(std::size_t(b.sets) * b.blocks, true);
}
int next_batch = 0;
VertexBatchWork batch_work;

Batch* find_batch(int id) {
    auto it = batches.find(id);
    return it == batches.end() ? nullptr : it->second.get();
}

// Batches that hold buffers' vertices, live or retired, by key.
std::unordered_map<std::uint32_t, Batch*> holders;
std::unordered_map<std::uint32_t, std::unique_ptr<Batch>> retired;
std::uint32_t next_key = 1;

void release_batch(Batch& b) {
    if (b.context && b.context == SDL_GL_GetCurrentContext()) {
        if (b.array) glDeleteVertexArrays(1, &b.array);
        GLuint names[] = {b.vertices, b.slot_buffer, b.index_buffer, b.uniforms};
        glDeleteBuffers(4, names);
    }
    b.array = b.vertices = b.slot_buffer = b.index_buffer = b.uniforms = 0;
    b.context = nullptr;
}

// The batch holds no buffer's vertices from now on.
void forget_holder(Batch& b) {
    if (b.key) holders.erase(b.key);
    b.key = 0;
    b.held = 0;
}

// A batch going while buffers' vertices are only in it keeps what gives them back (its vertex
// and index buffers, where each buffer's part lies) and gives the rest up.
void retire(std::unique_ptr<Batch>& slot) {
    Batch& b = *slot;
    if (b.held == 0) {
        release_batch(b);
        forget_holder(b);
        slot.reset();
        return;
    }
    if (b.context && b.context == SDL_GL_GetCurrentContext()) {
        if (b.array) glDeleteVertexArrays(1, &b.array);
        GLuint names[] = {b.slot_buffer, b.uniforms};
        glDeleteBuffers(2, names);
    }
    b.array = b.slot_buffer = b.uniforms = 0;
    free_room(b.values);
    b.dirty = std::vector<bool>();
    free_room(b.bounds);
    free_room(b.slots);
    retired[b.key] = std::move(slot);
}

// A buffer's vertices as its holder has them, read back from the GPU once uploaded; per holder, a
// range of its buffers.
struct HeldCopy {
    const Batch* holder = nullptr;
    std::size_t from = 0, to = 0;
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint32_t> indices;
};

void read_held(const Batch& h, std::size_t from, std::size_t to, HeldCopy& out) {
    out.holder = &h;
    out.from = from;
    out.to = to;
    const std::size_t stride = std::size_t(formats[std::size_t(h.format)].stride);
    const std::size_t first_vertex = h.firsts[from], vertex_end = h.firsts[to];
    const std::size_t first_index = std::size_t(h.starts[from]), index_end = std::size_t(h.starts[to]);
    out.vertices.resize((vertex_end - first_vertex) * stride);
    out.indices.resize(index_end - first_index);
    if (!h.uploaded) {
        std::copy(h.bytes.begin() + std::ptrdiff_t(first_vertex * stride), h.bytes.begin() + std::ptrdiff_t(vertex_end * stride),
                  out.vertices.begin());
        with_indices(h, [&](auto indices) {
            std::copy(indices.begin() + std::ptrdiff_t(first_index), indices.begin() + std::ptrdiff_t(index_end),
                      out.indices.begin());
        });
        return;
    }
    // Only the holder's context has its buffers; it is made current for the read if another is.
    SDL_GLContext was = SDL_GL_GetCurrentContext();
    SDL_Window* was_on = SDL_GL_GetCurrentWindow();
    if (h.context != was) SDL_GL_MakeCurrent(h.window, h.context);
    glBindBuffer(GL_COPY_READ_BUFFER, h.vertices);
    if (!out.vertices.empty())
        glGetBufferSubData(GL_COPY_READ_BUFFER, GLintptr(first_vertex * stride), GLsizeiptr(out.vertices.size()),
                           out.vertices.data());
    glBindBuffer(GL_COPY_READ_BUFFER, h.index_buffer);
    if (h.index_type == GL_UNSIGNED_SHORT) {
        static std::vector<std::uint16_t> narrow;
        narrow.resize(out.indices.size());
        if (!narrow.empty())
            glGetBufferSubData(GL_COPY_READ_BUFFER, GLintptr(first_index * 2), GLsizeiptr(narrow.size() * 2),
                               narrow.data());
        std::copy(narrow.begin(), narrow.end(), out.indices.begin());
    } else if (!out.indices.empty()) {
        glGetBufferSubData(GL_COPY_READ_BUFFER, GLintptr(first_index * 4), GLsizeiptr(out.indices.size() * 4),
                           out.indices.data());
    }
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    if (h.context != was) SDL_GL_MakeCurrent(was_on, was);
}

Batch& holder_of(const VertexBufferData& b) { return *holders.at(b.holder); }

// The first vertices of the buffer that a batch leaves out.
std::size_t lead_of(const VertexBufferData& b, int skip) {
    return std::size_t(std::min(std::max(skip, 0), b.vertices));
}

void let_go(VertexBufferData& b) {
    Batch& h = holder_of(b);
    b.holder = 0;
    if (--h.held > 0) return;
    auto it = retired.find(h.key);
    if (it == retired.end()) return;
    release_batch(h);
    forget_holder(h);
    retired.erase(it);
}

// The buffer's vertices in order again, from its first ones and its part of the copy, kept as
// its freeze kept them.
void bring_back(VertexBufferData& b, const HeldCopy& copy) {
    const Batch& h = *copy.holder;
    const std::size_t stride = std::size_t(formats[std::size_t(b.format)].stride);
    const std::size_t lead = lead_of(b, h.skip);
    static std::vector<std::uint8_t> in_order;
    in_order.resize(std::size_t(b.vertices) * stride);
    for (std::size_t v = 0; v < lead; ++v) std::memcpy(in_order.data() + v * stride, vertex_at(b, v, stride), stride);
    const std::size_t vertex_base = h.firsts[copy.from], index_base = std::size_t(h.starts[copy.from]);
    std::uint8_t* at = in_order.data() + lead * stride;
    for (std::size_t i = std::size_t(h.starts[b.held_at]); i < std::size_t(h.starts[b.held_at + 1]); ++i, at += stride)
        std::memcpy(at, copy.vertices.data() + (copy.indices[i - index_base] - vertex_base) * stride, stride);
    release_kept(b);
    keep_vertices(b, in_order.data(), std::size_t(b.vertices), stride);
    if (in_order.capacity() > 1024 * 1024) free_room(in_order);
    let_go(b);
}

void bring_back(VertexBufferData& b) {
    static HeldCopy copy;
    read_held(holder_of(b), b.held_at, b.held_at + 1, copy);
    bring_back(b, copy);
}

// Gives up the kept room of each buffer the batch just built holds whole, keeping only the
// vertices it leaves out; a buffer held by another batch is noted in this one instead.
void hold_sources(Batch& b, std::span<const int> sources) {
    b.key = next_key++;
    holders[b.key] = &b;
    const std::size_t stride = std::size_t(formats[std::size_t(b.format)].stride);
    static std::vector<std::uint8_t> lead_bytes;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        VertexBufferData* source = find_vertex_buffer(sources[i]);
        if (!source || source->stage != BufferStage::frozen || source->holder == b.key) continue;
        const std::size_t lead = lead_of(*source, b.skip);
        const std::size_t count = std::size_t(source->vertices) - lead;
        if (count == 0 || count % 3 != 0) continue;
        // Held by a batch that left out another number of first vertices: kept whole again.
        if (source->holder && lead_of(*source, holder_of(*source).skip) != lead) bring_back(*source);
        if (source->holder) {
            let_go(*source);
        } else {
            lead_bytes.resize(lead * stride);
            for (std::size_t v = 0; v < lead; ++v)
                std::memcpy(lead_bytes.data() + v * stride, vertex_at(*source, v, stride), stride);
            release_kept(*source);
            keep_vertices(*source, lead_bytes.data(), lead, stride, 2);
        }
        source->holder = b.key;
        source->held_at = std::uint32_t(i);
        ++b.held;
    }
}

bool upload_batch(Batch& b) {
    if (b.uploaded) return b.context == SDL_GL_GetCurrentContext();
    b.context = SDL_GL_GetCurrentContext();
    glGenVertexArrays(1, &b.array);
    GLuint names[4];
    glGenBuffers(4, names);
    b.vertices = names[0];
    b.slot_buffer = names[1];
    b.index_buffer = names[2];
    b.uniforms = names[3];
    glBindVertexArray(b.array);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.bytes.size()), b.bytes.data(), GL_STATIC_DRAW);
    attributes_point(formats[std::size_t(b.format)]);
    glBindBuffer(GL_ARRAY_BUFFER, b.slot_buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.slots.size()), b.slots.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(gpu_attribute_slot);
    glVertexAttribIPointer(gpu_attribute_slot, 1, GL_UNSIGNED_BYTE, 1, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.index_buffer);
    with_indices(b, [](auto indices) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);
    });
    b.sets_sent = 0;
    b.window = SDL_GL_GetCurrentWindow();
    // The GPU has the vertices now; a lost context means building the batch again.
    free_room(b.bytes);
    free_room(b.slots);
    free_room(b.indices);
    free_room(b.short_indices);
    b.uploaded = true;
    return true;
}

}  // namespace

int vertex_batch_create() {
    const int id = next_batch++;
    batches.emplace(id, std::make_unique<Batch>());
    return id;
}

void vertex_batch_delete(int batch) {
    auto it = batches.find(batch);
    if (it == batches.end()) return;
    retire(it->second);
    batches.erase(it);
}

bool vertex_batch_usable(int batch) {
    const Batch* b = find_batch(batch);
    return b && !b->lost;
}

bool vertex_batch_build(int batch, std::span<const int> sources, int skip) {
    auto found = batches.find(batch);
    if (found == batches.end()) return false;
    ++batch_work.builds;
    // The batch's buffers are mostly built in again: while it holds their vertices it stays, to
    // give them to the new one.
    retire(found->second);
    found->second = std::make_unique<Batch>();
    Batch* b = found->second.get();
    std::size_t total = 0, room = 0;
    for (int id : sources) {
        VertexBufferData* source = find_vertex_buffer(id);
        if (!source || source->stage != BufferStage::frozen || (b->format >= 0 && source->format != b->format)) {
            *b = Batch();
            return false;
        }
        b->format = source->format;
        const std::size_t stride = std::size_t(formats[std::size_t(source->format)].stride);
        const std::size_t all = std::size_t(source->vertices) * stride;
        total += all;
        // A holder that left out other first vertices has not the triangles this batch takes.
        if (source->holder && lead_of(*source, holder_of(*source).skip) != lead_of(*source, skip))
            bring_back(*source);
        // The room the distinct vertices can take at most: they are written in place and the
        // room cut to what they took.
        if (source->holder) {
            const Batch& h = holder_of(*source);
            room += (h.firsts[source->held_at + 1] - h.firsts[source->held_at]) * stride;
        } else {
            room += order_of(*source) ? source->kept_bytes : all;
        }
    }
    if (b->format < 0) return false;
    const std::size_t stride = std::size_t(formats[std::size_t(b->format)].stride);
    // Written in room kept from build to build (a batch's own room would be fresh pages, cleared
    // first), then copied out at the size they took.
    static std::vector<std::uint8_t> bytes_room, slots_room;
    if (bytes_room.size() < room) bytes_room.resize(room);
    if (slots_room.size() < room / stride) slots_room.resize(room / stride);
    // The indices too, kept at the width they need once all are known.
    static std::vector<std::uint32_t> index_room;
    index_room.clear();
    index_room.reserve(total / stride);
    b->starts.reserve(sources.size() + 1);
    b->firsts.reserve(sources.size() + 1);
    b->starts.push_back(0);
    std::uint8_t* bytes = bytes_room.data();
    std::uint32_t unique = 0;
    // A source keeping each distinct vertex once gives its twins by its indices; in another, a
    // corner shared by a face's two triangles is looked for among the few vertices written last,
    // where the generators put such twins. Either way a shared corner is drawn once.
    static std::vector<std::uint32_t> taken;
    HeldCopy held;
    constexpr std::uint32_t none = ~std::uint32_t(0), window = 8;
    int position = -1;
    for (const Attribute& a : formats[std::size_t(b->format)].attributes)
        if (a.usage == vertex_usage_position && a.type == vertex_type_float3) position = a.offset;
    if (position >= 0) b->bounds.reserve(sources.size() * 6);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const VertexBufferData& source = *find_vertex_buffer(sources[i]);
        const int first = std::min(std::max(skip, 0), source.vertices);
        // Only whole triangles: a stray vertex would shift every triangle after it.
        const int count = (source.vertices - first) / 3 * 3;
        const std::uint32_t own_first = unique;
        const std::uint8_t slot = std::uint8_t(i % vertex_batch_block_slots);
        auto add = [&](const std::uint8_t* vertex) {
            std::memcpy(bytes + std::size_t(unique) * stride, vertex, stride);
            slots_room[unique] = slot;
            return unique++;
        };
        b->firsts.push_back(own_first);
        if (source.holder) {
            // Its distinct vertices as the holder has them, in the same order a build from the
            // buffer's own bytes gives.
            const Batch& h = holder_of(source);
            if (held.holder != &h) read_held(h, 0, h.firsts.size() - 1, held);
            const std::size_t at = source.held_at;
            for (std::uint32_t v = h.firsts[at]; v < h.firsts[at + 1]; ++v) add(held.vertices.data() + std::size_t(v) * stride);
            for (int i = h.starts[at]; i < h.starts[at + 1]; ++i)
                index_room.push_back(held.indices[std::size_t(i)] - h.firsts[at] + own_first);
        } else if (const std::uint16_t* order = order_of(source)) {
            taken.assign(source.kept_bytes / stride, none);
            for (int v = first; v < first + count; ++v) {
                std::uint32_t& index = taken[order[v]];
                if (index == none) index = add(source.kept + std::size_t(order[v]) * stride);
                index_room.push_back(index);
            }
        } else {
            for (int v = first; v < first + count; ++v) {
                const std::uint8_t* vertex = vertex_at(source, std::size_t(v), stride);
                std::uint32_t index = none;
                for (std::uint32_t k = unique; k > own_first && unique - k < window; --k)
                    if (std::memcmp(bytes + std::size_t(k - 1) * stride, vertex, stride) == 0) {
                        index = k - 1;
                        break;
                    }
                index_room.push_back(index == none ? add(vertex) : index);
            }
        }
        b->starts.push_back(int(index_room.size()));
        if (position >= 0) {
            float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
            for (std::uint32_t v = own_first; v < unique; ++v) {
                float p[3];
                std::memcpy(p, bytes + std::size_t(v) * stride + std::size_t(position), sizeof p);
                for (int k = 0; k < 3; ++k) {
                    // A position that is not a number leaves the buffer's bounds unknown.
                    lo[k] = std::isnan(p[k]) ? -INFINITY : std::min(lo[k], p[k]);
                    hi[k] = std::isnan(p[k]) ? INFINITY : std::max(hi[k], p[k]);
                }
            }
            b->bounds.insert(b->bounds.end(), {lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]});
        }
    }
    b->firsts.push_back(unique);
    b->skip = skip;
    // A batch of small shapes has fewer vertices than 16 bits count: its indices take half.
    if (unique <= 65536) {
        b->short_indices.assign(index_room.begin(), index_room.end());
        b->index_type = GL_UNSIGNED_SHORT;
    } else {
        b->indices.assign(index_room.begin(), index_room.end());
    }
    b->bytes.assign(bytes, bytes + std::size_t(unique) * stride);
    b->slots.assign(slots_room.begin(), slots_room.begin() + unique);
    // A huge batch's room is not held for the small ones after it.
    if (bytes_room.size() > 4 * 1024 * 1024) {
        free_room(bytes_room);
        free_room(slots_room);
    }
    if (index_room.capacity() > 1024 * 1024) free_room(index_room);
    b->blocks = std::max<std::size_t>((sources.size() + vertex_batch_block_slots - 1) / vertex_batch_block_slots, 1);
    b->slot_count = sources.size();
    sets_make(*b, 0);
    hold_sources(*b, sources);
    return true;
}

std::span<const float> vertex_batch_bounds(int batch) {
    const Batch* b = find_batch(batch);
    if (!b) return {};
    return b->bounds;
}

void vertex_batch_set_slot(int batch, int slot, const double (&values)[vertex_batch_slot_values], int variant) {
    Batch* b = find_batch(batch);
    if (!b || slot < 0 || std::size_t(slot) + 1 >= b->starts.size() || variant < 0 ||
        variant >= vertex_batch_variants)
        return;
    sets_make(*b, variant);
    float now[slot_floats];
    for (int i = 0; i < slot_floats; ++i) now[i] = single(values[i]);
    float* at = b->values.data() + (std::size_t(variant) * b->slot_count + std::size_t(slot)) * slot_floats;
    if (std::memcmp(at, now, sizeof now) == 0) return;
    std::memcpy(at, now, sizeof now);
    b->dirty[std::size_t(variant) * b->blocks + std::size_t(slot) / vertex_batch_block_slots] = true;
}

bool vertex_batch_submit(int batch, int from, int to, int variant) {
    Batch* b = find_batch(batch);
    if (!b || b->lost || b->format < 0 || from < 0 || to <= from || std::size_t(to) >= b->starts.size() ||
        from / vertex_batch_block_slots != (to - 1) / vertex_batch_block_slots || variant < 0 ||
        variant >= vertex_batch_variants)
        return false;
    if (!gpu_draw_prepare(false, true)) return false;
    if (!upload_batch(*b)) return false;
    sets_make(*b, variant);
    glBindBuffer(GL_UNIFORM_BUFFER, b->uniforms);
    if (b->sets_sent < b->sets) {
        // The GPU's room grows with the sets; it takes every value set so far, the slots past a
        // partial last block as zeros.
        static std::vector<float> whole;
        const std::size_t set_floats = b->blocks * vertex_batch_block_slots * slot_floats;
        whole.assign(std::size_t(b->sets) * set_floats, 0.0f);
        for (int set = 0; set < b->sets; ++set)
            std::copy_n(b->values.begin() + std::ptrdiff_t(std::size_t(set) * b->slot_count * slot_floats),
                        b->slot_count * slot_floats, whole.begin() + std::ptrdiff_t(std::size_t(set) * set_floats));
        glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(whole.size() * sizeof(float)), whole.data(), GL_DYNAMIC_DRAW);
        if (whole.capacity() > 1024 * 1024) free_room(whole);
        b->dirty.assign(b->dirty.size(), false);
        b->sets_sent = b->sets;
    }
    // The blocks of the set lie after those of the sets before it.
    const std::size_t in_set = std::size_t(from / vertex_batch_block_slots);
    const std::size_t block = std::size_t(variant) * b->blocks + in_set;
    if (b->dirty[block]) {
        const std::size_t first = in_set * vertex_batch_block_slots;
        const std::size_t count = std::min<std::size_t>(b->slot_count - first, vertex_batch_block_slots);
        glBufferSubData(GL_UNIFORM_BUFFER, GLintptr(block) * block_bytes, GLsizeiptr(count * slot_floats * sizeof(float)),
                        b->values.data() + (std::size_t(variant) * b->slot_count + first) * slot_floats);
        b->dirty[block] = false;
        ++batch_work.blocks_sent;
    }
    glBindBufferRange(GL_UNIFORM_BUFFER, gpu_block_shapes, b->uniforms, GLintptr(block) * block_bytes, block_bytes);
    glBindVertexArray(b->array);
    const int first = b->starts[std::size_t(from)];
    const int count = b->starts[std::size_t(to)] - first;
    const std::size_t index_size = b->index_type == GL_UNSIGNED_SHORT ? 2 : 4;
    if (count > 0)
        glDrawElements(GL_TRIANGLES, count, b->index_type, reinterpret_cast<const void*>(std::uintptr_t(first) * index_size));
    return true;
}

int vertex_batch_count() { return int(batches.size()); }

VertexBatchWork vertex_batch_work() {
    VertexBatchWork work = batch_work;
    auto add = [&](const Batch& b) {
        work.bytes_held += b.bytes.capacity() + b.slots.capacity() + b.indices.capacity() * sizeof(std::uint32_t) +
                           b.short_indices.capacity() * sizeof(std::uint16_t) +
                           b.starts.capacity() * sizeof(int) + b.values.capacity() * sizeof(float) +
                           b.dirty.capacity() / 8 + b.firsts.capacity() * sizeof(std::uint32_t);
    };
    for (const auto& [id, b] : batches) add(*b);
    for (const auto& [key, b] : retired) add(*b);
    for (const auto& [key, b] : holders) work.buffers_held += b->held;
    return work;
}

void vertex_buffers_context_closing() {
    // The vertices that only batches' GPU copies hold come back while they still can: a holder's
    // buffers read once for all it holds.
    std::vector<std::pair<std::uint32_t, VertexBufferData*>> held;
    vertex_buffers_made.for_each([&](int, VertexBufferData& b) {
        if (b.holder && holder_of(b).uploaded) held.push_back({b.holder, &b});
    });
    std::sort(held.begin(), held.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    HeldCopy copy;
    for (auto& [key, b] : held) {
        const Batch& h = *holders.at(key);
        if (copy.holder != &h) read_held(h, 0, h.firsts.size() - 1, copy);
        bring_back(*b, copy);
        // The last one frees a retired holder.
        if (!holders.count(key)) copy = HeldCopy();
    }
    for (auto it = retired.begin(); it != retired.end();) {
        if (it->second->uploaded) {
            release_batch(*it->second);
            forget_holder(*it->second);
            it = retired.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [id, g] : gpu_copies) release_gpu(g);
    gpu_copies.clear();
    for (auto& [id, b] : batches) {
        release_batch(*b);
        if (b->uploaded) {
            forget_holder(*b);
            b->lost = true;
        }
    }
}
