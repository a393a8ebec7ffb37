#include "runtime/window_mouse.h"

#include <SDL.h>

#include <cmath>

#include "runtime/input.h"
#include "runtime/window.h"

namespace {
// From a refused set until the end of the next frame's events.
bool holding = false;
}  // namespace

void window_mouse_set(double x, double y) {
    input_mouse_position(x, y);
    if (window_exists()) {
        const double scale = window_pixel_scale();
        const int gx = window_get_x() + int(std::lround(x / scale));
        const int gy = window_get_y() + int(std::lround(y / scale));
        if (SDL_WarpMouseGlobal(gx, gy) == 0) {
            holding = false;
            return;
        }
    }
    holding = true;
}

bool window_mouse_follow(double dx, double dy) {
    if (!holding) return false;
    const double scale = window_exists() ? window_pixel_scale() : 1;
    input_mouse_position(mouse_x + dx * scale, mouse_y + dy * scale);
    return true;
}

bool window_mouse_holding() { return holding; }

void window_mouse_events_done() {
    holding = false;
}
