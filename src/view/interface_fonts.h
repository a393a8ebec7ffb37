// The interface's fonts, a section of the application record: the interface makes them at
// start-up (app_startup_fonts) and every control draws its texts in them, the view's and the UV
// editor's labels too. -1 until then.
#pragma once

struct InterfaceFonts {
    // font_label is font_emphasis under a second name.
    int font_heading = -1, font_subheading = -1, font_emphasis = -1, font_label = -1, font_value = -1,
        font_caption = -1, font_button = -1, font_startup = -1;
};

// The application's fonts; null until the application record exists.
InterfaceFonts* app_fonts();
