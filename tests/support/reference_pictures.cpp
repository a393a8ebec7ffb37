/*
 * Compares a drawn picture with the PNG kept beside the running test's source, and either passes,
 * rewrites the reference or reports the difference. matches_reference() finds the path, loads the
 * reference and has compare() count the differing pixels and paint the marked copy. A mismatch
 * leads to a rewrite in update mode, and otherwise to pictures in the output folder and a failure
 * message. The crop and the sheet prepare pictures for such a comparison.
 */
#include "support/reference_pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Beside the source of the running test. The compiler may have been given the source by a path
// relative to the build folder: it is found again in the source tree from its "tests" folder on.
std::string reference_path(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path folder = fs::path(test ? test->file() : "").parent_path();
    if (folder.is_relative()) {
        fs::path tail;
        // With "../tests/gui" the tail restarts at "tests" and ends as "tests/gui"; if the path
        // has several such folders, the last one counts.
        for (const fs::path& part : folder) {
            if (part == "tests") tail.clear();
            tail /= part;
        }
        folder = fs::path(test_source_dir()) / tail;
    }
    return (folder / "reference" / (name + ".png")).string();
}

bool updating() {
    const char* update = std::getenv("KELVORA_UPDATE_REFERENCES");
    // An empty value or "0" counts as not updating.
    return update && *update && std::string(update) != "0";
}

struct Difference {
    int pixels = 0;  // beyond the tolerance
    int worst = 0;   // levels, in the channel that differs most
    int worst_x = -1, worst_y = -1;
};

// Both pictures must have the same size, since one index serves both; the caller checks that
// first. marked is overwritten whole.
Difference compare(const Image& picture, const Image& reference, Image& marked) {
    Difference d;
    marked = picture;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 4;
            int most = 0;
            // The four channels count alike, so a difference in alpha alone is enough to mark a
            // pixel.
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(picture.pixels[i + c] - reference.pixels[i + c]));
            std::uint8_t* out = marked.pixels.data() + i;
            if (most > reference_channel_tolerance) {
                ++d.pixels;
                out[0] = 255, out[1] = 0, out[2] = 0, out[3] = 255;
            } else {
                // The sum over 12 is a quarter of the average: white becomes 63, dark enough for
                // the red pixels to stand out.
                const int grey = (out[0] + out[1] + out[2]) / 12;
                out[0] = out[1] = out[2] = std::uint8_t(grey), out[3] = 255;
            }
            // Pixels within the tolerance count here too. On a tie the first one in row order
            // stays, and the position remains -1, -1 when the pictures are identical.
            if (most > d.worst) d.worst = most, d.worst_x = x, d.worst_y = y;
        }
    return d;
}

}  // namespace

Image image_crop(const Image& image, int x, int y, int width, int height) {
    const int x0 = std::clamp(x, 0, image.width), y0 = std::clamp(y, 0, image.height);
    // The far edge is taken from the unclipped x: x = -5 and width = 20 on a wide enough image
    // give columns 0 to 14. A rectangle wholly outside gives an empty image, as the far edge never
    // falls below the near one.
    const int x1 = std::clamp(x + width, x0, image.width), y1 = std::clamp(y + height, y0, image.height);
    Image out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    for (int row = y0; row < y1; ++row) {
        const auto start = image.pixels.begin() + (std::ptrdiff_t(row) * image.width + x0) * 4;
        out.pixels.insert(out.pixels.end(), start, start + std::ptrdiff_t(out.width) * 4);
    }
    return out;
}

Image PictureSheet::image() const {
    constexpr int gap = 4;
    int cell_w = 0, cell_h = 0;
    for (const Image& p : pictures_) cell_w = std::max(cell_w, p.width), cell_h = std::max(cell_h, p.height);
    const int count = int(pictures_.size());
    // At least one column, so that a sheet without pictures doesn't divide by zero below.
    const int columns = std::max(1, std::min(columns_, count));
    // Rounded up: 7 pictures in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    Image sheet;
    sheet.width = columns * cell_w + (columns - 1) * gap;
    // With no pictures there are 0 rows and the sum would be -4, hence the floor at 0.
    sheet.height = std::max(0, rows * cell_h + (rows - 1) * gap);
    // Zero bytes are transparent, which leaves the gaps, the room beside smaller pictures and any
    // unfilled cells clear.
    sheet.pixels.assign(std::size_t(sheet.width) * std::size_t(sheet.height) * 4, 0);
    for (int n = 0; n < count; ++n) {
        const Image& p = pictures_[std::size_t(n)];
        // Picture 4 of a sheet with 3 columns and cells 20 wide goes to column 1 of row 1, with
        // its left edge at 24.
        const int left = (n % columns) * (cell_w + gap), top = (n / columns) * (cell_h + gap);
        for (int row = 0; row < p.height; ++row)
            std::copy_n(p.pixels.begin() + std::ptrdiff_t(row) * p.width * 4, p.width * 4,
                        sheet.pixels.begin() + (std::ptrdiff_t(top + row) * sheet.width + left) * 4);
    }
    return sheet;
}

::testing::AssertionResult matches_reference(const Image& picture, const std::string& name) {
    const std::string path = reference_path(name);
    Image reference;
    // A file that exists but can't be loaded is treated as missing.
    const bool found = fs::exists(path) && image_load(path, reference);
    std::ostringstream why;
    Image marked;
    if (!found) {
        why << "there is no reference picture " << path;
    } else if (reference.width != picture.width || reference.height != picture.height) {
        why << "the picture is " << picture.width << " x " << picture.height << ", the reference " << path << " "
            << reference.width << " x " << reference.height;
    } else {
        const Difference d = compare(picture, reference, marked);
        // A match returns here even in update mode, so a reference within the tolerance keeps its
        // pixels and only its time changes.
        if (d.pixels <= reference_pixels_allowed) {
            // Touched, so the update script can tell the references no test looked at.
            std::error_code ec;
            if (updating()) fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
            return ::testing::AssertionSuccess();
        }
        why << d.pixels << " pixels differ from " << path << " by more than " << reference_channel_tolerance
            << " levels (at most " << reference_pixels_allowed << " may), the most by " << d.worst << " at ("
            << d.worst_x << ", " << d.worst_y << ")";
    }
    // Reached for a missing reference, another size or too many differing pixels; why already says
    // which.
    if (updating()) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        if (image_save_png(picture, path)) {
            std::cout << "wrote the reference picture, as " << why.str() << "\n";
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "could not write " << path;
    }
    const std::string out = test_output_folder() + name;
    image_save_png(picture, out + ".png", PngEffort::Quick);
    why << "; the picture is " << out << ".png";
    std::error_code ec;
    fs::remove(out + ".diff.png", ec);  // an older one would mislead
    // marked is filled only when the sizes agreed, so a missing reference or one of another size
    // gets no difference picture.
    if (!marked.pixels.empty() && image_save_png(marked, out + ".diff.png", PngEffort::Quick))
        why << ", the differing pixels are red in " << out << ".diff.png";
    why << " (tests/update-references.sh rewrites the references)";
    return ::testing::AssertionFailure() << why.str();
}
