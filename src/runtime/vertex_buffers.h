// Vertex buffers, referred to by whole-number ids that are never handed out twice. The ids and
// their lifetime are kept here; the GPU storage arrives with the shape geometry.
#pragma once

int vertex_create_buffer();
// Unknown and already deleted ids are ignored.
void vertex_delete_buffer(int buffer);
bool vertex_buffer_exists(int buffer);
// How many buffers are alive: tests use it to find leaks.
int vertex_buffer_count();
