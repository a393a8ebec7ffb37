/*
 * Drives the polled keyboard, mouse-button and typed-text state by hand, with no window and no SDL
 * event loop, and reads it back as a frame of the program would. Changes go in through input_key,
 * input_mouse_button and input_text, and come out through the check functions, keyboard_lastkey
 * and keyboard_string. SDL codes first pass through keyboard_key_from_sdl, whose result is the key
 * number the other calls use. A call to input_frame_start separates two frames: what was pressed
 * before it may still be held after it, but is no longer newly pressed. The state is shared by the
 * whole process, so the fixture releases everything around each test.
 */
#include <vector>
#include <gtest/gtest.h>

#include <SDL.h>

#include "runtime/input.h"

namespace {

struct Input : ::testing::Test {
    void SetUp() override {
        // Releasing comes first and the new frame second, so a test starts with nothing held and
        // no press left over from the frame before.
        input_release_all();
        input_frame_start();
    }
    void TearDown() override { input_release_all(); }
};

}  // namespace

// The SDL scancode and keycode of a key on a US layout.
#define US(key) SDL_SCANCODE_##key, SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_##key)

TEST(InputKeys, SdlKeysMapToTheVirtualKeyTable) {
    // Scancode and keycode are separate so that a row can move a key: the semicolon place gives
    // 186 with ';' but 77 with SDLK_m. Codes that name no known key, -1 and SDL_NUM_SCANCODES
    // among them, give 0.
    struct Case {
        int scancode, keycode, key;
    } cases[] = {
        {SDL_SCANCODE_A, SDLK_a, 65},      {SDL_SCANCODE_S, SDLK_s, 83},       {SDL_SCANCODE_Z, SDLK_z, 90},
        {SDL_SCANCODE_0, SDLK_0, 48},      {SDL_SCANCODE_9, SDLK_9, 57},       {US(F1), 112},
        {US(F7), 118},                     {US(F12), 123},                     {US(BACKSPACE), 8},
        {US(TAB), 9},                      {US(RETURN), 13},                   {US(KP_ENTER), 13},
        {US(ESCAPE), 27},                  {US(SPACE), 32},                    {US(PAGEUP), 33},
        {US(PAGEDOWN), 34},                {US(END), 35},                      {US(HOME), 36},
        {US(LEFT), 37},                    {US(UP), 38},                       {US(RIGHT), 39},
        {US(DOWN), 40},                    {US(INSERT), 45},                   {US(DELETE), 46},
        {US(LSHIFT), 160},                 {US(RSHIFT), 161},                  {US(LCTRL), 162},
        {US(RCTRL), 163},                  {US(LALT), 164},                    {US(RALT), 165},
        {US(MODE), 165},                   {US(F13), 124},                     {US(F24), 135},
        {US(CAPSLOCK), 20},                {US(PAUSE), 19},                    {US(PRINTSCREEN), 44},
        {US(SCROLLLOCK), 145},             {US(NUMLOCKCLEAR), 144},            {US(LGUI), 91},
        {US(RGUI), 92},                    {US(APPLICATION), 93},              {SDL_SCANCODE_SEMICOLON, ';', 186},
        {SDL_SCANCODE_EQUALS, '=', 187},   {SDL_SCANCODE_COMMA, ',', 188},     {SDL_SCANCODE_MINUS, '-', 189},
        {SDL_SCANCODE_PERIOD, '.', 190},   {SDL_SCANCODE_SLASH, '/', 191},     {SDL_SCANCODE_GRAVE, '`', 192},
        {SDL_SCANCODE_LEFTBRACKET, '[', 219}, {SDL_SCANCODE_BACKSLASH, '\\', 220}, {SDL_SCANCODE_RIGHTBRACKET, ']', 221},
        {SDL_SCANCODE_APOSTROPHE, '\'', 222}, {SDL_SCANCODE_NONUSBACKSLASH, '<', 226},
        // Letters follow the layout, the other keys their place: the French A and Z keys, and
        // the French digit row.
        {SDL_SCANCODE_Q, SDLK_a, 65},      {SDL_SCANCODE_W, SDLK_z, 90},       {SDL_SCANCODE_1, '&', 49},
        {SDL_SCANCODE_SEMICOLON, SDLK_m, 77},
        {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0}, {US(VOLUMEUP), 0},            {-1, 0, 0},
        {SDL_NUM_SCANCODES, 0, 0},
    };
    // Num Lock is on for each row; the keypad keys whose number depends on it are tried both ways
    // in the next test.
    for (const Case& c : cases)
        EXPECT_EQ(keyboard_key_from_sdl(c.scancode, c.keycode, KMOD_NUM), c.key)
            << c.scancode << " " << SDL_GetKeyName(c.keycode);
}

