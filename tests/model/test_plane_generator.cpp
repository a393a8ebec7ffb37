/*
 * Builds flat planes inside a part, bent or not, and checks the vertex lists for size, texture
 * coordinates, positions and normals. Each test sets up a shape, then overrides its texture size,
 * and only then generates, so the expected u and v follow from that size. A list opens with three
 * vertices that the checks skip, then holds twelve per strip when both faces show: six front, then
 * six back. Bending moves positions but leaves u and v alone, so the bend tests use them to find
 * where a vertex lay before it moved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/generator_fixture.h"

using PlaneGenerator = GeneratorTest;

// A 16 x 8 plane at UV (8, 4) on a 64 x 32 texture, unbent: each corner takes its texture
// corner, the front faces +y and the back -y, each left out when hidden.
TEST_F(PlaneGenerator, OneStripWithItsTextureCorners) {
    // The vertex count is 3 opening ones plus 6 for each face that shows: 15 with both, 9 with
    // one, 3 with neither.
    struct Case {
        bool mirror, hide_front, hide_back;
        std::size_t vertices;
    } cases[] = {
        {false, false, false, 15}, {true, false, false, 15}, {false, true, false, 9},
        {false, false, true, 9},   {false, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mirror ") + (c.mirror ? "on" : "off") + " hide " + std::to_string(c.hide_front) +
                     std::to_string(c.hide_back));
        ModelElement& s = shape_in_part(el_type_plane, {},
                                        {{SIZE_X, 16}, {SIZE_Z, 8}, {UV_X, 8}, {UV_Y, 4}, {MIRROR_TEXTURE, c.mirror},
                                         {HIDE_FRONT, c.hide_front}, {HIDE_BACK, c.hide_back}});
        // u runs from 8/64 = 0.125 to (8 + 16)/64 = 0.375, and v from 4/32 = 0.125 to (4 + 8)/32 =
        // 0.375. Width and height differ, so dividing by the wrong one shows up.
        s.texture_size = vec2(64, 32);
        const std::vector<VertexRead> v = plane_vertices(s, vec3(0));
        ASSERT_EQ(v.size(), c.vertices);
        for (std::size_t i = 3; i < v.size(); ++i) {
            // The corners lie on either side of x 0 and z 4, so position alone names the edge,
            // whatever the vertex order. The low x edge takes the left of the texture area, or the
            // right when mirrored; the high z edge takes its top.
            const bool at_x1 = v[i].position[0] < 0, at_z2 = v[i].position[2] > 4;
            EXPECT_NEAR(v[i].position[1], -8, 1e-6);
            EXPECT_NEAR(v[i].uv[0], at_x1 != c.mirror ? 0.125 : 0.375, 1e-6) << "vertex " << i;
            EXPECT_NEAR(v[i].uv[1], at_z2 ? 0.125 : 0.375, 1e-6) << "vertex " << i;
            // With the front hidden the back starts at index 3 instead of 9, so the index alone
            // does not tell the faces apart.
            const bool front = !c.hide_front && i < 9;
            expect_near3(as_vec3(v[i].normal), 0, front ? 1 : -1, 0, 1e-6);
            if (i % 3 == 0) {
                EXPECT_GT(face_normal(v, i)[1] * (front ? 1 : -1), 0) << "triangle at " << i;
            }
        }
    }
}

// The strip edges through a bend about z (linear, so each edge's turn reads its progress).
TEST_F(PlaneGenerator, StripsThroughTheBend) {
    // s holds the distance of each strip edge from the start of the plane, in scaled units, and t
    // the share of the bend angle expected there, so both lists are one longer than the number of
    // strips. In the first case the bend is 4 long around s = 8, from 6 to 10, so s = 7 gives (7 -
    // 6) / 4 = 0.25.
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, double>> part, shape;
        bool along_x;
        std::vector<double> s, t;
    } cases[] = {
        {"right side, from -8",
         {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_right}},
         {},
         true,
         {0, 6, 7, 8, 9, 10, 16},
         {0, 0, 0.25, 0.5, 0.75, 1, 1}},
        {"left side: 1 - t",
         {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_left}},
         {},
         true,
         {0, 6, 7, 8, 9, 10, 16},
         {1, 1, 0.75, 0.5, 0.25, 0, 0}},
        {"start edge inside the bend",
         {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_right}},
         {{OFFSET_X, -1.5}, {SIZE_X, 8}},
         true,
         {0, 1, 2, 3, 4, 8},
         {0.125, 0.375, 0.625, 0.875, 1, 1}},
        {"custom size 8, scale 2: segments of 2",
         {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_right}, {BEND_SIZE_CUSTOM, 1}, {BEND_SIZE, 8}},
         {{SCA_X, 2}},
         true,
         {0, 12, 14, 16, 18, 20, 32},
         {0, 0, 0.25, 0.5, 0.75, 1, 1}},
        {"custom size 8, scale 0.5: the count stays 8",
         {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_right}, {BEND_SIZE_CUSTOM, 1}, {BEND_SIZE, 8}},
         {{SCA_X, 0.5}},
         true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1}},
        {"wholly beyond the bend",
         {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_right}, {BEND_OFFSET, -20}},
         {},
         true,
         {0, 16},
         {1, 1}},
        {"wholly before the bend",
         {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_right}, {BEND_OFFSET, 20}},
         {},
         true,
         {0, 16},
         {0, 0}},
        {"front side: along z, offset against z",
         {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_front}, {BEND_OFFSET, 8}},
         {},
         false,
         {0, 6, 7, 8, 9, 10, 16},
         {0, 0, 0.25, 0.5, 0.75, 1, 1}},
        {"lower side: along z",
         {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_lower}, {BEND_OFFSET, 8}},
         {},
         false,
         {0, 6, 7, 8, 9, 10, 16},
         {1, 1, 0.75, 0.5, 0.25, 0, 0}},
    };
    // In the third case the plane starts at x -1.5, which is 0.5 into a bend from -2 to 2, so t
    // begins at 0.5 / 4 = 0.125. The cuts are then 1 apart from the plane's own edge, not from the
    // start of the bend.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelElement& s = shape_in_part(el_type_plane, c.part, c.shape);
        s.texture_size = vec2(16);  // one texture pixel a unit: u and v run 0 to 1 over the plane
        const std::size_t a = c.along_x ? 0 : 2;
        // length includes the shape's scale, extent does not, because scaling leaves the texture
        // area as it is. At scale 2 length is 32 and extent 1, so a u of 0.375 means 12 along the
        // plane.
        const double length = s.to[a] - s.from[a], extent = (s.to_noscale[a] - s.from_noscale[a]) / 16;
        const std::vector<VertexRead> v = plane_vertices(s, vec3(0, 0, 90));
        const std::size_t strips = c.s.size() - 1;
        ASSERT_EQ(v.size(), 3 + 12 * strips);
        for (std::size_t k = 0; k < strips; ++k) {
            SCOPED_TRACE("strip " + std::to_string(k));
            const std::size_t i = 3 + 12 * k;
            // Along x the first front triangle starts at the near top, then the far top; along
            // z it starts at the far left and ends at the near right.
            const VertexRead& near = c.along_x ? v[i] : v[i + 2];
            const VertexRead& far = c.along_x ? v[i + 1] : v[i];
            // v falls as z grows, so it is turned round to measure from the low z edge.
            auto edge_s = [&](const VertexRead& r) {
                return (c.along_x ? r.uv[0] : extent - r.uv[1]) / extent * length;
            };
            EXPECT_NEAR(edge_s(near), c.s[k], 1e-3);
            EXPECT_NEAR(edge_s(far), c.s[k + 1], 1e-3);
            // The far edge of one strip and the near edge of the next are held to the same t, so a
            // tear between strips would fail.
            EXPECT_NEAR(turn(near), 90 * c.t[k], turn_tolerance);
            EXPECT_NEAR(turn(far), 90 * c.t[k + 1], turn_tolerance);
        }
    }
}

// Unlike a block's rings, the edges of a bent plane do not grow through the bend.
TEST_F(PlaneGenerator, BentEdgesKeepTheirSize) {
    // The offset of -20 puts the whole plane past the bend, so it stays one strip and turns as a
    // rigid piece.
    ModelElement& s =
        shape_in_part(el_type_plane, {{BEND_AXIS_Z, 1}, {BEND_PART, bend_part_right}, {BEND_OFFSET, -20}}, {});
    s.texture_size = vec2(16);
    const std::vector<VertexRead> v = plane_vertices(s, vec3(0, 0, 90));
    ASSERT_EQ(v.size(), 15u);
    for (std::size_t i = 3; i < v.size(); ++i) {
        const double x = v[i].uv[0] * 16 - 8;  // where the vertex lay before the bend
        // A rigid turn keeps the distance from the axis, here at x -20, y 0. The edge from x -8, y
        // -8 must stay hypot(12, 8) = 14.42 away; any growth would lengthen that.
        EXPECT_NEAR(std::hypot(v[i].position[0] + 20, v[i].position[1]), std::hypot(x + 20, 8), 1e-4);
    }
}

// Blocky bending shades flat, also on a plane that does not bend; otherwise the normals are
// the unit front and back directions.
TEST_F(PlaneGenerator, BlockyNormals) {
    // edges are in units from the start of the plane along x. A blocky bend is 1 long and cut in
    // two, hence 7.5, 8 and 8.5. The last case shows that a custom bend size switches the flat
    // shading off even with the setting on.
    struct Case {
        const char* name;
        bool setting;
        std::initializer_list<std::pair<int, double>> part;
        vec3 angle;
        std::vector<double> edges;
        bool flat;
    } cases[] = {
        {"blocky, not bending", true, {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_right}}, vec3(0), {0, 16}, true},
        {"blocky, bending: two half segments",
         true,
         {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_right}},
         vec3(90, 0, 0),
         {0, 7.5, 8, 8.5, 16},
         true},
        {"setting off", false, {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_right}}, vec3(0), {0, 16}, false},
        {"custom size",
         true,
         {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_right}, {BEND_SIZE_CUSTOM, 1}, {BEND_SIZE, 4}},
         vec3(0),
         {0, 16},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->setting_blocky_bending = c.setting;
        ModelElement& s = shape_in_part(el_type_plane, c.part, {});
        s.texture_size = vec2(16);
        const std::vector<VertexRead> v = plane_vertices(s, c.angle);
        ASSERT_EQ(v.size(), 3 + 12 * (c.edges.size() - 1));
        // The second vertex of a strip lies on its far edge: for k = 1 that is index 16, which
        // must read 8 in the bending case.
        for (std::size_t k = 0; k + 1 < c.edges.size(); ++k)
            EXPECT_NEAR(v[3 + 12 * k + 1].uv[0] * 16, c.edges[k + 1], 1e-3);
        for (std::size_t i = 3; i < v.size(); i += 3) {
            SCOPED_TRACE("triangle at " + std::to_string(i));
            const vec3 n = as_vec3(v[i].normal), face = face_normal(v, i);
            // Flat shading gives a vertex the normal of its own triangle; for the other cases just
            // the unit length is checked here.
            if (c.flat) expect_normal(v[i].normal, face);
            else EXPECT_NEAR(vec3_length(n), 1, normal_tolerance);
        }
        app->setting_blocky_bending = false;
    }
}
