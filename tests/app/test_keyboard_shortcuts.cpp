#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "app/app.h"
#include "app/keyboard_shortcuts.h"
#include "app/record_types.h"
#include "model/element_record.h"
#include "model/selection.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/input_queue.h"
#include "runtime/system_keys.h"
#include "settings/scenery.h"
#include "settings/shortcut_settings.h"
#include "ui/textbox/textbox.h"

namespace {

std::vector<std::string> ran;
int scenery_to_load = 0;  // records the recording scenery reload puts in the list

const ShortcutCommands recording{
    [] { ran.push_back("open"); },
    [] { ran.push_back("save"); },
    [] { ran.push_back("undo"); },
    [] { ran.push_back("redo"); },
    [] { ran.push_back("remove"); },
    [] { ran.push_back("duplicate"); },
    [] { ran.push_back("select all"); },
    [] { ran.push_back("deselect all"); },
    [] {
        ran.push_back("scenery");
        ds_list_clear(scenery_list);
        for (int i = 0; i < scenery_to_load; ++i) ds_list_add(scenery_list, 500 + i);
    },
    [](int shape) { ran.push_back("vbuffer " + std::to_string(shape)); },
    [](const std::string& address) { ran.push_back("url " + address); },
};

struct Keyboard : ::testing::Test {
    App record;

    void SetUp() override {
        app = &record;
        record_types_register();
        shortcut_settings_default();
        record.window_state = "";  // the editor
        shortcut_commands = recording;
        ran.clear();
        el_edit = noone;
        input_release_all();
        input_frame_start();
    }
    void TearDown() override {
        shortcut_commands = shortcut_commands_default();
        input_release_all();
        input_frame_start();
        instance_destroy_all();
        el_edit = noone;
        app = nullptr;
    }
    // One frame in which the keys go down (and are held), then the Step's keyboard update.
    void press(const std::vector<int>& keys) {
        input_frame_start();
        for (int k : keys) input_key(k, true);
        app_update_keyboard();
    }
    void release_all() {
        input_release_all();
        input_frame_start();
    }
};

}  // namespace

TEST_F(Keyboard, BindingTable) {
    constexpr int ctrl = vk_lcontrol, shift = vk_lshift;
    struct Case {
        const char* name;
        std::vector<int> keys;
        int mode;
        bool editing;
        const char* busy;
        const char* state;
        std::vector<std::string> ran;
        int tool;  // tool_selected afterwards; it starts as tool_move
    } cases[] = {
        {"Ctrl+S saves", {ctrl, 'S'}, program_mode_modeling, false, "", "", {"save"}, tool_move},
        {"S picks the scale tool", {'S'}, program_mode_modeling, false, "", "", {}, tool_scale},
        {"Shift is not looked at", {ctrl, shift, 'S'}, program_mode_modeling, false, "", "", {"save"}, tool_move},
        {"right Control saves too", {vk_rcontrol, 'S'}, program_mode_modeling, false, "", "", {"save"}, tool_move},
        {"AltGr is not Control", {vk_ralt, 'S'}, program_mode_modeling, false, "", "", {}, tool_scale},
        {"Ctrl+O opens", {ctrl, 'O'}, program_mode_modeling, false, "", "", {"open"}, tool_move},
        {"Ctrl+Z undoes", {ctrl, 'Z'}, program_mode_modeling, false, "", "", {"undo"}, tool_move},
        {"Ctrl+Y redoes", {ctrl, 'Y'}, program_mode_modeling, false, "", "", {"redo"}, tool_move},
        {"Ctrl+R removes", {ctrl, 'R'}, program_mode_modeling, false, "", "", {"remove"}, tool_move},
        {"R picks rotate", {'R'}, program_mode_modeling, false, "", "", {}, tool_rotate},
        {"Ctrl+D duplicates", {ctrl, 'D'}, program_mode_modeling, false, "", "", {"duplicate"}, tool_move},
        {"Ctrl+A selects all", {ctrl, 'A'}, program_mode_modeling, false, "", "", {"select all"}, tool_move},
        {"W Q T", {'W', 'Q', 'T'}, program_mode_modeling, false, "", "", {}, tool_transform},
        {"Q picks pivot", {'Q'}, program_mode_modeling, false, "", "", {}, tool_pivot},
        {"W picks select", {'W'}, program_mode_modeling, false, "", "", {}, tool_select},
        {"G picks move", {'G'}, program_mode_modeling, false, "", "", {}, tool_move},
        {"preview: Ctrl+S Ctrl+O Ctrl+Z Ctrl+Y",
         {ctrl, 'S', 'O', 'Z', 'Y'}, program_mode_preview, false, "", "", {"open", "save", "undo", "redo"}, tool_move},
        {"preview: no element or tool keys",
         {ctrl, 'R', 'D', 'A'}, program_mode_preview, false, "", "", {}, tool_move},
        {"preview: R", {'R'}, program_mode_preview, false, "", "", {}, tool_move},
        {"editing a text box", {ctrl, 'Z'}, program_mode_modeling, true, "", "", {}, tool_move},
        {"editing: S types", {'S'}, program_mode_modeling, true, "", "", {}, tool_move},
        {"busy", {ctrl, 'Z'}, program_mode_modeling, false, "menu", "", {}, tool_move},
        {"start screen: open only", {ctrl, 'O'}, program_mode_modeling, false, "", "startup", {"open"}, tool_move},
        {"start screen: no save, undo or select",
         {ctrl, 'S', 'Z', 'Y', 'A', 'R', 'D'}, program_mode_modeling, false, "", "startup", {}, tool_move},
        {"start screen: no tools", {'S'}, program_mode_modeling, false, "", "startup", {}, tool_move},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        record.program_mode = c.mode;
        record.textbox_isediting = record.textbox_isediting_respond = c.editing;
        record.window_busy = c.busy;
        record.window_state = c.state;
        record.tool_selected = tool_move;
        press(c.keys);
        release_all();
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(record.tool_selected, c.tool);
    }
}

