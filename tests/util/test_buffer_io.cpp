/*
 * Checks the functions that read and write numbers, strings and pixels through one global,
 * buffer_current. Each test first sets that global, then compares values or raw bytes, and mostly
 * also the position, since later reads depend on how far a call moved it. Byte order, short input
 * and counts that do not match the data are covered as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/buffers.h"
#include "util/buffer_io.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Points buffer_current at a buffer holding the bytes, at position 0.
struct Current {
    explicit Current(Bytes bytes) { buffer_current = buffer_create_from(std::move(bytes)); }
    // The buffer lives only as long as this object, so reads must happen within its scope.
    ~Current() { buffer_delete(buffer_current); }
};

// The plain readers take the low byte first, the _be ones the high byte first. The signs differ
// too: FE FF is -2 as a short, while FF FE is 65534 as a short_be. An int that runs out of bytes
// gives 0 as a whole, but long_be keeps what it got: 1 * 4294967296 + 0xFF000000.
TEST(BufferIo, Readers) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<double()> read;
        double value;
        int position;
    } cases[] = {
        {"short FE FF", {0xFE, 0xFF}, buffer_read_short, -2, 2},
        {"short_be FF FE", {0xFF, 0xFE}, buffer_read_short_be, 65534, 2},
        {"int", {0xFF, 0xFF, 0xFF, 0xFF}, buffer_read_int, -1, 4},
        {"int_uns", {0xFF, 0xFF, 0xFF, 0xFF}, buffer_read_int_uns, 4294967295.0, 4},
        {"int_be", {0xFF, 0xFF, 0xFF, 0xFF}, buffer_read_int_be, 4294967295.0, 4},
        {"int_be order", {0x01, 0x02, 0x03, 0x04}, buffer_read_int_be, 0x01020304, 4},
        {"long_be", {0, 0, 0, 1, 0, 0, 0, 2}, buffer_read_long_be, 4294967298.0, 8},
        {"long_be max", Bytes(8, 0xFF), buffer_read_long_be, 18446744073709551615.0, 8},
        {"double_be", {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, buffer_read_double_be, 1, 8},
        {"float_be", {0x3F, 0x80, 0, 0}, buffer_read_float_be, 1, 4},
        {"float_be -2.5", {0xC0, 0x20, 0, 0}, buffer_read_float_be, -2.5, 4},
        {"float", {0, 0, 0x80, 0x3F}, buffer_read_float, 1, 4},
        {"double", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, buffer_read_double, 1, 8},
        {"byte", {0xE9}, buffer_read_byte, 233, 1},
        // Past the end: 0, and the position stops at the size.
        {"int short of bytes", {0x01, 0x02}, buffer_read_int, 0, 2},
        {"byte of nothing", {}, buffer_read_byte, 0, 0},
        {"long_be short of bytes", {0, 0, 0, 1, 0xFF}, buffer_read_long_be, 4294967296.0 + 0xFF000000, 5},
    };
    for (auto& c : cases) {
        Current cur(c.bytes);
        EXPECT_EQ(c.read(), c.value) << c.name;
        EXPECT_EQ(buffer_tell(buffer_current), c.position) << c.name;
    }
}

// Starts with one byte so that longer writes have to grow the buffer. The copy is taken before the
// buffer is deleted and cut to the position, because a grown buffer may be larger than what was
// written.
Bytes written(const std::function<void()>& write) {
    buffer_current = buffer_create(1, buffer_grow);
    write();
    Bytes out = *buffer_bytes(buffer_current);
    out.resize(std::size_t(buffer_tell(buffer_current)));
    buffer_delete(buffer_current);
    return out;
}

// Integers lose their fraction and keep the low bits: 65.9 gives 0x41 and 256 gives 0. As a float
// 1e300 becomes infinity, while 3.4028235e38 still rounds to the largest finite value. Strings are
// written as their bytes with no terminator, and a count in front counts bytes, so one e-acute
// gives 2.
TEST(BufferIo, Writers) {
    struct Case {
        const char* name;
        std::function<void()> write;
        Bytes bytes;
    } cases[] = {
        {"byte 65.9", [] { buffer_write_byte(65.9); }, {0x41}},
        {"byte -1", [] { buffer_write_byte(-1); }, {0xFF}},
        {"byte 256", [] { buffer_write_byte(256); }, {0x00}},
        {"short -1", [] { buffer_write_short(-1); }, {0xFF, 0xFF}},
        {"short 65535", [] { buffer_write_short(65535); }, {0xFF, 0xFF}},
        {"int -2", [] { buffer_write_int(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"double 1", [] { buffer_write_double(1); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"double_be 1", [] { buffer_write_double_be(1); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"float_be 1", [] { buffer_write_float_be(1); }, {0x3F, 0x80, 0, 0}},
        {"float_be 0.1 rounded", [] { buffer_write_float_be(0.1); }, {0x3D, 0xCC, 0xCC, 0xCD}},
        {"float_be huge", [] { buffer_write_float_be(1e300); }, {0x7F, 0x80, 0, 0}},
        {"float_be just above max", [] { buffer_write_float_be(3.4028235e38); }, {0x7F, 0x7F, 0xFF, 0xFF}},
        {"string A e-acute", [] { buffer_write_string("A\u00e9"); }, {0x41, 0xC3, 0xA9}},
        {"string euro", [] { buffer_write_string("\u20ac"); }, {0xE2, 0x82, 0xAC}},
        {"string stray byte", [] { buffer_write_string("\xFF"); }, {0xFF}},
        {"string_int empty", [] { buffer_write_string_int(""); }, {0, 0, 0, 0}},
        {"string_int counts bytes", [] { buffer_write_string_int("\u00e9"); }, {2, 0, 0, 0, 0xC3, 0xA9}},
    };
    for (auto& c : cases) EXPECT_EQ(written(c.write), c.bytes) << c.name;
}

TEST(BufferIo, StringReaders) {
    {
        Current cur({2, 0, 0, 0, 0xC3, 0xA9, 0x41});
        EXPECT_EQ(buffer_read_string_int(), "\u00e9");
        EXPECT_EQ(buffer_tell(buffer_current), 6);
    }
    {
        Current cur({0, 3, 'a', 0, 'b', 'c'});
        // The length is passed because a plain literal would end at the zero byte.
        EXPECT_EQ(buffer_read_string_short_be(), std::string("a\0b", 3));
        EXPECT_EQ(buffer_tell(buffer_current), 5);
    }
    // Counts of 0 and -2 both give an empty string, and only the 4 count bytes are consumed.
    for (Bytes counts : {Bytes{0, 0, 0, 0, 'x'}, Bytes{0xFE, 0xFF, 0xFF, 0xFF, 'x'}}) {
        Current cur(counts);
        EXPECT_EQ(buffer_read_string_int(), "");
        EXPECT_EQ(buffer_tell(buffer_current), 4);
    }
    {
        // A count far beyond the bytes reads what is there and stops.
        Current cur({0xFF, 0xFF, 0xFF, 0x7F, 'o', 'k'});
        EXPECT_EQ(buffer_read_string_int(), "ok");
        EXPECT_TRUE(buffer_is_eof());
    }
}

// The end is reached as soon as the position equals the size, before a read fails. Skips are held
// between 0 and the size: from 3, -10 gives 0, and then 50 gives 3.
TEST(BufferIo, EndAndSkip) {
    {
        Current cur({});
        EXPECT_TRUE(buffer_is_eof());
    }
    Current cur({1, 2, 3});
    EXPECT_FALSE(buffer_is_eof());
    buffer_skip(2);
    EXPECT_FALSE(buffer_is_eof());
    buffer_read_byte();
    EXPECT_TRUE(buffer_is_eof());
    buffer_skip(-10);
    EXPECT_EQ(buffer_tell(buffer_current), 0);
    buffer_skip(50);
    EXPECT_TRUE(buffer_is_eof());
    buffer_skip(-1e300);
    EXPECT_EQ(buffer_tell(buffer_current), 0);
    buffer_skip(NAN);
    EXPECT_EQ(buffer_tell(buffer_current), 0);
    buffer_skip(INFINITY);
    EXPECT_TRUE(buffer_is_eof());
}

// A pixel takes 4 bytes, starting at (y * width + x) * 4 from the start of the buffer. Pixel (1,
// 0) starts at byte 4, so its alpha is byte 7, which holds 8. The skip to 1 shows that the
// position neither shifts these reads nor is moved by them.
TEST(BufferIo, Pixels) {
    // Two pixels a row, two rows.
    Current cur({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    buffer_skip(1);
    EXPECT_DOUBLE_EQ(buffer_read_alpha(1, 0, 2), 8.0 / 255);
    EXPECT_EQ(buffer_read_color(0, 1, 2), 9 + 10 * 256 + 11 * 65536);
    EXPECT_EQ(buffer_read_color(1, 1, 2), 13 + 14 * 256 + 15 * 65536);
    EXPECT_EQ(buffer_tell(buffer_current), 1);
    // Outside the image or the number range: 0.
    EXPECT_EQ(buffer_read_color(2, 1, 2), 0);
    EXPECT_EQ(buffer_read_alpha(-1, 0, 2), 0);
    EXPECT_EQ(buffer_read_color(1e300, 0, 2), 0);
    EXPECT_EQ(buffer_read_alpha(NAN, 0, 2), 0);
}

// With no buffer the end is reported at once, so a loop that reads until the end stops.
TEST(BufferIo, NoBufferReadsZero) {
    buffer_current = -1;
    EXPECT_EQ(buffer_read_int_be(), 0);
    EXPECT_EQ(buffer_read_string_int(), "");
    buffer_write_string("ignored");
    EXPECT_TRUE(buffer_is_eof());
}

}  // namespace
