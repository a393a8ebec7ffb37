// The three colour themes and their accents, copied into the palette of settings/theme_colors.h.
#pragma once

// Sets the fixed alphas, makes the three themes and installs interface_update for the settings.
void app_startup_themes();
// Copies the chosen theme (setting_theme) and accent (setting_accent, setting_accent_custom)
// into every c_* colour and a_button_text. An accent outside 0 to 9 uses accent 6; a theme that
// is no theme record uses the light one.
void interface_update();
// Derives the hover, pressed and overlay colours from c_accent.
void interface_update_accent();