TEST_F(Keyboard, TwoCommandsOnOneKeyRunInTableOrderAndAHeldKeyRunsOnce) {
    record.setting_key_open = 'Z';  // open comes before undo in the table
    press({vk_lcontrol, 'Z'});
    EXPECT_EQ(ran, (std::vector<std::string>{"open", "undo"}));
    ran.clear();
    for (int frame = 0; frame < 3; ++frame) press({'Z'});  // still held
    EXPECT_TRUE(ran.empty());
    input_key('Z', false);
    press({'Z'});
    EXPECT_EQ(ran, (std::vector<std::string>{"open", "undo"}));
}

TEST_F(Keyboard, ABindingWithoutControlFiresOnlyWithoutIt) {
    record.setting_key_save = 'S';
    record.setting_key_save_control = false;
    record.setting_key_tool_scale = 'K';  // S alone would pick the scale tool too
    press({'S'});
    release_all();
    EXPECT_EQ(ran, (std::vector<std::string>{"save"}));
    ran.clear();
    press({vk_lcontrol, 'S'});
    EXPECT_TRUE(ran.empty());
}

// Any key of the keyboard can be bound: a binding to 187 fires on the "=" key as SDL reports it.
TEST_F(Keyboard, ABindingToAPunctuationKeyFiresOnThatKey) {
    record.setting_key_save = 187;
    record.setting_key_save_control = false;
    press({keyboard_key_from_sdl(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_NONE)});
    EXPECT_EQ(ran, (std::vector<std::string>{"save"}));
    release_all();
    ran.clear();
    press({keyboard_key_from_sdl(SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_NONE)});
    EXPECT_TRUE(ran.empty());
}

// Shift, Control and Alt bound by their side fire on that side; a Control key fires whatever its
// flag asks, since it holds Control itself as it goes down.
TEST_F(Keyboard, ModifierKeysFireTheirBindings) {
    struct Case {
        int bound;
        bool control;
        int pressed;
        bool fires;
    } cases[] = {
        {vk_rshift, false, vk_rshift, true},      {vk_lshift, false, vk_rshift, false},
        {vk_rcontrol, false, vk_rcontrol, true},  {vk_rcontrol, true, vk_rcontrol, true},
        {vk_lcontrol, false, vk_rcontrol, false}, {vk_control, false, vk_rcontrol, true},
        {vk_lalt, false, vk_lalt, true},          {vk_alt, false, vk_ralt, true},
    };
    for (const Case& c : cases) {
        ran.clear();
        record.setting_key_save = c.bound;
        record.setting_key_save_control = c.control;
        press({c.pressed});
        release_all();
        EXPECT_EQ(ran, c.fires ? std::vector<std::string>{"save"} : std::vector<std::string>{})
            << c.bound << " " << c.pressed;
    }
}

