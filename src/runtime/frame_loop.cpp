#include "runtime/frame_loop.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>

#include "runtime/clock.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/window.h"

namespace {

bool end_requested = false;
volatile std::sig_atomic_t signal_received = 0;

void on_signal(int) { signal_received = 1; }

void gather_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: end_requested = true; break;
            case SDL_TEXTINPUT: keyboard_string += e.text.text; break;
            default: break;
        }
    }
    if (signal_received) end_requested = true;
}

}  // namespace

void game_end() { end_requested = true; }
bool game_end_requested() { return end_requested; }

void frame_run_once(const AppHandlers& h) {
    clock_tick();
    gather_events();
    if (h.step) h.step();
    if (h.async) h.async();
    if (h.draw) h.draw();
    window_swap();
}

int run_program(const std::string& program_path, const AppHandlers& h) {
    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    paths_startup(program_path);
    if (!window_startup("Kelvora")) {
        std::fprintf(stderr, "Kelvora could not open its window: %s\n", SDL_GetError());
        return 1;
    }
    clock_tick();
    if (h.create) h.create();
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    while (!end_requested) {
        frame_run_once(h);
        // Sleep until the next frame is due; a late frame starts the schedule afresh.
        Uint64 period = frequency / Uint64(room_speed > 0 ? room_speed : 60);
        next += period;
        Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) {
            SDL_Delay(Uint32((next - now) * 1000 / frequency));
        } else {
            next = now;
        }
    }
    if (h.game_end) h.game_end();
    window_shutdown();
    SDL_Quit();
    return 0;
}
