/*
 * Reads the ground and sky vertex buffers back as raw bytes, copies them into a local vertex
 * struct and compares the fields. The fixture runs the start-up calls before each test, and these
 * set the global buffer ids, so a test has to read an id after set-up and read it again after any
 * further start-up. The tests cover the flat layout of the ground shapes, the spacing of the grid
 * lines and the replacement of old buffers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "model/vertex_format.h"
#include "render/ground_and_sky.h"
#include "runtime/vertex_buffers.h"

namespace {

// The grid colour is 64 in each channel: 64 + 64 * 256 + 64 * 65536 = 4210752.
constexpr int white = 16777215, grid_colour = 4210752;

// A vertex as the shared 32-byte format lays it out.
struct Vertex {
    float x, y, z;
    std::uint32_t normal;
    std::uint8_t colour[4];
    float u, v;
    std::uint8_t wave[4];
    // Red sits in the low byte. Alpha is left out, so tests check colour[3] on its own.
    int rgb() const { return colour[0] | colour[1] << 8 | colour[2] << 16; }
};
// The byte copy in vertices() relies on this: 12 + 4 + 4 + 8 + 4 = 32 bytes, with no padding
// between the fields.
static_assert(sizeof(Vertex) == vertex_stride);

std::vector<Vertex> vertices(int buffer) {
    const auto bytes = vertex_get_bytes(buffer);
    std::vector<Vertex> out(bytes.size() / sizeof(Vertex));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Vertex));
    return out;
}

struct GroundAndSky : ::testing::Test {
    void SetUp() override {
        vertex_format_startup();
        background_ground_startup();
        background_sky_startup();
    }
};

}  // namespace

TEST_F(GroundAndSky, GroundBuffersOpenAtTheOriginAndLieFlatOnTheGround) {
    // The table is built when the test runs, since the buffer ids are set by SetUp.
    struct Case {
        const char* name;
        int buffer, count, origin_colour, line_colour;
    } cases[] = {
        {"axis", background_ground_axis_vbuffer, 6, white, white},
        {"arrow", background_ground_arrow_vbuffer, 10, white, white},
        {"X", background_ground_x_vbuffer, 8, white, white},
        {"Y", background_ground_y_vbuffer, 10, white, white},
        {"Z", background_ground_z_vbuffer, 10, white, white},
        {"grid", background_ground_vbuffer, 132, 0, grid_colour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vertex> vs = vertices(c.buffer);
        ASSERT_EQ(int(vs.size()), c.count);
        for (std::size_t i = 0; i < vs.size(); i++) {
            const Vertex& v = vs[i];
            EXPECT_EQ(v.z, 0.0f) << i;
            EXPECT_EQ(v.normal, 0u) << i;
            EXPECT_EQ(v.u, 0.0f) << i;
            EXPECT_EQ(v.v, 0.0f) << i;
            EXPECT_EQ(v.colour[3], 255) << i;
            if (i < 4) {
                EXPECT_EQ(v.x, 0.0f) << i;
                EXPECT_EQ(v.y, 0.0f) << i;
            }
            // Vertex 3 is the last one at the origin and may differ from the lines: in the grid it
            // is 0, and grid_colour starts at vertex 4.
            if (i >= 3) {
                EXPECT_EQ(v.rgb(), i == 3 ? c.origin_colour : c.line_colour) << i;
            }
        }
    }
    EXPECT_FALSE(vertex_buffer_uploaded(background_ground_vbuffer));
}

TEST_F(GroundAndSky, GridLinesSpanTheGroundEightApartAndLeaveTheAxesFree) {
    const std::vector<Vertex> vs = vertices(background_ground_vbuffer);
    ASSERT_EQ(vs.size(), 132u);
    auto line = [&](std::size_t n) { return std::make_pair(vs[4 + 2 * n], vs[5 + 2 * n]); };
    auto [first_from, first_to] = line(0);
    EXPECT_EQ(std::vector<float>({first_from.x, first_from.y, first_to.x, first_to.y}),
              std::vector<float>({-128, -128, 128, -128}));
    auto [last_from, last_to] = line(63);
    EXPECT_EQ(std::vector<float>({last_from.x, last_from.y, last_to.x, last_to.y}),
              std::vector<float>({128, -128, 128, 128}));

    std::set<float> along_x, along_y;
    for (std::size_t n = 0; n < 64; n++) {
        auto [from, to] = line(n);
        SCOPED_TRACE(n);
        const bool parallel_to_x = n < 32;
        const float at = parallel_to_x ? from.y : from.x;
        EXPECT_EQ(parallel_to_x ? to.y : to.x, at);
        EXPECT_EQ(parallel_to_x ? from.x : from.y, -128.0f);
        EXPECT_EQ(parallel_to_x ? to.x : to.y, 128.0f);
        EXPECT_NE(at, 0.0f);
        EXPECT_EQ(std::fmod(at, 8.0f), 0.0f);
        EXPECT_LE(std::fabs(at), 128.0f);
        (parallel_to_x ? along_x : along_y).insert(at);
    }
    // There are 33 multiples of 8 from -128 to 128, or 32 without zero. A set drops duplicates, so
    // a size of 32 shows that no position is missing or repeated.
    EXPECT_EQ(along_x.size(), 32u);
    EXPECT_EQ(along_y.size(), 32u);
}

TEST_F(GroundAndSky, AnotherStartUpReplacesTheBuffersRatherThanAddingToThem) {
    // SetUp has already built one set of buffers, so an equal count later means that the second
    // start-up freed as many as it made.
    const int alive = vertex_buffer_count();
    const int old_grid = background_ground_vbuffer, old_sky = background_sky_vbuffer;
    background_ground_startup();
    background_sky_startup();
    EXPECT_EQ(vertex_buffer_count(), alive);
    EXPECT_FALSE(vertex_buffer_exists(old_grid));
    EXPECT_FALSE(vertex_buffer_exists(old_sky));
    EXPECT_TRUE(vertex_buffer_exists(background_ground_vbuffer));
}
