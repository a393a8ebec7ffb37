/*
 * Keeps byte buffers in a table and moves typed values in and out of them. A written value is
 * turned into bytes by encode and placed by store, which alone decides whether the buffer grows or
 * the value is dropped; a read takes the opposite way through decode. Reading and writing share
 * one position per buffer, while peek and poke take an offset and leave that position alone. Each
 * public call looks its id up through get, whose null result stands for an unknown or deleted
 * buffer.
 */
#include "runtime/buffers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>

#include "runtime/files.h"

namespace {

struct Buffer {
    std::vector<std::uint8_t> bytes;
    int kind = buffer_fixed;
    std::size_t pos = 0;
};

// An id is an index into this table. Deleting empties the slot but keeps it, so later ids do not
// shift and an old id never reaches a newer buffer.
std::vector<std::unique_ptr<Buffer>> buffers;
// Filled slots only; the table's own size also counts deleted buffers.
std::size_t live = 0;

Buffer* get(int id) {
    if (id < 0 || std::size_t(id) >= buffers.size()) return nullptr;
    return buffers[std::size_t(id)].get();
}

// Whole part of a finite number as a 64-bit integer, keeping the low bits of large values;
// not-a-number reads as 0.
std::uint64_t integer_bits(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    // Within the signed range the cast is direct, and a negative number becomes its two's
    // complement: -1 gives all bits set, which encode cuts to 255 for one byte.
    if (t > -9.2e18 && t < 9.2e18) return std::uint64_t(std::int64_t(t));
    // Beyond it the number is reduced modulo 2^64, because casting a double that the integer type
    // cannot hold is undefined. 1e19 stays as it is, and -1e19 becomes 2^64 - 1e19.
    constexpr double two64 = 18446744073709551616.0;
    double m = std::fmod(std::fabs(t), two64);  // exact, below 2^64
    std::uint64_t magnitude = std::uint64_t(m);
    return t < 0 ? std::uint64_t(0) - magnitude : magnitude;
}

// Gives the bytes in the machine's own order, as decode expects them. An unknown type gives none,
// so store then copies nothing.
std::vector<std::uint8_t> encode(int type, const Value& value) {
    std::vector<std::uint8_t> out;
    auto put = [&](const void* p, std::size_t n) {
        if (n == 0) return;
        std::size_t at = out.size();
        out.resize(at + n);
        std::memcpy(out.data() + at, p, n);
    };
    // A value that is not text is written as an empty text: a single zero byte for buffer_string,
    // nothing for buffer_text.
    if (type == buffer_string || type == buffer_text) {
        const std::string& s = value.is_text() ? value.text : std::string();
        put(s.data(), s.size());
        if (type == buffer_string) out.push_back(0);
        return out;
    }
    double v = value.real();
    // Integer types keep only the low bits, so 300 written as buffer_u8 is stored as 44. The f32
    // and f64 cases use v itself and so keep fractions and not-a-number.
    std::uint64_t bits = integer_bits(v);
    switch (type) {
        case buffer_u8: case buffer_s8: case buffer_bool: {
            std::uint8_t b = std::uint8_t(bits);
            put(&b, 1);
            break;
        }
        case buffer_u16: case buffer_s16: case buffer_f16: {
            std::uint16_t b = std::uint16_t(bits);
            put(&b, 2);
            break;
        }
        case buffer_u32: case buffer_s32: {
            std::uint32_t b = std::uint32_t(bits);
            put(&b, 4);
            break;
        }
        case buffer_u64: put(&bits, 8); break;
        case buffer_f32: {
            float f = float(v);
            put(&f, 4);
            break;
        }
        case buffer_f64: put(&v, 8); break;
        default: break;
    }
    return out;
}

// Leaves the buffer's position alone and reports through used how far a read should advance, so
// that buffer_read and buffer_peek can share it.
Value decode(const Buffer& b, std::size_t at, int type, std::size_t* used) {
    std::size_t size = b.bytes.size();
    const std::uint8_t* p = b.bytes.data();
    if (type == buffer_string || type == buffer_text) {
        if (at >= size) {
            *used = 0;
            return Value(std::string());
        }
        std::size_t end = at;
        // A buffer_string ends at the first zero byte, which is counted in used but left out of
        // the text: the bytes a, b, 0 give "ab" and 3. Without a zero it runs to the buffer's end,
        // as buffer_text does.
        if (type == buffer_string) {
            while (end < size && p[end] != 0) ++end;
            *used = end - at + (end < size ? 1 : 0);
        } else {
            end = size;
            *used = end - at;
        }
        return Value(std::string(reinterpret_cast<const char*>(p + at), end - at));
    }
    // A number that does not fit in the remaining bytes reads as 0 but still reports its full
    // width, so buffer_read ends up at the buffer's end.
    std::size_t n = std::size_t(buffer_sizeof(type));
    *used = n;
    // The test of at against size must come before the subtraction, which is unsigned and would
    // wrap to a huge count.
    if (n == 0 || at > size || size - at < n) return Value(0);
    switch (type) {
        case buffer_u8: return Value(double(p[at]));
        case buffer_s8: return Value(double(std::int8_t(p[at])));
        case buffer_bool: return Value(double(p[at] != 0));
        // Copied out with memcpy because the offset may not be aligned for the type.
        case buffer_u16: { std::uint16_t x; std::memcpy(&x, p + at, 2); return Value(double(x)); }
        case buffer_s16: { std::int16_t x; std::memcpy(&x, p + at, 2); return Value(double(x)); }
        case buffer_f16: { std::uint16_t x; std::memcpy(&x, p + at, 2); return Value(double(x)); }
        case buffer_u32: { std::uint32_t x; std::memcpy(&x, p + at, 4); return Value(double(x)); }
        case buffer_s32: { std::int32_t x; std::memcpy(&x, p + at, 4); return Value(double(x)); }
        case buffer_u64: { std::uint64_t x; std::memcpy(&x, p + at, 8); return Value(double(x)); }
        case buffer_f32: { float x; std::memcpy(&x, p + at, 4); return Value(double(x)); }
        case buffer_f64: { double x; std::memcpy(&x, p + at, 8); return Value(x); }
        default: return Value(0);
    }
}

void store(Buffer& b, std::size_t at, const std::uint8_t* data, std::size_t n, bool advance) {
    std::size_t end = at + n;
    if (end > b.bytes.size() && b.kind == buffer_grow) {
        // Starts from at least 1, since doubling 0 would never end. With 10 bytes and a write
        // ending at 25 the size goes 10, 20, 40, so the size of a growing buffer can exceed what
        // was written; the position tells where writing stopped.
        std::size_t size = std::max<std::size_t>(b.bytes.size(), 1);
        while (size < end) size *= 2;
        b.bytes.resize(size, 0);
    }
    // A value that does not fit a fixed buffer is dropped whole, never cut.
    if (end <= b.bytes.size() && n > 0) std::memcpy(b.bytes.data() + at, data, n);
    // A dropped value still moves the position, held to the buffer's end: in a fixed buffer of 4
    // bytes, a 4-byte write at 2 stores nothing and leaves the position at 4.
    if (advance) b.pos = std::min(end, b.bytes.size());
}

void store(Buffer& b, std::size_t at, const std::vector<std::uint8_t>& data, bool advance) {
    store(b, at, data.data(), data.size(), advance);
}

}  // namespace

