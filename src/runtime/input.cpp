#include "runtime/input.h"

std::string keyboard_string;
