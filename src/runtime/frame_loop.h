// The host's frame loop: makes the window, runs the application's Create handler, then each
// frame gathers SDL events, runs Step, delivers asynchronous replies, runs Draw and swaps,
// paced at room_speed; Game End runs once when the run ends.
#pragma once
#include <string>

struct AppHandlers {
    void (*create)() = nullptr;
    void (*step)() = nullptr;
    void (*draw)() = nullptr;
    void (*game_end)() = nullptr;
    void (*async)() = nullptr;  // delivers the replies that have arrived
};

void frame_loop_set_handlers(const AppHandlers& handlers);
int run_program(const std::string& program_path);
// Ends the run after the current handler: Game End follows.
void game_end();
bool game_end_requested();
