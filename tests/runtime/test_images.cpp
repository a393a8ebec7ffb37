#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Decodes the bytes in a child process, given at most cpu_seconds of processor time when not 0;
// the most memory the child held at once, in KiB, and whether the bytes decoded.
std::pair<long, bool> decoded_in_child(const Bytes& bytes, rlim_t cpu_seconds = 0) {
    const pid_t child = fork();
    if (child == 0) {
        const struct rlimit no_core {0, 0}, cpu {cpu_seconds, cpu_seconds + 1};
        setrlimit(RLIMIT_CORE, &no_core);
        if (cpu_seconds) setrlimit(RLIMIT_CPU, &cpu);
        Image image;
        _exit(image_decode(bytes.data(), bytes.size(), image) ? 1 : 0);
    }
    int status = 0;
    struct rusage usage {};
    EXPECT_EQ(wait4(child, &status, 0, &usage), child);
    EXPECT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    return {usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 1};
}

// A PNG chunk: length, name, data and checksum.
void chunk_append(Bytes& png, const char* name, const Bytes& data) {
    const auto put = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(v >> shift));
    };
    put(std::uint32_t(data.size()));
    const std::size_t named = png.size();
    png.insert(png.end(), name, name + 4);
    png.insert(png.end(), data.begin(), data.end());
    put(std::uint32_t(crc32(0, png.data() + named, uInt(png.size() - named))));
}

// The PNG with its image data spread over chunks of at most piece bytes.
Bytes image_data_split(const Bytes& png, std::size_t piece) {
    Bytes out(png.begin(), png.begin() + 8), data;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = std::size_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        const std::string name(png.begin() + at + 4, png.begin() + at + 8);
        const Bytes body(png.begin() + at + 8, png.begin() + at + 8 + length);
        if (name == "IDAT") {
            data.insert(data.end(), body.begin(), body.end());
        } else {
            for (std::size_t i = 0; i < data.size(); i += piece)
                chunk_append(out, "IDAT", Bytes(data.begin() + i, data.begin() + std::min(i + piece, data.size())));
            data.clear();
            chunk_append(out, name.c_str(), body);
        }
        at += 12 + length;
    }
    return out;
}

constexpr int stream_side = 16;

// The first rows of a 16 x 16 RGBA image as a PNG's image data holds them, unfiltered.
Bytes stream_rows(int rows) {
    Bytes raw;
    for (int y = 0; y < rows; y++) {
        raw.push_back(0);
        for (int x = 0; x < stream_side; x++) raw.insert(raw.end(), {std::uint8_t(x * 16), std::uint8_t(y * 16), 7, 255});
    }
    return raw;
}

// Adds in, compressed up to the flush, to out.
void deflate_append(z_stream& zs, Bytes in, int flush, Bytes& out) {
    zs.next_in = in.data();
    zs.avail_in = uInt(in.size());
    do {
        std::uint8_t buffer[1 << 14];
        zs.next_out = buffer;
        zs.avail_out = sizeof buffer;
        deflate(&zs, flush);
        out.insert(out.end(), buffer, zs.next_out);
    } while (zs.avail_out == 0);
}

// A 16 x 16 RGBA PNG around the given zlib stream.
Bytes png_around(const Bytes& stream) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk_append(png, "IHDR", {0, 0, 0, stream_side, 0, 0, 0, stream_side, 8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
    chunk_append(png, "IDAT", stream);
    chunk_append(png, "IEND", {});
    return png;
}

Bytes zlib_of(const Bytes& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), uLong(raw.size())), Z_OK);
    out.resize(size);
    return out;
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

// Interlaced images, also those too small to fill every pass, hold the pixels of plain ones.
TEST(Images, InterlacedPngsDecodeAsPlainOnes) {
    for (auto [width, height] : {std::pair{1, 1}, {1, 2}, {2, 1}, {3, 3}, {9, 9}}) {
        for (int colour_type : {PNG_COLOR_TYPE_RGB_ALPHA, PNG_COLOR_TYPE_GRAY}) {
            Image expected = make_image(width, height);
            Bytes samples = expected.pixels;
            if (colour_type == PNG_COLOR_TYPE_GRAY) {
                samples.clear();
                for (std::size_t i = 0; i < expected.pixels.size(); i += 4) {
                    samples.push_back(expected.pixels[i]);
                    std::fill_n(expected.pixels.begin() + i + 1, 2, expected.pixels[i]);
                    expected.pixels[i + 3] = 255;
                }
            }
            for (int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
                SCOPED_TRACE(testing::Message() << width << " x " << height << " colour type " << colour_type
                                                << " interlace " << interlace);
                const Bytes png = png_of(width, height, colour_type, 8, interlace, samples);
                Image image;
                ASSERT_TRUE(image_decode(png.data(), png.size(), image));
                EXPECT_EQ(image.pixels, expected.pixels);
            }
        }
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
    const Image image = make_image(6, 5);
    Bytes png = encoded(image);
    // Anything cut before the end of the image data; only the closing IEND chunk may go.
    for (std::size_t cut = 0; cut < png.size() - 12; cut++)
        EXPECT_FALSE(decodes(Bytes(png.begin(), png.begin() + cut))) << "PNG cut at " << cut;
    EXPECT_TRUE(decodes(Bytes(png.begin(), png.end() - 12)));
    // Interlaced, its image data spread over chunks of 5 bytes: cut between two, it decodes only
    // once the last pass is in, and then whole.
    const Bytes split = image_data_split(png_of(6, 5, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, image.pixels), 5);
    for (std::size_t cut = 0; cut <= split.size(); cut++) {
        Image back;
        if (image_decode(split.data(), cut, back) || cut == split.size()) {
            EXPECT_EQ(back.pixels, image.pixels) << "interlaced PNG cut at " << cut;
        }
    }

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
        {"PNG image data ending a row short", png_around(zlib_of(stream_rows(stream_side - 1)))},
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

// A PNG of 20 MB whose image data holds its 16 rows and then 20 GiB of zeros, compressed a
// thousand to one: the decode stops after the last row rather than inflate on for a minute.
TEST(Images, CompressedDataLongAfterTheLastRowIsNotInflated) {
    z_stream zs{};
    ASSERT_EQ(deflateInit(&zs, Z_BEST_COMPRESSION), Z_OK);
    Bytes stream, zeros, zeros_again;
    deflate_append(zs, stream_rows(stream_side), Z_FULL_FLUSH, stream);
    // After a full flush a block starts afresh: the same zeros compress to the same bytes each time.
    deflate_append(zs, Bytes(1 << 20), Z_FULL_FLUSH, zeros);
    deflate_append(zs, Bytes(1 << 20), Z_FULL_FLUSH, zeros_again);
    ASSERT_EQ(zeros, zeros_again);
    constexpr int mebibytes = 20 << 10;
    stream.reserve(stream.size() + zeros.size() * mebibytes + 64);
    for (int i = 0; i < mebibytes; i++) stream.insert(stream.end(), zeros.begin(), zeros.end());
    deflate_append(zs, {}, Z_FINISH, stream);
    deflateEnd(&zs);
    const Bytes bomb = png_around(stream);

    ASSERT_TRUE(decoded_in_child(bomb, 5).second);
    Image image;
    ASSERT_TRUE(image_decode(bomb.data(), bomb.size(), image));
    EXPECT_EQ(std::make_pair(image.width, image.height), std::make_pair(stream_side, stream_side));
    expect_near_pixel(image, 3, 15, {48, 240, 7, 255}, 0);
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
