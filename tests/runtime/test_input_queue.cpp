#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "runtime/input.h"
#include "runtime/input_queue.h"
#include "runtime/system_keys.h"
#include "support/keystrokes.h"

namespace {

bool typing = false;

struct InputQueue : ::testing::Test {
    bool (*kept_hook)() = nullptr;

    void SetUp() override {
        kept_hook = input_typing_hook;
        input_typing_hook = [] { return typing; };
        typing = false;
        reset();
    }
    void TearDown() override {
        reset();
        input_typing_hook = kept_hook;
    }
    static void reset() {
        input_queue_clear();
        system_keys_reset();
        input_release_all();
        input_frame_start();
        keyboard_string.clear();
    }

    // What a frame took in: the keys that act pressed in it ("shift-" and "ctrl-" for the held
    // Shift and Control), the character keys when they act, the buttons held, then the text typed.
    static std::string seen() {
        std::string s;
        const std::string ctrl = keyboard_check(vk_control) ? "ctrl-" : "";
        const std::pair<int, const char*> named[] = {{vk_tab, "tab"},        {vk_enter, "enter"},
                                                     {vk_backspace, "bksp"}, {vk_delete, "del"},
                                                     {vk_escape, "esc"}};
        for (const auto& [key, name] : named)
            if (keyboard_check_pressed(key))
                s += "<" + std::string(key == vk_tab && keyboard_check(vk_shift) ? "shift-" : "") + name + ">";
        for (int key = '0'; key <= 'Z'; ++key)
            if (keyboard_check_pressed(key) && (!typing || !ctrl.empty())) s += "<" + ctrl + char(key) + ">";
        if (mouse_check_button(1)) s += "<L>";
        if (mouse_check_button(2)) s += "<R>";
        s += keyboard_string;
        keyboard_string.clear();
        return s;
    }
    // The frames that take the waiting input in, each as seen() tells it.
    static std::vector<std::string> frames() {
        std::vector<std::string> out;
        for (int guard = 0; guard < 100 && input_queue_waiting() > 0; ++guard) {
            input_queue_take_frame();
            out.push_back(seen());
        }
        return out;
    }
};

// A number typed with its key-down, text and key-up events (the window system's messages first),
// by the window system's key number 10 + the digit.
void system_digit(char digit, unsigned long time) {
    const int number = 10 + (digit - '0');
    system_keys_message();
    system_key_press(number, time);
    system_keys_key_down(digit, false);
    system_keys_text(std::string_view(&digit, 1));
}

std::array<unsigned char, 32> held_numbers(std::initializer_list<int> numbers) {
    std::array<unsigned char, 32> bits{};
    for (int n : numbers) bits[std::size_t(n / 8)] |= static_cast<unsigned char>(1 << (n % 8));
    return bits;
}

}  // namespace

