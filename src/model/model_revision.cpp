#include "model/model_revision.h"

std::uint64_t model_revision = 0;
