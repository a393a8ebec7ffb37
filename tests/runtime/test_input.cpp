#include <gtest/gtest.h>

#include <SDL.h>

#include "runtime/input.h"

namespace {

struct Input : ::testing::Test {
    void SetUp() override {
        input_release_all();
        input_frame_start();
    }
    void TearDown() override { input_release_all(); }
};

}  // namespace

TEST(InputKeys, SdlKeysMapToTheVirtualKeyTable) {
    struct Case {
        int sdl, key;
    } cases[] = {
        {SDLK_a, 65},          {SDLK_s, 83},         {SDLK_z, 90},           {SDLK_0, 48},
        {SDLK_9, 57},          {SDLK_F1, 112},       {SDLK_F7, 118},         {SDLK_F12, 123},
        {SDLK_BACKSPACE, 8},   {SDLK_TAB, 9},        {SDLK_RETURN, 13},      {SDLK_ESCAPE, 27},
        {SDLK_SPACE, 32},      {SDLK_PAGEUP, 33},    {SDLK_PAGEDOWN, 34},    {SDLK_END, 35},
        {SDLK_HOME, 36},       {SDLK_LEFT, 37},      {SDLK_UP, 38},          {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},       {SDLK_INSERT, 45},    {SDLK_DELETE, 46},      {SDLK_LSHIFT, 160},
        {SDLK_RSHIFT, 161},    {SDLK_LCTRL, 162},    {SDLK_RCTRL, 163},      {SDLK_LALT, 164},
        {SDLK_RALT, 165},      {SDLK_MODE, 165},     {SDLK_F13, 0},          {SDLK_CAPSLOCK, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(keyboard_key_from_sdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST_F(Input, EitherSideHoldsTheGenericKeyAndAltGrIsNotControl) {
    struct Case {
        int sdl;
        int generic;
    } cases[] = {
        {SDLK_LCTRL, vk_control}, {SDLK_RCTRL, vk_control}, {SDLK_LSHIFT, vk_shift},
        {SDLK_RSHIFT, vk_shift},  {SDLK_LALT, vk_alt},      {SDLK_RALT, vk_alt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        int key = keyboard_key_from_sdl(c.sdl);
        input_frame_start();
        input_key(key, true);
        EXPECT_TRUE(keyboard_check(key));
        EXPECT_TRUE(keyboard_check(c.generic));
        EXPECT_TRUE(keyboard_check_pressed(c.generic));
        EXPECT_EQ(keyboard_check(vk_control), c.generic == vk_control);
        input_frame_start();
        input_key(key, false);
        EXPECT_FALSE(keyboard_check(c.generic));
    }
    // Both Control keys: releasing one leaves Control held, and the second gives no new press.
    input_frame_start();
    input_key(vk_lcontrol, true);
    input_frame_start();
    input_key(vk_rcontrol, true);
    EXPECT_FALSE(keyboard_check_pressed(vk_control));
    input_key(vk_lcontrol, false);
    EXPECT_TRUE(keyboard_check(vk_control));
    input_key(vk_rcontrol, false);
    EXPECT_FALSE(keyboard_check(vk_control));
}

TEST_F(Input, AHeldKeyIsPressedInOneFrameOnly) {
    input_key('S', true);
    EXPECT_TRUE(keyboard_check_pressed('S'));
    for (int frame = 0; frame < 3; ++frame) {
        input_frame_start();
        input_key('S', true);  // a repeat of the held key
        EXPECT_TRUE(keyboard_check('S'));
        EXPECT_FALSE(keyboard_check_pressed('S'));
    }
    input_key('S', false);
    input_key('S', true);
    EXPECT_TRUE(keyboard_check_pressed('S'));
    // Codes from a settings file may be anything; none names a key beyond the table.
    for (double odd : {-1.0, 256.0, 1e300, -1e300, std::nan("")}) {
        EXPECT_FALSE(keyboard_check(odd));
        EXPECT_FALSE(keyboard_check_pressed(odd));
    }
}

TEST_F(Input, FocusLossLetsKeysAndButtonsUp) {
    input_key(vk_lcontrol, true);
    input_mouse_button(1, true);
    EXPECT_TRUE(input_mouse_any_held());
    input_release_all();
    EXPECT_FALSE(keyboard_check(vk_control));
    EXPECT_FALSE(keyboard_check(vk_lcontrol));
    EXPECT_FALSE(mouse_check_button(1));
    EXPECT_FALSE(input_mouse_any_held());
}

TEST_F(Input, AClearedButtonReadsUpUntilPressedAgain) {
    input_mouse_button(1, true);
    mouse_clear(1);
    EXPECT_FALSE(mouse_check_button(1));
    input_mouse_button(1, true);  // still the same press
    EXPECT_FALSE(mouse_check_button(1));
    EXPECT_TRUE(input_mouse_any_held());  // still captured
    input_mouse_button(1, false);
    input_mouse_button(1, true);
    EXPECT_TRUE(mouse_check_button(1));
    EXPECT_FALSE(mouse_check_button(0));
    EXPECT_FALSE(mouse_check_button(4));
}

TEST_F(Input, AKeyTappedWithinOneFrameCountsAsHeldInThatFrame) {
    input_frame_start();
    input_key(vk_lcontrol, true);
    input_key('S', true);
    input_key('S', false);
    input_key(vk_lcontrol, false);
    EXPECT_TRUE(keyboard_check(vk_control));
    EXPECT_TRUE(keyboard_check_pressed('S'));
    input_frame_start();
    EXPECT_FALSE(keyboard_check(vk_control));
    EXPECT_FALSE(keyboard_check('S'));
}
