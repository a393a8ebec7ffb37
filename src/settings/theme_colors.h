// The interface palette: the three colour themes the settings choose from, and the colours c_*
// and alphas a_* that every control reads while it draws (each c_* drawn with the a_* of the
// same name). The interface fills them (interface/themes.h); the settings and the renderer read
// them from here.
#pragma once
#include <array>
#include <string>

#include "runtime/hook.h"
#include "runtime/object_types.h"
#include "runtime/records.h"

struct Theme : Record {
    static constexpr int object_index = obj_theme;
    std::string name;  // "light", "dark" or "darker": how the settings file names it
    std::array<int, 9> accent_list{};
    int background = 0, background_secondary = 0, viewport_top = 0, viewport_bottom = 0;
    int text_main = 0, text_secondary = 0, text_tertiary = 0, border = 0, overlay = 0;
    int button_text = 0;
    double button_text_alpha = 1;
    int red_error = 0, yellow_warning = 0, green_success = 0;
    int red = 0, green = 0, blue = 0, pink = 0;  // the x, y and z axes, and the bend control
};

// The three themes, made once at start-up and kept for the whole run; noone until then.
extern int theme_light, theme_dark, theme_darker;

// The colours of the chosen theme and accent; black until the first interface_update.
extern int c_accent, c_accent_hover, c_accent_pressed, c_accent_overlay, c_hover;
extern int c_text_main, c_text_secondary, c_text_tertiary, c_border, c_overlay, c_button_text;
extern int c_background, c_background_secondary, c_viewport_top, c_viewport_bottom;
extern int c_error, c_warning, c_success, c_axisred, c_axisgreen, c_axisblue, c_bend;
// The alphas those colours are drawn with; fixed at start-up, except a_button_text.
extern double a_accent, a_accent_hover, a_accent_pressed, a_hover, a_accent_overlay;
extern double a_text_main, a_text_secondary, a_text_tertiary, a_border, a_overlay, a_button_text;

// Applies the chosen theme and accent to the colours: the interface's interface_update, which
// the application installs at start-up.
extern void (*interface_update_hook)();
inline void interface_update_call() { hook_call(interface_update_hook, "interface_update_hook"); }
