// The start screen's own images, drawn in code at start-up: the illustration of an empty recent
// list, the product logo and the two header decorations (a light-theme and a dark-theme frame).
#pragma once
#include <vector>

#include "runtime/data_images.h"
#include "runtime/images.h"

// Their indexes are among the data images (runtime/data_images.h):
// image_startup_empty: 320 x 240, frames 0 and 1; origin top-centre
// image_logo: 440 x 96; origin centre
// image_header_left: 360 x 192, frame 0 light, 1 dark; origin top-left
// image_header_right: its mirror image; origin top-right

// Registers the makers of the four images; each is made when first drawn.
void startup_images_startup();
// The frames of one of the four images; none for any other index.
std::vector<Image> startup_image_frames(int image);
