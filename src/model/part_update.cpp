#include "model/part_update.h"

// The derived values arrive with their own code; until then there is nothing to recompute.
void el_update_part(int) {}
