#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <png.h>
#include <zlib.h>

#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/image_samples.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Image make_image(int width, int height) {
    return image_of(width, height, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(x * 40), std::uint8_t(y * 60), std::uint8_t(200 - x * 10), std::uint8_t(255 - (x + y) * 30)};
    });
}

Bytes encoded(const Image& image) {
    Bytes bytes;
    EXPECT_TRUE(image_encode_png(image, bytes));
    return bytes;
}

// A PNG of any colour type, written directly with libpng; rows hold the raw samples.
Bytes png_of(int width, int height, int colour_type, int depth, int interlace, const Bytes& samples,
             const std::vector<png_color>& palette = {}, const Bytes& transparency = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, depth, colour_type, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!transparency.empty())
        png_set_tRNS(png, info, const_cast<png_bytep>(transparency.data()), int(transparency.size()), nullptr);
    png_write_info(png, info);
    std::size_t row_bytes = samples.size() / height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; y++) rows.push_back(const_cast<png_bytep>(samples.data()) + y * row_bytes);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void expect_near_pixel(const Image& image, int x, int y, std::initializer_list<int> rgba, int tolerance) {
    const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
    int i = 0;
    for (int want : rgba) EXPECT_NEAR(p[i++], want, tolerance) << "pixel " << x << "," << y << " channel " << i - 1;
}

bool decodes(const Bytes& bytes) {
    Image image;
    bool ok = image_decode(bytes.data(), bytes.size(), image);
    EXPECT_EQ(ok, !image.pixels.empty());
    return ok;
}

// Replaces a PNG's IHDR size and mends its CRC, so only the size is wrong.
Bytes png_with_size(Bytes png, std::uint32_t width, std::uint32_t height) {
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; i++) png[at + i] = std::uint8_t(v >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, std::uint32_t(crc32(0, png.data() + 12, 17)));
    return png;
}

// Decodes the bytes in a child process; the most memory the child held at once, in KiB, and
// whether the bytes decoded.
std::pair<long, bool> decoded_in_child(const Bytes& bytes) {
    const pid_t child = fork();
    if (child == 0) {
        Image image;
        _exit(image_decode(bytes.data(), bytes.size(), image) ? 1 : 0);
    }
    int status = 0;
    struct rusage usage {};
    EXPECT_EQ(wait4(child, &status, 0, &usage), child);
    EXPECT_TRUE(WIFEXITED(status));
    return {usage.ru_maxrss, WEXITSTATUS(status) == 1};
}

}  // namespace

// A chunk's header claims its length: a file of 194 bytes (the fuzzer's find) whose text chunk
// claims a gigabyte is refused before anything near that size is held.
TEST(Images, AChunkClaimingMoreThanTheFileHoldsReservesNothing) {
    Bytes bytes;
    ASSERT_TRUE(file_read_all(test_source_dir() + "tests/fuzz/corpus/png/chunk_longer_than_file.png", bytes));
    ASSERT_EQ(bytes.size(), 194u);
    struct rusage self {};
    getrusage(RUSAGE_SELF, &self);
    const auto [peak, decoded] = decoded_in_child(bytes);
    EXPECT_FALSE(decoded);
    EXPECT_LT(peak, self.ru_maxrss + 64 * 1024);
}

// A PNG whose first chunk is not the image header (the fuzzer's find: an unknown chunk before it)
// is refused, as the header reader refuses it, rather than decoded without a size to check first.
TEST(Images, APngWhoseFirstChunkIsNotTheHeaderIsRefused) {
    Bytes bytes;
    ASSERT_TRUE(file_read_all(test_source_dir() + "tests/fuzz/corpus/png/chunk_before_header.png", bytes));
    int width = 0, height = 0;
    EXPECT_FALSE(image_header_size(bytes.data(), bytes.size(), width, height));
    Image image;
    EXPECT_FALSE(image_decode(bytes.data(), bytes.size(), image));
    EXPECT_EQ(image.width, 0);
}

