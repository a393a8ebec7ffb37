#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "runtime/vertex_buffers.h"

TEST(VertexBuffers, IdsAreNeverReusedAndTheLiveCountFollows) {
    const int before = vertex_buffer_count();
    int a = vertex_create_buffer(), b = vertex_create_buffer();
    EXPECT_NE(a, b);
    EXPECT_EQ(vertex_buffer_count(), before + 2);
    vertex_delete_buffer(a);
    vertex_delete_buffer(a);  // twice, and unknown ids, are ignored
    vertex_delete_buffer(-1);
    EXPECT_FALSE(vertex_buffer_exists(a));
    EXPECT_TRUE(vertex_buffer_exists(b));
    EXPECT_EQ(vertex_buffer_count(), before + 1);
    int c = vertex_create_buffer();
    EXPECT_NE(c, a);
    vertex_delete_buffer(b);
    vertex_delete_buffer(c);
    EXPECT_EQ(vertex_buffer_count(), before);
}

// Thousands of buffers made and deleted around one that stays: a deleted id, and one not handed
// out yet, give nothing; the one that stays keeps its vertices; new ids come after all the old.
TEST(VertexBuffers, DeletedIdsGiveNothingWhileNeighboursLive) {
    vertex_format_begin();
    vertex_format_add_position_3d();
    const int format = vertex_format_end();
    const int before = vertex_buffer_count();
    std::vector<int> ids;
    for (int i = 0; i < 5000; ++i) ids.push_back(vertex_create_buffer());
    const int kept = ids[2500];
    vertex_begin(kept, format);
    vertex_position_3d(kept, 1, 2, 3);
    vertex_end(kept);
    vertex_freeze(kept);
    const std::vector<std::uint8_t> written = vertex_get_bytes(kept);
    for (int id : ids)
        if (id != kept) vertex_delete_buffer(id);
    EXPECT_EQ(vertex_buffer_count(), before + 1);
    for (int id : {ids.front(), ids[2499], ids[2501], ids.back(), ids.back() + 1, ids.back() + 100000}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(vertex_buffer_exists(id));
        EXPECT_EQ(vertex_get_number(id), 0);
        EXPECT_TRUE(vertex_get_bytes(id).empty());
        vertex_delete_buffer(id);
    }
    EXPECT_EQ(vertex_buffer_count(), before + 1);
    EXPECT_EQ(vertex_get_bytes(kept), written);
    const int next = vertex_create_buffer();
    EXPECT_GT(next, ids.back());
    EXPECT_FALSE(vertex_buffer_exists(ids.back()));
    vertex_delete_buffer(next);
    vertex_delete_buffer(kept);
    EXPECT_EQ(vertex_buffer_count(), before);
}

namespace {

// Position, colour and one float4: 12 + 4 + 16 bytes.
int small_format() {
    vertex_format_begin();
    vertex_format_add_position_3d();
    vertex_format_add_colour();
    vertex_format_add_custom(vertex_type_float4, vertex_usage_texcoord);
    return vertex_format_end();
}

template <class T>
T read_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

TEST(VertexBuffers, WritesFollowTheFormatAndStayReadableAfterFreezing) {
    const int format = small_format();
    EXPECT_EQ(vertex_format_get_stride(format), 32);
    const int b = vertex_create_buffer();
    vertex_begin(b, format);
    for (int i = 0; i < 2; ++i) {
        vertex_position_3d(b, i, 2.5, -3);
        vertex_colour(b, 0x123456, 0.5);
        vertex_float4(b, 1, 2, 3, 1e300);  // beyond the float range: infinity
    }
    EXPECT_EQ(vertex_get_number(b), 2);
    vertex_end(b);
    vertex_freeze(b);
    auto bytes = vertex_get_bytes(b);
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(read_at<float>(bytes, 32), 1.0f);
    EXPECT_EQ(read_at<float>(bytes, 36), 2.5f);
    EXPECT_EQ(read_at<float>(bytes, 40), -3.0f);
    EXPECT_EQ(read_at<std::uint32_t>(bytes, 44), 0x7F123456u);  // bytes 56 34 12 7F: R, G, B, A
    EXPECT_EQ(read_at<float>(bytes, 48), 1.0f);
    EXPECT_EQ(read_at<float>(bytes, 60), std::numeric_limits<float>::infinity());
    EXPECT_FALSE(vertex_buffer_uploaded(b));  // only a submit uploads
    vertex_submit(b, 4, -1);  // no GL context: nothing drawn, nothing breaks
    vertex_delete_buffer(b);
    EXPECT_TRUE(vertex_get_bytes(b).empty());
    EXPECT_EQ(vertex_get_number(b), 0);
}

// A frozen buffer keeps repeated vertices once; what it reads back, and what a batch built from it
// holds, is every vertex in the order written. Cases: corners repeated within a face, a repeat far
// back (kept twice), and too few repeats to save anything.
TEST(VertexBuffers, FreezingKeepsEveryVertexInOrder) {
    const int format = small_format();
    const std::vector<std::vector<int>> cases = {
        {0, 0, 0, 1, 2, 3, 3, 2, 4, 5, 6, 7, 7, 6, 8},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2},
        {0, 1, 2, 3, 4, 5},
        {9, 9, 9},
    };
    for (const std::vector<int>& corners : cases) {
        const int b = vertex_create_buffer();
        vertex_begin(b, format);
        for (int c : corners) {
            vertex_position_3d(b, c, c * 2, -c);
            vertex_colour(b, 0x102030 + c, 1);
            vertex_float4(b, c, 0, 0, 1);
        }
        vertex_end(b);
        const std::vector<std::uint8_t> written = vertex_get_bytes(b);
        ASSERT_EQ(written.size(), corners.size() * 32);
        vertex_freeze(b);
        EXPECT_EQ(vertex_get_bytes(b), written);
        EXPECT_EQ(vertex_get_number(b), int(corners.size()));
        vertex_delete_buffer(b);
    }
}

