// The images of the program's data, by index: the owner of each makes it (icons, arrows, the
// drop shadow, the default shape image) and registers a maker at start-up; the sprite is made
// the first time it is asked for and kept for the run (made again should it be deleted).
#pragma once
#include <initializer_list>
#include <vector>

#include "runtime/images.h"
#include "runtime/sprites.h"

// Every data image's index, numbered in this one list so that no two owners can claim the same
// one. Each owner's header says what its images are.
enum DataImage : int {
    // The widgets' (ui/widgets/interface_images.h).
    image_arrow_category,
    image_arrow_element,
    image_arrow_dropdown,
    image_checkbox,
    image_wheel,
    image_wheel_pointer,
    image_shadow,
    image_icons,
    image_menu,
    image_menu_close,
    image_radio,
    image_radio_hover,
    image_pointer,
    // The start screen's (interface/startup_images.h).
    image_startup_empty,
    image_logo,
    image_header_left,
    image_header_right,
    // The rendering's (render/data_assets.h).
    image_default_shape,
    image_preview_pattern,
    image_scale_marker,
    // The colour picker's (interface/tabs/popup_colorpicker.h).
    image_colorpicker_square,
    image_colorpicker_hue,
    image_colorpicker_marker,
    // Indexes from here on belong to no image of the program.
    data_image_count
};

// Registers the maker of the image; a later registration of the same index replaces it (the
// sprite already made stays until it is gone). Indexes from 0 to 255; those past the program's
// own are free for tests.
void data_image_register(int index, int (*make)());
// The sprite of the image; -1 for an index nobody registered or whose maker failed.
int data_image(int index);

// Frames worked out ahead on a worker thread, while the window opens, so the first frame does not
// paint them: the worker lays them out as a sprite holds them, and the first frame only makes the
// sprite. Only makers that need nothing but the processor (no font, no GPU, no shared state) may
// be given; each index is worked out once.
struct DataImagePrepare {
    int index;
    std::vector<Image> (*frames)(int index);
};
void data_image_prepare(std::initializer_list<DataImagePrepare> jobs);
// Hands over the sheet prepared for the index, waiting for the worker if it is still on it; false
// when none was asked for (or it was handed over already). Frames the sprite would refuse give an
// empty sheet, which sprite_create_from_sheet refuses too.
bool data_image_prepared(int index, SpriteSheet& sheet);
