#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/draw.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/images.h"
#include "runtime/maths.h"
#include "runtime/surfaces.h"
#include "runtime/vertex_buffers.h"
#include "runtime/window.h"

namespace {

constexpr int batch_lead = 3;  // first vertices a batch leaves out
constexpr mat4 batch_identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Moves batched vertices by their slot's first value, so a wrong slot shows.
const char* batch_vertex_source = R"(#version 330 core
layout(location = 0) in vec3 in_position;
layout(location = 2) in vec4 in_colour;
layout(location = 5) in int in_slot;
layout(std140) uniform kv_shapes { vec4 kv_slot[640]; };
uniform bool kv_batched;
uniform mat4 kv_world_view_projection;
out vec4 v_colour;
void main() {
    vec3 moved = in_position + (kv_batched ? kv_slot[in_slot * 5].xyz : vec3(0.0));
    gl_Position = kv_world_view_projection * vec4(moved, 1.0);
    v_colour = in_colour;
}
)";
const char* batch_fragment_source = R"(#version 330 core
in vec4 v_colour;
out vec4 out_colour;
void main() { out_colour = v_colour; }
)";

// A buffer of the test's shapes: the lead vertices at the origin, then squares (two triangles
// sharing two corners), then stray vertices that make no triangle.
struct BatchShape {
    int squares, stray, colour;
    double x, y;
};

int format_2d() {
    vertex_format_begin();
    vertex_format_add_position_3d();
    vertex_format_add_colour();
    return vertex_format_end();
}

int make_shape(int format, const BatchShape& s, int leads = batch_lead) {
    const int b = vertex_create_buffer();
    vertex_begin(b, format);
    auto corner = [&](double x, double y) {
        vertex_position_3d(b, x, y, 0);
        vertex_colour(b, s.colour, 1);
    };
    for (int i = 0; i < leads; ++i) corner(0, 0);
    for (int q = 0; q < s.squares; ++q) {
        const double x = s.x + q * 6, y = s.y;
        for (auto [cx, cy] : {std::pair{x, y}, {x + 5, y}, {x, y + 5}, {x + 5, y}, {x + 5, y + 5}, {x, y + 5}})
            corner(cx, cy);
    }
    for (int i = 0; i < s.stray; ++i) corner(s.x, s.y);
    vertex_end(b);
    vertex_freeze(b);
    return b;
}

struct VertexBatches : ::testing::Test {
    unsigned program = 0;
    int format = -1, surface = -1;
    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        program = gpu_program_build(batch_vertex_source, batch_fragment_source);
        ASSERT_NE(program, 0u);
        format = format_2d();
        gpu_set_blendenable(false);
        gpu_set_ztestenable(false);
        gpu_set_cullmode(cull_noculling);
        matrix_set(matrix_world, batch_identity);
        surface = surface_create(64, 32);
    }
    void TearDown() override {
        while (surface_reset_target()) {
        }
        surface_free(surface);
        gpu_program_set(0);
        window_shutdown();
    }
    // What draw leaves on a cleared surface.
    template <class Draw>
    std::vector<std::uint8_t> picture(Draw draw) {
        EXPECT_TRUE(surface_set_target(surface));
        draw_clear_alpha(0, 1);
        gpu_program_set(program);
        draw();
        gpu_program_set(0);
        surface_reset_target();
        Image image;
        EXPECT_TRUE(surface_read(surface, image));
        return image.pixels;
    }
    std::vector<std::uint8_t> batch_picture(int batch, int count) {
        return picture([&] { EXPECT_TRUE(vertex_batch_submit(batch, 0, count)); });
    }
    std::vector<std::uint8_t> one_by_one(const std::vector<int>& buffers) {
        return picture([&] {
            for (int b : buffers) vertex_submit(b, pr_trianglelist, -1);
        });
    }
};

std::size_t buffers_held() { return vertex_batch_work().buffers_held; }

}  // namespace

