/*
 * Gives the shared palette its storage and starting values; there is no logic here, and the
 * interface fills the colours in later.
 */
#include "settings/theme_colors.h"

int theme_light = noone, theme_dark = noone, theme_darker = noone;

int c_accent = 0, c_accent_hover = 0, c_accent_pressed = 0, c_accent_overlay = 0, c_hover = 0;
int c_text_main = 0, c_text_secondary = 0, c_text_tertiary = 0, c_border = 0, c_overlay = 0, c_button_text = 0;
int c_background = 0, c_background_secondary = 0, c_viewport_top = 0, c_viewport_bottom = 0;
int c_error = 0, c_warning = 0, c_success = 0, c_axisred = 0, c_axisgreen = 0, c_axisblue = 0, c_bend = 0;

double a_accent = 1, a_accent_hover = 1, a_accent_pressed = 1, a_hover = 1, a_accent_overlay = 1;
double a_text_main = 1, a_text_secondary = 1, a_text_tertiary = 1, a_border = 1, a_overlay = 1, a_button_text = 1;

// Null until installed; interface_update_call passes it to hook_call with its name.
void (*interface_update_hook)() = nullptr;
