#include "runtime/frame_loop.h"

namespace {
AppHandlers handlers;
bool end_requested = false;
}  // namespace

void frame_loop_set_handlers(const AppHandlers& h) { handlers = h; }
void game_end() { end_requested = true; }
bool game_end_requested() { return end_requested; }

int run_program(const std::string&) { return 0; }
