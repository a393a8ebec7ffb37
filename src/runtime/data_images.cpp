#include "runtime/data_images.h"

#include <array>

#include "runtime/sprites.h"

namespace {

struct DataImageEntry {
    int (*make)() = nullptr;
    int sprite = -1;
    bool failed = false;  // not tried again until registered again
};
std::array<DataImageEntry, 256> entries;

bool known(int index) { return index >= 0 && index < int(entries.size()); }

}  // namespace

void data_image_register(int index, int (*make)()) {
    if (!known(index)) return;
    entries[std::size_t(index)].make = make;
    entries[std::size_t(index)].failed = false;
}

int data_image(int index) {
    if (!known(index)) return -1;
    DataImageEntry& e = entries[std::size_t(index)];
    if (sprite_exists(e.sprite)) return e.sprite;
    if (e.failed || !e.make) return -1;
    e.sprite = e.make();
    e.failed = e.sprite < 0;
    return e.sprite;
}