// A burst of keys is taken in shares, in the order typed: text never shares a frame with a key
// that acts after or before it, two keys that act never share one, nor a mouse press and keys.
TEST_F(InputQueue, ABurstIsTakenInSharesThatKeepItsOrder) {
    struct Case {
        const char* keys;
        bool typing;  // a text box has the keyboard
        std::vector<std::string> frames;
    } cases[] = {
        {"19\t17\t15\n", true, {"19", "<tab>", "17", "<tab>", "15", "<enter>"}},
        {"19\x01" "17\t", true, {"19", "<shift-tab>", "17", "<tab>"}},
        {"12\b3\x7f", true, {"12", "<bksp>", "3", "<del>"}},
        {"ab\x1b" "c", true, {"ab", "<esc>", "c"}},
        {"\b\b", true, {"<bksp>", "<bksp>"}},
        // Shift alone changes nothing typed: it starts a share only after text.
        {"Ab9 -.", true, {"Ab9 -."}},
        {"aB", true, {"a", "B"}},
        {"1^v2", true, {"1", "<ctrl-V>", "2"}},
        {"12\x02" "3", true, {"12", "<L>", "", "3"}},
        // Without a text box every key acts, each in a frame of its own.
        {"gr", false, {"<G>g", "<R>r"}},
        {"19", false, {"<1>1", "<9>9"}},
        {"^s^o", false, {"<ctrl-S>", "<ctrl-O>"}},
        // Control let go before the O: the O is plain, though Control went down in its frame.
        {"\x03o", false, {"", "<O>o"}},
        {"\x03\x02", false, {"", "<L>", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        reset();
        typing = c.typing;
        queue_keystrokes(c.keys);
        EXPECT_EQ(frames(), c.frames);
    }
}

// All of a quick gesture arrives while one frame is slow. The press's frame holds the pointer
// where the button went down, so a drag is told from a click by how far it went from there; the
// release's frame holds it where the moves before it left it; a key after the release comes in
// the frame after, once the drag it ended is over.
TEST_F(InputQueue, APressItsMovesItsReleaseAndAKeyAfterItTakeFramesInTurn) {
    struct Case {
        const char* gesture;  // p press, m a move of 12 pixels, u release, r the R key, from x = 5
        std::vector<std::string> frames;  // as seen() tells them, and where the pointer is
    } cases[] = {
        {"pm", {"<L>5", "<L>17"}},
        {"mp", {"<L>17"}},
        {"pmmu", {"<L>5", "<L>29", "29"}},
        {"pur", {"<L>5", "5", "<R>r5"}},
        {"pmur", {"<L>5", "<L>17", "17", "<R>r17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        reset();
        double x = 5;
        for (const char* g = c.gesture; *g; ++g) {
            if (*g == 'p' || *g == 'u') input_queue_button(1, *g == 'p', x, 5);
            if (*g == 'm') input_queue_motion(x += 12, 5, 12, 0);
            if (*g == 'r') queue_keystrokes("r");
        }
        std::vector<std::string> taken;
        for (int guard = 0; guard < 100 && input_queue_waiting() > 0; ++guard) {
            input_queue_take_frame();
            taken.push_back(seen() + std::to_string(int(mouse_x)));
        }
        EXPECT_EQ(taken, c.frames);
    }
}

TEST_F(InputQueue, EachButtonChangesOnceAFrameAndEverythingKeepsItsPlace) {
    // A double click that all arrives while one frame is slow: each change gets a frame of its
    // own, and the right press after it waits its turn.
    for (bool down : {true, false, true, false}) input_queue_button(1, down, 5, 5);
    input_queue_button(2, true, 5, 5);
    EXPECT_EQ(frames(), (std::vector<std::string>{"<L>", "", "<L>", "<R>"}));
    EXPECT_EQ(mouse_x, 5);

    // A repeated down of a held button is no change; losing the focus lets it up in its place.
    reset();
    input_queue_button(1, true, 1, 1);
    input_queue_button(1, true, 2, 2);
    input_queue_release_all();
    input_queue_button(1, true, 3, 3);
    EXPECT_EQ(frames(), (std::vector<std::string>{"<L>", "", "<L>"}));
    EXPECT_EQ(mouse_x, 3);
    // What an idle frame takes: nothing, and the frame's edges are gone.
    EXPECT_FALSE(input_queue_take_frame());
    EXPECT_TRUE(mouse_check_button(1));
}

// Every notch of a quick turn of the wheel is a frame's step, in order, whether the notches
// come as events of their own or as one event of several.
TEST_F(InputQueue, EachNotchOfTheWheelTakesAFrame) {
    input_queue_wheel(1);
    input_queue_wheel(1);
    input_queue_wheel(-2);
    input_queue_button(1, true, 5, 5);
    std::string turns;
    for (int guard = 0; guard < 10 && input_queue_waiting() > 0; ++guard) {
        input_queue_take_frame();
        turns += mouse_wheel_up() ? "+" : mouse_wheel_down() ? "-" : "";
        if (mouse_check_button(1)) turns += "L";
    }
    EXPECT_EQ(turns, "++--L") << "the press keeps its place behind the notches";
}

// The keyboard went to another window while Control and O were held, and came back with both
// still down: SDL sends Control as if it went down again, and O's next repeat as a new press.
// Neither counts as pressed; both hold. A new press after letting O go is one.
TEST_F(InputQueue, KeysStillDownWhenTheKeyboardComesBackHoldButAreNotPressed) {
    constexpr int control = 37, o = 32;
    system_keys_message();
    system_key_press(control, 100);
    system_keys_key_down(vk_lcontrol, false);
    system_keys_message();
    system_key_press(o, 110);
    system_keys_key_down('O', false);
    EXPECT_EQ(frames(), (std::vector<std::string>{"<ctrl-O>"}));

    system_keys_message();
    system_keys_focus_out();
    input_queue_release_all();  // SDL's own word that the window lost the focus
    system_keys_message();      // the keyboard is back
    system_keys_key_down(vk_lcontrol, false);
    system_keys_message();
    system_keys_held(held_numbers({control, o}));
    system_keys_message();
    system_key_press(o, 900);  // the held key's repeat
    system_keys_key_down('O', false);
    system_keys_text("o");
    EXPECT_EQ(frames(), (std::vector<std::string>{""}));
    EXPECT_TRUE(keyboard_check('O'));
    EXPECT_TRUE(keyboard_check(vk_control));

    system_keys_message();
    system_key_release(o, 950);
    system_keys_key_up('O');
    system_keys_message();
    system_key_press(o, 990);
    system_keys_key_down('O', false);
    EXPECT_EQ(frames(), (std::vector<std::string>{"<ctrl-O>"}));
}

// Where the keyboard follows the pointer, SDL sees no change of the keyboard: Control went down
// over the window and up over another one. When the pointer comes back the window system's
// account lets it go, so a plain O is no Control+O.
TEST_F(InputQueue, AKeyLetGoOverAnotherWindowGoesUp) {
    constexpr int control = 37, o = 32;
    system_keys_message();
    system_key_press(control, 100);
    system_keys_key_down(vk_lcontrol, false);
    system_keys_message();
    system_keys_focus_out();  // the pointer left
    system_keys_message();
    system_keys_held(held_numbers({}));  // and came back, Control let go meanwhile
    system_keys_message();
    system_key_press(o, 500);
    system_keys_key_down('O', false);
    system_keys_text("o");
    EXPECT_EQ(frames(), (std::vector<std::string>{"", "<O>o"}));
    EXPECT_FALSE(keyboard_check(vk_control));

    // Control held when the pointer comes back holds again, unpressed, once its key is known.
    system_keys_message();
    system_keys_focus_out();
    system_keys_message();
    system_keys_held(held_numbers({control}));
    EXPECT_EQ(frames(), (std::vector<std::string>{""}));
    EXPECT_TRUE(keyboard_check(vk_control));
    EXPECT_FALSE(keyboard_check_pressed(vk_control));
}

TEST_F(InputQueue, ABlockingDialogLeavesNoKeyHeldAndFindsTheKeysStillDown) {
    system_keys_message();
    system_key_press(37, 100);
    system_keys_key_down(vk_lcontrol, false);
    input_queue_button(1, true, 5, 5);
    system_digit('1', 110);
    EXPECT_EQ(frames(), (std::vector<std::string>{"<L>", "<ctrl-1><L>1"}));
    // The Step opened a dialog, over which the button and the 1 went up, but not Control.
    system_keys_dialog_done();
    EXPECT_FALSE(keyboard_check(vk_control));
    EXPECT_FALSE(keyboard_check('1'));
    EXPECT_FALSE(mouse_check_button(1));
    EXPECT_FALSE(keyboard_check_pressed(vk_anykey));
    input_queue_button(1, false, 5, 5);
    system_keys_message();
    system_key_release(11, 300);
    system_keys_key_up('1');
    system_keys_events_done();
    EXPECT_EQ(frames(), (std::vector<std::string>{""}));
    EXPECT_TRUE(keyboard_check(vk_control));
    EXPECT_FALSE(keyboard_check_pressed(vk_control));
    EXPECT_FALSE(keyboard_check('1'));
    EXPECT_FALSE(mouse_check_button(1));
}

// What waited for its frame when a dialog came up was not meant for the window: the presses go,
// and what went up and where the mouse went stay.
TEST_F(InputQueue, ADialogDropsThePressesThatWaitedAndKeepsTheRest) {
    system_keys_message();
    system_key_press(37, 100);
    system_keys_key_down(vk_lcontrol, false);
    input_queue_button(1, true, 5, 5);
    EXPECT_EQ(frames().front(), "<L>");
    // The rest of the burst, behind the press that opened the dialog.
    input_queue_key(vk_delete, true);
    system_digit('7', 120);
    input_queue_wheel(2);
    input_queue_button(2, true, 9, 9);
    input_queue_button(1, false, 6, 6);
    input_queue_motion(40, 30, 1, 1);
    system_keys_key_up(vk_lcontrol);
    input_queue_drop_presses();
    EXPECT_EQ(frames(), (std::vector<std::string>{""}));
    EXPECT_FALSE(mouse_check_button(1));
    EXPECT_FALSE(keyboard_check(vk_control));
    EXPECT_FALSE(mouse_wheel_up());
    EXPECT_EQ(mouse_x, 40);
    EXPECT_EQ(input_queue_waiting(), 0);
}

// A repeat that the window system sends as a release and a press at one time is no new press,
// and a key held since before the keyboard came back types nothing with its repeats.
TEST_F(InputQueue, RepeatsAreNoPressesAndAStaleKeyTypesNothing) {
    typing = true;
    system_digit('4', 100);
    EXPECT_EQ(frames(), (std::vector<std::string>{"4"}));
    system_keys_message();
    system_key_release(14, 700);
    system_keys_key_up('4');
    system_digit('4', 700);
    EXPECT_EQ(frames(), (std::vector<std::string>{"4"}));
    EXPECT_FALSE(keyboard_check_pressed('4'));
    EXPECT_TRUE(keyboard_check('4'));

    system_keys_message();
    system_keys_focus_out();
    system_keys_message();
    system_keys_held(held_numbers({14, 15}));
    system_digit('5', 900);
    system_digit('4', 900);
    EXPECT_EQ(frames(), (std::vector<std::string>{""}));
    EXPECT_TRUE(keyboard_check('5'));
    EXPECT_FALSE(keyboard_check_pressed('5'));
}

// Without the window system's messages (another platform), SDL's repeats are all there is to go by.
TEST_F(InputQueue, WithoutTheWindowSystemSdlRepeatsAreNoPresses) {
    system_keys_key_down('S', false);
    system_keys_key_down('S', true);
    system_keys_key_up('S');
    system_keys_key_down('S', true);
    EXPECT_EQ(frames(), (std::vector<std::string>{"<S>"}));
}

// With them, a key-down that no press of the window system's came before is SDL's: a Shift,
// Control or Alt it found held holds unpressed, while any other key (an input method's, which
// SDL sends on without a message) is a press.
TEST_F(InputQueue, AKeyWithoutTheWindowSystemsPressIsPressedUnlessSdlFoundItHeld) {
    system_keys_message();
    system_keys_key_down(vk_lshift, false);
    system_keys_key_down('E', false);
    EXPECT_EQ(frames(), (std::vector<std::string>{"<E>"}));
    EXPECT_TRUE(keyboard_check(vk_shift));
    EXPECT_FALSE(keyboard_check_pressed(vk_shift));
}
