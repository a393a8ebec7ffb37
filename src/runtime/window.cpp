#include "runtime/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace {
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
// Kept apart so boxes can set and read the caption when no window exists (unit tests).
std::string caption_text;
}  // namespace

bool window_startup(const std::string& caption) {
    if (window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    caption_text = caption;
    window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
    SDL_StartTextInput();
    return true;
}

void window_shutdown() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

void* window_handle() { return window; }
bool window_exists() { return window != nullptr; }

void window_set_caption(const std::string& caption) {
    caption_text = caption;
    if (window) SDL_SetWindowTitle(window, caption.c_str());
}

std::string window_get_caption() { return caption_text; }

int window_get_width() {
    if (!window) return 0;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int window_get_height() {
    if (!window) return 0;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void window_set_min_size(int width, int height) {
    if (window) SDL_SetWindowMinimumSize(window, width, height);
}

bool window_has_focus() {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void window_swap() {
    if (window) SDL_GL_SwapWindow(window);
}
