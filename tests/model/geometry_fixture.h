// Buffers built in the program's vertex format, read back vertex by vertex. Every buffer a test
// keeps is deleted when it ends, and the writer state is back at its start-up values.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "model/vbuffers.h"
#include "model/vertex_format.h"
#include "runtime/vertex_buffers.h"
#include "util/vectors.h"

struct VertexRead {
    std::array<float, 3> position, normal;
    std::array<int, 4> colour;  // bytes R, G, B, A
    std::array<float, 2> uv;
    std::array<float, 4> wave;
};

// A normal as the vertex keeps it: three 10-bit signed steps of 1/511, x lowest.
inline std::array<float, 3> direction_of(const std::uint8_t* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    std::array<float, 3> out;
    for (int i = 0; i < 3; ++i) {
        int step = int((word >> (10 * i)) & 0x3FFu);
        if (step >= 512) step -= 1024;
        out[std::size_t(i)] = float(step) / 511.f;
    }
    return out;
}

inline std::vector<VertexRead> vertices_of(int buffer) {
    const std::vector<std::uint8_t> bytes = vertex_get_bytes(buffer);
    std::vector<VertexRead> out(bytes.size() / vertex_stride);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint8_t* p = bytes.data() + i * vertex_stride;
        std::memcpy(out[i].position.data(), p + vertex_offset_position, 12);
        out[i].normal = direction_of(p + vertex_offset_normal);
        for (int c = 0; c < 4; ++c) out[i].colour[std::size_t(c)] = p[vertex_offset_colour + c];
        std::memcpy(out[i].uv.data(), p + vertex_offset_texcoord, 8);
        for (int c = 0; c < 4; ++c) out[i].wave[std::size_t(c)] = p[vertex_offset_wave + c] / 255.f;
    }
    return out;
}

// How near a kept normal comes to the direction given: 10 bits a component.
constexpr double normal_tolerance = 2.5e-3;

// A kept normal against the direction of the one given (any length; zero stays zero).
template <class Direction>
void expect_normal(const std::array<float, 3>& got, const Direction& want) {
    const double length = std::sqrt(double(want[0]) * want[0] + double(want[1]) * want[1] + double(want[2]) * want[2]);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], length > 0 ? want[k] / length : 0.0, normal_tolerance) << "component " << k;
}

// A wave value as a vertex keeps it: a byte the programs read as 0 to 1.
inline float wave_level(double value) { return float(std::lround(value * 255)) / 255.f; }

inline vec3 as_vec3(const std::array<float, 3>& a) { return vec3(a[0], a[1], a[2]); }

struct GeometryTest : ::testing::Test {
    int buffers_before = 0;
    std::vector<int> kept;

    void SetUp() override {
        if (vertex_format < 0) vertex_format_startup();
        buffers_before = vertex_buffer_count();
    }
    void TearDown() override {
        for (int b : kept) vbuffer_destroy(b);
        EXPECT_EQ(vertex_buffer_count(), buffers_before);
        vertex_wave = 0;
        vertex_wave_zmin = vertex_wave_zmax = -4;
        vertex_brightness = 0;
        vertex_light_bleeding = 0;
    }
    int keep(int buffer) {
        kept.push_back(buffer);
        return buffer;
    }
    // The vertices a buffer gets from write, after the three that every buffer starts with.
    template <class Write>
    std::vector<VertexRead> written(Write write) {
        vbuffer_start();
        write();
        std::vector<VertexRead> all = vertices_of(keep(vbuffer_done()));
        EXPECT_GE(all.size(), 3u);
        return std::vector<VertexRead>(all.begin() + 3, all.end());
    }
};
