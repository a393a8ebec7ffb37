#include <gtest/gtest.h>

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
