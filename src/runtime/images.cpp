#include "runtime/images.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "runtime/files.h"

// Both libraries report errors by longjmp. Every function that calls setjmp below keeps its
// state in a job object owned by its caller, so nothing with a destructor is skipped by the
// jump and nothing the jump must see lives only in a register.

namespace {

// ---- PNG decoding ----

std::uint32_t big_endian_32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

[[noreturn]] void png_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_quiet(png_structp, png_const_charp) {}

struct PngDecodeJob {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;      // bytes handed to the decoder
    bool piece_whole;    // the last piece handed over was a whole chunk, its checksum with it
    Image* out;
    png_uint_32 width;
    std::vector<png_bytep> rows;
    int last_pass;
    bool rows_done;
};

// Called back from the library's C frames, where no exception may pass.
bool png_rows_lay_out(PngDecodeJob& job, png_uint_32 width, png_uint_32 height) noexcept {
    try {
        job.out->pixels.resize(std::size_t(width) * height * 4);
        job.rows.resize(height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (png_uint_32 y = 0; y < height; y++) job.rows[y] = job.out->pixels.data() + std::size_t(y) * width * 4;
    return true;
}

void png_info_ready(png_structp png, png_infop info) {
    auto& job = *static_cast<PngDecodeJob*>(png_get_progressive_ptr(png));
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!image_size_allowed(width, height)) png_error(png, "too large");
    png_set_expand(png);  // palette, low bit depths and tRNS to 8-bit channels with alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    job.last_pass = png_set_interlace_handling(png) - 1;
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) png_error(png, "unexpected row size");
    if (!png_rows_lay_out(job, width, height)) png_error(png, "out of memory");
    job.width = width;
}

// With interlace handling every pass the library visits calls back for each row of the image,
// with no new data where the pass has none; the last pass is never skipped.
void png_row_ready(png_structp png, png_bytep row, png_uint_32 number, int pass) {
    auto& job = *static_cast<PngDecodeJob*>(png_get_progressive_ptr(png));
    if (number >= job.rows.size()) png_error(png, "row out of range");
    png_progressive_combine_row(png, job.rows[number], row);
    if (pass == job.last_pass && number + 1 == job.rows.size()) job.rows_done = true;
}

// The next piece to hand over: the signature, then one chunk at a time, the last one cut where
// the bytes end.
std::size_t png_piece_next(PngDecodeJob& job) {
    const std::size_t left = job.size - job.at;
    std::uint64_t whole = 8;
    if (job.at > 0) whole = left < 8 ? UINT64_MAX : std::uint64_t(big_endian_32(job.data + job.at)) + 12;
    job.piece_whole = whole <= left;
    return std::size_t(std::min<std::uint64_t>(whole, left));
}

// The sequential reader inflates whatever follows the last row up to the end of the stream, which
// a few megabytes can stretch to gigabytes; the progressive one stops at the first byte past the
// image and skips the rest of its chunk. Handed a chunk at a time, the decode ends with the chunk
// that completes the image, once that chunk's checksum is checked.
bool png_decode_run(png_structp png, png_infop info, PngDecodeJob& job) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_progressive_read_fn(png, &job, png_info_ready, png_row_ready, nullptr);
    png_set_user_limits(png, image_side_max, image_side_max);
    while (job.at < job.size && !job.rows_done) {
        const std::size_t piece = png_piece_next(job);
        png_process_data(png, info, const_cast<png_bytep>(job.data + job.at), piece);
        job.at += piece;
    }
    if (!job.rows_done || !job.piece_whole) return false;
    job.out->width = int(job.width);
    job.out->height = int(job.rows.size());
    return true;
}

// libpng takes a chunk's length from its header and reserves that much before it reads the
// chunk, whatever the limits: a few bytes claiming a gigabyte of text would have us hold a
// gigabyte. Every chunk before the image data must lie within the file; the image data itself
// is read piece by piece.
bool png_chunks_fit(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 8; at + 8 <= size;) {
        const std::uint32_t length = big_endian_32(data + at);
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) return true;
        if (std::uint64_t(length) + 12 > size - at) return false;  // header, data and checksum
        at += 12 + std::size_t(length);
    }
    return true;
}