// A batch holds the vertices of the buffers it takes whole, before and after its upload; each
// buffer reads back what it was written with, and a batch built from held buffers draws what
// they draw.
// Cases: squares (their corners kept once), one square, a stray vertex (the batch leaves it out,
// so the buffer keeps its own), and only lead vertices (no triangle).
TEST_F(VertexBatches, HeldBuffersReadBackAndDrawAsWritten) {
    const std::vector<BatchShape> shapes = {
        {3, 0, 0x0000FF, 2, 2}, {1, 0, 0x00FF00, 2, 10}, {1, 1, 0xFF0000, 2, 18}, {0, 0, 0xFFFFFF, 40, 2}};
    std::vector<int> buffers;
    std::vector<std::vector<std::uint8_t>> written;
    for (const BatchShape& s : shapes) {
        buffers.push_back(make_shape(format, s));
        written.push_back(vertex_get_bytes(buffers.back()));
    }
    const int batch = vertex_batch_create();
    ASSERT_TRUE(vertex_batch_build(batch, buffers, batch_lead));
    EXPECT_EQ(buffers_held(), 2u);
    const auto all = batch_picture(batch, int(buffers.size()));
    EXPECT_EQ(buffers_held(), 2u);
    for (std::size_t i = 0; i < buffers.size(); ++i) EXPECT_EQ(vertex_get_number(buffers[i]), int(written[i].size() / 16));

    // Built again from some held buffers and a new one: the old batch's copy serves the build
    // and gives its buffers over.
    const int added = make_shape(format, {2, 0, 0x00FFFF, 30, 20});
    const std::vector<int> some = {buffers[1], buffers[0], added};
    ASSERT_TRUE(vertex_batch_build(batch, some, batch_lead));
    const auto rebuilt = batch_picture(batch, int(some.size()));
    EXPECT_EQ(buffers_held(), 3u);
    EXPECT_EQ(rebuilt, one_by_one(some));  // drawn alone, each takes its vertices back
    EXPECT_EQ(buffers_held(), 0u);
    EXPECT_EQ(vertex_get_bytes(buffers[0]), written[0]);
    EXPECT_EQ(vertex_get_bytes(buffers[1]), written[1]);
    EXPECT_NE(rebuilt, all);

    // A deleted batch still gives every buffer it held its vertices.
    ASSERT_TRUE(vertex_batch_build(batch, buffers, batch_lead));
    EXPECT_EQ(batch_picture(batch, int(buffers.size())), all);
    EXPECT_EQ(buffers_held(), 2u);
    vertex_batch_delete(batch);
    EXPECT_EQ(buffers_held(), 2u);
    for (std::size_t i = 0; i < buffers.size(); ++i) EXPECT_EQ(vertex_get_bytes(buffers[i]), written[i]) << i;
    EXPECT_EQ(buffers_held(), 0u);
    EXPECT_EQ(one_by_one(buffers), all);
    for (int b : buffers) vertex_delete_buffer(b);
    vertex_delete_buffer(added);
}

// Two batches take the same buffers, the second leaving out more first vertices. Deleting a held
// buffer, then the batches, loses nothing and leaks nothing.
TEST_F(VertexBatches, SharedAndDeletedHoldersKeepEveryBuffer) {
    const int a = make_shape(format, {2, 0, 0x0000FF, 2, 2}), b = make_shape(format, {1, 0, 0x00FF00, 20, 2});
    const int gone = make_shape(format, {1, 0, 0xFF0000, 2, 20});
    const auto wa = vertex_get_bytes(a), wb = vertex_get_bytes(b);
    const int first = vertex_batch_create(), second = vertex_batch_create();
    const std::vector<int> both = {a, gone, b};
    ASSERT_TRUE(vertex_batch_build(first, both, batch_lead));
    const auto picture_first = batch_picture(first, 3);
    EXPECT_EQ(buffers_held(), 3u);
    // The second leaves out a first square more: a is held by it from then on, with more first
    // vertices of its own; b has no triangle past them and keeps its own copy.
    const std::vector<int> pair = {b, a};
    ASSERT_TRUE(vertex_batch_build(second, pair, batch_lead + 6));
    const auto picture_second = batch_picture(second, 2);
    EXPECT_EQ(buffers_held(), 2u);
    vertex_delete_buffer(gone);
    EXPECT_EQ(buffers_held(), 1u);
    vertex_batch_delete(second);
    vertex_batch_delete(first);
    EXPECT_EQ(vertex_get_bytes(a), wa);
    EXPECT_EQ(vertex_get_bytes(b), wb);
    EXPECT_EQ(buffers_held(), 0u);
    EXPECT_NE(picture_first, picture_second);
    vertex_delete_buffer(a);
    vertex_delete_buffer(b);
}

// The GL context going takes the batches' GPU copies with it: the buffers they hold take their
// vertices back first, and draw them in the next context. A batch never drawn keeps its own.
TEST_F(VertexBatches, ClosingTheContextGivesHeldBuffersTheirVertices) {
    const std::vector<int> buffers = {make_shape(format, {2, 0, 0x0000FF, 2, 2}),
                                      make_shape(format, {1, 0, 0x00FF00, 20, 12}),
                                      make_shape(format, {1, 0, 0xFF0000, 40, 20})};
    std::vector<std::vector<std::uint8_t>> written;
    for (int b : buffers) written.push_back(vertex_get_bytes(b));
    const int batch = vertex_batch_create(), other = vertex_batch_create(), undrawn = vertex_batch_create();
    ASSERT_TRUE(vertex_batch_build(batch, std::vector<int>{buffers[0], buffers[1]}, batch_lead));
    const auto drawn = batch_picture(batch, 2);
    ASSERT_TRUE(vertex_batch_build(other, std::vector<int>{buffers[1]}, batch_lead));
    batch_picture(other, 1);
    vertex_batch_delete(batch);  // its second buffer moved on; the first stays held by it
    ASSERT_TRUE(vertex_batch_build(undrawn, std::vector<int>{buffers[2]}, batch_lead));
    EXPECT_EQ(buffers_held(), 3u);
    surface_free(surface);
    window_shutdown();
    EXPECT_EQ(buffers_held(), 1u);
    EXPECT_FALSE(vertex_batch_usable(other));
    EXPECT_TRUE(vertex_batch_usable(undrawn));
    for (std::size_t i = 0; i < buffers.size(); ++i) EXPECT_EQ(vertex_get_bytes(buffers[i]), written[i]) << i;
    ASSERT_TRUE(window_startup("test"));
    program = gpu_program_build(batch_vertex_source, batch_fragment_source);
    surface = surface_create(64, 32);
    EXPECT_EQ(one_by_one({buffers[0], buffers[1]}), drawn);
    ASSERT_TRUE(vertex_batch_build(undrawn, std::vector<int>{buffers[2]}, batch_lead));
    EXPECT_EQ(batch_picture(undrawn, 1), one_by_one({buffers[2]}));
    for (int b : {other, undrawn}) vertex_batch_delete(b);
    for (int b : buffers) vertex_delete_buffer(b);
    EXPECT_EQ(buffers_held(), 0u);
}

