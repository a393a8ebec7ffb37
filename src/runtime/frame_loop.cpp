#include "runtime/frame_loop.h"

#include <SDL.h>

#include <array>
#include <csignal>
#include <cstdio>

#include "runtime/clock.h"
#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "runtime/hook.h"
#include "runtime/http.h"
#include "runtime/idle_work.h"
#include "runtime/input.h"
#include "runtime/input_queue.h"
#include "runtime/system_keys.h"
#include "runtime/views.h"
#include "runtime/window.h"
#include "runtime/window_mouse.h"

double fps = 0;
double fps_real = 0;
long long frames_run = 0;
bool last_pass_drawn = true;
long long drawn_passes = 0;

namespace {

bool end_requested = false;
volatile std::sig_atomic_t signal_received = 0;

void on_signal(int) { signal_received = 1; }

int sdl_button(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 3;
        default: return 0;
    }
}

// A key goes up as the code it went down as, even when Num Lock or the layout changed meanwhile.
void key_event(const SDL_KeyboardEvent& e, bool down) {
    static std::array<int, SDL_NUM_SCANCODES> down_as{};
    const SDL_Keysym& k = e.keysym;
    const int scancode = k.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return;
    const int now = keyboard_key_from_sdl(scancode, k.sym, k.mod);
    int& went_down_as = down_as[std::size_t(scancode)];
    if (down) {
        went_down_as = now;
        system_keys_key_down(now, e.repeat != 0);
    } else {
        system_keys_key_up(went_down_as == 0 ? now : went_down_as);
    }
}

// Frames still drawn after an event, a second's worth: the interface settles and eases for a
// while after input.
int frames_to_draw = 0;

// Every event that arrived joins the queue; the frame takes its share of them, and the input
// state stays as it is through Step and Draw. Whether any event arrived or waits.
bool gather_events() {
    static bool captured = false;
    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e)) {
        any = true;
        switch (e.type) {
            case SDL_QUIT: end_requested = true; break;
            case SDL_SYSWMEVENT: system_keys_window_message(e.syswm.msg); break;
            case SDL_TEXTINPUT: system_keys_text(e.text.text); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: key_event(e.key, e.type == SDL_KEYDOWN); break;
            case SDL_MOUSEMOTION: {
                const double scale = window_pixel_scale();
                input_queue_motion(e.motion.x * scale, e.motion.y * scale, e.motion.xrel, e.motion.yrel);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const double scale = window_pixel_scale();
                input_queue_button(sdl_button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, e.button.x * scale,
                                   e.button.y * scale);
                break;
            }
            case SDL_MOUSEWHEEL:
                input_queue_wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            case SDL_WINDOWEVENT:
                // Releases that happen elsewhere never arrive: nothing may stay held.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_queue_release_all();
                break;
            default: break;
        }
    }
    system_keys_events_done();
    if (input_queue_take_frame()) any = true;
    window_mouse_events_done();
    // Captured while a button is held, so a release outside the window still arrives.
    bool held = input_mouse_any_held();
    if (held != captured && window_exists()) {
        SDL_CaptureMouse(held ? SDL_TRUE : SDL_FALSE);
        captured = held;
    }
    if (signal_received) end_requested = true;
    return any || input_queue_waiting() > 0;
}

double frame_rate_unthrottled(Uint64 work_ticks, Uint64 ticks_per_second) {
    return double(ticks_per_second) / double(work_ticks > 0 ? work_ticks : 1);
}

}  // namespace

void game_end() { end_requested = true; }
bool game_end_requested() { return end_requested; }

bool frame_run_once(const AppHandlers& h) {
    frames_run++;
    clock_tick();
    const int second = room_speed > 0 ? room_speed : 60;
    if (gather_events()) frames_to_draw = second;
    hook_call(h.step, "AppHandlers.step");
    hook_call(h.async, "AppHandlers.async");
    // The hook runs every frame, so it always compares with the frame before.
    const bool changed = !h.changed || h.changed();
    const bool draw = changed || frames_to_draw > 0;
    if (frames_to_draw > 0) frames_to_draw--;
    last_pass_drawn = draw;
    if (!draw) {
        // The trace still tells the tests this pass ran, with the controls of the last frame drawn.
        control_trace_frame_end();
        return false;
    }
    drawn_passes++;
    application_surface_draw_begin();
    control_trace_frame_begin();
    hook_call(h.draw, "AppHandlers.draw");
    control_trace_frame_end();
    if (application_surface_draw_end()) window_swap();
    return true;
}

int run_program(const std::string& program_path, const AppHandlers& h) {
    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    paths_startup(program_path);
    control_trace_startup();
    clock_startup();
    if (!window_startup("Kelvora")) {
        std::fprintf(stderr, "Kelvora could not open its window: %s\n", SDL_GetError());
        return 1;
    }
    clock_tick();
    hook_call(h.create, "AppHandlers.create");
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    Uint64 second_start = next;
    int frames = 0;
    for (;;) {
        while (!end_requested) {
            const Uint64 work_start = SDL_GetPerformanceCounter();
            frame_run_once(h);
            fps_real = frame_rate_unthrottled(SDL_GetPerformanceCounter() - work_start, frequency);
            // Frames counted over each second.
            frames++;
            if (SDL_GetPerformanceCounter() - second_start >= frequency) {
                fps = frames;
                frames = 0;
                second_start = SDL_GetPerformanceCounter();
            }
            // Sleep until the next frame is due, the idle work done meanwhile; a late frame starts the
            // schedule afresh.
            Uint64 period = frequency / Uint64(room_speed > 0 ? room_speed : 60);
            next += period;
            Uint64 now = SDL_GetPerformanceCounter();
            if (next > now) {
                idle_sleep(double(next - now) / double(frequency));
            } else {
                next = now;
            }
        }
        // Without its handler the run ends, rather than never letting the user close it.
        if (!h.game_end) hook_missing("AppHandlers.game_end");
        if (!h.game_end || h.game_end()) break;
        // The user stays: a later close or signal asks again.
        end_requested = false;
        signal_received = 0;
        frames_to_draw = room_speed > 0 ? room_speed : 60;
        next = SDL_GetPerformanceCounter();
    }
    // A request still under way is stopped, not waited for.
    http_shutdown();
    window_shutdown();
    SDL_Quit();
    return 0;
}
