// 3D plane shapes under a part, built from hand-made alpha arrays; every buffer a test keeps is
// deleted when it ends.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "model/geometry_fixture.h"
#include "model/plane_3d_generator.h"
#include "model/kept_buffers_fixture.h"

struct Plane3DTest : KeptBuffersTest {
    // A 3D plane of the unscaled size, at the part's origin.
    ModelElement& shape(double width, double height, std::initializer_list<std::pair<int, double>> values = {}) {
        ModelElement& s = plane_3d(part(root()).id);
        set(s, {{OFFSET_X, 0}, {OFFSET_Y, 0}, {OFFSET_Z, 0}, {SIZE_X, width}, {SIZE_Z, height}});
        set(s, values);
        walk();
        return s;
    }
    // Rows top first: '#' opaque, '~' alpha byte 254, anything else transparent.
    static AlphaArray alpha(std::initializer_list<const char*> rows) {
        std::vector<std::string> lines(rows.begin(), rows.end());
        AlphaArray a(int(lines[0].size()), int(lines.size()));
        for (int r = 0; r < a.rows; ++r)
            for (int c = 0; c < a.columns; ++c) {
                char ch = lines[std::size_t(r)][std::size_t(c)];
                a.at(c, r) = ch == '#' ? 1.0 : ch == '~' ? 254 / 255.0 : 0.0;
            }
        return a;
    }
    std::vector<VertexRead> build(const ModelElement& s, const AlphaArray& a, const vec3& angle = vec3(0)) {
        int b = model_shape_generate_plane_3d(s, angle, &a);
        EXPECT_NE(b, noone);
        kept.push_back(b);
        return vertices_of(b);
    }
    static int triangles(const std::vector<VertexRead>& v) { return int(v.size() - 3) / 3; }
};
