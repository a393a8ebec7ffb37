/*
 * Loads Xlib and the XTest library at run time and sends made-up pointer, button and key events
 * over a display connection of its own. The senders share one function table, filled the first
 * time any of them needs it, and return without effect while its display is null. Key events go to
 * whichever window has the focus, so fake_input_ready comes before the first key.
 */
#include "support/fake_input.h"

#include <SDL.h>
#include <dlfcn.h>

#include "runtime/window.h"

namespace {

// A non-null display means that both libraries and all the functions were found, so testing
// display alone is enough before calling through any pointer here.
struct FakeInput {
    void* display = nullptr;
    int (*sync)(void*, int) = nullptr;
    unsigned char (*keycode)(void*, unsigned long) = nullptr;
    int (*motion)(void*, int, int, int, unsigned long) = nullptr;
    int (*move)(void*, int, int, unsigned long) = nullptr;
    int (*key)(void*, unsigned, int, unsigned long) = nullptr;
    int (*button)(void*, unsigned, int, unsigned long) = nullptr;
};

// Filled once, and a failure is kept as well: later calls do not try again. The libraries stay
// open because the pointers lead into them.
const FakeInput& fake() {
    static const FakeInput f = [] {
        FakeInput f;
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst) return f;
        auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
        f.sync = reinterpret_cast<int (*)(void*, int)>(dlsym(x11, "XSync"));
        f.keycode = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11, "XKeysymToKeycode"));
        f.motion = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst, "XTestFakeMotionEvent"));
        f.move = reinterpret_cast<int (*)(void*, int, int, unsigned long)>(dlsym(xtst, "XTestFakeRelativeMotionEvent"));
        f.key = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst, "XTestFakeKeyEvent"));
        f.button = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst, "XTestFakeButtonEvent"));
        if (open && f.sync && f.keycode && f.motion && f.move && f.key && f.button) f.display = open(nullptr);
        return f;
    }();
    return f;
}

}  // namespace

bool fake_input_ready() {
    // The first call decides the answer for good. Make it once the window exists: with no window
    // handle the focus step is skipped and not repeated.
    static const bool ready = [] {
        if (!fake().display) return false;
        // The window takes the keyboard, as a person's click or a window manager gives it.
        if (auto* window = static_cast<SDL_Window*>(window_handle())) SDL_SetWindowInputFocus(window);
        return true;
    }();
    return ready;
}

void fake_pointer_to(int x, int y) {
    const FakeInput& f = fake();
    if (!f.display) return;
    // XTest takes screen positions, so the window's corner is added: 10, 20 in a window at 100, 50
    // becomes 110, 70. Screen -1 is the one the pointer is on.
    f.motion(f.display, -1, window_get_x() + x, window_get_y() + y, 0);
    f.sync(f.display, 0);
}

void fake_key(unsigned long keysym, bool down) {
    const FakeInput& f = fake();
    if (!f.display) return;
    // XTest takes key codes, not symbols. Symbols on the same physical key give the same code, so
    // a capital letter needs Shift pressed separately.
    f.key(f.display, f.keycode(f.display, keysym), down ? 1 : 0, 0);
    // Synced, so the server has sent the event on to the program's connection when this returns.
    f.sync(f.display, 0);
}

void fake_pointer_by(int dx, int dy) {
    const FakeInput& f = fake();
    if (!f.display) return;
    f.move(f.display, dx, dy, 0);
    f.sync(f.display, 0);
}

void fake_button(bool down) {
    const FakeInput& f = fake();
    if (!f.display) return;
    f.button(f.display, 1, down ? 1 : 0, 0);
    f.sync(f.display, 0);
}
