// What a desktop does to windows that the tests' X server, having no window manager, does not:
//
//     window_tool close WINDOW    presses the window's close button: sends it WM_DELETE_WINDOW,
//                                 as a window manager does; exits 1 when the window does not take
//                                 that message (a window manager would then kill its client)
//     window_tool shown WINDOW    prints "yes" when the window is on the screen, "no" when it is
//                                 not (or no longer exists)
//     window_tool boxes WINDOW    prints the id of each shown window transient for WINDOW (the
//                                 message boxes shown over it), a line each
//     window_tool fonts [DIR]     adds DIR (a folder with a fonts.dir) to the X server's font
//                                 path, as a desktop with X fonts installed has them; without
//                                 DIR, gives the server back the font path it started with
//
// The X server also goes back to its own font path once its last client has gone.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool failed = false;

int note_error(Display* display, XErrorEvent* error) {
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "window_tool: %s\n", text);
    failed = true;
    return 0;
}

// A window that went while we looked is an answer, not an error to report.
int note_quietly(Display*, XErrorEvent*) {
    failed = true;
    return 0;
}

bool takes_delete(Display* display, Window window, Atom delete_window) {
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count)) return false;
    bool found = false;
    for (int i = 0; i < count; ++i) found |= protocols[i] == delete_window;
    XFree(protocols);
    return found;
}

int close_window(Display* display, Window window) {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!takes_delete(display, window, delete_window)) {
        std::fprintf(stderr, "window_tool: window 0x%lx does not take WM_DELETE_WINDOW\n", window);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return failed ? 1 : 0;
}

int shown(Display* display, Window window) {
    XWindowAttributes attributes;
    const bool viewable = XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    std::printf("%s\n", viewable && !failed ? "yes" : "no");
    return 0;
}

int list_boxes(Display* display, Window owner) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 1;
    for (unsigned i = 0; i < count; ++i) {
        Window for_window = 0;
        XWindowAttributes attributes;
        if (!XGetTransientForHint(display, children[i], &for_window) || for_window != owner) continue;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            std::printf("%lu\n", children[i]);
    }
    if (children) XFree(children);
    return 0;
}

int add_font_folder(Display* display, const char* folder) {
    if (!folder) {
        // An empty path is the server's own.
        XSetFontPath(display, nullptr, 0);
        XSync(display, False);
        return failed ? 1 : 0;
    }
    int count = 0;
    char** old = XGetFontPath(display, &count);
    std::vector<char*> path(old, old + count);
    const std::string wanted = folder;
    bool present = false;
    for (char* entry : path) present |= wanted == entry;
    if (!present) path.push_back(const_cast<char*>(folder));
    XSetFontPath(display, path.data(), int(path.size()));
    XSync(display, False);
    XFreeFontPath(old);
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool on_window = mode == "close" || mode == "shown" || mode == "boxes";
    if (!(on_window && argc == 3) && !(mode == "fonts" && (argc == 2 || argc == 3))) {
        std::fprintf(stderr, "usage: window_tool close WINDOW | shown WINDOW | boxes WINDOW | fonts [DIR]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::fprintf(stderr, "window_tool: cannot open the display\n"), 1;
    XSetErrorHandler(mode == "shown" || mode == "boxes" ? note_quietly : note_error);
    const Window window = argc == 3 ? Window(std::strtoul(argv[2], nullptr, 0)) : 0;
    const int status = mode == "close"   ? close_window(display, window)
                       : mode == "shown" ? shown(display, window)
                       : mode == "boxes" ? list_boxes(display, window)
                                         : add_font_folder(display, argc == 3 ? argv[2] : nullptr);
    XCloseDisplay(display);
    return status;
}
