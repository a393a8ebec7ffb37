#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/plane_3d_fixture.h"

namespace {

// The x extent of the vertices whose texture u lies in the pixel column that starts at u0.
std::pair<double, double> x_extent(const std::vector<VertexRead>& v, double u0, double u1) {
    double lo = 1e9, hi = -1e9;
    for (std::size_t i = 3; i < v.size(); ++i)
        if (v[i].uv[0] >= u0 - 1e-6 && v[i].uv[0] < u1) {
            lo = std::min(lo, double(v[i].position[0]));
            hi = std::max(hi, double(v[i].position[0]));
        }
    return {lo, hi};
}

}  // namespace

// Only the faces that can be seen are built: between two opaque pixels nothing, towards an
// almost opaque one everything. Their count, found without building them, is the same.
TEST_F(Plane3DTest, FacesOfTheRelief) {
    struct Case {
        std::initializer_list<const char*> rows;
        bool hide_front, hide_back;
        int triangles;
    } cases[] = {
        {{"#"}, false, false, 12}, {{"#"}, true, false, 10}, {{"#"}, true, true, 8},
        {{"##"}, false, false, 20}, {{"#~"}, false, false, 12}, {{"~"}, false, false, 0},
        {{"..", ".."}, false, false, 0}, {{"###", "###", "###"}, false, false, 9 * 4 + 12 * 2},
        {{"#.", ".#"}, false, false, 24}, {{"#.#", ".#.", "#.#"}, false, true, 50}, {{"##", "#."}, false, false, 28},
    };
    for (const Case& c : cases) {
        AlphaArray a = alpha(c.rows);
        ModelElement& s = shape(a.columns, a.rows, {{HIDE_FRONT, c.hide_front}, {HIDE_BACK, c.hide_back}});
        EXPECT_EQ(triangles(build(s, a)), c.triangles) << *c.rows.begin() << " " << c.hide_front << c.hide_back;
        EXPECT_EQ(plane_3d_face_count(a, c.hide_front, c.hide_back) * 2, c.triangles) << *c.rows.begin();
    }
    EXPECT_EQ(model_shape_generate_plane_3d(shape(1, 1), vec3(0), nullptr), noone);
}

// Every face points out of its box; inverted shapes point in.
TEST_F(Plane3DTest, NormalsPointOutOfTheBox) {
    for (bool invert : {false, true}) {
        ModelElement& s = shape(1, 1, {{OFFSET_X, 3}, {OFFSET_Z, 5}, {INVERT, invert}});
        std::vector<VertexRead> v = build(s, alpha({"#"}));
        ASSERT_EQ(triangles(v), 12);
        const point3D centre(3.5, 0.5, 5.5);
        for (std::size_t i = 3; i < v.size(); i += 3) {
            vec3 n = as_vec3(v[i].normal);
            vec3 out = point3D_sub(as_vec3(v[i].position), centre);
            double along = n[0] * out[0] + n[1] * out[1] + n[2] * out[2];
            EXPECT_TRUE(invert ? along < 0 : along > 0) << "triangle " << i / 3;
        }
    }
}

// Mirroring moves the pixel columns; the box of image column 0 stands at the last x index, and
// the half-wide column of a 2.5 wide plane is the last one, or the first when mirrored.
TEST_F(Plane3DTest, ColumnsMirroredAndPartial) {
    struct Case {
        double width;
        bool mirror;
        // x extent of the box of image column 0, and of image column 2 where there is one
        double c0_lo, c0_hi, c2_lo, c2_hi;
    } cases[] = {
        {2, false, 0, 1, 0, 0},
        {2, true, 1, 2, 0, 0},
        {2.5, false, 0, 1, 2, 2.5},
        {2.5, true, 1.5, 2.5, 0, 0.5},
    };
    for (const Case& c : cases) {
        const bool three = c.width > 2;
        AlphaArray a = three ? alpha({"#.#"}) : alpha({"#."});
        ModelElement& s = shape(c.width, 1, {{MIRROR_TEXTURE, c.mirror}});
        std::vector<VertexRead> v = build(s, a);
        ASSERT_EQ(triangles(v), three ? 24 : 12);
        const double texel = 1.0 / s.texture_size[0];
        auto [lo, hi] = x_extent(v, 0, texel);
        EXPECT_NEAR(lo, c.c0_lo, 1e-5) << c.width << " " << c.mirror;
        EXPECT_NEAR(hi, c.c0_hi, 1e-5) << c.width << " " << c.mirror;
        if (three) {
            auto [lo2, hi2] = x_extent(v, 2 * texel, 3 * texel);
            EXPECT_NEAR(lo2, c.c2_lo, 1e-5);
            EXPECT_NEAR(hi2, c.c2_hi, 1e-5);
        }
        // The +x and -x faces still face +x and -x.
        for (std::size_t i = 3; i < v.size(); i += 3) {
            const double nx = v[i].normal[0];
            if (nx == 0) continue;
            const double x = v[i].position[0];
            EXPECT_TRUE(nx > 0 ? std::abs(x - c.c0_hi) < 1e-5 || std::abs(x - c.c2_hi) < 1e-5
                               : std::abs(x - c.c0_lo) < 1e-5 || std::abs(x - c.c2_lo) < 1e-5);
        }
    }
}