// A JPEG of 233 bytes (the fuzzer's find) whose frame claims 11016 x 4120 pixels and whose image
// data an end marker cuts short after a few rows is refused, holding little more than those rows.
TEST(Images, ACutOffJpegClaimingALargeImageHoldsLittle) {
    Bytes bytes;
    ASSERT_TRUE(file_read_all(test_source_dir() + "tests/fuzz/corpus/jpeg/cut_off_large.jpg", bytes));
    ASSERT_EQ(bytes.size(), 233u);
    struct rusage self {};
    getrusage(RUSAGE_SELF, &self);
    const auto [peak, decoded] = decoded_in_child(bytes);
    EXPECT_FALSE(decoded);
    EXPECT_LT(peak, self.ru_maxrss + 64 * 1024);
}

TEST(Images, PngRoundTripKeepsEveryChannelAndRowOrder) {
    Image image = make_image(5, 3);
    for (PngEffort effort : {PngEffort::Small, PngEffort::Quick}) {
        Bytes bytes;
        ASSERT_TRUE(image_encode_png(image, bytes, effort));
        EXPECT_EQ(image_format(bytes.data(), bytes.size()), ImageFormat::Png);
        Image back;
        ASSERT_TRUE(image_decode(bytes.data(), bytes.size(), back));
        EXPECT_EQ(back.width, 5);
        EXPECT_EQ(back.height, 3);
        EXPECT_EQ(back.pixels, image.pixels);  // row 0 stays the top row
    }
}

