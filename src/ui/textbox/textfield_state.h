// The application's text-field state: the row of grouped fields being built, and which field's
// caption holds the mouse.
#pragma once
#include <string>
#include <vector>

struct TextfieldState {
    // The row being built, one entry of each list per field in the order added. Only the first
    // textfield_amount entries are the row's: the others keep their memory for the next rows.
    std::vector<std::string> textfield_name;
    std::vector<double> textfield_value;
    std::vector<double> textfield_default;  // textfield_no_default: no reset
    std::vector<int> textfield_script;      // noone: the field only reports its text box
    std::vector<int> textfield_axis;
    std::vector<int> textfield_textbox;
    int textfield_amount = 0;
    // The window_busy value of the caption press or drag a field started ("" for none), and
    // whether a field answered for it in the last Draw: the Step frees the mouse from a field no
    // longer drawn.
    std::string textfield_held;
    bool textfield_held_respond = false;
};

// A default that marks a grouped field without reset.
constexpr double textfield_no_default = 100000000;

// The application's text-field state; null until the application record exists.
TextfieldState* app_textfields();
