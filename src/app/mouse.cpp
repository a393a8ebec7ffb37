#include "app/mouse.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/window.h"

void app_update_mouse() {
    App& a = *app;
    // Asked for in the last Draw; a control must ask again in every Draw to keep it. After a pass
    // that drew nothing the last Draw's cursor and scroll focus still stand.
    const bool drawn = last_pass_drawn;
    if (drawn) {
        window_set_cursor(a.mouse_cursor);
        a.mouse_cursor = cr_default;
    }

    a.mouse_previous_x = a.mouse_current_x;
    a.mouse_previous_y = a.mouse_current_y;
    a.mouse_current_x = mouse_x;
    a.mouse_current_y = mouse_y;
    a.mouse_dx = mouse_x - a.mouse_previous_x;
    a.mouse_dy = mouse_y - a.mouse_previous_y;

    // Edges against the last Step's flags, which app_mouse_clear may have put down.
    bool left = mouse_check_button(1), right = mouse_check_button(2), middle = mouse_check_button(3);
    a.mouse_left_pressed = !a.mouse_left && left;
    a.mouse_left_released = a.mouse_left && !left;
    a.mouse_left = left;
    a.mouse_right_pressed = !a.mouse_right && right;
    a.mouse_right_released = a.mouse_right && !right;
    a.mouse_right = right;
    a.mouse_middle_pressed = !a.mouse_middle && middle;
    a.mouse_middle = middle;

    a.mouse_wheel = int(mouse_wheel_down()) - int(mouse_wheel_up());

    if (a.mouse_left_pressed) {
        a.mouse_click_x = mouse_x;
        a.mouse_click_y = mouse_y;
    } else if (a.mouse_left) {
        a.mouse_move = std::max(std::abs(mouse_x - a.mouse_click_x), std::abs(mouse_y - a.mouse_click_y));
    } else {
        a.mouse_move = 0;
    }

    if (real_equal(a.mouse_previous_x, mouse_x) && real_equal(a.mouse_previous_y, mouse_y))
        ++a.mouse_still;
    else
        a.mouse_still = 0;

    if (drawn) {
        a.window_scroll_focus_prev = std::move(a.window_scroll_focus);
        a.window_scroll_focus.clear();
    }
}
