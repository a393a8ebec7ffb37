#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/generator_fixture.h"
#include "util/easing.h"

using BlockGenerator = GeneratorTest;

namespace {

constexpr double inset = 1.0 / 256;
// Vertices: 3 opening, 6 start cap, 24 per pass, 6 end cap.
constexpr std::size_t start_cap = 3, first_pass = 9, pass_size = 24;

}  // namespace

// A 16 x 16 x 16 block on a 64 x 64 texture: every corner of every face takes its place in the
// box net, mirrored or not.
TEST_F(BlockGenerator, BoxNet) {
    struct Face {
        const char* name;
        std::size_t first;
        std::size_t u_axis;
        bool u_from_high;  // the rectangle's left edge lies at the face's high side on u_axis
        std::size_t v_axis;
        bool v_from_high;
        double left, top;  // pixels from the UV position
        double left_mirrored;
    } faces[] = {
        {"bottom", start_cap, 0, false, 1, false, 16, -16, 16},
        {"+X", first_pass, 1, true, 2, true, 16, 0, -16},
        {"-X", first_pass + 6, 1, false, 2, true, -16, 0, 16},
        {"+Y", first_pass + 12, 0, false, 2, true, 0, 0, 0},
        {"-Y", first_pass + 18, 0, true, 2, true, 32, 0, 32},
        {"top", first_pass + 24, 0, false, 1, false, 0, -16, 0},
    };
    struct Case {
        double uv_x, uv_y;
        bool mirror;
    } cases[] = {{16, 16, false}, {16, 16, true}, {0, 0, false}};
    for (const Case& c : cases) {
        ModelElement& s = shape_in_part(el_type_block, {}, {{UV_X, c.uv_x}, {UV_Y, c.uv_y}, {MIRROR_TEXTURE, c.mirror}});
        s.texture_size = vec2(64);
        const std::vector<VertexRead> v = block_vertices(s, vec3(0));
        ASSERT_EQ(v.size(), 39u);
        for (const Face& f : faces) {
            SCOPED_TRACE(std::string(f.name) + (c.mirror ? " mirrored" : "") + " uv " + std::to_string(c.uv_x));
            for (std::size_t i = f.first; i < f.first + 6; ++i) {
                auto fraction = [&](std::size_t axis, bool from_high) {
                    const double lo = s.from[axis], hi = s.to[axis], x = v[i].position[axis];
                    return from_high ? (hi - x) / (hi - lo) : (x - lo) / (hi - lo);
                };
                double fu = fraction(f.u_axis, f.u_from_high);
                const double fv = fraction(f.v_axis, f.v_from_high);
                const double left = c.mirror ? f.left_mirrored : f.left;
                if (c.mirror) fu = 1 - fu;
                EXPECT_NEAR(v[i].uv[0] * 64, c.uv_x + left + fu * (16 - inset), 1e-3) << "vertex " << i;
                EXPECT_NEAR(v[i].uv[1] * 64, c.uv_y + f.top + fv * (16 - inset), 1e-3) << "vertex " << i;
            }
        }
    }
}

// The side faces carry their axis normals turned by the shape's rotation, the caps their face
// normals; everything is white and opaque.
TEST_F(BlockGenerator, UnbentBlockIsOnePassTurnedByItsRotation) {
    ModelElement& s = shape_in_part(el_type_block, {}, {{ROT_Z, 90}});
    const std::vector<VertexRead> v = block_vertices(s, vec3(0));
    ASSERT_EQ(v.size(), 39u);
    for (std::size_t i = 3; i < v.size(); ++i) EXPECT_EQ(v[i].colour, (std::array<int, 4>{255, 255, 255, 255}));
    // +x turns to -y, +y to +x.
    const vec3 side_normals[] = {vec3(0, -1, 0), vec3(0, 1, 0), vec3(1, 0, 0), vec3(-1, 0, 0)};
    for (std::size_t face = 0; face < 4; ++face)
        for (std::size_t i = first_pass + 6 * face; i < first_pass + 6 * face + 6; ++i)
            expect_near3(as_vec3(v[i].normal), side_normals[face][0], side_normals[face][1], side_normals[face][2]);
    for (std::size_t i = first_pass; i < first_pass + 6; ++i) EXPECT_NEAR(v[i].position[1], -8, 1e-4);
    EXPECT_LT(v[start_cap].normal[2], 0);
    EXPECT_GT(v[first_pass + 24].normal[2], 0);
    EXPECT_EQ(v[first_pass + 24].normal[0], 0);
}

