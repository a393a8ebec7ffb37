// Writing one vertex into vbuffer_current, with the wind, brightness and light bleeding of the
// writer state (model/vertex_format.h).
#pragma once
#include "runtime/vertex_buffers.h"
#include "util/vectors.h"

// Colour and alpha come together or not at all; without them the vertex is white (-1) with
// alpha 1. The normal and texture coordinate are stored as given.
void vertex_add(double x, double y, double z, double nx, double ny, double nz, double u, double v, int colour,
                double alpha);
inline void vertex_add(double x, double y, double z, double nx, double ny, double nz, double u, double v) {
    vertex_add(x, y, z, nx, ny, nz, u, v, -1, 1);
}
inline void vertex_add(const point3D& position, const vec3& normal, const vec2& uv, int colour, double alpha) {
    vertex_add(position[0], position[1], position[2], normal[0], normal[1], normal[2], uv[0], uv[1], colour, alpha);
}
inline void vertex_add(const point3D& position, const vec3& normal, const vec2& uv) {
    vertex_add(position, normal, uv, -1, 1);
}

// The vertex vertex_add writes, made once for a corner several triangles share; written with
// vertex_whole(vbuffer_current, ...).
VertexWhole vertex_make(double x, double y, double z, double nx, double ny, double nz, double u, double v, int colour,
                        double alpha);
inline VertexWhole vertex_make(const point3D& position, const vec3& normal, const vec2& uv, int colour, double alpha) {
    return vertex_make(position[0], position[1], position[2], normal[0], normal[1], normal[2], uv[0], uv[1], colour,
                       alpha);
}

// The wind flags (A, B) of a vertex at height z under the writer state: none for wave 0 or a
// z on or outside a bound (within 0.00001); (0, 1) for wind_axis_y, (1, 1) for wind_axis_all.
vec2 vertex_wind_flags(double z);