namespace {

// The window system's key numbers of Control and O, and its messages of a key going down (with
// SDL's key-down after it) and of the keyboard going away and coming back with keys held.
constexpr int control_number = 37, o_number = 32;

void key_goes_down(int number, int key, unsigned long time) {
    system_keys_message();
    system_key_press(number, time);
    system_keys_key_down(key, false);
}

void keyboard_away_and_back(std::initializer_list<int> held) {
    std::array<unsigned char, 32> bits{};
    for (int n : held) bits[std::size_t(n / 8)] |= static_cast<unsigned char>(1 << (n % 8));
    system_keys_message();
    system_keys_focus_out();
    system_keys_message();
    system_keys_held(bits);
}

}  // namespace

// Only a key that goes down while the window has the keyboard fires a shortcut: not a Control
// let go over another window where the keyboard follows the pointer, nor a key still held when
// the keyboard comes back, whose repeats SDL sends as a new press.
TEST_F(Keyboard, AShortcutFiresOnlyForAKeyPressedInFrontOfTheWindow) {
    struct Case {
        const char* name;
        void (*events)();
        std::vector<std::string> ran;
    } cases[] = {
        {"Control+O",
         [] {
             key_goes_down(control_number, vk_lcontrol, 100);
             key_goes_down(o_number, 'O', 110);
         },
         {"open"}},
        {"Control let go over another window, then O",
         [] {
             key_goes_down(control_number, vk_lcontrol, 100);
             keyboard_away_and_back({});
             key_goes_down(o_number, 'O', 500);
         },
         {}},
        {"Control let go over the desktop, back in the window, O, all in one slow frame",
         [] {
             key_goes_down(control_number, vk_lcontrol, 100);
             // Where the desktop holds the keyboard the pointer's leaving says nothing; its
             // coming back tells which keys are held.
             system_keys_message();
             system_keys_held(std::array<unsigned char, 32>{});
             key_goes_down(o_number, 'O', 500);
         },
         {}},
        {"Control+O still held when the keyboard comes back",
         [] {
             key_goes_down(control_number, vk_lcontrol, 100);
             key_goes_down(o_number, 'O', 110);
             // SDL saw the keyboard go: it let its keys up and told the window lost the focus.
             system_keys_message();
             system_keys_focus_out();
             system_keys_key_up('O');
             system_keys_key_up(vk_lcontrol);
             input_queue_release_all();
             keyboard_away_and_back({control_number, o_number});
             system_keys_message();
             system_keys_key_down(vk_lcontrol, false);  // and found Control held when it came back
             key_goes_down(o_number, 'O', 900);         // O's repeat
         },
         {"open"}},
        {"Control held since before the keyboard came back, then O",
         [] {
             key_goes_down(control_number, vk_lcontrol, 100);
             keyboard_away_and_back({control_number});
             key_goes_down(o_number, 'O', 500);
         },
         {"open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        system_keys_reset();
        release_all();
        c.events();
        for (int guard = 0; guard < 20 && input_queue_waiting() > 0; ++guard) {
            input_queue_take_frame();
            app_update_keyboard();
        }
        EXPECT_EQ(ran, c.ran);
    }
    system_keys_reset();
    input_queue_clear();
}

TEST_F(Keyboard, SelectKeyClearsASelectionOrSelectsAll) {
    int el = instance_create(obj_model_element);
    el_edit = el;
    press({vk_lcontrol, 'A'});
    EXPECT_EQ(ran, (std::vector<std::string>{"deselect all"}));
    release_all();
    ran.clear();
    instance_destroy(el);  // an edited element that is gone is no selection
    press({vk_lcontrol, 'A'});
    EXPECT_EQ(ran, (std::vector<std::string>{"select all"}));
}

TEST_F(Keyboard, SnapUvEditorAndSnapStepFocus) {
    record.setting_snap_size = 0.5;
    record.tbx_snap_size = 100077;
    // F switches snapping and the step the drags use.
    press({'F'});
    release_all();
    EXPECT_TRUE(record.setting_snap);
    EXPECT_EQ(record.snap_value, 0.5);
    // Ctrl+F gives the snap step box the focus, and takes it away again.
    press({vk_lcontrol, 'F'});
    release_all();
    EXPECT_EQ(record.window_focus, "100077");
    EXPECT_TRUE(record.setting_snap);  // F with Control is not the snap switch
    record.textbox_isediting = record.textbox_isediting_respond = true;  // the box is editing now
    record.textbox_lastfocus = 100077;
    press({vk_lcontrol, 'F'});
    release_all();
    EXPECT_EQ(record.window_focus, "");
    EXPECT_EQ(record.textbox_lastfocus, -1);
    record.textbox_isediting = false;
    // Off again: Ctrl+F does nothing.
    press({'F'});
    release_all();
    EXPECT_FALSE(record.setting_snap);
    EXPECT_EQ(record.snap_value, 0.0001);
    press({vk_lcontrol, 'F'});
    release_all();
    EXPECT_EQ(record.window_focus, "");
    // Not while busy, in preview or on the start screen.
    record.setting_snap = true;
    for (auto [busy, mode, state] : {std::tuple{"menu", program_mode_modeling, ""},
                                      std::tuple{"", program_mode_preview, ""},
                                      std::tuple{"", program_mode_modeling, "startup"}}) {
        record.window_busy = busy;
        record.program_mode = mode;
        record.window_state = state;
        press({vk_lcontrol, 'F'});
        release_all();
        EXPECT_EQ(record.window_focus, "") << busy << mode << state;
    }
    record.window_busy = record.window_state = "";
    record.program_mode = program_mode_modeling;
    // Bound to a plain letter, it leaves a text box being edited its letter; elsewhere it acts.
    record.setting_key_edit_snap = 'J';
    record.setting_key_edit_snap_control = false;
    record.textbox_isediting = record.textbox_isediting_respond = true;
    record.window_focus = "100099";  // a name field
    press({'J'});
    release_all();
    EXPECT_EQ(record.window_focus, "100099");
    record.textbox_isediting = false;
    record.window_focus.clear();
    press({'J'});
    release_all();
    EXPECT_EQ(record.window_focus, "100077");
    record.window_focus.clear();
    record.setting_key_edit_snap = 'F';
    record.setting_key_edit_snap_control = true;
    // Ctrl+E shows and hides the UV editor.
    press({vk_lcontrol, 'E'});
    release_all();
    EXPECT_TRUE(record.setting_show_uv_editor);
    press({vk_lcontrol, 'E'});
    release_all();
    EXPECT_FALSE(record.setting_show_uv_editor);
    // The preview has no UV editor: the shortcut does nothing there.
    record.program_mode = program_mode_preview;
    press({vk_lcontrol, 'E'});
    release_all();
    EXPECT_FALSE(record.setting_show_uv_editor);
}

TEST_F(Keyboard, TabMovesAlongTheChainOfExistingTextBoxes) {
    auto box = [](int id) { return rec<Textbox>(id); };
    int x = instance_create(obj_textbox), y = instance_create(obj_textbox), z = instance_create(obj_textbox);
    box(x)->next_tbx = y;
    box(y)->next_tbx = z;
    for (int b : {x, y, z}) box(b)->drawn_pass = drawn_passes;  // all shown by the last Draw
    record.textbox_isediting = true;
    record.window_focus = std::to_string(x);
    struct Case {
        const char* name;
        int lastfocus;
        std::string focus;
    } cases[] = {
        {"X to Y", x, std::to_string(y)},
        {"Y to Z", y, std::to_string(z)},
        {"Z has no next box", z, "unchanged"},
        {"no last focus yet", -1, "unchanged"},
        {"a number that is no text box", 123456, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.window_focus = "unchanged";
        record.textbox_isediting = record.textbox_isediting_respond = true;
        record.textbox_lastfocus = c.lastfocus;
        press({vk_tab});
        release_all();
        EXPECT_EQ(record.window_focus, c.focus);
    }
    // A box the last Draw did not show (a combined scale's Y) is passed over; with no other box
    // of the chain shown, the edited one keeps the keyboard.
    box(z)->next_tbx = x;
    for (const auto& [hidden, focus] : {std::pair{std::vector{y}, std::to_string(z)},
                                        std::pair{std::vector{y, z}, std::string("unchanged")}}) {
        for (int b : hidden) box(b)->drawn_pass = drawn_passes - 1;
        record.window_focus = "unchanged";
        record.textbox_isediting = record.textbox_isediting_respond = true;
        record.textbox_lastfocus = x;
        press({vk_tab});
        release_all();
        EXPECT_EQ(record.window_focus, focus);
    }
    box(z)->next_tbx = noone;
    for (int b : {y, z}) box(b)->drawn_pass = drawn_passes;
    // A next box that has gone is not followed.
    instance_destroy(z);
    record.window_focus = "unchanged";
    record.textbox_isediting = record.textbox_isediting_respond = true;
    record.textbox_lastfocus = y;
    press({vk_tab});
    EXPECT_EQ(record.window_focus, "unchanged");
    // Tab without an edit does nothing.
    release_all();
    record.textbox_isediting = false;
    record.textbox_lastfocus = x;
    press({vk_tab});
    EXPECT_EQ(record.window_focus, "unchanged");
}

// Only a Draw that left the box out ends its edit: after passes that drew nothing (the window
// idle for a second or more) the box keeps the keyboard, and a tool key goes into it. A Draw that
// gave the keyboard to another box (a click on a field drawn before the edited one) hands the
// edit on to that box.
TEST_F(Keyboard, AnEditWhoseBoxWasNotDrawnEnds) {
    struct Case {
        bool respond;
        bool drawn;
        const char* busy;
        const char* focus;  // as the Step finds it; the Step before left "42"
        bool editing_after;
        const char* focus_after;
    } cases[] = {
        {true, true, "", "42", true, "42"},
        {false, true, "", "42", false, ""},
        {false, true, "menu", "42", false, "42"},
        {false, true, "", "43", true, "43"},
        {false, true, "", "", false, ""},
        {true, false, "", "42", true, "42"},
        {false, false, "", "42", true, "42"},
    };
    record.setting_key_tool_move = 'G';
    record.setting_key_tool_move_control = false;
    record.program_mode = program_mode_modeling;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drawn ? "drawn" : "nothing drawn") + (c.respond ? ", answered" : "") + ", focus " +
                     c.focus);
        record.textbox_isediting = true;
        record.textbox_isediting_respond = c.respond;
        record.window_busy = c.busy;
        record.textbox_focus_stepped = "42";
        record.window_focus = c.focus;
        record.tool_selected = tool_select;
        last_pass_drawn = c.drawn;
        press({});
        EXPECT_EQ(record.textbox_isediting, c.editing_after);
        EXPECT_EQ(record.window_focus, c.focus_after);
        EXPECT_EQ(record.textbox_isediting_respond, c.respond && !c.drawn);
        if (c.drawn) continue;
        // More idle passes, then a tool key: still the box's.
        press({});
        press({'G'});
        release_all();
        EXPECT_TRUE(record.textbox_isediting);
        EXPECT_EQ(record.tool_selected, tool_select);
    }
    last_pass_drawn = true;
}

