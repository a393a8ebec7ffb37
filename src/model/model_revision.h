// A count that grows with every change of what the model shows: values and what is derived from
// them, the tree and the order of its parts, the selection, the hidden and locked states, vertex
// buffers and texture images. Whatever is drawn from the model compares it with the count it
// drew, so the shared paths below bump it and no caller has to remember to.
#pragma once
#include <cstdint>

extern std::uint64_t model_revision;
inline void model_revision_bump() { ++model_revision; }

// How much of the count came from selection changes alone: what is drawn alike whatever is
// selected compares the count less these, and survives selecting everything.
extern std::uint64_t model_selection_changes;
inline void model_selection_bump() {
    ++model_revision;
    ++model_selection_changes;
}
inline std::uint64_t model_revision_unselected() { return model_revision - model_selection_changes; }
