// The data images the widgets draw, made in code: the icon strip from the icon font, the drop
// shadow, the opening and drop-down arrows, the check box, the radio marks, the pointer of
// menus and tooltips, the rotation wheel's dial and pointer, and the main-menu button's pictures.
// All are white with coverage as alpha, so the colour they are drawn in tints them.
#pragma once
#include <vector>

#include "runtime/images.h"

// Their indexes among the data images (runtime/data_images.h).
constexpr int image_arrow_category = 0;  // 24 x 24, 16 frames: pointing down (closed) to up (open)
constexpr int image_arrow_element = 1;   // 20 x 20, 16 frames: pointing right (closed) to down (open)
constexpr int image_arrow_dropdown = 2;  // 24 x 24, 16 frames: pointing down (closed) to up (open)
constexpr int image_checkbox = 4;        // 18 x 18: idle, under the mouse, checked
constexpr int image_wheel = 8;           // 48 x 48: the rotation wheel's dial
constexpr int image_wheel_pointer = 9;   // 48 x 48: its pointer, the tip to the right
constexpr int image_shadow = 11;         // 55 x 55: 27-pixel corners around a stretched middle
constexpr int image_icons = 12;          // the icon strip (icons.h)
constexpr int image_menu = 14;           // 24 x 24: three bars, the closed main menu
constexpr int image_menu_close = 15;     // 24 x 24, 16 frames: the bars (as image 14) turning into a cross
constexpr int image_radio = 16;          // 20 x 20: idle ring, ring under the mouse, chosen dot, chosen ring
constexpr int image_radio_hover = 17;    // 20 x 20: the faint disc over a radio mark under the mouse
constexpr int image_pointer = 20;        // 16 x 8, tip up, origin mid-base: fill, outline
// The arrows, the check box, the radio marks, the dial and its pointer and the menu pictures are
// placed by their centre.

// Registers the makers of these images; the images are made when first drawn.
void interface_images_startup();

// The frames of the generated images (the icon strip comes from icons.h).
std::vector<Image> interface_image_frames(int image);
