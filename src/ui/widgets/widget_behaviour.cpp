/*
 * Answers the widgets' common position and mouse questions from the application window record,
 * which must exist before any of these calls.
 */
#include "ui/widgets/widget_behaviour.h"

#include "bridge/window_state.h"
#include "runtime/window.h"
#include "view/mouse_box.h"

bool widget_culled(double x, double y, double w, double h) {
    const WindowState& a = *app_window();
    return x + w < a.content_x || x > a.content_x + a.content_width || y + h < a.content_y ||
           y > a.content_y + a.content_height;
}

bool widget_mouse_over(double x, double y, double w, double h) {
    // Without the second test, a part of the box hanging outside the content area would react too.
    return app_mouse_box(x, y, w, h) && app_window()->content_mouseon;
}

bool widget_mouse_left() { return app_window()->mouse_left; }

bool widget_mouse_left_released() { return app_window()->mouse_left_released; }

void widget_hand_cursor() { app_window()->mouse_cursor = cr_handpoint; }
