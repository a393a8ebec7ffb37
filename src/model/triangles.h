// Triangles and lines written into vbuffer_current through vertex_add.
#pragma once
#include <optional>

#include "runtime/maths.h"
#include "runtime/value.h"
#include "util/vectors.h"

// Corners as points. Without normals each corner takes (p1 - p2) x (p2 - p3), not normalised;
// normals are given all three or not at all (a missing second or third one takes the first).
// A colour of noone gives white with alpha 1 whatever the alpha. A matrix moves the corners as
// points and turns the normals as directions, which are then made unit length (a zero one
// stays zero). flip trades the first two corners with their texture coordinates and normals
// and negates the normals. The arguments are never changed.
void vbuffer_add_triangle(const point3D& p1, const point3D& p2, const point3D& p3, const vec2& t1, const vec2& t2,
                          const vec2& t3, const std::optional<vec3>& n1 = std::nullopt,
                          const std::optional<vec3>& n2 = std::nullopt, const std::optional<vec3>& n3 = std::nullopt,
                          int colour = noone, double alpha = 1, bool flip = false, const mat4* matrix = nullptr);
// Corners as reals. One normal (p1 - p2) x (p2 - p3) of the corners after the matrix, never
// normalised; flip trades the first two corners with their texture coordinates and negates it.
void vbuffer_add_triangle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                          double z3, double u1, double v1, double u2, double v2, double u3, double v3,
                          int colour = noone, double alpha = 1, bool flip = false, const mat4* matrix = nullptr);

// Two vertices, at from and to, with zero normal and texture coordinate, the colour and alpha 1.
void vbuffer_add_line(const point3D& from, const point3D& to, int colour);
