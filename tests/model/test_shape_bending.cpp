#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/generator_fixture.h"
#include "model/shape_bending.h"
#include "runtime/files.h"

// What blocks and planes share: the writer state, and the bends that cannot be built as given.
struct ShapeBending : GeneratorTest {
    struct Kind {
        const char* name;
        int type;
        int (*generate)(const ModelElement&, const vec3&);
    };
    static constexpr Kind kinds[] = {{"block", el_type_block, model_shape_generate_block},
                                     {"plane", el_type_plane, model_shape_generate_plane}};

    std::vector<VertexRead> build(const Kind& k, const ModelElement& s, const vec3& angle) {
        return vertices_of(keep(k.generate(s, angle)));
    }
};

namespace {

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// The shape's brightness and wind go into its own vertices, the wind band measured in shape
// space; the opening triangle and whatever comes after keep the start-up values.
TEST_F(ShapeBending, WriterStateIsTheShapesOnlyWhileItIsWritten) {
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        ModelElement& s = shape_in_part(
            k.type, {},
            {{POS_Z, -100}, {BRIGHTNESS, 0.5}, {WIND_AXIS, wind_axis_all}, {WIND_ZMIN_ENABLE, 1}, {WIND_ZMIN, 4}});
        const std::vector<VertexRead> v = build(k, s, vec3(0));
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(v[i].wave, (std::array<float, 4>{0, 0, 0, 0}));
        for (std::size_t i = 3; i < v.size(); ++i) {
            const float wind = v[i].position[2] > 4 ? 1 : 0;
            EXPECT_EQ(v[i].wave, (std::array<float, 4>{wind, wind, wave_level(0.5), 0})) << "vertex " << i;
        }
        EXPECT_EQ(vertex_brightness, 0);
        EXPECT_EQ(vertex_wave, wind_axis_none);
        EXPECT_EQ(vertex_wave_zmin, noone);
        EXPECT_EQ(vertex_wave_zmax, noone);
    }
}

// A part with no side to bend at gives its shapes nothing to bend about: an angle leaves them
// as they are, turned by their own rotation.
TEST_F(ShapeBending, WithoutABendSideTheShapeKeepsItsRotation) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, double>> part;
    } cases[] = {
        {"no bend axis, so no bend side", {}},
        {"a side that names none", {{BEND_PART, 7}, {BEND_AXIS_X, 1}}},
    };
    for (const Kind& k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ", " + c.name);
            ModelElement& s = shape_in_part(k.type, c.part, {{ROT_Z, 90}});
            const std::vector<VertexRead> bent = build(k, s, vec3(30, 0, 0)), still = build(k, s, vec3(0));
            ASSERT_EQ(bent.size(), still.size());
            for (std::size_t i = 0; i < bent.size(); ++i) {
                EXPECT_EQ(bent[i].position, still[i].position);
                EXPECT_EQ(bent[i].normal, still[i].normal);
            }
            // The block's +X side and the plane's front (+y) both turn a quarter about z.
            const vec3 turned = k.type == el_type_block ? vec3(0, -1, 0) : vec3(1, 0, 0);
            const VertexRead& first_side = bent[k.type == el_type_block ? 9 : 3];
            expect_near3(as_vec3(first_side.normal), turned[0], turned[1], turned[2]);
        }
    }
}

// A custom bend size of 0 is a sharp break: finite everywhere, and a cut at the break counts
// as past it.
TEST_F(ShapeBending, ABendOfNoLengthBreaksSharply) {
    struct Case {
        const char* name;
        double offset_z;
        bool first_turned;
    } cases[] = {{"break in the middle", 0, false}, {"break at the start", 8, true}};
    for (const Kind& k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ", " + c.name);
            ModelElement& s = shape_in_part(k.type,
                                            {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_OFFSET, 8},
                                             {BEND_SIZE_CUSTOM, 1}, {BEND_SIZE, 0}},
                                            {{OFFSET_Z, c.offset_z}});
            const std::vector<VertexRead> v = build(k, s, vec3(90, 0, 0));
            EXPECT_TRUE(all_finite(v));
            // The block's +Y side and the plane's front at the first cut.
            const VertexRead& first = v[k.type == el_type_block ? 9 + 14 : 3 + 2];
            EXPECT_NEAR(turn(first), c.first_turned ? 90 : 0, turn_tolerance);
            // Whatever lies beyond the break is turned fully.
            EXPECT_NEAR(turn(v[v.size() - (k.type == el_type_block ? 18 : 12)]), 90, turn_tolerance);
        }
    }
}

// A huge custom bend over a huge shape stops at the pass limit, with one last segment to the
// shape's end and one log line.
TEST_F(ShapeBending, PassesAreLimited) {
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        file_delete(game_save_id + "log.txt");
        ModelElement& s = shape_in_part(
            k.type, {{BEND_AXIS_X, 1}, {BEND_PART, bend_part_upper}, {BEND_SIZE_CUSTOM, 1}, {BEND_SIZE, 1e9}},
            {{SIZE_Z, 1e6}});
        const std::vector<VertexRead> v = build(k, s, vec3(90, 0, 0));
        const std::size_t per_pass = k.type == el_type_block ? 24 : 12, caps = k.type == el_type_block ? 12 : 0;
        ASSERT_EQ(v.size(), 3 + caps + shape_passes_max * per_pass);
        EXPECT_TRUE(all_finite(v));
        // The last cut lies at the shape's far end, where the texture's top edge is.
        const VertexRead& last_cut = k.type == el_type_block ? v[v.size() - 6 - 24 + 12] : v[v.size() - 12];
        EXPECT_NEAR(last_cut.uv[1], 0, 1e-6);
        std::string log_text;
        file_read_text(game_save_id + "log.txt", log_text);
        EXPECT_EQ(count_of(log_text, "Shape bend segments limited"), 1u);
    }
}
