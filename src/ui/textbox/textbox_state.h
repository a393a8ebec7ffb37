// The application's text-editing state, one set shared by every text box: only the box with the
// keyboard edits, so the caret, the selection and the key-repeat timers are held once. Points
// are (line, position): a display line index and the characters of that line before the point.
#pragma once
#include <array>
#include <string>

struct TextboxState {
    std::string textbox_input;  // the characters typed since the last Step
    bool textbox_isediting = false, textbox_isediting_respond = false;
    int textbox_lastfocus = -1;  // the box that had the keyboard when last drawn
    // The keyboard's owner (window_focus) as the last Step left it: a control of the Draw after
    // may hand the keyboard to a box it drew before the edited one.
    std::string textbox_focus_stepped;
    // The caret, the moving end of a selection.
    int textbox_select_mouseline = 0, textbox_select_mousepos = 0;
    // The anchor, the fixed end of a selection.
    int textbox_select_clickline = 0, textbox_select_clickpos = 0;
    // The selection, start never after end; nothing is selected when they are equal.
    int textbox_select_startline = 0, textbox_select_startpos = 0;
    int textbox_select_endline = 0, textbox_select_endpos = 0;
    double textbox_click = 0;   // time of the last press that placed the caret; 0 after a word selection
    double textbox_marker = 0;  // time from which the caret blinks
    int textbox_mouseover = -1;  // the box that set the I-beam
    // Per key of the repeat table (Enter, Backspace, Delete, V, Right, Left, Up, Down): 0 while
    // up, else the time after which the held key acts again.
    std::array<double, 8> textbox_key_delay{};
    // Requests from the text box context menu, carried out by the box with the keyboard.
    bool context_menu_tbx_action = false, context_menu_tbx_cut = false, context_menu_tbx_copy = false,
         context_menu_tbx_paste = false, context_menu_tbx_select_all = false;
};

// The application's text-editing state; null until the application record exists.
TextboxState* app_textbox();
// Puts the editing state at its start values (the key-repeat timers keep theirs).
void textbox_startup();
