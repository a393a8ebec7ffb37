#include "runtime/window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "runtime/draw_batch.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"

namespace {
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
// Kept apart so boxes can set and read the caption when no window exists (unit tests).
std::string caption_text;
int min_width = 0, min_height = 0;

// The system cursors, made on first use and kept; the one shown, so a repeat costs nothing.
struct CursorShape {
    int constant;
    SDL_SystemCursor system;
    SDL_Cursor* made;
};
CursorShape cursor_shapes[] = {
    {cr_default, SDL_SYSTEM_CURSOR_ARROW, nullptr},     {cr_beam, SDL_SYSTEM_CURSOR_IBEAM, nullptr},
    {cr_size_ns, SDL_SYSTEM_CURSOR_SIZENS, nullptr},    {cr_size_nwse, SDL_SYSTEM_CURSOR_SIZENWSE, nullptr},
    {cr_size_we, SDL_SYSTEM_CURSOR_SIZEWE, nullptr},    {cr_handpoint, SDL_SYSTEM_CURSOR_HAND, nullptr},
    {cr_size_all, SDL_SYSTEM_CURSOR_SIZEALL, nullptr},
};
int cursor_current = cr_default;

// SDL closes the EGL libraries and their driver when video closes; kept loaded to the end, what
// they still hold at exit stays theirs for the leak check rather than an unknown module's.
void keep_egl_libraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* into) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "EGL") || std::strstr(name, "_dri.so")))
                static_cast<std::vector<std::string>*>(into)->push_back(name);
            return 0;
        },
        &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// The size the window opens at where the screen has room for it.
constexpr int window_start_width = 1280, window_start_height = 800;

bool back_buffer_kept = false;
bool picture_lost = true;

int SDLCALL watch_window(void*, SDL_Event* e) {
    if (e->type != SDL_WINDOWEVENT) return 1;
    switch (e->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: picture_lost = true; break;
        default: break;
    }
    return 1;
}

// EGL keeps the back buffer through a swap when asked, where the configuration allows it.
bool keep_back_buffer() {
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint id = 0, found = 0, types = 0, behaviour = 0;
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE ||
        !eglQuerySurface(display, surface, EGL_CONFIG_ID, &id))
        return false;
    const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
    EGLConfig config = nullptr;
    if (!eglChooseConfig(display, wanted, &config, 1, &found) || found != 1 ||
        !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &types) || !(types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT))
        return false;
    return eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
           eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
}

bool minimised() { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0; }

void drawable_size(int& w, int& h) {
    w = h = 0;
    if (!window || minimised()) return;
    SDL_GL_GetDrawableSize(window, &w, &h);
}
}  // namespace

WindowRect window_fit(const WindowRect& usable, int width, int height, const WindowBorders& borders) {
    const int room_w = usable.width - borders.left - borders.right, room_h = usable.height - borders.top - borders.bottom;
    WindowRect out;
    out.width = std::max(1, std::min(width, room_w));
    out.height = std::max(1, std::min(height, room_h));
    out.x = usable.x + borders.left + (room_w - out.width) / 2;
    out.y = usable.y + borders.top + (room_h - out.height) / 2;
    return out;
}

bool window_startup(const std::string& caption) {
    if (window) return true;
    // On X11 the context comes through EGL: the GLX path makes and drops a whole context only to
    // read the extension list before the window exists, the largest part of opening the window
    // on the software renderer. SDL_VIDEO_X11_FORCE_EGL=0 in the environment still picks GLX.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    caption_text = caption;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // On a small screen a window of the full size would open partly off it, its corners (the
    // menu, undo and redo) out of reach.
    WindowRect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_start_width, window_start_height};
    SDL_Rect usable{};
    const bool bounded = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    if (bounded) place = window_fit({usable.x, usable.y, usable.w, usable.h}, window_start_width, window_start_height, {});
    window = SDL_CreateWindow(caption.c_str(), place.x, place.y, place.width, place.height, flags);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
        // A system without EGL: the window is made again through GLX.
        if (window) SDL_DestroyWindow(window);
        SDL_GL_UnloadLibrary();
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        window = SDL_CreateWindow(caption.c_str(), place.x, place.y, place.width, place.height, flags);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
    }
    if (!window) return false;
    if (context && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) keep_egl_libraries();
    if (!context) {
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    // A window manager's frame is known once the window is shown: it must fit on the screen too.
    if (WindowBorders frame; bounded && SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom,
                                                                 &frame.right) == 0 &&
                             frame.top + frame.left + frame.bottom + frame.right > 0) {
        place = window_fit({usable.x, usable.y, usable.w, usable.h}, window_start_width, window_start_height, frame);
        SDL_SetWindowSize(window, place.width, place.height);
        SDL_SetWindowPosition(window, place.x, place.y);
    }
    SDL_GL_MakeCurrent(window, context);
    gpu_context_created();
    back_buffer_kept = SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) && keep_back_buffer();
    picture_lost = true;
    SDL_AddEventWatch(watch_window, nullptr);
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
    SDL_StartTextInput();
    // The window system's own messages tell which keys it holds (runtime/system_keys.h).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

