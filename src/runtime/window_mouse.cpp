#include "runtime/window_mouse.h"

#include <SDL.h>

#include <cmath>

#include "runtime/input.h"
#include "runtime/window.h"

namespace {
// From a refused set until the end of the next frame's events.
bool holding = false;
// Where the pointer was last known to be, in window pixels: the last event's place, or where a
// set put it.
bool placed = false;
double place_x = 0, place_y = 0;
// What the mouse moved after the last event was taken and before a set put the pointer back:
// the warp leaves it out of every later event, so it is added to the places of the next
// frame's events.
double carry_x = 0, carry_y = 0;
}  // namespace

void window_mouse_set(double x, double y) {
    if (window_exists()) {
        const double scale = window_pixel_scale();
        double moved_x = 0, moved_y = 0;
        if (placed) {
            // The system's events up to now, so that the pointer is found where it is, not
            // where the last events it read left it.
            SDL_PumpEvents();
            int now_x = 0, now_y = 0;
            SDL_GetGlobalMouseState(&now_x, &now_y);
            moved_x = (now_x - window_get_x()) * scale - place_x;
            moved_y = (now_y - window_get_y()) * scale - place_y;
        }
        const int gx = window_get_x() + int(std::lround(x / scale));
        const int gy = window_get_y() + int(std::lround(y / scale));
        if (SDL_WarpMouseGlobal(gx, gy) == 0) {
            holding = false;
            // Where the pointer went: the whole point nearest the place asked, or the screen's
            // edge nearest it.
            int at_x = gx, at_y = gy;
            SDL_GetGlobalMouseState(&at_x, &at_y);
            placed = true;
            place_x = (at_x - window_get_x()) * scale;
            place_y = (at_y - window_get_y()) * scale;
            carry_x = moved_x;
            carry_y = moved_y;
            input_mouse_position(x + moved_x, y + moved_y);
            return;
        }
    }
    placed = false;
    carry_x = carry_y = 0;
    input_mouse_position(x, y);
    holding = true;
}

void window_mouse_event_at(double x, double y) {
    placed = true;
    place_x = x;
    place_y = y;
    input_mouse_position(x + carry_x, y + carry_y);
}

bool window_mouse_follow(double dx, double dy) {
    if (!holding) return false;
    const double scale = window_exists() ? window_pixel_scale() : 1;
    input_mouse_position(mouse_x + dx * scale, mouse_y + dy * scale);
    return true;
}

bool window_mouse_holding() { return holding; }

void window_mouse_moved_elsewhere() { placed = false; }

void window_mouse_events_done() {
    holding = false;
    carry_x = carry_y = 0;
}
