// Kept out of its folder's unity build: the X11 headers define names (None, Bool, Status...) that
// no other file may see.
#include <SDL.h>
#include <SDL_syswm.h>

#include <span>

#include "runtime/system_keys.h"

void system_keys_window_message(const SDL_SysWMmsg* message) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!message || message->subsystem != SDL_SYSWM_X11) return;
    const XEvent& event = message->msg.x11.event;
    system_keys_message();
    switch (event.type) {
        case KeyPress: system_key_press(int(event.xkey.keycode), event.xkey.time); break;
        case KeyRelease: system_key_release(int(event.xkey.keycode), event.xkey.time); break;
        // A change within the window keeps the keyboard.
        case FocusOut:
            if (event.xfocus.detail != NotifyInferior) system_keys_focus_out();
            break;
        case KeymapNotify: {
            const auto* bits = reinterpret_cast<const unsigned char*>(event.xkeymap.key_vector);
            system_keys_held(std::span<const unsigned char, 32>(bits, 32));
            break;
        }
        default: break;
    }
#else
    (void)message;
#endif
}
