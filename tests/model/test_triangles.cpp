/*
 * Checks what vbuffer_add_triangle and vbuffer_add_line put into a vertex buffer. Triangles can be
 * given as points ("array") or as plain numbers ("reals"), and the tables run both forms side by
 * side because they agree on winding and colour but not on normal length once a matrix is passed.
 * Each case holds its call as a function, `written` runs it and returns the vertices read back,
 * and those are compared in the order they were written, so a wrong winding fails as surely as a
 * wrong position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/geometry_fixture.h"
#include "model/triangles.h"
#include "util/matrices.h"

using Triangles = GeometryTest;

namespace {

using std::nullopt;

// One expected vertex. Its place in the array of three is part of the expectation, since flipping
// reorders the corners.
struct Corner {
    point3D position;
    vec3 normal;
    vec2 uv;
};

void expect_corners(const std::vector<VertexRead>& got, const std::array<Corner, 3>& want) {
    // A fatal check here leaves only this helper, which keeps the loop from indexing past a short
    // result; the caller still goes on to its own checks.
    ASSERT_EQ(got.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "corner " << i + 1);
        for (std::size_t k = 0; k < 3; ++k) {
            // The tolerance leaves room for float storage and for rotations, where the cosine of
            // 90 degrees is not exactly 0.
            EXPECT_NEAR(got[i].position[k], want[i].position[k], 1e-6);
        }
        expect_normal(got[i].normal, want[i].normal);
        EXPECT_FLOAT_EQ(got[i].uv[0], float(want[i].uv[0]));
        EXPECT_FLOAT_EQ(got[i].uv[1], float(want[i].uv[1]));
    }
}

// The cross product of the edges to px and py is (0, 0, 1), while px2 and py2 give (0, 0, 4), so
// only the larger triangle shows whether a normal was made unit length.
const point3D o(0, 0, 0), px(1, 0, 0), py(0, 1, 0), px2(2, 0, 0), py2(0, 2, 0);
// Different at each corner, so a UV that fails to travel with its point is noticed.
const vec2 ta(0, 0), tb(1, 0), tc(0, 1);
// Leaves every point in place, yet passing it still matters: the array form then makes its normals
// unit length, 4 becoming 1, while the reals form keeps 4.
const mat4 identity = matrix_create(vec3(0), vec3(0), vec3(1));
const mat4 moved = matrix_create(vec3(10, 20, 30), vec3(0), vec3(1));

}  // namespace

TEST_F(Triangles, NormalsWindingAndMatricesInBothForms) {
    struct Case {
        const char* name;
        std::function<void()> write;
        std::array<Corner, 3> want;
    } cases[] = {
        {"array", [] { vbuffer_add_triangle(o, px, py, ta, tb, tc); },
         {{{o, {0, 0, 1}, ta}, {px, {0, 0, 1}, tb}, {py, {0, 0, 1}, tc}}}},
        {"reals", [] { vbuffer_add_triangle(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1); },
         {{{o, {0, 0, 1}, ta}, {px, {0, 0, 1}, tb}, {py, {0, 0, 1}, tc}}}},
        {"array flipped",
         [] { vbuffer_add_triangle(o, px, py, ta, tb, tc, nullopt, nullopt, nullopt, noone, 1, true); },
         {{{px, {0, 0, -1}, tb}, {o, {0, 0, -1}, ta}, {py, {0, 0, -1}, tc}}}},
        {"reals flipped",
         [] { vbuffer_add_triangle(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, noone, 1, true); },
         {{{px, {0, 0, -1}, tb}, {o, {0, 0, -1}, ta}, {py, {0, 0, -1}, tc}}}},
        {"array unnormalised", [] { vbuffer_add_triangle(o, px2, py2, ta, tb, tc); },
         {{{o, {0, 0, 4}, ta}, {px2, {0, 0, 4}, tb}, {py2, {0, 0, 4}, tc}}}},
        {"array identity matrix",
         [] { vbuffer_add_triangle(o, px2, py2, ta, tb, tc, nullopt, nullopt, nullopt, noone, 1, false, &identity); },
         {{{o, {0, 0, 1}, ta}, {px2, {0, 0, 1}, tb}, {py2, {0, 0, 1}, tc}}}},
        {"reals identity matrix",
         [] { vbuffer_add_triangle(0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 1, noone, 1, false, &identity); },
         {{{o, {0, 0, 4}, ta}, {px2, {0, 0, 4}, tb}, {py2, {0, 0, 4}, tc}}}},
        {"array moved: points move, normals do not",
         [] { vbuffer_add_triangle(o, px2, py2, ta, tb, tc, nullopt, nullopt, nullopt, noone, 1, false, &moved); },
         {{{{10, 20, 30}, {0, 0, 1}, ta}, {{12, 20, 30}, {0, 0, 1}, tb}, {{10, 22, 30}, {0, 0, 1}, tc}}}},
        {"reals moved",
         [] { vbuffer_add_triangle(0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 1, noone, 1, false, &moved); },
         {{{{10, 20, 30}, {0, 0, 4}, ta}, {{12, 20, 30}, {0, 0, 4}, tb}, {{10, 22, 30}, {0, 0, 4}, tc}}}},
        {"given normals flipped",
         [] {
             // Flipping swaps the first two corners and negates each normal, which stays with its
             // own point: px comes first with (0, 1, 0) turned into (0, -1, 0).
             vbuffer_add_triangle(o, px, py, ta, tb, tc, vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1), noone, 1, true);
         },
         {{{px, {0, -1, 0}, tb}, {o, {-1, 0, 0}, ta}, {py, {0, 0, -1}, tc}}}},
        {"given normals turned and made unit length",
         [] {
             // This turn takes (1, 0, 0) to (0, -1, 0) and (0, 1, 0) to (1, 0, 0). The normals
             // follow it and lose their lengths of 2, 3 and 4.
             const mat4 turn = matrix_create(vec3(0), vec3(0, 0, 90), vec3(1));
             vbuffer_add_triangle(o, px, py, ta, tb, tc, vec3(2, 0, 0), vec3(0, 3, 0), vec3(0, 0, 4), noone, 1,
                                  false, &turn);
         },
         {{{o, {0, -1, 0}, ta}, {{0, -1, 0}, {1, 0, 0}, tb}, {{1, 0, 0}, {0, 0, 1}, tc}}}},
        {"degenerate array", [] { vbuffer_add_triangle(o, o, px, ta, tb, tc); },
         {{{o, {0, 0, 0}, ta}, {o, {0, 0, 0}, tb}, {px, {0, 0, 0}, tc}}}},
        {"degenerate reals", [] { vbuffer_add_triangle(0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1); },
         {{{o, {0, 0, 0}, ta}, {o, {0, 0, 0}, tb}, {px, {0, 0, 0}, tc}}}},
        // Made unit length after a matrix, a zero normal stays zero instead of becoming not-a-number.
        {"degenerate array after a matrix",
         [] { vbuffer_add_triangle(o, o, px, ta, tb, tc, nullopt, nullopt, nullopt, noone, 1, false, &moved); },
         {{{{10, 20, 30}, {0, 0, 0}, ta}, {{10, 20, 30}, {0, 0, 0}, tb}, {{11, 20, 30}, {0, 0, 0}, tc}}}},
        {"zero given normal after a matrix",
         [] {
             // Only the first normal is zero; the other two must still come out at unit length, as
             // each corner is treated by itself.
             vbuffer_add_triangle(o, px, py, ta, tb, tc, vec3(0), vec3(0, 0, 1), vec3(0, 0, 1), noone, 1, false,
                                  &identity);
         },
         {{{o, {0, 0, 0}, ta}, {px, {0, 0, 1}, tb}, {py, {0, 0, 1}, tc}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VertexRead> v = written(c.write);
        expect_corners(v, c.want);
        // Dividing a zero normal by its length would give 0/0, so finiteness is checked for every
        // case.
        for (const VertexRead& r : v)
            for (float n : r.normal) EXPECT_TRUE(std::isfinite(n));
    }
}

TEST_F(Triangles, AColourOfNooneIsWhiteWhateverTheAlpha) {
    struct Case {
        const char* name;
        std::function<void()> write;
        // Red, green, blue, alpha. A colour number has red in its lowest byte, so 255 is red and
        // 0xFF0000 blue; an alpha of 0.5 is 127.5, cut down to 127.
        std::array<int, 4> colour;
    } cases[] = {
        {"array, none", [] { vbuffer_add_triangle(o, px, py, ta, tb, tc); }, {255, 255, 255, 255}},
        {"array, noone",
         [] { vbuffer_add_triangle(o, px, py, ta, tb, tc, nullopt, nullopt, nullopt, noone, 0.3, false); },
         {255, 255, 255, 255}},
        {"array, red",
         [] { vbuffer_add_triangle(o, px, py, ta, tb, tc, nullopt, nullopt, nullopt, 255, 0.5); },
         {255, 0, 0, 127}},
        {"reals, noone", [] { vbuffer_add_triangle(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, noone, 0.3, true); },
         {255, 255, 255, 255}},
        {"reals, blue", [] { vbuffer_add_triangle(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0xFF0000, 0.5); },
         {0, 0, 255, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VertexRead> v = written(c.write);
        ASSERT_EQ(v.size(), 3u);
        for (const VertexRead& r : v) EXPECT_EQ(r.colour, c.colour);
    }
}

TEST_F(Triangles, ALineIsTwoBareVerticesCarryingTheWriterState) {
    // Set before the write, because the line call has no parameters for them and takes them from
    // this shared state.
    vertex_wave = 1;
    vertex_brightness = 0.5;
    std::vector<VertexRead> v = written([] { vbuffer_add_line(point3D(1, 2, 3), point3D(-4, 5, 6), 0x00FF00); });
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].position, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(v[1].position, (std::array<float, 3>{-4, 5, 6}));
    for (const VertexRead& r : v) {
        EXPECT_EQ(r.normal, (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ(r.uv, (std::array<float, 2>{0, 0}));
        EXPECT_EQ(r.colour, (std::array<int, 4>{0, 255, 0, 255}));
        // The wave value lands in the second slot and the brightness, passed through wave_level,
        // in the third.
        EXPECT_EQ(r.wave, (std::array<float, 4>{0, 1, wave_level(0.5), 0}));
    }
}
