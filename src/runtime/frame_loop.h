// The host's frame loop: each frame gathers SDL events, runs Step, delivers the asynchronous
// replies that have arrived, runs Draw and swaps, paced at room_speed. Game End runs when the
// run is to end: the window closed, SIGTERM, or game_end during Create; it may keep the run
// going (the user chose to stay), and then runs again at the next request.
#pragma once
#include <string>

// Each is required (runtime/hook.h) but changed, whose absence means every frame is drawn.
struct AppHandlers {
    void (*create)() = nullptr;  // makes the application record; its Create runs the start-up
    void (*step)() = nullptr;
    void (*async)() = nullptr;
    void (*draw)() = nullptr;
    // False keeps the program running.
    bool (*game_end)() = nullptr;
    // Whether anything the window shows may differ from the previous frame's picture; called
    // once a frame after the replies. Without it every frame is drawn.
    bool (*changed)() = nullptr;
};

// Sets the paths, makes the window, runs Create and the frames; the process's exit status.
int run_program(const std::string& program_path, const AppHandlers& handlers);
// Frames drawn in the last whole second of the run (tests set it).
extern double fps;
// The frame rate the loop could reach without waiting: one second over the last frame's work.
extern double fps_real;
// Frames begun since the run began: one a pass of the loop, whether or not it draws.
extern long long frames_run;
// Whether the pass before the current one drew (true until one draws nothing). A Step rule of
// the kind "the control was not in the last Draw, so it has gone" acts only after a drawn pass:
// a pass that draws nothing, a second after the last input, takes nothing away.
extern bool last_pass_drawn;
// Passes that drew, the one drawing now included.
extern long long drawn_passes;

// Runs one frame: events, Step, replies, Draw into the application surface where its picture
// changed, showing that in the window, swap (tests drive frames with it). Draw and the swap are
// left out, the last picture staying on screen, when handlers.changed says nothing changed and
// no event arrived for a second; the swap also when Draw changed no pixel. Returns whether the
// frame was drawn (Draw ran).
bool frame_run_once(const AppHandlers& handlers);
// Ends the run after the current handler.
void game_end();
bool game_end_requested();
