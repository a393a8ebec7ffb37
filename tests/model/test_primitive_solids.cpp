/*
 * Builds spheres, a flat square and cubes, reads their vertex buffers back and tests the geometry
 * by rule instead of against a stored list. The shapes are centred on the origin, so on spheres
 * and cubes a triangle's centre doubles as its outward direction, and the sign of a dot product
 * with it tells which way the face looks. Stored normals and vertex order are both tested, since
 * inverting has to flip them together. The first three vertices of a buffer are an opening
 * triangle that the geometry checks pass over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/geometry_fixture.h"
#include "model/primitive_solids.h"

using PrimitiveSolids = GeometryTest;

namespace {

constexpr double pi = 3.14159265358979323846;

// The right-hand normal of the triangle starting at vertex i.
vec3 winding(const std::vector<VertexRead>& v, std::size_t i) {
    // Both edges are taken backwards, so the two sign changes cancel in the cross product. The
    // result is not of unit length, so use its sign or direction only.
    const vec3 a = as_vec3(v[i].position), b = as_vec3(v[i + 1].position), c = as_vec3(v[i + 2].position);
    return vec3_cross(vec3_sub(a, b), vec3_sub(b, c));
}

vec3 centre(const std::vector<VertexRead>& v, std::size_t i) {
    return vec3_div(vec3_add(vec3_add(as_vec3(v[i].position), as_vec3(v[i + 1].position)), as_vec3(v[i + 2].position)),
                    3);
}

}  // namespace

TEST_F(PrimitiveSolids, TheSkySphereFacesItsCentre) {
    const std::vector<VertexRead> v = vertices_of(keep(vbuffer_create_sphere(1, vec2(0, 0), vec2(1, 1), 16, true)));
    // Each of the 16 slices has one triangle at either pole and 12 quads between them: 16 * (2 + 2
    // * 12) = 416.
    ASSERT_EQ(v.size(), 1251u);  // 3 + 416 triangles
    float u_min = 10, u_max = -10;
    for (std::size_t i = 3; i < v.size(); ++i) {
        const vec3 p = as_vec3(v[i].position), n = as_vec3(v[i].normal);
        EXPECT_NEAR(vec3_length(p), 1, 1e-6);
        EXPECT_NEAR(vec3_dot(n, p), -1, 2 * normal_tolerance);  // inward unit normals
        // v is linear in height, not in latitude: 0 at the top, 0.5 at the equator, 1 at the
        // bottom.
        EXPECT_NEAR(v[i].uv[1], 0.5 - p[2] / 2, 1e-6);
        // Longitude has no meaning at a pole, so u is not compared there.
        const bool pole = std::abs(p[2]) > 1 - 1e-6;
        if (!pole) {
            // u = 1.25 - a, with a the longitude from -y towards +x, a = 1 at the seam's end.
            double a = std::atan2(p[0], -p[1]) / (2 * pi);
            // The small margin keeps a seam vertex that rounds just below 0 from jumping to a = 1,
            // where a u of 1.25 would no longer match.
            if (a < -1e-6) a += 1;
            const double u = v[i].uv[0];
            // At +x, a is 0.25 and u is 1. The seam at -y carries two values of u, 1.25 for a = 0
            // and 0.25 for a = 1, hence the second test.
            EXPECT_TRUE(std::abs(u - (1.25 - a)) < 1e-5 || std::abs(u - 0.25) < 1e-5) << u << " at a " << a;
        }
        u_min = std::min(u_min, v[i].uv[0]);
        u_max = std::max(u_max, v[i].uv[0]);
    }
    EXPECT_FLOAT_EQ(u_min, 0.25f);
    EXPECT_FLOAT_EQ(u_max, 1.25f);
    for (std::size_t i = 3; i < v.size(); i += 3) {
        // A triangle with two corners on the same pole would have no area, so each pole may hold
        // one corner at most.
        int top = 0, bottom = 0;
        for (std::size_t k = i; k < i + 3; ++k) {
            top += v[k].position[2] > 1 - 1e-6;
            bottom += v[k].position[2] < -1 + 1e-6;
        }
        EXPECT_LE(top, 1);
        EXPECT_LE(bottom, 1);
        EXPECT_LT(vec3_dot(winding(v, i), centre(v, i)), 0);  // reversed winding too
    }
}

TEST_F(PrimitiveSolids, ASphereSeenFromOutsideFacesOutward) {
    const std::vector<VertexRead> v = vertices_of(keep(vbuffer_create_sphere(2, vec2(0, 0), vec2(1, 1), 8, false)));
    // Detail 8 gives 8 slices of 2 pole triangles and 4 quads, 80 triangles in all.
    ASSERT_EQ(v.size(), 3u + 8 * (2 + 2 * 4) * 3);
    for (std::size_t i = 3; i < v.size(); i += 3) {
        EXPECT_GT(vec3_dot(winding(v, i), centre(v, i)), 0);
        EXPECT_NEAR(vec3_length(as_vec3(v[i].position)), 2, 1e-5);
        // A unit normal along a position of length 2 gives 2; the bound leaves room for rounding
        // in the stored normal.
        EXPECT_GT(vec3_dot(as_vec3(v[i].normal), as_vec3(v[i].position)), 1.99);
    }
    // Too little detail would never finish its rows: the opening triangle alone.
    for (double detail : {2.0, -1.0, std::nan("")})
        EXPECT_EQ(vertex_get_number(keep(vbuffer_create_sphere(1, vec2(0, 0), vec2(1, 1), detail, false))), 3);
}

TEST_F(PrimitiveSolids, TheSurfaceMapsItsCornersAndFacesUp) {
    for (bool invert : {false, true}) {
        const std::vector<VertexRead> v = vertices_of(keep(vbuffer_create_surface(1, vec2(0, 0), vec2(1, 1), invert)));
        ASSERT_EQ(v.size(), 9u);
        for (std::size_t i = 3; i < v.size(); ++i) {
            const vec3 p = as_vec3(v[i].position);
            EXPECT_EQ(p[1], 0);
            EXPECT_EQ(v[i].uv[0], (p[0] + 1) / 2);  // u grows with x, v from z = size down
            EXPECT_EQ(v[i].uv[1], (1 - p[2]) / 2);
            EXPECT_EQ(v[i].normal[1], invert ? -1 : 1);
            EXPECT_EQ(v[i].colour, (std::array<int, 4>{255, 255, 255, 255}));
        }
        // The square lies in the plane y = 0, so the sign of y alone gives the side it faces.
        for (std::size_t i = 3; i < v.size(); i += 3) EXPECT_EQ(winding(v, i)[1] > 0, !invert);
    }
}

TEST_F(PrimitiveSolids, TheCubeFacesOutwardAndTakesItsLayoutCells) {
    for (bool invert : {false, true}) {
        const std::vector<VertexRead> v =
            vertices_of(keep(vbuffer_create_cube(2, vec2(0, 0), vec2(1, 1), 1, 1, invert, true)));
        ASSERT_EQ(v.size(), 3u + 36);
        for (std::size_t i = 3; i < v.size(); i += 3) {
            EXPECT_EQ(vec3_dot(winding(v, i), centre(v, i)) > 0, !invert);
            EXPECT_EQ(vec3_dot(as_vec3(v[i].normal), centre(v, i)) > 0, !invert);
        }
        // The +x face comes first: the cell of column 2, or 1 when inverted, row 0.
        const double third = 0.333333333333333, column = invert ? 1 : 2;
        for (std::size_t i = 3; i < 9; ++i) {
            EXPECT_EQ(v[i].position[0], 2);
            const bool left = v[i].position[1] > 0, top = v[i].position[2] > 0;
            // Column 2 spans u from 2/3 to 1, and column 1, used when inverted, from 1/3 to 2/3.
            // The side at positive y takes the lower u in both.
            EXPECT_EQ(v[i].uv[0], float(left ? column * third : column * third + third));
            EXPECT_EQ(v[i].uv[1], top ? 0.0f : 0.5f);
        }
    }
    // Mirrored in the layout: the +x cell's u runs the other way.
    const std::vector<VertexRead> mirrored =
        vertices_of(keep(vbuffer_create_cube(2, vec2(0, 0), vec2(1, 1), -1, 1, false, true)));
    // The cell is still column 2, but positive y now takes its right edge, u = 1, and negative y
    // its left, 2/3.
    for (std::size_t i = 3; i < 9; ++i)
        EXPECT_EQ(mirrored[i].uv[0], float(mirrored[i].position[1] > 0 ? 3 * 0.333333333333333 : 2 * 0.333333333333333));
}

TEST_F(PrimitiveSolids, WithoutTheLayoutEveryFaceShowsTheWholeRectangleUnmirrored) {
    const int plain = keep(vbuffer_create_cube(1, vec2(0.25, 0.5), vec2(0.75, 1), 1, 1, false, false));
    const int mirrored = keep(vbuffer_create_cube(1, vec2(0.25, 0.5), vec2(0.75, 1), -1, -1, false, false));
    // Comparing whole buffers covers every stored attribute, so the -1 factors must have no effect
    // at all without the layout.
    const auto a = vertex_get_bytes(plain), b = vertex_get_bytes(mirrored);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    for (const VertexRead& r : vertices_of(plain)) {
        // This drops the opening vertices, which lie at the origin; the cube's corners are at -1
        // or 1 on each axis, so none of them is lost.
        if (r.position == std::array<float, 3>{0, 0, 0}) continue;
        EXPECT_TRUE(r.uv[0] == 0.25f || r.uv[0] == 0.75f);
        EXPECT_TRUE(r.uv[1] == 0.5f || r.uv[1] == 1.0f);
    }
}