// One key of each family, as SDL reports it, answers to its number in the frame it goes down.
TEST_F(Input, EveryKeyFamilyAnswersToItsNumber) {
    // US() fills both scancode and keycode. The modifiers matter for the keypad: KP_7 is 103 with
    // Num Lock on and 36, the number of Home, with it off.
    struct Case {
        const char* what;
        int scancode, keycode, modifiers, key;
    } cases[] = {
        {"keypad 7, Num Lock on", US(KP_7), KMOD_NUM, 103},
        {"keypad 0, Num Lock on", US(KP_0), KMOD_NUM, 96},
        {"keypad point, Num Lock on", US(KP_PERIOD), KMOD_NUM, 110},
        {"keypad 7, Num Lock off", US(KP_7), KMOD_NONE, 36},
        {"keypad 5, Num Lock off", US(KP_5), KMOD_NONE, 12},
        {"keypad point, Num Lock off", US(KP_PERIOD), KMOD_NONE, 46},
        {"keypad divide", US(KP_DIVIDE), KMOD_NONE, 111},
        {"keypad multiply", US(KP_MULTIPLY), KMOD_NUM, 106},
        {"keypad plus", US(KP_PLUS), KMOD_NONE, 107},
        {"keypad minus", US(KP_MINUS), KMOD_NUM, 109},
        {";", SDL_SCANCODE_SEMICOLON, ';', KMOD_NONE, 186},
        {"=", SDL_SCANCODE_EQUALS, '=', KMOD_NONE, 187},
        {"Pause", US(PAUSE), KMOD_NONE, 19},
        {"F13", US(F13), KMOD_NONE, 124},
        {"right Alt", US(RALT), KMOD_NONE, 165},
        {"AltGr", SDL_SCANCODE_RALT, SDLK_MODE, KMOD_NONE, 165},
        {"AltGr as the mode switch", US(MODE), KMOD_NONE, 165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets go of the former row's key, which would otherwise still be down while this row is
        // checked.
        input_release_all();
        input_frame_start();
        input_key(keyboard_key_from_sdl(c.scancode, c.keycode, c.modifiers), true);
        EXPECT_TRUE(keyboard_check_pressed(c.key));
        EXPECT_TRUE(keyboard_check(c.key));
        // Guards the AltGr rows above all: right Alt must not bring a Control with it, or typing
        // with AltGr would look like a shortcut.
        EXPECT_FALSE(keyboard_check(vk_control));
    }
}

TEST_F(Input, EitherSideHoldsTheGenericKeyAndAltGrIsNotControl) {
    struct Case {
        int scancode, keycode;
        int generic;
    } cases[] = {
        {US(LCTRL), vk_control}, {US(RCTRL), vk_control}, {US(LSHIFT), vk_shift},
        {US(RSHIFT), vk_shift},  {US(LALT), vk_alt},      {US(RALT), vk_alt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.keycode));
        int key = keyboard_key_from_sdl(c.scancode, c.keycode, KMOD_NONE);
        input_frame_start();
        input_key(key, true);
        EXPECT_TRUE(keyboard_check(key));
        EXPECT_TRUE(keyboard_check(c.generic));
        EXPECT_TRUE(keyboard_check_pressed(c.generic));
        // True for the two Control rows and false for Shift and Alt, so this one line also checks
        // that right Alt leaves Control up.
        EXPECT_EQ(keyboard_check(vk_control), c.generic == vk_control);
        // The key went down in an earlier frame and no other key goes down in this one, so its
        // release shows at once.
        input_frame_start();
        input_key(key, false);
        EXPECT_FALSE(keyboard_check(c.generic));
    }
    // Both Control keys: releasing one leaves Control held, and the second gives no new press.
    input_frame_start();
    input_key(vk_lcontrol, true);
    input_frame_start();
    // The generic Control is already held by the left key, so this second side changes nothing
    // that counts as a press.
    input_key(vk_rcontrol, true);
    EXPECT_FALSE(keyboard_check_pressed(vk_control));
    input_key(vk_lcontrol, false);
    EXPECT_TRUE(keyboard_check(vk_control));
    // Right Control went down and up within this frame, but no key other than a Control went down
    // meanwhile, so nothing keeps Control held until the frame ends.
    input_key(vk_rcontrol, false);
    EXPECT_FALSE(keyboard_check(vk_control));
}

