// The texture image reader behind the PNG and JPEG targets: the bytes as a texture's file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Makes the folder the image files are written into; name is the file's name there.
void texture_image_startup(const std::string& name);
// Decodes the bytes and makes the square texture of them from the file, as a model's texture is
// made. Whatever they hold, the decoder gives a whole image or nothing, the size read from the
// header alone (of the bytes or the file) is the one a decode holds, the texture is the image
// at its top left (or the missing image's pattern), the texture goes with nothing left behind,
// and an image the size of a texture written by a save reads back pixel for pixel.
void texture_image_check(const std::uint8_t* data, std::size_t size);