// Mirrored, the side faces of a row still close towards the neighbour on the same side in x.
TEST_F(Plane3DTest, MirroredRowKeepsItsOuterSides) {
    ModelElement& s = shape(2, 1, {{MIRROR_TEXTURE, 1}});
    std::vector<VertexRead> v = build(s, alpha({"##"}));
    ASSERT_EQ(triangles(v), 20);
    for (std::size_t i = 3; i < v.size(); i += 3) {
        const double nx = v[i].normal[0], x = v[i].position[0];
        if (nx > 0) {
            EXPECT_NEAR(x, 2, 1e-5);
        } else if (nx < 0) {
            EXPECT_NEAR(x, 0, 1e-5);
        }
    }
}

// The inflation is shared evenly over the pixels; the grid runs from from to to.
TEST_F(Plane3DTest, InflationWidensEveryBox) {
    ModelElement& s = shape(4, 1, {{INFLATE, 1}});
    std::vector<VertexRead> v = build(s, alpha({"#.#."}));
    const double texel = 1.0 / s.texture_size[0];
    auto [lo0, hi0] = x_extent(v, 0, texel);
    auto [lo2, hi2] = x_extent(v, 2 * texel, 3 * texel);
    EXPECT_NEAR(lo0, s.from[0], 1e-5);
    EXPECT_NEAR(hi0 - lo0, 1.5, 1e-5);
    EXPECT_NEAR(lo2, s.from[0] + 3, 1e-5);
    EXPECT_NEAR(hi2 - lo2, 1.5, 1e-5);
    EXPECT_NEAR(s.to[0] - s.from[0], 6, 1e-9);
    ModelElement& full = shape(4, 1, {{INFLATE, 1}});
    auto [lo, hi] = x_extent(build(full, alpha({"####"})), 0, 1);
    EXPECT_NEAR(lo, full.from[0], 1e-5);
    EXPECT_NEAR(hi, full.to[0], 1e-5);
}

// Each pixel shows its own texture square, stopping 1/256 of a pixel short of its right and
// bottom edges.
TEST_F(Plane3DTest, PixelTextureSquares) {
    ModelElement& s = shape(2, 2, {{UV_X, 4}, {UV_Y, 8}});
    std::vector<VertexRead> v = build(s, alpha({"..", ".#"}));
    const double ts = s.texture_size[0];
    float u_lo = 1, u_hi = 0, v_lo = 1, v_hi = 0;
    for (std::size_t i = 3; i < v.size(); ++i) {
        u_lo = std::min(u_lo, v[i].uv[0]), u_hi = std::max(u_hi, v[i].uv[0]);
        v_lo = std::min(v_lo, v[i].uv[1]), v_hi = std::max(v_hi, v[i].uv[1]);
    }
    EXPECT_NEAR(u_lo, 5 / ts, 1e-6);
    EXPECT_NEAR(u_hi, (5 + 0.99609375) / ts, 1e-6);
    EXPECT_NEAR(v_lo, 9 / ts, 1e-6);
    EXPECT_NEAR(v_hi, (9 + 0.99609375) / ts, 1e-6);
}

// Brightness and wind reach every vertex but the opening ones, and the writer state is back at
// its start-up values afterwards.
TEST_F(Plane3DTest, WriterStateCarriesBrightnessAndWind) {
    ModelElement& s = shape(1, 1, {{BRIGHTNESS, 0.25}, {WIND_AXIS, wind_axis_all}});
    std::vector<VertexRead> v = build(s, alpha({"#"}));
    EXPECT_EQ(v[0].wave[2], 0.f);
    for (std::size_t i = 3; i < v.size(); ++i) {
        EXPECT_EQ(v[i].wave[2], wave_level(0.25));
        EXPECT_EQ(v[i].wave[0], 1.f);
    }
    EXPECT_EQ(vertex_brightness, 0);
    EXPECT_EQ(vertex_wave, wind_axis_none);
    EXPECT_EQ(vertex_wave_zmin, noone);
}