// Enter gave the edited box's keyboard up, and Control+S came in the same burst: the save waits
// for the Step that no longer counts the edit as going on, instead of being held back and lost.
// A box that still has the keyboard keeps its keys: the shortcut is held back as ever.
TEST_F(Keyboard, AShortcutRightAfterAnEditEndsWaitsForItsEnd) {
    input_keys_wait_hook = app_keyboard_keys_wait;
    for (const char* focus : {"", "42"}) {
        SCOPED_TRACE(std::string("focus \"") + focus + "\"");
        ran.clear();
        release_all();
        record.textbox_isediting = record.textbox_isediting_respond = true;  // drawn, then Enter
        record.window_focus = focus;
        record.textbox_focus_stepped = "42";
        last_pass_drawn = true;
        input_queue_key(vk_lcontrol, true);
        input_queue_key('S', true);
        input_queue_key('S', false);
        input_queue_key(vk_lcontrol, false);
        for (int guard = 0; guard < 20 && input_queue_waiting() > 0; ++guard) {
            input_queue_take_frame();
            app_update_keyboard();
            // The Draw: the box answers only while it has the keyboard.
            record.textbox_isediting_respond = !record.window_focus.empty();
        }
        EXPECT_EQ(ran, *focus ? std::vector<std::string>{} : std::vector<std::string>{"save"});
        EXPECT_EQ(input_queue_waiting(), 0);
    }
    input_keys_wait_hook = nullptr;
    input_queue_clear();
}

