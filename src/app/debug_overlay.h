// The debug overlay that F12 switches: frame timing, window and interaction state, the model's
// paths and its element counts, in the lower left corner over everything else.
#pragma once
#include <string>

// The overlay's text as it stands now: 28 lines, each ending in " " and a line feed (an empty
// line in the line feed alone). Valid until the next call.
const std::string& debug_info_text();
// While debug_info is on, makes the whole window the content area and draws the text on a dark
// see-through box; window_draw calls it (through debug_draw_info_hook) after everything else.
void debug_draw_info();
