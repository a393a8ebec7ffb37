#pragma once

// Window and interaction state at start: the start screen, nothing owning the mouse, the frame
// clock, layout cursor, tooltip and popup at rest.
void app_startup_window();
// The eight interface fonts from Data/Fonts; a missing file gives a font that draws nothing.
void app_startup_fonts();
// Builds the whole interface once, in this order: the popups, the docking panels, the tabs, the
// tool set, the element drag at rest, the notifications (sending the news request), the context
// menu, the widget animations, the radio and toggle-button rows, the main view, text editing, the
// undo history, the fonts, the recent models, the ground and sky and the UV editor.
void app_startup_interface();
// The colour picker with its boxes, then the about popup.
void app_startup_interface_popups();
// The main menu closed, its extension empty.
void app_startup_interface_toolbar();
// The select tool, both tool bars faint, and the snap size box.
void app_startup_interface_toolset();
// No elements carried and no drop target.
void app_startup_interface_elements();
// No notifications and no queued notification action; sends the news request.
void app_startup_interface_snackbar();
// No widget animations yet: none filed, none selected, the published positions all 0.
void app_startup_micro_animations();
// No radio-button group set.
void app_startup_radio_buttons();
