// Popups: floating boxes over the whole interface that slide in from below the window, can be
// dragged, and draw their inside with a content script each frame. At most one is open.
#pragma once
#include <string>

#include "runtime/object_types.h"
#include "runtime/records.h"

struct Popup : Record {
    static constexpr int object_index = obj_popup;
    std::string name;     // "colorpicker", "about"
    int script = noone;   // draws the inside every frame
    double width = 0, height = 0;
    bool block = false;   // holds window_busy while open, so nothing else reacts
    double offset_x = 0, offset_y = 0;  // of its centre from the window's, changed by dragging
    std::string busy;     // "popup" + name: what it holds window_busy with, and its trace name
    std::string value_name;  // the colour picker: the language key of the value it edits
    // The colour picker: the action run with each picked colour, the value's default and the
    // current colour.
    int value_script = noone;
    double def = noone, color = noone;
    // The colour picker: the colour's channels (or the numbers last typed for them), the hue,
    // saturation and brightness that place its marks (0 to 255), kept apart from the colour so a
    // hue survives grey and black, and its boxes; red, green, blue and hexadecimal form its Tab ring.
    double red = 0, green = 0, blue = 0;
    double hue = 0, saturation = 0, brightness = 0;
    int tbx_red = noone, tbx_green = noone, tbx_blue = noone, tbx_hue = noone, tbx_saturation = noone,
        tbx_brightness = noone, tbx_hexadecimal = noone;
};

// A new popup, centred; its id, or noone when no record can be made.
int new_popup(const std::string& name, int script, double width, double height, bool block);
// Opens the popup: it slides in when none is open, or takes the open one's place at once.
void popup_show(int popup);
// Starts closing the open popup; the text boxes lose the keyboard and the click is used.
void popup_close();
// Closes the open popup and opens this one once it has slid out.
void popup_switch(int popup);
// Once per Draw, after the panels: runs the slide, places, frames and drags the open popup and
// runs its content script inside it, taking the mouse when it wants it.
void popup_draw();
// A model reset: the open popup goes at once, every popup centred again.
void popup_model_reset();
