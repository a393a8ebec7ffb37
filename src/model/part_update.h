// The derived state of parts and shapes, recomputed from their value tables.
#pragma once

// On the model root: recomputes the root, then every part below it depth first, each part's
// shapes before its child parts. On a part: the same from that part down, as if it were
// top-level (opening a model runs it on every part, newest first; the ancestors' walks then
// put each part in its place). A detached part, a shape or no record is left alone.
void el_update_part(int record);
