#pragma once

// Window and interaction state at start: the start screen, nothing owning the mouse, the frame
// clock, layout cursor, tooltip and popup at rest.
void app_startup_window();
// The eight interface fonts from Data/Fonts; a missing file gives a font that draws nothing.
void app_startup_fonts();
// Builds the whole interface and sends the news request.
void app_startup_interface();
// No notifications and no queued notification action; sends the news request.
void app_startup_interface_snackbar();
// No widget animations yet: none filed, none selected, the published positions all 0.
void app_startup_micro_animations();
// No radio-button group set.
void app_startup_radio_buttons();