TEST_F(Keyboard, FunctionKeysActWhateverTheState) {
    int part = instance_create(obj_model_element);
    int shape1 = instance_create(obj_model_element), shape2 = instance_create(obj_model_element);
    element_get(shape1)->element_type = element_get(shape2)->element_type = element_type_shape;
    // Busy, editing and on the start screen: the function keys still act.
    record.window_busy = "menu";
    record.textbox_isediting = record.textbox_isediting_respond = true;
    record.window_state = "startup";
    press({123});
    EXPECT_TRUE(record.debug_info);
    press({120, 121, 122});
    EXPECT_EQ(ran, (std::vector<std::string>{"url " + game_save_id, "url " + working_directory,
                                              "url " + game_save_id + "log.txt"}));
    ran.clear();
    release_all();
    press({119});
    EXPECT_EQ(ran, (std::vector<std::string>{"vbuffer " + std::to_string(shape2), "vbuffer " + std::to_string(shape1)}));
    (void)part;
    release_all();
    press({123});
    EXPECT_FALSE(record.debug_info);
}

TEST_F(Keyboard, ReloadingTheSceneryKeepsNoDestroyedRecord) {
    scenery_list = ds_list_create();
    record.setting_preview_scenery = 777;
    scenery_to_load = 2;
    press({118});
    release_all();
    EXPECT_EQ(record.setting_preview_scenery, 500);
    scenery_to_load = 0;
    press({118});
    EXPECT_EQ(record.setting_preview_scenery, noone);
    ds_list_destroy(scenery_list);
    scenery_list = -1;
}