// Frozen buffers of one size share pooled room: a slot given back by a deleted buffer is taken
// by the next of that size, and no buffer reads another's vertices. A large buffer keeps room of
// its own.
TEST(VertexBuffers, FrozenBuffersOfOneSizeKeepTheirOwnVertices) {
    const int format = small_format();
    auto make = [&](int seed, int count) {
        const int b = vertex_create_buffer();
        vertex_begin(b, format);
        for (int v = 0; v < count; ++v) {
            vertex_position_3d(b, seed, v, -seed);
            vertex_colour(b, seed, 1);
            vertex_float4(b, v, seed, 0, 1);
        }
        vertex_end(b);
        vertex_freeze(b);
        return b;
    };
    auto expected = [&](int seed, int count) {
        const int b = make(seed, count);
        std::vector<std::uint8_t> bytes = vertex_get_bytes(b);
        vertex_delete_buffer(b);
        return bytes;
    };
    for (int count : {6, 200}) {  // 200 vertices of 32 bytes: room of its own
        std::vector<int> made;
        for (int seed = 0; seed < 40; ++seed) made.push_back(make(seed, count));
        for (int seed = 0; seed < 40; seed += 2) vertex_delete_buffer(made[std::size_t(seed)]);
        for (int seed = 0; seed < 40; seed += 2) made[std::size_t(seed)] = make(seed + 100, count);
        for (int seed = 0; seed < 40; ++seed) {
            const int own = seed % 2 ? seed : seed + 100;
            EXPECT_EQ(vertex_get_bytes(made[std::size_t(seed)]), expected(own, count)) << count << " " << seed;
        }
        for (int b : made) vertex_delete_buffer(b);
    }
}

TEST(VertexBuffers, BeginningAgainStartsAfresh) {
    const int format = small_format();
    const int b = vertex_create_buffer();
    vertex_begin(b, format);
    vertex_position_3d(b, 1, 1, 1);
    vertex_colour(b, -1, 1);
    vertex_float4(b, 0, 0, 0, 0);
    vertex_end(b);
    vertex_begin(b, format);
    vertex_end(b);
    EXPECT_EQ(vertex_get_number(b), 0);
    EXPECT_TRUE(vertex_get_bytes(b).empty());
    vertex_delete_buffer(b);
}

// Each of these is a programming error that an assertion catches; with assertions off it
// writes nothing, and never into memory that is gone.
TEST(VertexBuffersDeathTest, WritesOutsideWritingAreCaught) {
    const int format = small_format();
    const int frozen = vertex_create_buffer();
    vertex_begin(frozen, format);
    vertex_end(frozen);
    vertex_freeze(frozen);
    const int idle = vertex_create_buffer();
    const int gone = vertex_create_buffer();
    vertex_begin(gone, format);
    vertex_delete_buffer(gone);
    const int writing = vertex_create_buffer();
    vertex_begin(writing, format);

    EXPECT_DEBUG_DEATH(vertex_position_3d(frozen, 1, 2, 3), "not being written");
    EXPECT_DEBUG_DEATH(vertex_begin(frozen, format), "frozen");
    EXPECT_DEBUG_DEATH(vertex_position_3d(idle, 1, 2, 3), "not being written");
    EXPECT_DEBUG_DEATH(vertex_position_3d(gone, 1, 2, 3), "does not exist");
    EXPECT_DEBUG_DEATH(vertex_colour(writing, 0, 1), "order");
    vertex_position_3d(writing, 1, 2, 3);
    EXPECT_DEBUG_DEATH(vertex_end(writing), "inside a vertex");
    EXPECT_EQ(vertex_get_number(frozen), 0);
    EXPECT_EQ(vertex_get_number(writing), 0);
    for (int b : {frozen, idle, writing}) vertex_delete_buffer(b);
}

