// Keyboard and mouse state, filled from SDL events by the frame loop; plain data, so tests set it.
#pragma once
#include <string>

// The text typed since it was last emptied.
extern std::string keyboard_string;
