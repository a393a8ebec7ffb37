// Data/window.so: window operations the program binds at start-up. The program's SDL_Window
// pointer arrives unchanged in the one (text-typed) argument.
#include <SDL.h>

extern "C" {

double window_maximize(const char* handle) {
    SDL_Window* window = reinterpret_cast<SDL_Window*>(const_cast<char*>(handle));
    if (!window) return 0;
    SDL_MaximizeWindow(window);
    return 1;
}

double window_set_focus(const char* handle) {
    SDL_Window* window = reinterpret_cast<SDL_Window*>(const_cast<char*>(handle));
    if (!window) return 0;
    SDL_RaiseWindow(window);
    return SDL_SetWindowInputFocus(window) == 0 ? 1 : 0;
}

}  // extern "C"