// The rings of a 16 high block (z 0 to 16) on a part bending at offset 8. Each ring's place is
// read from the +Y face's v, its turn from the +Y face's normal.
TEST_F(BlockGenerator, RingsThroughTheBend) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, double>> part, shape;
        bool blocky_setting;
        vec3 angle;
        std::vector<double> s, t;
        bool eased;
    } cases[] = {
        {"upper",
         {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, 8}},
         {},
         false,
         vec3(90, 0, 0),
         {0, 6, 7, 8, 9, 10, 16},
         {0, 0, 0.25, 0.5, 0.75, 1, 1},
         true},
        {"lower: 1 - t",
         {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_lower}, {BEND_OFFSET, 8}},
         {},
         false,
         vec3(90, 0, 0),
         {0, 6, 7, 8, 9, 10, 16},
         {1, 1, 0.75, 0.5, 0.25, 0, 0},
         true},
        {"blocky setting, z alone: smooth, linear in z",
         {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, 8}},
         {},
         true,
         vec3(0, 0, 90),
         {0, 6, 7, 8, 9, 10, 16},
         {0, 0, 0.25, 0.5, 0.75, 1, 1},
         false},
        {"blocky setting, x and y: smooth",
         {{BEND_AXIS_X, 1}, {BEND_AXIS_Y, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, 8}},
         {},
         true,
         vec3(90, 90, 0),
         {0, 6, 7, 8, 9, 10, 16},
         {0, 0, 0.25, 0.5, 0.75, 1, 1},
         true},
        {"starts inside the bend: the first segment keeps the remainder",
         {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, 8}},
         {{OFFSET_Z, 7.25}},
         false,
         vec3(90, 0, 0),
         {0, 0.5, 1.5, 2.5, 3.5, 16},
         {0.3125, 0.4375, 0.6875, 0.9375, 1, 1},
         true},
        {"wholly beyond the bend",
         {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, -8}},
         {},
         false,
         vec3(90, 0, 0),
         {0, 16},
         {1, 1},
         true},
        {"wholly before the bend",
         {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, 20}},
         {},
         false,
         vec3(90, 0, 0),
         {0, 16},
         {0, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->setting_blocky_bending = c.blocky_setting;
        ModelElement& s = shape_in_part(el_type_block, c.part, c.shape);
        s.texture_size = vec2(64);
        const std::vector<VertexRead> v = block_vertices(s, c.angle);
        const std::size_t passes = c.s.size() - 1;
        ASSERT_EQ(v.size(), 3 + 12 + passes * pass_size);
        const double v0 = (16 - inset) / 64, fz = (16 - inset) / 64;
        auto ring_s = [&](const VertexRead& r) { return (v0 - r.uv[1]) / fz * 16; };
        for (std::size_t k = 0; k < passes; ++k) {
            // The +Y quad starts with corner 1 of the next ring; its third vertex is corner 2 of this one.
            const VertexRead& p = v[first_pass + k * pass_size + 14];
            const VertexRead& q = v[first_pass + k * pass_size + 12];
            SCOPED_TRACE("pass " + std::to_string(k));
            EXPECT_NEAR(ring_s(p), c.s[k], 1e-3);
            EXPECT_NEAR(ring_s(q), c.s[k + 1], 1e-3);
            auto want = [&](double t) { return 90 * (c.eased ? ease("easeinoutquint", t) : t); };
            EXPECT_NEAR(turn(p), want(c.t[k]), turn_tolerance);
            EXPECT_NEAR(turn(q), want(c.t[k + 1]), turn_tolerance);
        }
        app->setting_blocky_bending = false;
    }
}

// Blocky bending about x: two straight halves turned linearly, the middle ring grown on y and z.
TEST_F(BlockGenerator, BlockyBendingMeetsAtAFilledJoint) {
    app->setting_blocky_bending = true;
    ModelElement& s = shape_in_part(el_type_block, {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, 8}}, {});
    s.texture_size = vec2(64);
    const std::vector<VertexRead> v = block_vertices(s, vec3(90, 0, 0));
    ASSERT_EQ(v.size(), 3 + 12 + 4 * pass_size);  // rings at 7.5, 8, 8.5 and 16
    for (std::size_t i = 3; i < v.size(); i += 3) {
        SCOPED_TRACE("triangle at " + std::to_string(i));
        const vec3 n = face_normal(v, i);
        expect_normal(v[i].normal, n);
    }
    // Corner 1 (x1, y2) of the ring at 8, half turned (45 degrees) about the pivot at z 8 and
    // grown by 0.005 t, and by 0.4 more on y and z.
    const double reach = 8 * 1.4025, half = std::sqrt(0.5);
    expect_near3(as_vec3(v[first_pass + pass_size + 12].position), -8.02, reach * half, 8 - reach * half, 1e-3);
    // Corner 1 of the ring at 8.5: fully turned, grown by 1.005 alone.
    expect_near3(as_vec3(v[first_pass + 2 * pass_size + 12].position), -8.04, 0.5 * 1.005, 8 - 8.04, 1e-3);

    // Flat also while the block does not bend.
    const std::vector<VertexRead> still = block_vertices(s, vec3(0));
    ASSERT_EQ(still.size(), 39u);
    for (std::size_t i = first_pass; i < first_pass + 24; i += 3) {
        const vec3 n = face_normal(still, i);
        expect_normal(still[i].normal, n);
    }
}

