// The start screen's own images, drawn in code at start-up: the illustration of an empty recent
// list, the product logo and the two header decorations (a light-theme and a dark-theme frame).
#pragma once
#include <vector>

#include "runtime/images.h"

// Their indexes among the data images (runtime/data_images.h).
constexpr int image_startup_empty = 3;   // 320 x 240, frames 0 and 1; origin top-centre
constexpr int image_logo = 13;           // 440 x 96; origin centre
constexpr int image_header_left = 18;    // 360 x 192, frame 0 light, 1 dark; origin top-left
constexpr int image_header_right = 19;   // its mirror image; origin top-right

// Registers the makers of the four images; each is made when first drawn.
void startup_images_startup();
// The frames of one of the four images; none for any other index.
std::vector<Image> startup_image_frames(int image);
