// Shape batches: the shapes of the model drawn with a few draw calls instead of one each. The
// parts of the drawing order fall into chunks of neighbouring parts, and each chunk keeps one
// vertex batch of its still shapes' triangles. A batched run is drawn with one part's matrix as
// the world matrix, and each shape's position and colours sit in its slot, so what changes from
// frame to frame is numbers, not draw calls. Parts share a chunk only when their matrices turn
// and scale alike, so any of their matrices draws every shape of the run the same.
//
// A chunk ends where a part's id says so (one in about a hundred), before a part whose shapes
// would take it past a block of slots, and before a part whose matrix differs: a change in one
// part rebuilds the chunks near it, never the whole model. A chunk's batch is built again when
// its shapes change (one added, removed, moved, hidden, rebuilt, given another image); the slot
// values are sent again when they change.
#pragma once
#include <span>
#include <vector>

#include "model/element_record.h"

// What the parts draw, in the drawing order: batched runs of shapes that share one image and
// one block of slots, and shapes drawn on their own (those that move every frame: hover bounce,
// face camera) or whose matrix does more than move them. Hidden shapes, shapes of hidden parts
// and shapes without a buffer are not in it.
struct ShapeRun {
    int shape = noone;  // drawn on its own; noone for a batched run
    int part = noone;   // the shape's part; for a batched run, a part whose matrix draws it
    int sprite = -1;    // a batched run's image
    int batch = -1, from = 0, to = 0;  // a batched run's buffers in the batch
    // A batched run's box in the world, where known: a pass may leave out a run whose box lies
    // outside its view.
    bool bounded = false;
    float least[3] = {}, most[3] = {};
};

// The runs of the parts (element ids, in drawing order), their batches brought up to date
// first. default_sprite is the image of shapes without a texture. With identity, each batched
// shape's identity colour is what it gives for the shape instead of its id; a negative one gives
// the colour alpha 0, which the shape programs do not draw. The slots keep their values apart
// per variant (below vertex_batch_variants): passes that give their shapes other values use
// another one and submit with it.
const std::vector<ShapeRun>& shape_batch_runs(std::span<const Value> parts, int default_sprite,
                                              double (*identity)(const ModelElement& part,
                                                                 const ModelElement& shape) = nullptr,
                                              int variant = 0);
// Forgets every batch (their GPU copies go; a model reset or a lost context).
void shape_batches_clear();
// The chunks kept.
int shape_batch_count();

// The world pass draws batches where it can; off, every shape is drawn on its own (tests compare
// the two).
extern bool shape_batches_enabled;