int buffer_sizeof(int type) {
    switch (type) {
        case buffer_u8: case buffer_s8: case buffer_bool: return 1;
        case buffer_u16: case buffer_s16: case buffer_f16: return 2;
        case buffer_u32: case buffer_s32: case buffer_f32: return 4;
        case buffer_u64: case buffer_f64: return 8;
        // Texts have no fixed width and give 0 like unknown types; decode handles them before it
        // asks.
        default: return 0;
    }
}

int buffer_create(int size, int kind, int /*alignment*/) {
    auto b = std::make_unique<Buffer>();
    // A negative size makes an empty buffer.
    b->bytes.resize(std::size_t(std::max(size, 0)), 0);
    b->kind = kind;
    buffers.push_back(std::move(b));
    ++live;
    return int(buffers.size() - 1);
}

int buffer_create_from(std::vector<std::uint8_t> bytes) {
    int id = buffer_create(0, buffer_grow);
    get(id)->bytes = std::move(bytes);
    return id;
}

void buffer_delete(int id) {
    // This guard also keeps a second delete of the same id from lowering live again.
    if (!get(id)) return;
    buffers[std::size_t(id)].reset();
    --live;
}

bool buffer_exists(int id) { return get(id) != nullptr; }

void buffer_write(int id, int type, const Value& value) {
    if (Buffer* b = get(id)) store(*b, b->pos, encode(type, value), true);
}

