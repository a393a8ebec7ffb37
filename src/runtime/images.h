// Images on the CPU: PNG and JPEG decoding (told apart by their content, never by the name)
// and PNG encoding. Pixels are RGBA8, 4 bytes a pixel, row 0 the top row.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width x height x 4 bytes
};

// Limits checked before anything is allocated, so a damaged or hostile header cannot make us
// reserve gigabytes.
constexpr int image_side_max = 16384;
constexpr std::int64_t image_pixels_max = std::int64_t(1) << 26;      // 256 MiB of RGBA
constexpr std::int64_t image_file_bytes_max = std::int64_t(1) << 28;  // 256 MiB

enum class ImageFormat { Unknown, Png, Jpeg };
ImageFormat image_format(const std::uint8_t* data, std::size_t size);

// True when width x height is a size we are willing to hold.
bool image_size_allowed(std::int64_t width, std::int64_t height);

// False for anything that is not a whole PNG or JPEG within the limits; out is then empty.
bool image_decode(const std::uint8_t* data, std::size_t size, Image& out);
bool image_load(const std::string& path, Image& out);

// The width and height the image's header gives, found without decoding the image: what a
// decode would hold, before it is paid for. False for bytes whose header the decoder would
// refuse. A size beyond the limits is given as the header claims it (a decode refuses it), and
// bytes damaged after a sound header give its size too (their decode fails).
bool image_header_size(const std::uint8_t* data, std::size_t size, int& width, int& height);
// The same for a file that image_load would read, reading only as far as its header goes.
bool image_file_header_size(const std::string& path, int& width, int& height);

// How the encoder spends its time. Small: the smallest file it finds (textures, kept on disk and
// saved again and again). Quick: a picture written in the very frame that asked for it, a shot of
// the view, for about a third of the time and a file up to a third larger.
enum class PngEffort { Small, Quick };

bool image_encode_png(const Image& image, std::vector<std::uint8_t>& out, PngEffort effort = PngEffort::Small);
// Writes beside the target and renames over it; true only when the file holds the image.
bool image_save_png(const Image& image, const std::string& path, PngEffort effort = PngEffort::Small);