TEST_F(Input, ControlUpInTheFrameOfTheSStillMakesCtrlS) {
    // A slow frame: Control went down in the frame before, S and the release of Control in this one.
    input_key(vk_lcontrol, true);
    input_frame_start();
    // S goes down while Control is still held. That keeps Control reading as held for the rest of
    // the frame, although both keys are up again before the checks run.
    input_key('S', true);
    input_key('S', false);
    input_key(vk_lcontrol, false);
    EXPECT_TRUE(keyboard_check_pressed('S'));
    EXPECT_TRUE(keyboard_check(vk_control));
    input_frame_start();
    EXPECT_FALSE(keyboard_check(vk_control));
    // Control let go before any other key went down reads up at once.
    input_key(vk_lcontrol, true);
    input_frame_start();
    // The order is the whole difference from the case above: here the release comes before the S,
    // so the S is a plain one.
    input_key(vk_lcontrol, false);
    input_key('S', true);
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
    // A release and a new press inside one frame still count as a press, unlike the repeats in the
    // loop, which had no release between them.
    input_key('S', false);
    input_key('S', true);
    EXPECT_TRUE(keyboard_check_pressed('S'));
    // Codes from a settings file may be anything; none names a key beyond the table.
    for (double odd : {-1.0, 256.0, 1e300, -1e300, std::nan("")}) {
        // The last valid code is 255, so 256 is the first one past the end. NaN and 1e300 have no
        // int value at all, so the range has to be judged on the double itself.
        EXPECT_FALSE(keyboard_check(odd));
        EXPECT_FALSE(keyboard_check_pressed(odd));
    }
}

TEST_F(Input, FocusLossLetsKeysAndButtonsUp) {
    input_key(vk_lcontrol, true);
    input_mouse_button(1, true);
    EXPECT_TRUE(input_mouse_any_held());
    // No new frame is started before the checks: the release must show at once, even for keys and
    // buttons that went down in this same frame.
    input_release_all();
    EXPECT_FALSE(keyboard_check(vk_control));
    EXPECT_FALSE(keyboard_check(vk_lcontrol));
    EXPECT_FALSE(mouse_check_button(1));
    EXPECT_FALSE(input_mouse_any_held());
}

TEST_F(Input, AClearedButtonReadsUpUntilPressedAgain) {
    input_mouse_button(1, true);
    // Clearing hides the button from mouse_check_button but does not forget that it is physically
    // down, which input_mouse_any_held goes on reporting. Only a release followed by a press makes
    // it readable again.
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
    // Here Control also goes down in this frame, not in an earlier one, so the whole chord begins
    // and ends between two polls and must still be seen.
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

TEST_F(Input, TypedTextKeepsPrintableCharactersOnly) {
    keyboard_string.clear();
    // Tab, line ends, DEL and the control character U+0085 are dropped, as is the byte 0xFF, which
    // never occurs in UTF-8. The multi-byte characters and the trailing space stay.
    input_text("a\tb\rc\nd\x7f\u00e9\u0085\xFF\U0001F600 ");
    // Text adds up over calls, so the z lands behind the space kept from the first one.
    input_text("\x01z");
    EXPECT_EQ(keyboard_string, "abcd\u00e9\U0001F600 z");
    keyboard_string.clear();
}

TEST_F(Input, TheLastKeyAnyKeyAndClearing) {
    // The last key keeps its side: left Shift is remembered as vk_lshift, not as the generic
    // vk_shift.
    struct Case {
        int key, last;
    } cases[] = {{'S', 'S'},           {vk_lshift, vk_lshift}, {vk_rcontrol, vk_rcontrol},
                 {vk_ralt, vk_ralt}, {vk_enter, vk_enter}};
    for (const Case& c : cases) {
        input_frame_start();
        input_key(c.key, true);
        EXPECT_EQ(keyboard_lastkey, c.last) << c.key;
        EXPECT_TRUE(keyboard_check_pressed(vk_anykey));
        EXPECT_TRUE(keyboard_check(vk_anykey));
        input_key(c.key, false);
    }
    // A key without a code changes nothing; a frame without a new key has no key pressed.
    input_frame_start();
    // 0 is what keyboard_key_from_sdl gives for a key it does not know, so passing it on must
    // leave the last key at vk_enter, from the final row above.
    input_key(0, true);
    EXPECT_EQ(keyboard_lastkey, vk_enter);
    EXPECT_FALSE(keyboard_check_pressed(vk_anykey));
    EXPECT_FALSE(keyboard_check(vk_anykey));

    // Clearing the last key (a generic code clears both sides) hides it until it goes down again.
    input_key(vk_lshift, true);
    input_key('A', true);
    // A went down after Shift, so the last key is 'A' here and Shift needs the clearing of its own
    // that follows.
    keyboard_clear(keyboard_lastkey);
    keyboard_clear(vk_shift);
    EXPECT_FALSE(keyboard_check('A'));
    EXPECT_FALSE(keyboard_check_pressed('A'));
    EXPECT_FALSE(keyboard_check(vk_shift));
    EXPECT_FALSE(keyboard_check(vk_lshift));
    input_key('A', false);
    input_frame_start();
    input_key('A', true);
    EXPECT_TRUE(keyboard_check_pressed('A'));
}