// Every colour type and depth comes out as 8-bit RGBA.
TEST(Images, PngKindsBecomeRgba) {
    struct Case {
        const char* name;
        Bytes png;
        std::vector<std::uint8_t> first, last;  // RGBA of pixel (0, 0) and (1, 1)
    };
    std::vector<png_color> palette = {{255, 0, 0}, {0, 0, 255}};
    Case cases[] = {
        {"grey", png_of(2, 2, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, {0, 50, 100, 200}), {0, 0, 0, 255},
         {200, 200, 200, 255}},
        {"grey 1-bit", png_of(2, 2, PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE, {0x80, 0x40}),
         {255, 255, 255, 255}, {255, 255, 255, 255}},
        {"grey alpha", png_of(2, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, {10, 20, 30, 40, 50, 60, 70, 80}),
         {10, 10, 10, 20}, {70, 70, 70, 80}},
        {"palette with transparency",
         png_of(2, 2, PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, {0, 1, 1, 0}, palette, {128}),
         {255, 0, 0, 128}, {255, 0, 0, 128}},
        {"rgb 16-bit",
         png_of(2, 2, PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE,
                {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         {255, 0, 0, 255}, {0, 0, 0, 255}},
        {"rgba interlaced",
         png_of(2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7,
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
         {1, 2, 3, 4}, {13, 14, 15, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        ASSERT_TRUE(image_decode(c.png.data(), c.png.size(), image));
        ASSERT_EQ(image.pixels.size(), 16u);
        EXPECT_EQ(Bytes(image.pixels.begin(), image.pixels.begin() + 4), c.first);
        EXPECT_EQ(Bytes(image.pixels.end() - 4, image.pixels.end()), c.last);
    }
}

TEST(Images, JpegDecodesOpaqueWithTopRowFirst) {
    Bytes colour = two_colour_jpeg();
    EXPECT_EQ(image_format(colour.data(), colour.size()), ImageFormat::Jpeg);
    Image image;
    ASSERT_TRUE(image_decode(colour.data(), colour.size(), image));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    expect_near_pixel(image, 2, 2, {255, 0, 0, 255}, 12);
    expect_near_pixel(image, 13, 5, {0, 0, 255, 255}, 12);

    Bytes grey_samples;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) grey_samples.push_back(y < 4 ? 30 : 220);
    Bytes grey = jpeg_of(8, 8, 1, grey_samples);
    ASSERT_TRUE(image_decode(grey.data(), grey.size(), image));
    expect_near_pixel(image, 3, 0, {30, 30, 30, 255}, 8);
    expect_near_pixel(image, 3, 7, {220, 220, 220, 255}, 8);
}

// Inks as print work keeps them, in CMYK or YCCK: shown in the colours they print, not refused.
TEST(Images, CmykJpegsDecodeToTheirColours) {
    Bytes inks;  // stored inverted: 255 is no ink
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 16; x++)
            inks.insert(inks.end(), x < 8 ? std::initializer_list<std::uint8_t>{255, 0, 0, 255}    // magenta and yellow: red
                                          : std::initializer_list<std::uint8_t>{255, 255, 255, 127});  // half black
    for (bool ycck : {false, true}) {
        SCOPED_TRACE(ycck ? "YCCK" : "CMYK");
        Bytes jpeg = jpeg_of(16, 8, 4, inks, ycck);
        Image image;
        ASSERT_TRUE(image_decode(jpeg.data(), jpeg.size(), image));
        expect_near_pixel(image, 2, 2, {255, 0, 0, 255}, 12);
        expect_near_pixel(image, 13, 5, {127, 127, 127, 255}, 12);
    }
}

TEST(Images, CutOffFilesNeverDecode) {
    Bytes png = encoded(make_image(6, 5));
    // Anything cut before the end of the image data; only the closing IEND chunk may go.
    for (std::size_t cut = 0; cut < png.size() - 12; cut++)
        EXPECT_FALSE(decodes(Bytes(png.begin(), png.begin() + cut))) << "PNG cut at " << cut;

    Bytes jpeg = two_colour_jpeg();
    for (std::size_t cut : {std::size_t(0), std::size_t(2), std::size_t(20), jpeg.size() / 2, jpeg.size() - 20})
        EXPECT_FALSE(decodes(Bytes(jpeg.begin(), jpeg.begin() + cut))) << "JPEG cut at " << cut;
}

TEST(Images, DamagedOrForeignDataIsRefused) {
    Bytes png = encoded(make_image(6, 5));
    Bytes bad_pixels = png;
    bad_pixels[png.size() - 20] ^= 0xFF;  // inside the image data: the checksum no longer matches
    Bytes jpeg = two_colour_jpeg();
    Bytes jpeg_garbage(jpeg.begin(), jpeg.begin() + 4);
    jpeg_garbage.resize(300, 0x5A);
    const std::string text = "not an image at all, though it may be called picture.png";
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", Bytes(text.begin(), text.end())},
        {"PNG signature only", Bytes(png.begin(), png.begin() + 8)},
        {"PNG image data damaged", bad_pixels},
        {"JPEG start then garbage", jpeg_garbage},
        // Sizes the header claims are refused before anything is allocated for them.
        {"PNG claiming 100000 x 100000", png_with_size(png, 100000, 100000)},
        {"PNG claiming 16384 x 16384", png_with_size(png, 16384, 16384)},
        {"PNG claiming 0 x 5", png_with_size(png, 0, 5)},
    };
    for (const Case& c : cases) EXPECT_FALSE(decodes(c.bytes)) << c.name;

    // A JPEG whose frame header claims 60000 x 60000.
    Bytes huge = jpeg;
    for (std::size_t i = 2; i + 8 < huge.size(); i++) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 0xEA, huge[i + 6] = 0x60, huge[i + 7] = 0xEA, huge[i + 8] = 0x60;
            break;
        }
    }
    EXPECT_FALSE(decodes(huge));
}