namespace {

// A column of opaque pixels bending at its upper side about x.
struct Bent : Plane3DTest {
    ModelElement& column(double offset, bool blocky, std::initializer_list<std::pair<int, double>> part_values = {}) {
        app->setting_blocky_bending = blocky;
        ModelElement& p = part(root());
        set(p, {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, offset}, {BEND_ANGLE_X, 90}});
        set(p, part_values);
        ModelElement& s = plane_3d(p.id);
        set(s, {{OFFSET_X, 0}, {OFFSET_Y, 0}, {OFFSET_Z, 0}, {SIZE_X, 1}, {SIZE_Z, 8}});
        walk();
        return s;
    }
    static AlphaArray tall() { return alpha({"#", "#", "#", "#", "#", "#", "#", "#"}); }
};

}  // namespace

// Blocky bending rounds every grid point's progress to 0, 0.5 or 1: a point a fifth into the
// bend stays unbent, one four fifths in turns with the rest of the bent end.
TEST_F(Bent, BlockyProgressIsNoneHalfOrWhole) {
    ModelElement& flat = column(4.3, true, {{BEND_ANGLE_X, 0}});
    const std::vector<VertexRead> still = build(flat, tall());

    ModelElement& early = column(4.3, true);  // the point at z 4 is 0.2 into the bend
    ASSERT_EQ(early.bend_default_angle, vec3(90, 0, 0));
    const std::vector<VertexRead> v = build(early, tall(), early.bend_default_angle);
    ASSERT_EQ(v.size(), still.size());
    bool moved = false;
    for (std::size_t i = 3; i < v.size(); ++i) {
        if (still[i].position[2] <= 4 + 1e-4) {
            EXPECT_EQ(as_vec3(v[i].position), as_vec3(still[i].position)) << i;
        } else {
            moved = moved || point3D_distance(as_vec3(v[i].position), as_vec3(still[i].position)) > 0.1;
        }
    }
    EXPECT_TRUE(moved);

    // 0.8 into the bend at z 5: it turns as far as z 8 does, so they stay 3 apart, grown 0.5 %.
    ModelElement& late = column(4.7, true);
    const std::vector<VertexRead> w = build(late, tall(), late.bend_default_angle);
    auto at = [&](double z) {
        for (std::size_t i = 3; i < still.size(); ++i)
            if (std::abs(still[i].position[2] - z) < 1e-4 && still[i].position[0] < 1e-4 && still[i].position[1] < 1e-4)
                return as_vec3(w[i].position);
        ADD_FAILURE() << "no corner at z " << z;
        return vec3(0);
    };
    const vec3 p5 = at(5), p8 = at(8);
    EXPECT_NEAR(point3D_distance(p5, p8), 3 * 1.005, 1e-3);
    EXPECT_NEAR(p8[2] - p5[2], 0, 1e-3);  // a right angle: the bent end lies across z
}

// A bend of no length is passed at once; a part without a bend side leaves the shape its own
// rotation, as blocks and flat planes keep it.
TEST_F(Bent, DegenerateBendsBuildSoundGeometry) {
    ModelElement& zero = column(4, false, {{BEND_SIZE_CUSTOM, 1}, {BEND_SIZE, 0}});
    for (const VertexRead& v : build(zero, tall(), zero.bend_default_angle))
        for (float x : v.position) ASSERT_TRUE(std::isfinite(x));

    ModelElement& s = shape(2, 1, {{ROT_Z, 90}});
    ASSERT_EQ(s.bend_part, noone);
    const std::vector<VertexRead> rotated = build(s, alpha({"##"}));
    const std::vector<VertexRead> asked = build(s, alpha({"##"}), vec3(30, 0, 0));
    ASSERT_EQ(asked.size(), rotated.size());
    for (std::size_t i = 0; i < asked.size(); ++i)
        EXPECT_EQ(as_vec3(asked[i].position), as_vec3(rotated[i].position));
    auto [lo, hi] = x_extent(rotated, 0, 1);
    EXPECT_NEAR(hi - lo, 1, 1e-4);  // turned: the two boxes now stand along y
}
