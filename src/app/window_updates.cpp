#include "app/window_updates.h"

#include "app/app.h"
#include "runtime/views.h"
#include "runtime/window.h"
#include "ui/lists/context_menu.h"
#include "util/strings.h"
#include "view/camera.h"

void app_update_window() {
    App& a = *app;
    int w = window_get_width(), h = window_get_height();
    if (a.window_width == w && a.window_height == h) return;
    // Keep the last size while minimised, so restoring to it changes nothing.
    if (w <= 0 || h <= 0) return;
    int x = window_get_x(), y = window_get_y();
    display_reset(0, false);
    window_set_rectangle(x, y, w, h);
    application_surface_resize(w, h);
    camera_set_view_pos(cam_window, 0, 0);
    camera_set_view_size(cam_window, w, h);
    view_set_wport(0, w);
    view_set_hport(0, h);
    a.window_width = w;
    a.window_height = h;
    // A menu laid out for the old size can lie outside the new one, unseen while it holds the
    // mouse and the keys.
    context_menu_close();
}

void app_update_caption() {
    const App& a = *app;
    // Rebuilt every Step in a kept buffer, so an unchanged caption allocates nothing.
    static std::string caption;
    caption.clear();
    if (!a.model_name.empty() && !a.model_temporary) {
        std::size_t slash = a.model_file.find_last_of('/');
        caption.append(a.model_file, slash == std::string::npos ? 0 : slash + 1);
        string_controls_to_spaces(caption);  // a file name may hold a line break
        caption += " - Kelvora";
        if (a.model_changed) caption += '*';
    } else {
        caption = "Kelvora";
    }
    window_set_caption(caption);
}