void buffer_write_bytes(int id, std::string_view bytes) {
    if (Buffer* b = get(id)) store(*b, b->pos, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), true);
}

void buffer_poke(int id, int offset, int type, const Value& value) {
    Buffer* b = get(id);
    // A negative offset must be refused here, as the cast to an unsigned size would make it
    // enormous. An offset past the end makes a growing buffer grow to reach it.
    if (!b || offset < 0) return;
    store(*b, std::size_t(offset), encode(type, value), false);
}

Value buffer_read(int id, int type) {
    Buffer* b = get(id);
    if (!b) return Value(0);
    std::size_t used = 0;
    Value v = decode(*b, b->pos, type, &used);
    // Held to the end because used can be more than the bytes that were left.
    b->pos = std::min(b->pos + used, b->bytes.size());
    return v;
}

Value buffer_peek(int id, int offset, int type) {
    Buffer* b = get(id);
    if (!b || offset < 0) return Value(0);
    std::size_t used = 0;
    return decode(*b, std::size_t(offset), type, &used);
}

void buffer_seek(int id, int base, int offset) {
    Buffer* b = get(id);
    if (!b) return;
    // Summed in 64 bits, so a large offset added to the position cannot overflow an int. An
    // unknown base counts from the start.
    long long at = offset;
    if (base == buffer_seek_relative) at += (long long)b->pos;
    else if (base == buffer_seek_end) at += (long long)b->bytes.size();
    if (at < 0) at = 0;
    // Seeking never grows a buffer; it stops at the end. With 10 bytes, -3 from the end gives 7
    // and +5 from the end gives 10.
    b->pos = std::min<std::size_t>(std::size_t(at), b->bytes.size());
}

int buffer_tell(int id) {
    Buffer* b = get(id);
    return b ? int(b->pos) : 0;
}

int buffer_get_size(int id) {
    Buffer* b = get(id);
    return b ? int(b->bytes.size()) : 0;
}

void buffer_resize(int id, int size) {
    Buffer* b = get(id);
    if (!b) return;
    b->bytes.resize(std::size_t(std::max(size, 0)), 0);
    // Shrinking can leave the position past the new end, so it is pulled back.
    b->pos = std::min(b->pos, b->bytes.size());
}

int buffer_load(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!file_read_all(path, bytes)) return -1;
    return buffer_create_from(std::move(bytes));
}

bool buffer_save(int id, const std::string& path) {
    Buffer* b = get(id);
    if (!b) return false;
    return file_write_all(path, b->bytes.data(), b->bytes.size());
}

bool buffer_save_ext(int id, const std::string& path, int offset, int size) {
    Buffer* b = get(id);
    if (!b || offset < 0 || size < 0) return false;
    // The range is cut to the bytes there are: offset 8 and size 5 on a 10-byte buffer write 2
    // bytes, and an offset past the end writes none.
    std::size_t from = std::min<std::size_t>(std::size_t(offset), b->bytes.size());
    std::size_t n = std::min<std::size_t>(std::size_t(size), b->bytes.size() - from);
    return file_write_all(path, b->bytes.data() + from, n);
}

// The pointer stays good while other buffers are created, since each record has its own
// allocation, but not after this one is deleted. Shrinking the vector through it does not move the
// position back.
std::vector<std::uint8_t>* buffer_bytes(int id) {
    Buffer* b = get(id);
    return b ? &b->bytes : nullptr;
}

std::size_t buffer_count() { return live; }
