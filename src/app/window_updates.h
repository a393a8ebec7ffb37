// Following the window: its drawing size, and the caption that names the open model.
#pragma once

// Applies a changed drawing size to the display, the application surface, the window camera
// and view 0, then records it; a window without area (minimised) changes nothing.
void app_update_window();
// "name.ormodel - Kelvora", with "*" for unsaved changes, for a saved model; else "Kelvora".
void app_update_caption();
