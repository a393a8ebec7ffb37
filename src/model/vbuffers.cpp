/*
 * Builds vertex buffers and draws them. vertex_format_startup must have run before vbuffer_start,
 * which makes its buffer the target of vertex_add until vbuffer_done closes it, so one buffer is
 * filled at a time. The drawing forms differ mainly in the world matrix they use and leave behind.
 */
#include "model/vbuffers.h"

#include "model/vertex_format.h"
#include "model/vertex_writer.h"
#include "runtime/value.h"
#include "runtime/vertex_buffers.h"
#include "util/matrices.h"

int vbuffer_start() {
    vbuffer_current = vertex_create_buffer();
    vertex_begin(vbuffer_current, vertex_format);
    // Three vertices make one whole triangle, so the triangles written after them stay aligned in
    // a triangle list.
    for (int i = 0; i < vbuffer_lead_vertices; ++i) vertex_add(0, 0, 0, 0, 0, 0, 0, 0);
    return vbuffer_current;
}

int vbuffer_done(int vbuffer) {
    vertex_end(vbuffer);
    vertex_freeze(vbuffer);
    return vbuffer;
}

int vbuffer_done() { return vbuffer_done(vbuffer_current); }

void vbuffer_destroy(int vbuffer) { vertex_delete_buffer(vbuffer); }

void vbuffer_render(int vbuffer) {
    if (vbuffer == noone) return;
    vertex_submit(vbuffer, pr_trianglelist, -1);
}

void vbuffer_render(int vbuffer, const point3D& position, const vec3& rotation, const vec3& scale, int primitive) {
    if (vbuffer == noone) return;
    const mat4 saved = matrix_get(matrix_world);
    matrix_set(matrix_world, matrix_create(position, rotation, scale));
    vertex_submit(vbuffer, primitive, -1);
    matrix_set(matrix_world, saved);
}

void vbuffer_render_matrix(int vbuffer, const mat4& matrix) {
    matrix_set(matrix_world, matrix);
    vertex_submit(vbuffer, pr_trianglelist, -1);
    matrix_world_reset();
}
