// The data images the widgets draw, made in code: the icon strip from the icon font, the drop
// shadow, the opening and drop-down arrows, the check box, the radio marks, the pointer of
// menus and tooltips, the rotation wheel's dial and pointer, and the main-menu button's pictures.
// All are white with coverage as alpha, so the colour they are drawn in tints them.
#pragma once
#include <vector>

#include "runtime/data_images.h"
#include "runtime/images.h"

// Their indexes are among the data images (runtime/data_images.h):
// image_arrow_category: 24 x 24, 16 frames, pointing down (closed) to up (open)
// image_arrow_element: 20 x 20, 16 frames, pointing right (closed) to down (open)
// image_arrow_dropdown: 24 x 24, 16 frames, pointing down (closed) to up (open)
// image_checkbox: 18 x 18, idle, under the mouse, checked
// image_wheel: 48 x 48, the rotation wheel's dial; image_wheel_pointer: its pointer, the tip to the right
// image_shadow: 55 x 55, 27-pixel corners around a stretched middle
// image_icons: the icon strip (view/icons.h)
// image_menu: 24 x 24, three bars, the closed main menu; image_menu_close: 24 x 24, 16 frames, the
// bars turning into a cross
// image_radio: 20 x 20, idle ring, ring under the mouse, chosen dot, chosen ring; image_radio_hover:
// the faint disc over a radio mark under the mouse
// image_pointer: 16 x 8, tip up, origin mid-base, fill and outline
// The arrows, the check box, the radio marks, the dial and its pointer and the menu pictures are
// placed by their centre.

// Registers the makers of these images; the images are made when first drawn.
void interface_images_startup();

// The frames of the generated images (the icon strip comes from view/icons.h).
std::vector<Image> interface_image_frames(int image);