// The image header chunk comes first, as the format asks; libpng lets a chunk it skips stand
// before it, where the header reader would find no size.
bool png_header_first(const std::uint8_t* data, std::size_t size) {
    return size >= 16 && data[8] == 0 && data[9] == 0 && data[10] == 0 && data[11] == 13 &&
           std::memcmp(data + 12, "IHDR", 4) == 0;
}

bool png_decode(const std::uint8_t* data, std::size_t size, Image& out) {
    if (!png_header_first(data, size) || !png_chunks_fit(data, size)) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngDecodeJob job{data, size, 0, false, &out, 0, {}, 0, false};
    bool ok = png_decode_run(png, info, job);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

// ---- JPEG decoding ----

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated;
};

[[noreturn]] void jpeg_fail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

// The decoder pads a cut-off file with grey and only warns, also when a marker cuts the image
// data short; we count both as a failure.
void jpeg_note(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        reinterpret_cast<JpegErrors*>(info->err)->truncated = true;
}

void jpeg_quiet(j_common_ptr) {}

// A decoder that is not created yet, whose errors jump back to us and whose warnings are counted.
void jpeg_errors_attach(jpeg_decompress_struct& decoder, JpegErrors& errors) {
    std::memset(&decoder, 0, sizeof decoder);
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpeg_fail;
    errors.manager.emit_message = jpeg_note;
    errors.manager.output_message = jpeg_quiet;
    errors.truncated = false;
}

// A progressive file with thousands of tiny scans costs time out of all proportion to its size.
void jpeg_scan_limit(j_common_ptr info) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number > 1000) info->err->error_exit(info);
}

struct JpegDecodeJob {
    jpeg_decompress_struct decoder;
    JpegErrors errors;
    jpeg_progress_mgr progress;
    const std::uint8_t* data;
    std::size_t size;
    Image* out;
    std::vector<std::uint8_t> row;
};

bool jpeg_decode_run(JpegDecodeJob& job) {
    jpeg_decompress_struct* decoder = &job.decoder;
    if (setjmp(job.errors.jump)) return false;
    jpeg_create_decompress(decoder);
    decoder->progress = &job.progress;
    jpeg_mem_src(decoder, const_cast<unsigned char*>(job.data), static_cast<unsigned long>(job.size));
    jpeg_read_header(decoder, TRUE);
    if (!image_size_allowed(decoder->image_width, decoder->image_height)) return false;
    // Grey and YCbCr convert to RGB in the library; print work's CMYK and YCCK come as inks, which
    // are turned into colours here.
    const bool inks = decoder->jpeg_color_space == JCS_CMYK || decoder->jpeg_color_space == JCS_YCCK;
    decoder->out_color_space = inks ? JCS_CMYK : JCS_RGB;
    const std::size_t components = inks ? 4 : 3;
    // Adobe's files, nearly all CMYK ones, store the inks inverted: 255 is no ink.
    const bool inverted = decoder->saw_Adobe_marker;
    jpeg_start_decompress(decoder);
    // A cut-off file is refused as soon as the decoder finds its end, not after it has padded
    // out an image of any size the header claims.
    if (job.errors.truncated) return false;
    if (std::size_t(decoder->output_components) != components || decoder->output_width != decoder->image_width ||
        decoder->output_height != decoder->image_height)
        return false;
    std::size_t width = decoder->output_width, height = decoder->output_height;
    // Rows are added as they are read: a file cut short holds only the memory of its rows.
    job.out->pixels.reserve(width * height * 4);
    job.row.resize(width * components);
    while (decoder->output_scanline < height) {
        JSAMPROW row = job.row.data();
        if (jpeg_read_scanlines(decoder, &row, 1) != 1 || job.errors.truncated) return false;
        job.out->pixels.resize(job.out->pixels.size() + width * 4);
        std::uint8_t* target = job.out->pixels.data() + job.out->pixels.size() - width * 4;
        for (std::size_t x = 0; x < width; x++) {
            const std::uint8_t* from = job.row.data() + x * components;
            if (inks) {
                // What is left of white under each ink, times what the black leaves.
                const auto left = [inverted](std::uint8_t v) { return unsigned(inverted ? v : 255 - v); };
                const unsigned black = left(from[3]);
                for (std::size_t c = 0; c < 3; c++) target[x * 4 + c] = std::uint8_t((left(from[c]) * black + 127) / 255);
            } else {
                for (std::size_t c = 0; c < 3; c++) target[x * 4 + c] = from[c];
            }
            target[x * 4 + 3] = 255;
        }
    }
    job.out->width = int(width);
    job.out->height = int(height);
    return true;
}

