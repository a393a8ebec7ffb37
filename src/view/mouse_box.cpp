/*
 * Decides whether a control may react to the mouse, and uses up clicks. A hit needs the pointer
 * inside, the expected window_busy text and no popup animation; the clearing functions reset the
 * window's button flags and the runtime's as well.
 */
#include "view/mouse_box.h"

#include "bridge/window_state.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "settings/panel_state.h"

namespace {

// Half-open, so neighbours sharing an edge never both hit: x = 10, w = 20 takes 10 up to but not
// including 30.
bool mouse_in(double x, double y, double w, double h) {
    return real_greater_equal(mouse_x, x) && real_greater_equal(mouse_y, y) && real_less(mouse_x, x + w) &&
           real_less(mouse_y, y + h);
}

}  // namespace

bool app_mouse_box(double x, double y, double w, double h) {
    return mouse_in(x, y, w, h) && app_window()->window_busy.empty() && app_panels()->popup_ani_type.empty();
}

bool app_mouse_box_busy(double x, double y, double w, double h, std::string_view busy) {
    return mouse_in(x, y, w, h) && app_window()->window_busy == busy && app_panels()->popup_ani_type.empty();
}

void app_drag_end() {
    app_window()->window_busy.clear();
    app_mouse_clear();
}

void app_mouse_clear() {
    WindowState& w = *app_window();
    w.mouse_left = w.mouse_left_pressed = w.mouse_left_released = false;
    w.mouse_right = w.mouse_right_pressed = w.mouse_right_released = false;
    w.mouse_middle = w.mouse_middle_pressed = false;
    mouse_clear(1);
    mouse_clear(2);
    mouse_clear(3);
}
