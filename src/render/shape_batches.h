// Shape batches: the shapes of a part drawn with a few draw calls instead of one each. A part
// keeps one vertex batch of its still shapes' triangles; a batched run is drawn with the part's
// matrix as the world matrix, and each shape's position and colours sit in its slot, so what
// changes from frame to frame is numbers, not draw calls. The batch is
// built again when the part's shapes change (one added, removed, moved, hidden, rebuilt, given
// another image); the slot values are sent again when they change.
#pragma once
#include <vector>

#include "model/element_record.h"

// What a part draws, in the order of its shape list: batched runs of shapes that share one image
// and one block of slots, and shapes drawn on their own (those that move every frame: hover
// bounce, face camera) or whose matrix does more than move them. Hidden shapes and shapes
// without a buffer are not in it.
struct ShapeRun {
    int shape = noone;  // drawn on its own; noone for a batched run
    int sprite = -1;    // a batched run's image
    int batch = -1, from = 0, to = 0;  // a batched run's buffers in the batch
};

// The part's runs, its batch brought up to date first. default_sprite is the image of shapes
// without a texture. With identity, each batched shape's identity colour is what it gives for
// the shape instead of its id; a negative one gives the colour alpha 0, which the shape
// program does not draw.
const std::vector<ShapeRun>& shape_batch_runs(const ModelElement& part, int default_sprite,
                                              double (*identity)(const ModelElement& shape) = nullptr);
// Forgets the batches of parts that no longer exist.
void shape_batches_tidy();
// Forgets every batch (their GPU copies go; a model reset or a lost context).
void shape_batches_clear();
int shape_batch_count();

// The world pass draws batches where it can; off, every shape is drawn on its own (tests compare
// the two).
extern bool shape_batches_enabled;