bool jpeg_decode(const std::uint8_t* data, std::size_t size, Image& out) {
    auto job = std::make_unique<JpegDecodeJob>();
    jpeg_errors_attach(job->decoder, job->errors);
    std::memset(&job->progress, 0, sizeof job->progress);
    job->progress.progress_monitor = jpeg_scan_limit;
    job->data = data;
    job->size = size;
    job->out = &out;
    bool ok = jpeg_decode_run(*job);
    jpeg_destroy_decompress(&job->decoder);  // safe on a decoder that was never created
    return ok;
}

// ---- Sizes from headers ----

enum class HeaderRead { found, short_of_bytes, refused };

// The image header chunk comes first in every PNG the decoder takes: 13 bytes after the signature
// and the chunk's length and name.
HeaderRead png_header_read(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    constexpr std::size_t header_end = 8 + 8 + 13;
    if (size < header_end) return HeaderRead::short_of_bytes;
    if (big_endian_32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return HeaderRead::refused;
    const std::uint32_t w = big_endian_32(data + 16), h = big_endian_32(data + 20);
    if (w == 0 || h == 0 || w > std::uint32_t(INT_MAX) || h > std::uint32_t(INT_MAX)) return HeaderRead::refused;
    width = int(w);
    height = int(h);
    return HeaderRead::found;
}

struct JpegHeaderJob {
    jpeg_decompress_struct decoder;
    JpegErrors errors;
    const std::uint8_t* data;
    std::size_t size;
    int width, height;
};

// The decoder reads the markers up to the first scan, as it does before it decodes.
HeaderRead jpeg_header_run(JpegHeaderJob& job) {
    if (setjmp(job.errors.jump)) return job.errors.truncated ? HeaderRead::short_of_bytes : HeaderRead::refused;
    jpeg_create_decompress(&job.decoder);
    jpeg_mem_src(&job.decoder, const_cast<unsigned char*>(job.data), static_cast<unsigned long>(job.size));
    jpeg_read_header(&job.decoder, TRUE);
    if (job.errors.truncated) return HeaderRead::short_of_bytes;
    job.width = int(job.decoder.image_width);
    job.height = int(job.decoder.image_height);
    return HeaderRead::found;
}

HeaderRead jpeg_header_read(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    auto job = std::make_unique<JpegHeaderJob>();
    jpeg_errors_attach(job->decoder, job->errors);
    job->data = data;
    job->size = size;
    const HeaderRead read = jpeg_header_run(*job);
    jpeg_destroy_decompress(&job->decoder);
    if (read == HeaderRead::found) {
        width = job->width;
        height = job->height;
    }
    return read;
}

HeaderRead header_read(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    // Too few bytes to tell the kind are too few for any header.
    if (size < 8) return HeaderRead::short_of_bytes;
    switch (image_format(data, size)) {
        case ImageFormat::Png: return png_header_read(data, size, width, height);
        case ImageFormat::Jpeg: return jpeg_header_read(data, size, width, height);
        case ImageFormat::Unknown: break;
    }
    return HeaderRead::refused;
}

// An open file that image_load would read: a regular file of at most the largest size; its size.
bool image_file_readable(int fd, std::size_t& size) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > image_file_bytes_max)
        return false;
    size = std::size_t(st.st_size);
    return true;
}