TEST(ShortcutSettings, Defaults) {
    App record;
    app = &record;
    shortcut_settings_default();
    struct Case {
        double key;
        bool control;
        int expect_key;
        bool expect_control;
    } cases[] = {
        {record.setting_key_open, record.setting_key_open_control, 79, true},
        {record.setting_key_save, record.setting_key_save_control, 83, true},
        {record.setting_key_undo, record.setting_key_undo_control, 90, true},
        {record.setting_key_redo, record.setting_key_redo_control, 89, true},
        {record.setting_key_remove_elements, record.setting_key_remove_elements_control, 82, true},
        {record.setting_key_duplicate_elements, record.setting_key_duplicate_elements_control, 68, true},
        {record.setting_key_select_elements, record.setting_key_select_elements_control, 65, true},
        {record.setting_key_uv_editor, record.setting_key_uv_editor_control, 69, true},
        {record.setting_key_tool_select, record.setting_key_tool_select_control, 87, false},
        {record.setting_key_tool_pivot, record.setting_key_tool_pivot_control, 81, false},
        {record.setting_key_tool_move, record.setting_key_tool_move_control, 71, false},
        {record.setting_key_tool_rotate, record.setting_key_tool_rotate_control, 82, false},
        {record.setting_key_tool_scale, record.setting_key_tool_scale_control, 83, false},
        {record.setting_key_tool_transform, record.setting_key_tool_transform_control, 84, false},
        {record.setting_key_snap, record.setting_key_snap_control, 70, false},
        {record.setting_key_edit_snap, record.setting_key_edit_snap_control, 70, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key, c.expect_key);
        EXPECT_EQ(c.control, c.expect_control) << c.expect_key;
    }
    std::vector<double> camera{record.setting_key_forward, record.setting_key_back,    record.setting_key_left,
                               record.setting_key_right,   record.setting_key_ascend,  record.setting_key_descend,
                               record.setting_key_reset,   record.setting_key_fast,    record.setting_key_slow};
    EXPECT_EQ(camera, (std::vector<double>{87, 83, 65, 68, 69, 81, 82, 32, 160}));
    app = nullptr;
}