void window_shutdown() {
    for (CursorShape& shape : cursor_shapes) {
        if (shape.made) SDL_FreeCursor(shape.made);
        shape.made = nullptr;
    }
    cursor_current = cr_default;
    SDL_DelEventWatch(watch_window, nullptr);
    back_buffer_kept = false;
    if (context) gpu_context_closing();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

void* window_handle() { return window; }
bool window_exists() { return window != nullptr; }

void window_set_caption(const std::string& caption) {
    // Set every Step: only a change reaches the window system.
    if (caption == caption_text) return;
    caption_text = caption;
    if (window) SDL_SetWindowTitle(window, caption.c_str());
}

std::string window_get_caption() { return caption_text; }

int window_get_width() {
    int w, h;
    drawable_size(w, h);
    return w;
}

int window_get_height() {
    int w, h;
    drawable_size(w, h);
    return h;
}

int window_get_x() {
    int x = 0, y = 0;
    if (window) SDL_GetWindowPosition(window, &x, &y);
    return x;
}

int window_get_y() {
    int x = 0, y = 0;
    if (window) SDL_GetWindowPosition(window, &x, &y);
    return y;
}

double window_pixel_scale() {
    if (!window) return 1;
    int points = 0, pixels = 0, h = 0;
    SDL_GetWindowSize(window, &points, &h);
    SDL_GL_GetDrawableSize(window, &pixels, &h);
    return points > 0 && pixels > 0 ? double(pixels) / points : 1;
}

void window_set_rectangle(int x, int y, int width, int height) {
    if (!window || width <= 0 || height <= 0) return;
    if (x != window_get_x() || y != window_get_y()) SDL_SetWindowPosition(window, x, y);
    if (width != window_get_width() || height != window_get_height()) {
        double scale = window_pixel_scale();
        SDL_SetWindowSize(window, int(width / scale + 0.5), int(height / scale + 0.5));
    }
}

void window_set_min_size(int width, int height) {
    min_width = width;
    min_height = height;
    if (window) SDL_SetWindowMinimumSize(window, width, height);
}

void window_set_min_width(int width) { window_set_min_size(width, min_height); }
void window_set_min_height(int height) { window_set_min_size(min_width, height); }

void display_reset(int, bool vsync) {
    if (!window) return;
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
}

void window_set_cursor(int cursor) {
    if (cursor == cursor_current) return;
    cursor_current = cursor;
    if (!window) return;
    if (cursor == cr_none) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    CursorShape* shape = &cursor_shapes[0];
    for (CursorShape& s : cursor_shapes)
        if (s.constant == cursor) shape = &s;
    if (!shape->made) shape->made = SDL_CreateSystemCursor(shape->system);
    if (shape->made) SDL_SetCursor(shape->made);
    SDL_ShowCursor(SDL_ENABLE);
}

int window_get_cursor() { return cursor_current; }

bool window_has_focus() {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void window_swap() {
    draw_batch_flush();
    if (window) SDL_GL_SwapWindow(window);
}

bool window_back_buffer_kept() { return back_buffer_kept; }

bool window_picture_lost() { return std::exchange(picture_lost, false); }

namespace {

// The display's dots per inch across (or down); 0 when the system gives none.
double display_dpi(bool across) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    float horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, nullptr, &horizontal, &vertical) != 0) return 0;
    return across ? horizontal : vertical;
}

double dpi_or_default(double dpi) { return dpi > 0 ? dpi : 96; }

}  // namespace

double display_get_dpi_x() { return dpi_or_default(display_dpi(true)); }
double display_get_dpi_y() { return dpi_or_default(display_dpi(false)); }
