// The images of the program's data, by index: the owner of each makes it (icons, arrows, the
// drop shadow, the default shape image) and registers a maker at start-up; the sprite is made
// the first time it is asked for and kept for the run (made again should it be deleted).
#pragma once

// Registers the maker of the image; a later registration of the same index replaces it (the
// sprite already made stays until it is gone). Indexes from 0 to 255.
void data_image_register(int index, int (*make)());
// The sprite of the image; -1 for an index nobody registered or whose maker failed.
int data_image(int index);
