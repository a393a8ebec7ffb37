// Reading a decoded model file (the tree json_load gives) into the element tree. Every reader is
// lenient: a key that is absent, of another kind or not a finite number takes its default. A
// part or shape that lacks what it needs is refused with one log line; the refusal goes up
// through every enclosing reader, and the model root stops reading further parts, keeping those
// read before. The readers never destroy the decoded tree: their caller does, once.
#pragma once
#include <cstdint>

#include "runtime/value.h"

// Reads the root object into the target: the model root (opening a model) or a new part element
// (importing one; its name, texture, skin flag and scale land on it, not on the root). The
// target's top-level parts are appended to its part list in file order, each sorted into
// render_list by depth; every shape is flagged for a vertex buffer. noone when a part was
// refused, or when the root has no "parts" list (then nothing is read); otherwise 0. The log
// text of the refusal is kept in app->model_load_error ("" when none).
int model_load_model(int target, const Value& map);
// A new part under parent (the root, an import target or a part) from the part object, with its
// shapes and child parts; the caller appends it. noone, and nothing of it left, when refused.
int model_load_part(int parent, const Value& map);
// A new shape under the part from the shape object, flagged for a vertex buffer; the caller
// appends it. noone, and nothing of it left, when refused.
int model_load_shape(int part, const Value& map);
// How many records reading the decoded model may make at most: its parts and shapes, and a
// texture for every texture key. An open checks that they fit before it lets go of the open model.
std::int64_t model_records_needed(const Value& map);
// How many shapes reading the decoded model may make at most.
std::int64_t model_shapes_needed(const Value& map);
// Both counts from one walk of the decoded model.
struct ModelNeeds {
    std::int64_t records = 0, shapes = 0;
};
ModelNeeds model_needs(const Value& map);
