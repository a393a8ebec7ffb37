// JPEG texture images: see texture_image.h.
#include <cstddef>
#include <cstdint>

#include "texture_image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    texture_image_startup("fuzz.jpg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    texture_image_check(data, size);
    return 0;
}