// A batch of up to 65536 distinct vertices keeps its indices in 16 bits, one of more in 32; either
// way its buffers read back what they were written with, before and after the upload, and the
// batch draws what they draw. The small shape's vertices lie past the first 65536 with it.
TEST_F(VertexBatches, BatchesAtAndPastSixteenBitsOfVertices) {
    const int wide = make_shape(format, {16384, 0, 0x0000FF, 2, 2});  // 4 distinct corners a square
    for (bool with_small : {false, true}) {
        SCOPED_TRACE(with_small);
        std::vector<int> buffers = {wide};
        if (with_small) buffers.push_back(make_shape(format, {1, 0, 0x00FF00, 2, 18}));
        std::vector<std::vector<std::uint8_t>> written;
        for (int b : buffers) written.push_back(vertex_get_bytes(b));
        const int batch = vertex_batch_create();
        ASSERT_TRUE(vertex_batch_build(batch, buffers, batch_lead));
        EXPECT_EQ(buffers_held(), buffers.size());
        for (std::size_t i = 0; i < buffers.size(); ++i) EXPECT_EQ(vertex_get_bytes(buffers[i]), written[i]) << i;
        ASSERT_TRUE(vertex_batch_build(batch, buffers, batch_lead));
        const auto drawn = batch_picture(batch, int(buffers.size()));
        EXPECT_EQ(buffers_held(), buffers.size());
        for (std::size_t i = 0; i < buffers.size(); ++i) EXPECT_EQ(vertex_get_bytes(buffers[i]), written[i]) << i;
        EXPECT_EQ(drawn, one_by_one(buffers));
        vertex_batch_delete(batch);
        if (with_small) vertex_delete_buffer(buffers[1]);
    }
    vertex_delete_buffer(wide);
}

// Slot values reach the draw of their own set and block, a partial last block too: each slot
// moves its shape where a buffer of its own draws it. The first round goes to the GPU whole, the
// second block by block.
TEST_F(VertexBatches, SlotValuesOfEachSetAndBlockMoveTheirShapes) {
    constexpr int count = vertex_batch_block_slots + 2;
    const int colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    std::vector<int> buffers;
    for (int i = 0; i < count; ++i) buffers.push_back(make_shape(format, {1, 0, colours[i % 3], 0, 0}));
    const int batch = vertex_batch_create();
    ASSERT_TRUE(vertex_batch_build(batch, buffers, batch_lead));
    struct Case {
        int from, to, variant;
    };
    const Case cases[] = {{0, 3, 0}, {0, 3, 1}, {count - 2, count, 0}, {count - 2, count, 1}};
    for (int round = 0; round < 2; ++round) {
        auto place = [&](int slot, int variant) {
            return std::pair{2.0 + 7 * (slot % 8) + variant + 3 * round, 2.0 + 9 * variant + 5 * round};
        };
        for (int variant = 0; variant < vertex_batch_variants; ++variant)
            for (int slot = 0; slot < count; ++slot) {
                double values[vertex_batch_slot_values] = {};
                values[0] = place(slot, variant).first;
                values[1] = place(slot, variant).second;
                vertex_batch_set_slot(batch, slot, values, variant);
            }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << c.from << ".." << c.to << " set " << c.variant);
            std::vector<int> alone;
            for (int slot = c.from; slot < c.to; ++slot) {
                const auto [x, y] = place(slot, c.variant);
                alone.push_back(make_shape(format, {1, 0, colours[slot % 3], x, y}));
            }
            const auto drawn = picture([&] { EXPECT_TRUE(vertex_batch_submit(batch, c.from, c.to, c.variant)); });
            EXPECT_EQ(drawn, one_by_one(alone));
            for (int b : alone) vertex_delete_buffer(b);
        }
    }
    vertex_batch_delete(batch);
    for (int b : buffers) vertex_delete_buffer(b);
}
