/*
 * Reads and places the pointer through SDL until a placement fails; from then on one stored pair
 * of coordinates serves reads, sets and motion, and nothing here switches back.
 */
#include "runtime/display_mouse.h"

#include <SDL.h>

#include "runtime/window.h"
#include "runtime/window_mouse.h"

namespace {
bool relative = false;
double stand_in_x = 0, stand_in_y = 0;

bool system_pointer() { return !relative && window_exists(); }
}  // namespace

double display_mouse_get_x() {
    if (!system_pointer()) return stand_in_x;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return x;
}

double display_mouse_get_y() {
    if (!system_pointer()) return stand_in_y;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return y;
}

void display_mouse_set(double x, double y) {
    if (system_pointer() && SDL_WarpMouseGlobal(int(x), int(y)) == 0) {
        window_mouse_moved_elsewhere();
        return;
    }
    relative = true;
    stand_in_x = x;
    stand_in_y = y;
}

void display_mouse_motion(double dx, double dy) {
    if (!relative) return;
    stand_in_x += dx;
    stand_in_y += dy;
}

bool display_mouse_relative() { return relative; }