TEST(Images, FilesAreRecognisedByContentNotName) {
    std::string folder = test_temp_folder();
    Bytes png = encoded(make_image(3, 2)), jpeg = two_colour_jpeg();
    ASSERT_TRUE(file_write_all(folder + "really_png.jpg", png.data(), png.size()));
    ASSERT_TRUE(file_write_all(folder + "really_jpeg.png", jpeg.data(), jpeg.size()));
    ASSERT_TRUE(file_write_text(folder + "text.png", "hello"));
    std::filesystem::create_directory(folder + "folder.png");
    Image image;
    EXPECT_TRUE(image_load(folder + "really_png.jpg", image));
    EXPECT_EQ(image.width, 3);
    EXPECT_TRUE(image_load(folder + "really_jpeg.png", image));
    EXPECT_EQ(image.width, 16);
    for (const char* name : {"text.png", "folder.png", "missing.png"}) {
        EXPECT_FALSE(image_load(folder + name, image)) << name;
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(Images, SavingWritesAWholePngOrReportsFailure) {
    std::string folder = test_temp_folder();
    Image image = make_image(4, 4);
    ASSERT_TRUE(image_save_png(image, folder + "a.png"));
    Image back;
    ASSERT_TRUE(image_load(folder + "a.png", back));
    EXPECT_EQ(back.pixels, image.pixels);

    // A folder in the way, and images that do not hold what they claim.
    std::filesystem::create_directory(folder + "taken.png");
    EXPECT_FALSE(image_save_png(image, folder + "taken.png"));
    Image short_pixels = image;
    short_pixels.pixels.pop_back();
    EXPECT_FALSE(image_save_png(short_pixels, folder + "b.png"));
    EXPECT_FALSE(image_save_png(Image{}, folder + "c.png"));
    EXPECT_FALSE(file_exists(folder + "b.png"));
    EXPECT_FALSE(file_exists(folder + "c.png"));
    // A failed save leaves the old file whole.
    EXPECT_FALSE(image_save_png(short_pixels, folder + "a.png"));
    ASSERT_TRUE(image_load(folder + "a.png", back));
    EXPECT_EQ(back.pixels, image.pixels);
}

// An image's size is read from its header as the decoder would find it, before anything is
// decoded; from a file only as far as the header goes, also when a JPEG's markers before its
// size run to more than the first read takes.
TEST(Images, HeaderSizeIsWhatADecodeWouldHold) {
    const Bytes png = encoded(make_image(6, 5)), jpeg = two_colour_jpeg();
    // Two application segments of 65,533 bytes each between the start and the frame header.
    Bytes padded(jpeg.begin(), jpeg.begin() + 2);
    for (int i = 0; i < 2; ++i) {
        padded.insert(padded.end(), {0xFF, 0xEF, 0xFF, 0xFF});
        padded.resize(padded.size() + 65533, std::uint8_t(i));
    }
    padded.insert(padded.end(), jpeg.begin() + 2, jpeg.end());
    Bytes jpeg_data_damaged = jpeg;
    jpeg_data_damaged.resize(jpeg.size() - 20);
    const Bytes padded_header_cut(padded.begin(), padded.begin() + 100000);
    struct Case {
        const char* name;
        Bytes bytes;
        int width, height;  // 0: refused
    } cases[] = {
        {"PNG", png, 6, 5},
        {"PNG of 8192 x 8192 claimed", png_with_size(png, 8192, 8192), 8192, 8192},
        {"PNG of 100000 x 100000 claimed, beyond the limits", png_with_size(png, 100000, 100000), 100000, 100000},
        {"PNG of 0 x 5 claimed", png_with_size(png, 0, 5), 0, 0},
        {"PNG cut inside its header", Bytes(png.begin(), png.begin() + 28), 0, 0},
        {"PNG image data damaged", Bytes(png.begin(), png.end() - 30), 6, 5},
        {"JPEG", jpeg, 16, 8},
        {"JPEG with 128 KiB of markers first", padded, 16, 8},
        {"JPEG cut before its frame header", padded_header_cut, 0, 0},
        {"JPEG image data cut", jpeg_data_damaged, 16, 8},
        {"text", Bytes(8, 'x'), 0, 0},
        {"empty", {}, 0, 0},
    };
    const std::string folder = test_temp_folder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int width = -1, height = -1;
        EXPECT_EQ(image_header_size(c.bytes.data(), c.bytes.size(), width, height), c.width > 0);
        if (c.width > 0) {
            EXPECT_EQ(std::make_pair(width, height), std::make_pair(c.width, c.height));
        }
        ASSERT_TRUE(file_write_all(folder + "image", c.bytes.data(), c.bytes.size()));
        width = height = -1;
        EXPECT_EQ(image_file_header_size(folder + "image", width, height), c.width > 0);
        if (c.width > 0) {
            EXPECT_EQ(std::make_pair(width, height), std::make_pair(c.width, c.height));
        }
        Image image;
        if (image_decode(c.bytes.data(), c.bytes.size(), image)) {
            EXPECT_EQ(std::make_pair(image.width, image.height), std::make_pair(c.width, c.height));
        }
    }
    int width = 0, height = 0;
    EXPECT_FALSE(image_file_header_size(folder + "missing.png", width, height));
    std::filesystem::create_directory(folder + "folder.png");
    EXPECT_FALSE(image_file_header_size(folder + "folder.png", width, height));
}