// A normal keeps its direction in one word: unit length, 10 signed bits a component (x lowest),
// whatever its length; zero and not-a-number give zero, an infinite part its axis.
TEST(VertexBuffers, NormalsKeepTheirDirectionInOneWord) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    auto word = [](int x, int y, int z) {
        return (std::uint32_t(x) & 0x3FFu) | (std::uint32_t(y) & 0x3FFu) << 10 | (std::uint32_t(z) & 0x3FFu) << 20;
    };
    struct Case {
        double x, y, z;
        std::uint32_t want;
    } cases[] = {
        {0, 0, 1, word(0, 0, 511)},
        {0, -4, 0, word(0, -511, 0)},
        {3, 0, -4, word(307, 0, -409)},  // 0.6 and -0.8 of 511, nearest
        {1e300, 1e300, 0, word(361, 361, 0)},
        {1e-300, 0, 0, word(511, 0, 0)},
        {0, 0, 0, 0},
        {nan, 1, 0, 0},
        {-inf, 5, 0, word(-511, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vertex_direction_word(c.x, c.y, c.z), c.want) << c.x << " " << c.y << " " << c.z;

    vertex_format_begin();
    vertex_format_add_position_3d();
    vertex_format_add_normal();
    const int format = vertex_format_end();
    EXPECT_EQ(vertex_format_get_stride(format), 16);
    const int b = vertex_create_buffer();
    vertex_begin(b, format);
    vertex_position_3d(b, 1, 2, 3);
    vertex_normal(b, 3, 0, -4);
    vertex_end(b);
    const std::vector<std::uint8_t> bytes = vertex_get_bytes(b);
    ASSERT_EQ(bytes.size(), 16u);
    std::uint32_t kept;
    std::memcpy(&kept, bytes.data() + 12, 4);
    EXPECT_EQ(kept, word(307, 0, -409));
    vertex_delete_buffer(b);
}

TEST(VertexBuffers, AWholeVertexIsTheBytesOfItsFiveWrites) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    vertex_format_begin();
    vertex_format_add_position_3d();
    vertex_format_add_normal();
    vertex_format_add_colour();
    vertex_format_add_texcoord();
    vertex_format_add_custom(vertex_type_colour, vertex_usage_colour);
    const int format = vertex_format_end();
    ASSERT_EQ(vertex_format_get_stride(format), 32);
    const VertexWhole cases[] = {
        {1, 2, 3, 0, 0, 1, 0x123456, 1, 0.25, 0.75, 0x010203, 0.5 / 255},
        {-1.5, 1e300, -1e300, 0, 0, 1, 0x654321, 0.5, 1e-50, -2, 0x10000, 0.999},  // the same normal again
        {0.1, 0.2, 0.3, 0, 0, 0, -1, nan, nan, inf, 0x1FFFFFF, -1},                 // zero normal, alpha not a number
        {0, -0.0, 0, -0.0, 0, 0, 0x7F000000, 2, 0, 0, 0, inf},                     // minus zero normal, alpha beyond 1
        {nan, 0, 0, 0.0, 0, 0, 0xFF, -0.5, 1, 1, 0xFFFFFF, -inf},                  // plus zero right after minus zero
        {3, 4, 5, nan, 1, 0, 0, 1e300, 0, 0, 0, nan},                               // normal not a number
        {3, 4, 5, -inf, 5, 0, 0, 0.0019, 0, 0, 0, 1.0 - 1e-12},
    };
    const int one_by_one = vertex_create_buffer(), whole = vertex_create_buffer();
    vertex_begin(one_by_one, format);
    vertex_begin(whole, format);
    for (const VertexWhole& v : cases) {
        vertex_position_3d(one_by_one, v.x, v.y, v.z);
        vertex_normal(one_by_one, v.nx, v.ny, v.nz);
        vertex_colour(one_by_one, v.colour, v.alpha);
        vertex_texcoord(one_by_one, v.u, v.v);
        vertex_colour(one_by_one, v.colour2, v.alpha2);
        vertex_whole(whole, v);
    }
    const int count = int(std::size(cases));
    EXPECT_EQ(vertex_get_number(whole), count);
    vertex_end(one_by_one);
    vertex_end(whole);
    const std::vector<std::uint8_t> want = vertex_get_bytes(one_by_one), got = vertex_get_bytes(whole);
    ASSERT_EQ(want.size(), std::size_t(count) * 32);
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(std::memcmp(got.data() + i * 32, want.data() + i * 32, 32), 0) << "vertex " << i;
    // One case checked on its own, so a fault shared by both ways shows too.
    EXPECT_EQ(read_at<std::uint32_t>(got, 16), 0xFF123456u);
    EXPECT_EQ(read_at<std::uint32_t>(got, 28), 0x00010203u);
    EXPECT_EQ(read_at<float>(got, 24), 0.75f);
    EXPECT_EQ(read_at<std::uint32_t>(got, 64 + 16) >> 24, 0u);  // alpha not a number: none
    vertex_delete_buffer(one_by_one);
    vertex_delete_buffer(whole);
}
