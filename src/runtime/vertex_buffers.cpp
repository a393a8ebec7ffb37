#include "runtime/vertex_buffers.h"

#include <unordered_set>

namespace {
std::unordered_set<int> alive;
int next_buffer = 0;
}  // namespace

int vertex_create_buffer() {
    int id = next_buffer++;
    alive.insert(id);
    return id;
}

void vertex_delete_buffer(int buffer) { alive.erase(buffer); }

bool vertex_buffer_exists(int buffer) { return alive.count(buffer) > 0; }

int vertex_buffer_count() { return int(alive.size()); }
