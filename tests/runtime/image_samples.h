// Small JPEG files made in the tests, so no sample file is needed.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// A JPEG of RGB (3 components) or grey (1) samples, rows from the top.
// Samples of one, three or four (CMYK, stored as Adobe's files do, inverted) components; four
// are written as CMYK or, with ycck, as YCCK.
inline std::vector<std::uint8_t> jpeg_of(int width, int height, int components,
                                         const std::vector<std::uint8_t>& samples, bool ycck = false) {
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = width;
    encoder.image_height = height;
    encoder.input_components = components;
    encoder.in_color_space = components == 4 ? JCS_CMYK : components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&encoder);
    if (ycck) jpeg_set_colorspace(&encoder, JCS_YCCK);
    jpeg_set_quality(&encoder, 95, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data()) + encoder.next_scanline * width * components;
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&encoder);
    std::free(buffer);
    return out;
}

// 16 x 8: red on the left half, blue on the right.
inline std::vector<std::uint8_t> two_colour_jpeg() {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 16; x++)
            rgb.insert(rgb.end(), {std::uint8_t(x < 8 ? 255 : 0), 0, std::uint8_t(x < 8 ? 0 : 255)});
    return jpeg_of(16, 8, 3, rgb);
}