// A block beyond the bend turns as one piece; its end ring is 1.005 larger about the pivot.
TEST_F(BlockGenerator, BeyondTheBendTheEndRingGrows) {
    ModelElement& s =
        shape_in_part(el_type_block, {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, -8}}, {});
    const std::vector<VertexRead> v = block_vertices(s, vec3(90, 0, 0));
    ASSERT_EQ(v.size(), 39u);
    // Turned a right angle about x at the pivot z -8: the start ring, 8 above it, now lies at
    // y 8; the end ring, 24 above it and grown, at y 24.12, 8.04 to either side of the pivot.
    for (std::size_t i = start_cap; i < start_cap + 6; ++i) {
        EXPECT_NEAR(std::abs(v[i].position[0]), 8, 1e-4);
        EXPECT_NEAR(v[i].position[1], 8, 1e-4);
        EXPECT_NEAR(std::abs(v[i].position[2] + 8), 8, 1e-4);
    }
    for (std::size_t i = first_pass + 24; i < 39; ++i) {
        EXPECT_NEAR(std::abs(v[i].position[0]), 8.04, 1e-4);
        EXPECT_NEAR(v[i].position[1], 24.12, 1e-4);
        EXPECT_NEAR(std::abs(v[i].position[2] + 8), 8.04, 1e-4);
    }
}

// A block before the bend is only turned by its own rotation, as if it did not bend.
TEST_F(BlockGenerator, BeforeTheBendOnlyItsOwnRotation) {
    ModelElement& s = shape_in_part(el_type_block, {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, 20}},
                                    {{ROT_Z, 30}, {ROT_X, 10}});
    const std::vector<VertexRead> bent = block_vertices(s, vec3(90, 0, 0)), still = block_vertices(s, vec3(0));
    ASSERT_EQ(bent.size(), still.size());
    for (std::size_t i = 0; i < bent.size(); ++i) {
        expect_near3(as_vec3(bent[i].position), still[i].position[0], still[i].position[1], still[i].position[2]);
        expect_near3(as_vec3(bent[i].normal), still[i].normal[0], still[i].normal[1], still[i].normal[2], 1e-3);
        EXPECT_EQ(bent[i].uv, still[i].uv);
    }
}

// No length along the cut axis: no pass, only the end cap, with the rectangle of that end.
TEST_F(BlockGenerator, NoLengthAlongTheAxisLeavesTheEndCap) {
    struct Case {
        const char* name;
        int size_value, bend_part;
        std::size_t axis;
        double u_lo, v_lo;  // pixels of the rectangle's top left
    } cases[] = {
        {"z: top", SIZE_Z, bend_part_upper, 2, 16, 0},
        {"x: +X", SIZE_X, bend_part_right, 0, 16, 16},
        {"y: +Y", SIZE_Y, bend_part_front, 1, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bending, but wholly before the bend, so nothing turns.
        ModelElement& s = shape_in_part(el_type_block, {{BEND_AXIS_Z, 1}, {BEND_PART, c.bend_part}, {BEND_OFFSET, 100}},
                                        {{c.size_value, 0}, {UV_X, 16}, {UV_Y, 16}});
        s.texture_size = vec2(64);
        const std::vector<VertexRead> v = block_vertices(s, vec3(0, 0, 30));
        ASSERT_EQ(v.size(), 9u);
        const vec3 n = face_normal(v, 3);
        EXPECT_GT(n[c.axis], 0);
        double u_min = 1e9, u_max = -1e9, v_min = 1e9, v_max = -1e9;
        for (std::size_t i = 3; i < 9; ++i) {
            u_min = std::min(u_min, double(v[i].uv[0]) * 64), u_max = std::max(u_max, double(v[i].uv[0]) * 64);
            v_min = std::min(v_min, double(v[i].uv[1]) * 64), v_max = std::max(v_max, double(v[i].uv[1]) * 64);
        }
        EXPECT_NEAR(u_min, c.u_lo, 1e-3);
        EXPECT_NEAR(u_max, c.u_lo + 16 - inset, 1e-3);
        EXPECT_NEAR(v_min, c.v_lo, 1e-3);
        EXPECT_NEAR(v_max, c.v_lo + 16 - inset, 1e-3);
    }
}

// invert turns every triangle of a bent block: its first two corners trade places and every
// normal points the other way.
TEST_F(BlockGenerator, InvertFlipsEveryTriangle) {
    ModelElement& s =
        shape_in_part(el_type_block, {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, 8}}, {});
    const std::vector<VertexRead> plain = block_vertices(s, vec3(60, 0, 0));
    s.invert = true;
    const std::vector<VertexRead> inverted = block_vertices(s, vec3(60, 0, 0));
    ASSERT_EQ(plain.size(), inverted.size());
    ASSERT_GT(plain.size(), 39u);
    for (std::size_t i = 3; i < plain.size(); i += 3) {
        const std::size_t from[] = {i + 1, i, i + 2};
        for (std::size_t k = 0; k < 3; ++k) {
            const VertexRead &a = inverted[i + k], &b = plain[from[k]];
            EXPECT_EQ(a.position, b.position);
            EXPECT_EQ(a.uv, b.uv);
            expect_near3(as_vec3(a.normal), -b.normal[0], -b.normal[1], -b.normal[2], 1e-6);
        }
    }
}
