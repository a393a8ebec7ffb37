// The life of a vertex buffer in the program's format: started with an opening degenerate
// triangle, written through vertex_add, finished and frozen, drawn, destroyed.
#pragma once
#include "runtime/draw_primitives.h"
#include "runtime/maths.h"
#include "util/vectors.h"

// The vertices of the opening triangle, which draws nothing.
constexpr int vbuffer_lead_vertices = 3;

// A new buffer, made vbuffer_current and begun, holding three vertices at the origin with zero
// normal and texture coordinate, white, written with the writer state in force.
int vbuffer_start();
// Ends and freezes the buffer (by default vbuffer_current) and returns it; it can be drawn, not
// written. vbuffer_current keeps naming it.
int vbuffer_done(int vbuffer);
int vbuffer_done();
// Frees a built vertex buffer.
void vbuffer_destroy(int vbuffer);
// Draws the buffer as a triangle list with no base texture, under the world matrix as it is,
// which is neither read nor changed. noone draws nothing.
void vbuffer_render(int vbuffer);
// Draws the buffer placed by matrix_create(position, rotation, scale), then puts the world
// matrix that was set back. noone draws nothing and leaves the world matrix alone.
void vbuffer_render(int vbuffer, const point3D& position, const vec3& rotation = vec3(0),
                    const vec3& scale = vec3(1), int primitive = pr_trianglelist);
// Draws the buffer as a triangle list under the matrix, then leaves the world matrix at the
// identity.
void vbuffer_render_matrix(int vbuffer, const mat4& matrix);
