/*
 * Gives the header's inline bump functions their two shared counters, starting at zero.
 */
#include "model/model_revision.h"

std::uint64_t model_revision = 0;
std::uint64_t model_selection_changes = 0;
