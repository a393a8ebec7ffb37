/*
 * Pins down how byte buffers convert, store and bound values. Most tests write through the
 * buffer's current position, then look at the result by seeking back and reading, by peeking at an
 * offset, or by copying the raw bytes. Together they fix the edge rules: integers wrap to their
 * width, fixed buffers refuse what does not fit, growing ones double, and reads outside the bytes
 * give zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/buffers.h"

namespace {

// Copies the contents. The result of buffer_bytes is dereferenced unchecked, so the buffer must
// exist.
std::vector<std::uint8_t> bytes_of(int buffer) { return *buffer_bytes(buffer); }

// Eight bytes hold the widest type tested. Writing and reading share one position, hence the seek
// back to the start between them.
double write_read(int type, double value) {
    int b = buffer_create(8, buffer_fixed);
    buffer_write(b, type, value);
    buffer_seek(b, buffer_seek_start, 0);
    double v = buffer_read(b, type).real();
    buffer_delete(b);
    return v;
}

// The fraction is dropped first, then the low bits are kept: -0.9 becomes 0, not 255, while 200 as
// a signed byte becomes 200 - 256 = -56. For 1e20 the low 32 bits are 1661992960, and those of
// -1e300 are all zero. NaN and infinity give 0.
TEST(Buffers, IntegersTruncateTowardZeroKeepingLowBits) {
    struct Case {
        int type;
        double in, out;
    } cases[] = {
        {buffer_u8, 65.9, 65},          {buffer_u8, -1, 255},         {buffer_u8, 256, 0},
        {buffer_u8, -0.9, 0},           {buffer_u8, 511.5, 255},      {buffer_s8, 200, -56},
        {buffer_u16, -1, 65535},        {buffer_u16, 65537, 1},       {buffer_s16, 65534, -2},
        {buffer_s32, 4294967295.0, -1}, {buffer_u32, -1, 4294967295.0},
        {buffer_s32, 1e20, 1661992960}, {buffer_s32, -1e20, -1661992960},
        {buffer_u8, NAN, 0},            {buffer_u8, INFINITY, 0},     {buffer_s32, -1e300, 0},
        {buffer_u64, -1, 18446744073709551615.0},
    };
    for (const auto& c : cases) EXPECT_EQ(write_read(c.type, c.in), c.out) << c.type << " " << c.in;
}

TEST(Buffers, FloatsRoundOrKeep) {
    EXPECT_EQ(write_read(buffer_f32, 0.1), double(0.1f));
    EXPECT_EQ(write_read(buffer_f64, 0.1), 0.1);
    // The value is beyond the range of a 32-bit float, so it comes back as infinity.
    EXPECT_EQ(write_read(buffer_f32, 1e300), INFINITY);
}

TEST(Buffers, FixedBufferDropsWhatDoesNotFit) {
    int b = buffer_create(3, buffer_fixed);
    buffer_write(b, buffer_u8, 7);
    buffer_write(b, buffer_u32, 0x01020304);  // three bytes wanted, two left: nothing written
    EXPECT_EQ(bytes_of(b), (std::vector<std::uint8_t>{7, 0, 0}));
    EXPECT_EQ(buffer_get_size(b), 3);
    buffer_delete(b);
}

TEST(Buffers, GrowingBufferDoublesWithZeroBytes) {
    int b = buffer_create(2, buffer_grow);
    buffer_write(b, buffer_u8, 1);
    buffer_write(b, buffer_u8, 2);
    // Filling the buffer exactly must not make it grow.
    EXPECT_EQ(buffer_get_size(b), 2);
    buffer_write(b, buffer_f64, 1.0);  // needs 10 bytes: 2 -> 4 -> 8 -> 16
    EXPECT_EQ(buffer_get_size(b), 16);
    EXPECT_EQ(buffer_tell(b), 10);
    std::vector<std::uint8_t> bytes = bytes_of(b);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 10, bytes.end()), std::vector<std::uint8_t>(6, 0));

    int empty = buffer_create(0, buffer_grow);
    // Doubling a size of 0 would never get anywhere, so growth from empty needs its own start.
    buffer_write(empty, buffer_u16, 0xABCD);
    EXPECT_EQ(buffer_get_size(empty), 2);
    buffer_delete(empty);
    buffer_delete(b);
}

TEST(Buffers, ReadsOutsideTheBytesGiveZero) {
    int b = buffer_create(4, buffer_fixed);
    for (int v : {0xFF, 0xFF, 0xFF, 0xFF}) buffer_write(b, buffer_u8, v);
    buffer_seek(b, buffer_seek_start, 2);
    EXPECT_EQ(buffer_read(b, buffer_s32).real(), 0);  // two bytes left, four wanted
    // Bytes 2 and 3 hold 0xFF, so a zero here means the failed read did not leave the position at
    // 2.
    EXPECT_EQ(buffer_read(b, buffer_u8).real(), 0);
    EXPECT_EQ(buffer_peek(b, 3, buffer_u8).real(), 255);
    EXPECT_EQ(buffer_peek(b, 4, buffer_u8).real(), 0);
    EXPECT_EQ(buffer_peek(b, -1, buffer_u8).real(), 0);
    EXPECT_EQ(buffer_peek(b, 2, buffer_u32).real(), 0);
    // This offset plus eight bytes does not fit in an int, so the bounds check must not wrap round
    // to a small number.
    EXPECT_EQ(buffer_peek(b, 2147483647, buffer_f64).real(), 0);
    buffer_delete(b);
}

TEST(Buffers, SeekTellResize) {
    int b = buffer_create(8, buffer_fixed);
    buffer_seek(b, buffer_seek_start, 5);
    EXPECT_EQ(buffer_tell(b), 5);
    buffer_seek(b, buffer_seek_relative, -2);
    EXPECT_EQ(buffer_tell(b), 3);
    // Seeking before the start stops at 0: 3 - 100 would be -97.
    buffer_seek(b, buffer_seek_relative, -100);
    EXPECT_EQ(buffer_tell(b), 0);
    buffer_seek(b, buffer_seek_start, -1);
    EXPECT_EQ(buffer_tell(b), 0);
    buffer_write(b, buffer_u8, 9);
    buffer_resize(b, 12);
    EXPECT_EQ(buffer_get_size(b), 12);
    EXPECT_EQ(buffer_peek(b, 0, buffer_u8).real(), 9);
    EXPECT_EQ(buffer_peek(b, 11, buffer_u8).real(), 0);
    buffer_seek(b, buffer_seek_start, 10);
    buffer_resize(b, 4);
    // The position was 10, past the new end, so shrinking has to pull it back inside.
    EXPECT_LE(buffer_tell(b), 4);
    buffer_delete(b);
}

TEST(Buffers, MissingBuffersDoNothing) {
    int b = buffer_create(4, buffer_grow);
    buffer_delete(b);
    // Counted after the deletion, so the calls below must leave it unchanged. The ids cover a
    // negative one, one just deleted and one far too large.
    std::size_t live = buffer_count();
    for (int id : {-1, b, 1 << 30}) {
        buffer_write(id, buffer_u8, 1);
        buffer_seek(id, buffer_seek_start, 2);
        buffer_resize(id, 10);
        buffer_delete(id);
        EXPECT_EQ(buffer_read(id, buffer_u8).real(), 0);
        EXPECT_EQ(buffer_peek(id, 0, buffer_u8).real(), 0);
        EXPECT_EQ(buffer_tell(id), 0);
        EXPECT_EQ(buffer_get_size(id), 0);
        EXPECT_FALSE(buffer_exists(id));
    }
    EXPECT_EQ(buffer_count(), live);
}

}  // namespace
