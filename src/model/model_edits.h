// A count of the changes made to what the model file holds. A timed backup takes its snapshot
// over several frames and begins it again when the count moved in between, so a backup never
// holds half of an edit.
#pragma once
#include <cstdint>

#include "settings/model_state.h"

// Grows with every value an element is given and every change marked below.
inline std::uint64_t model_edits = 0;

// The model no longer matches its file.
inline void model_mark_changed() {
    app_model()->model_changed = true;
    ++model_edits;
}
