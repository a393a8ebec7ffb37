#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "runtime/data_images.h"
#include "runtime/sprites.h"

namespace {

int makes = 0;

int one_pixel() {
    ++makes;
    Image image;
    image.width = image.height = 1;
    image.pixels = {255, 255, 255, 255};
    return sprite_create_from_image(image);
}

int failing() {
    ++makes;
    return -1;
}

}  // namespace

TEST(DataImages, MadeOnFirstAskKeptAndMadeAgainWhenGone) {
    makes = 0;
    data_image_register(210, one_pixel);
    const int sprite = data_image(210);
    EXPECT_TRUE(sprite_exists(sprite));
    EXPECT_EQ(data_image(210), sprite);
    EXPECT_EQ(makes, 1);
    sprite_delete(sprite);
    const int again = data_image(210);
    EXPECT_TRUE(sprite_exists(again));
    EXPECT_NE(again, sprite);
    EXPECT_EQ(makes, 2);
    sprite_delete(again);
}

TEST(DataImages, UnknownIndexesAndFailedMakersGiveNone) {
    makes = 0;
    EXPECT_EQ(data_image(211), -1);
    EXPECT_EQ(data_image(-1), -1);
    EXPECT_EQ(data_image(256), -1);
    data_image_register(256, one_pixel);  // out of range: ignored
    EXPECT_EQ(data_image(256), -1);
    data_image_register(212, failing);
    EXPECT_EQ(data_image(212), -1);
    EXPECT_EQ(data_image(212), -1);
    EXPECT_EQ(makes, 1);  // a failed maker is not run again every frame
    data_image_register(212, one_pixel);
    EXPECT_GE(data_image(212), 0);
    sprite_delete(data_image(212));
}

namespace {

std::atomic<int> frames_made{0};

// Two frames, each as wide as the index, so a test sees whose frames it was handed.
std::vector<Image> frames_of(int index) {
    ++frames_made;
    Image image;
    image.width = index;
    image.height = 1;
    image.pixels.assign(std::size_t(index) * 4, std::uint8_t(index));
    return {image, image};
}

}  // namespace

TEST(DataImages, PreparedSheetsAreHandedOverOnceEachToTheirOwnIndex) {
    frames_made = 0;
    data_image_prepare({{220, frames_of}, {221, frames_of}, {300, frames_of}});
    SpriteSheet sheet;
    // Asked in another order than prepared: the taker waits for the worker where it must.
    ASSERT_TRUE(data_image_prepared(221, sheet));
    EXPECT_EQ(sheet.frames, 2);
    EXPECT_EQ(sheet.frame_width, 221);
    // Laid out as the sprite of the same frames holds them.
    const int sprite = sprite_create_from_sheet(std::move(sheet), 3, 0);
    const int same = sprite_create_from_frames(frames_of(221), 3, 0);
    ASSERT_GE(sprite, 0);
    ASSERT_GE(same, 0);
    EXPECT_EQ(sprite_get_number(sprite), 2);
    EXPECT_EQ(sprite_get_width(sprite), 221);
    EXPECT_EQ(sprite_get_xoffset(sprite), 3);
    EXPECT_EQ(sprite_get_image(sprite)->width, sprite_get_image(same)->width);
    EXPECT_EQ(sprite_get_image(sprite)->pixels, sprite_get_image(same)->pixels);
    sprite_delete(sprite);
    sprite_delete(same);
    ASSERT_TRUE(data_image_prepared(220, sheet));
    EXPECT_EQ(sheet.frame_width, 220);
    EXPECT_FALSE(data_image_prepared(221, sheet));  // handed over already
    EXPECT_FALSE(data_image_prepared(222, sheet));  // never asked for
    EXPECT_FALSE(data_image_prepared(300, sheet));  // no such data image
    data_image_prepare({});
    EXPECT_EQ(frames_made, 3);  // the two prepared and the one made here
    EXPECT_FALSE(data_image_prepared(220, sheet));
}

// A sheet that does not hold its frames makes no sprite.
TEST(DataImages, ASheetThatDoesNotHoldItsFramesIsRefused) {
    SpriteSheet sheet;
    EXPECT_FALSE(sprite_sheet_pack({}, sheet));
    EXPECT_EQ(sprite_create_from_sheet(std::move(sheet)), -1);
    ASSERT_TRUE(sprite_sheet_pack(frames_of(4), sheet));
    sheet.frames = 9;  // nine frames in its two columns would need five rows
    EXPECT_EQ(sprite_create_from_sheet(std::move(sheet)), -1);
}
