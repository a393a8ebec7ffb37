// The application's text-editing state: the characters typed since the last Step and whether a
// text box has the keyboard.
#pragma once
#include <string>

struct TextboxState {
    std::string textbox_input;
    bool textbox_isediting = false, textbox_isediting_respond = false;
    int textbox_lastfocus = -1;
};

// The application's text-editing state; null until the application record exists.
TextboxState* app_textbox();
