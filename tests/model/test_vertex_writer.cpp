/*
 * Writes vertices through the shared writer state and reads them back from the finished buffers.
 * The wave, height band, brightness and light bleeding are globals that vertex_add reads at the
 * moment of the call, so the tests set them first and write afterwards. A buffer is opened by
 * vbuffer_start and closed by vbuffer_done, and it begins with three vertices at the origin before
 * any that the caller adds. The helper written returns just the vertices its callback added, which
 * is why one call gives a size of 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/element_values.h"
#include "model/geometry_fixture.h"
#include "model/vertex_writer.h"
#include "runtime/files.h"
#include "runtime/value.h"

using VertexWriter = GeometryTest;

TEST_F(VertexWriter, BothFormsPutEveryValueAtItsOffset) {
    const point3D p(1, 2, 3);
    const vec3 n(4, 5, 6);
    const vec2 uv(7, 8);
    // The low byte of a colour number is red, so 0x123456 is stored as 0x56, 0x34, 0x12. Alpha is
    // held to 0 to 1 and cut down to a byte: 0.5 * 255 = 127.5 gives 127. The forms without a
    // colour write opaque white.
    struct Case {
        const char* name;
        std::function<void()> write;
        std::array<int, 4> colour;
    } cases[] = {
        {"3 arguments", [&] { vertex_add(p, n, uv); }, {255, 255, 255, 255}},
        {"5 arguments", [&] { vertex_add(p, n, uv, 255, 0.5); }, {255, 0, 0, 127}},
        {"8 arguments", [] { vertex_add(1, 2, 3, 4, 5, 6, 7, 8); }, {255, 255, 255, 255}},
        {"10 arguments", [] { vertex_add(1, 2, 3, 4, 5, 6, 7, 8, 0x123456, 1); }, {0x56, 0x34, 0x12, 255}},
        {"alpha above 1", [] { vertex_add(1, 2, 3, 4, 5, 6, 7, 8, 255, 1.5); }, {255, 0, 0, 255}},
        {"alpha below 0", [&] { vertex_add(p, n, uv, 255, -0.5); }, {255, 0, 0, 0}},
    };
    // A brightness other than zero makes the third wave component stand out, so a value written at
    // the wrong place would be noticed.
    vertex_brightness = 0.25;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VertexRead> v = written(c.write);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].position, (std::array<float, 3>{1, 2, 3}));
        expect_normal(v[0].normal, vec3(4, 5, 6));
        EXPECT_EQ(v[0].colour, c.colour);
        EXPECT_EQ(v[0].uv, (std::array<float, 2>{7, 8}));
        EXPECT_EQ(v[0].wave, (std::array<float, 4>{0, 0, wave_level(0.25), 0}));
    }
    // The buffer holds the three opening vertices as well as the added one, so its size is 4 * 32
    // = 128 bytes.
    EXPECT_EQ(vertex_get_bytes(kept[0]).size(), 4u * 32);
}

TEST_F(VertexWriter, WindFlagsFollowTheWaveAndTheStrictBand) {
    // The first flag is up for wind_axis_all only, the second for wind_axis_y too, and an unknown
    // wave such as 3 raises neither. Inside a band both bounds are excluded with a little slack:
    // above a minimum of 0, a height of 0.000005 still counts as on the bound, while 0.00002 is
    // inside.
    struct Case {
        int wave;
        double zmin, zmax, z;
        float a, b;
    } cases[] = {
        {wind_axis_none, noone, noone, 5, 0, 0},
        {wind_axis_y, noone, noone, -100, 0, 1},
        {wind_axis_all, noone, noone, 100, 1, 1},
        {wind_axis_none, 0, 10, 5, 0, 0},
        {wind_axis_y, 0, 10, 5, 0, 1},
        {wind_axis_all, 0, 10, 5, 1, 1},
        {wind_axis_all, 0, 10, 0, 0, 0},
        {wind_axis_all, 0, 10, 10, 0, 0},
        {wind_axis_all, 0, 10, -1, 0, 0},
        {wind_axis_all, 0, 10, 11, 0, 0},
        {wind_axis_all, 0, 10, 0.000005, 0, 0},
        {wind_axis_all, 0, 10, 9.999995, 0, 0},
        {wind_axis_all, 0, 10, 0.00002, 1, 1},
        {wind_axis_all, -4, 10, -50, 1, 1},  // a bound of noone is no bound
        {wind_axis_all, -4.000001, -4, 50, 1, 1},
        {3, noone, noone, 5, 0, 0},
    };
    vertex_brightness = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << " band " << c.zmin << ".." << c.zmax << " z " << c.z);
        vertex_wave = c.wave;
        vertex_wave_zmin = c.zmin;
        vertex_wave_zmax = c.zmax;
        std::vector<VertexRead> v = written([&] { vertex_add(0, 0, c.z, 0, 0, 1, 0, 0); });
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].wave, (std::array<float, 4>{c.a, c.b, wave_level(0.5), 0}));
    }
}

// Brightness and light bleeding are kept as bytes, the nearest of 255 steps; values beyond 0 to
// 1, which files may hold, keep the nearer end, and not-a-number keeps 0.
TEST_F(VertexWriter, BrightnessAndLightBleedingAreKeptAsTheNearestByte) {
    struct Case {
        double value;
        int byte;
    } cases[] = {{0, 0}, {0.25, 64}, {0.5, 128}, {0.7, 179}, {1, 255}, {0.003, 1}, {0.999, 255},
                 {-0.5, 0}, {3, 255}, {1e300, 255}, {-1e300, 0}, {std::nan(""), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        vertex_brightness = c.value;
        std::vector<VertexRead> v = written([] { vertex_add(0, 0, 0, 0, 0, 1, 0, 0); });
        ASSERT_EQ(v.size(), 1u);
        // The component is read back as a fraction of 255. For 0.003 the nearest step is 0.765
        // rounded up to 1, so the wanted value is 1 / 255.
        EXPECT_EQ(v[0].wave[2], c.byte / 255.f);
    }
    // Every byte must survive the way to a fraction and back without drifting to a neighbour. The
    // brightness is still the not-a-number of the last case, which does no harm because only the
    // fourth component is read here.
    for (int byte = 0; byte < 256; ++byte) {
        vertex_light_bleeding = byte / 255.0;
        std::vector<VertexRead> v = written([] { vertex_add(0, 0, 0, 0, 0, 1, 0, 0); });
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].wave[3], byte / 255.f) << byte;
    }
}

TEST_F(VertexWriter, EveryBufferOpensWithThreeOriginVerticesOfTheStartUpState) {
    const int empty = keep(vbuffer_start());
    EXPECT_EQ(vbuffer_current, empty);
    EXPECT_EQ(vbuffer_done(), empty);
    EXPECT_EQ(vbuffer_current, empty);  // still naming the finished buffer

    const int shape = keep(vbuffer_start());
    // The state is raised after the buffer was opened and put back before it is closed. The three
    // opening vertices must therefore stay at zero, and only the fourth carries the flags 1, 1 and
    // the level of 0.7.
    vertex_wave = wind_axis_all;
    vertex_brightness = 0.7;
    vertex_add(1, 1, 1, 0, 0, 1, 0, 0);
    vertex_wave = wind_axis_none;
    vertex_brightness = 0;
    vbuffer_done(shape);

    for (int b : {empty, shape}) {
        std::vector<VertexRead> v = vertices_of(b);
        ASSERT_GE(v.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(v[i].position, (std::array<float, 3>{0, 0, 0}));
            EXPECT_EQ(v[i].normal, (std::array<float, 3>{0, 0, 0}));
            EXPECT_EQ(v[i].uv, (std::array<float, 2>{0, 0}));
            EXPECT_EQ(v[i].colour, (std::array<int, 4>{255, 255, 255, 255}));
            EXPECT_EQ(v[i].wave, (std::array<float, 4>{0, 0, 0, 0}));
        }
    }
    EXPECT_EQ(vertex_get_number(empty), 3);
    ASSERT_EQ(vertex_get_number(shape), 4);
    EXPECT_EQ(vertices_of(shape)[3].wave, (std::array<float, 4>{1, 1, wave_level(0.7), 0}));
}

TEST_F(VertexWriter, StartUpLogsBuildsTheThirtyTwoByteFormatAndResetsTheWriterState) {
    // Each global is first given a value that differs from its start-up one; otherwise the checks
    // below would pass even if nothing was reset.
    vertex_wave = wind_axis_all;
    vertex_wave_zmin = 1;
    vertex_wave_zmax = 2;
    vertex_brightness = 0.5;
    vertex_light_bleeding = 0.5;
    vertex_format_startup();
    EXPECT_EQ(vertex_format_get_stride(vertex_format), 32);
    EXPECT_EQ(vertex_wave, wind_axis_none);
    EXPECT_EQ(vertex_wave_zmin, noone);
    EXPECT_EQ(vertex_wave_zmax, noone);
    EXPECT_EQ(vertex_brightness, 0);
    EXPECT_EQ(vertex_light_bleeding, 0);
    std::string log;
    file_read_text(game_save_id + "log.txt", log);
    // The message is searched for instead of comparing the whole log, so other lines in it do not
    // matter.
    EXPECT_NE(log.find(" Create vertex format\n"), std::string::npos) << log;
}
