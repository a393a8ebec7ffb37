#pragma once

// Window and interaction state at start: the start screen, the frame clock's start values.
void app_startup_window();
// The alpha constants and the three themes.
void app_startup_themes();
// Builds the whole interface and sends the news request.
void app_startup_interface();
