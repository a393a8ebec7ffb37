// The derived state of parts and shapes, recomputed from their value tables.
#pragma once

// Recomputes the derived state of the record (the model root or a part) and of everything below
// it; run on the model root it covers the whole tree.
void el_update_part(int record);