// Reads on until the buffer holds want bytes, the file ends or a read fails; false when it failed.
bool read_up_to(int fd, std::vector<std::uint8_t>& bytes, std::size_t want) {
    std::size_t done = bytes.size();
    bytes.resize(want);
    bool failed = false;
    while (done < want) {
        ssize_t n = ::read(fd, bytes.data() + done, want - done);
        if (n < 0 && errno == EINTR) continue;
        failed = n < 0;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    bytes.resize(done);
    return !failed;
}

// ---- PNG encoding ----

struct PngEncodeJob {
    const Image* image;
    std::vector<std::uint8_t>* out;
    PngEffort effort;
    std::vector<png_bytep> rows;
};

void png_write_bytes(png_structp png, png_bytep data, png_size_t count) {
    auto* job = static_cast<PngEncodeJob*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        job->out->insert(job->out->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        stored = false;  // no exception may cross the library's C frames
    }
    if (!stored) png_error(png, "out of memory");
}

void png_flush_nothing(png_structp) {}

bool png_encode_run(png_structp png, png_infop info, PngEncodeJob& job) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &job, png_write_bytes, png_flush_nothing);
    const Image& image = *job.image;
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (job.effort == PngEffort::Quick) {
        // Trying every filter on every row is most of the default's time; on rendered pictures,
        // smooth from row to row, "up" alone compresses about as well.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_level(png, 3);
    }
    png_write_info(png, info);
    job.rows.resize(std::size_t(image.height));
    for (int y = 0; y < image.height; y++)
        job.rows[std::size_t(y)] = const_cast<png_bytep>(image.pixels.data()) + std::size_t(y) * image.width * 4;
    png_write_image(png, job.rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool image_size_allowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= image_side_max && height <= image_side_max &&
           width * height <= image_pixels_max;
}

ImageFormat image_format(const std::uint8_t* data, std::size_t size) {
    if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) return ImageFormat::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

bool image_decode(const std::uint8_t* data, std::size_t size, Image& out) {
    out = Image{};
    bool ok = false;
    switch (image_format(data, size)) {
        case ImageFormat::Png: ok = png_decode(data, size, out); break;
        case ImageFormat::Jpeg: ok = jpeg_decode(data, size, out); break;
        case ImageFormat::Unknown: break;
    }
    if (!ok) out = Image{};
    return ok;
}

bool image_load(const std::string& path, Image& out) {
    out = Image{};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t size = 0;
    std::vector<std::uint8_t> bytes;
    // A file that shrank or failed while read is decoded as far as it goes.
    if (image_file_readable(fd, size)) read_up_to(fd, bytes, size);
    ::close(fd);
    return image_decode(bytes.data(), bytes.size(), out);
}

bool image_header_size(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    return header_read(data, size, width, height) == HeaderRead::found;
}

bool image_file_header_size(const std::string& path, int& width, int& height) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t size = 0;
    HeaderRead read = HeaderRead::refused;
    if (image_file_readable(fd, size)) {
        std::vector<std::uint8_t> bytes;
        // Headers are short, but a JPEG's markers before its size may fill many kilobytes: more is
        // read, four times as much each time, while the header runs past what was read.
        for (std::size_t want = std::min<std::size_t>(size, 4096);; want = std::min(size, want * 4)) {
            if (!read_up_to(fd, bytes, want)) break;
            read = header_read(bytes.data(), bytes.size(), width, height);
            if (read != HeaderRead::short_of_bytes || bytes.size() < want || want == size) break;
        }
    }
    ::close(fd);
    return read == HeaderRead::found;
}

bool image_encode_png(const Image& image, std::vector<std::uint8_t>& out, PngEffort effort) {
    out.clear();
    if (!image_size_allowed(image.width, image.height) ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    PngEncodeJob job{&image, &out, effort, {}};
    bool ok = png_encode_run(png, info, job);
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return ok;
}

bool image_save_png(const Image& image, const std::string& path, PngEffort effort) {
    std::vector<std::uint8_t> bytes;
    if (!image_encode_png(image, bytes, effort)) return false;
    return file_write_all(path, bytes.data(), bytes.size());
}
