// A part with one shape, whose generated buffer is read back vertex by vertex. Buffers a test
// builds are freed when it ends.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/block_generator.h"
#include "model/geometry_fixture.h"
#include "model/plane_generator.h"
#include "model/kept_buffers_fixture.h"

struct GeneratorTest : KeptBuffersTest {
    // A shape of the kind in a part of its own; both take the values, then the tree is walked.
    ModelElement& shape_in_part(int kind, std::initializer_list<std::pair<int, double>> part_values,
                                std::initializer_list<std::pair<int, double>> shape_values) {
        ModelElement& p = part(root());
        set(p, part_values);
        ModelElement& s = make(kind, p.id);
        set(s, shape_values);
        walk();
        return s;
    }
    std::vector<VertexRead> block_vertices(const ModelElement& s, const vec3& angle) {
        return vertices_of(keep(model_shape_generate_block(s, angle)));
    }
    std::vector<VertexRead> plane_vertices(const ModelElement& s, const vec3& angle) {
        return vertices_of(keep(model_shape_generate_plane(s, angle)));
    }
    int keep(int buffer) {
        kept.push_back(buffer);
        return buffer;
    }
};

inline double degrees(double radians) { return radians * 180 / 3.14159265358979323846; }
// How far a vertex's normal has turned from straight up, in degrees, and how near a kept
// normal (10 bits a component) comes to it.
inline double turn(const VertexRead& r) {
    return degrees(std::atan2(std::hypot(double(r.normal[0]), double(r.normal[2])), double(r.normal[1])));
}
constexpr double turn_tolerance = 0.15;

// The face normal the triangle writer gives the triangle starting at vertex i.
inline vec3 face_normal(const std::vector<VertexRead>& v, std::size_t i) {
    const vec3 p1 = as_vec3(v[i].position), p2 = as_vec3(v[i + 1].position), p3 = as_vec3(v[i + 2].position);
    return vec3_cross(point3D_sub(p1, p2), point3D_sub(p2, p3));
}

inline bool all_finite(const std::vector<VertexRead>& v) {
    for (const VertexRead& r : v) {
        for (float x : r.position)
            if (!std::isfinite(x)) return false;
        for (float x : r.normal)
            if (!std::isfinite(x)) return false;
        for (float x : r.uv)
            if (!std::isfinite(x)) return false;
    }
    return true;
}
