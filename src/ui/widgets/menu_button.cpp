/*
 * Draws the menu button and flips panels.menu_open when the left mouse button is released over it.
 * The open flag is the value target of the "menu" animation, whose position selects both the
 * picture and its frame.
 */
#include "ui/widgets/menu_button.h"

#include <cmath>

#include "bridge/texts.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/data_images.h"
#include "runtime/sprites.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "view/mouse_box.h"

void draw_menu_button(double x, double y, double w, double h) {
    control_trace("menu", x, y, w, h);
    PanelState& panels = *app_panels();
    // The toolbar is no scrolled content: the box alone decides.
    const bool over = app_mouse_box(x, y, w, h);
    if (over) widget_hand_cursor();
    const bool holding = over && widget_mouse_left();
    microani_set("menu", noone, over, holding, panels.menu_open);
    // The linear value position, not the eased one at index 3.
    const double progress = mcroani_arr[8];

    // The close picture stays until its animation has run back to the start.
    const bool closing = panels.menu_open || progress > 0;
    const int image = closing ? image_menu_close : image_menu;
    // Only a progress of 1 reaches the last frame: with 11 frames, 0.5 gives frame 5 and 0.99
    // gives frame 9.
    const double frame = std::floor((sprite_get_number(data_image(image)) - 1) * progress);
    draw_image(image, frame, x + w / 2, y + h / 2, 1, 1, c_text_secondary, a_text_secondary);
    tip_set(text_get(closing ? "tooltipclosemenu" : "tooltipopenmenu"), x, y, w, h);
    microani_update(over, holding, panels.menu_open, false);

    // The click is handled after the update, so the animation gets its new target at the next
    // draw.
    if (over && widget_mouse_left_released()) {
        panels.menu_open = !panels.menu_open;
        panels.menu_panel_ani_type = panels.menu_open ? "show" : "hide";
    }
}
