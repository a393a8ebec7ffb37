#include "util/buffer_io.h"

int buffer_current = -1;
