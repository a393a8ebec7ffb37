// Pictures compared with reference pictures kept in the tree, beside the test that draws them:
// <folder of the test's source>/reference/<name>.png.
//
//     EXPECT_TRUE(matches_reference(pixels(), "my_control"));
//
// A missing reference fails. With KELVORA_UPDATE_REFERENCES set, a missing or differing
// reference is written instead and the test passes; tests/update-references.sh runs the picture
// tests that way, so every rewrite shows in the diff.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/images.h"

// The renderer and the fonts are the same packages everywhere the tests run (with llvmpipe the
// pictures come out bit for bit alike whatever its thread count or vector width), but another
// processor may round an anti-aliased edge or a blend a level or two apart: a pixel may differ by
// twice that in each channel, and a few pixels (a triangle edge that falls the other way) by more.
// Any look a test shows differs by far more: a hover or press tint is tens of levels over a whole
// box, a moved, missing or recoloured mark tens of pixels or more.
constexpr int reference_channel_tolerance = 4;
constexpr int reference_pixels_allowed = 8;

// The part of the image inside the rectangle, clipped to the image.
Image image_crop(const Image& image, int x, int y, int width, int height);

// Pictures of several looks on one sheet, row by row, so a test keeps one reference for all of
// them; the cells are as large as the largest picture, with a transparent gap between them.
class PictureSheet {
public:
    explicit PictureSheet(int columns) : columns_(columns) {}
    void add(Image picture) { pictures_.push_back(std::move(picture)); }
    Image image() const;

private:
    int columns_;
    std::vector<Image> pictures_;
};

// Success when the picture matches the reference within the tolerance. Otherwise the picture and
// a difference picture (the differing pixels in red over the picture, dimmed) are written into
// the build's test-output folder, and the message says where.
::testing::AssertionResult matches_reference(const Image& picture, const std::string& name);
