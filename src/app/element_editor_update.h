// Bringing the interface into line with the model after the selection, values, names or the
// program mode changed. Not run every frame: the operations that make such a change call them.
#pragma once

// Shows or closes the element editor tab and enables the categories that fit the selection.
void app_update_el_edit();
// Shows the element editor tab while something is selected and closes it otherwise, in either
// program mode.
void app_update_el_edit_tabs();
// Enables the element editor's categories that fit the selected kinds and chains the size boxes
// of the edited element.
void app_update_el_edit_select();
// Flags parts without a name and parts sharing a name (letter case counts), and sets the
// model-wide warnings; shapes are never flagged.
void app_update_name_warning();
// Applies program_mode: the tabs of modelling or of the preview, and that mode's camera. Leaving
// the preview frees the high-quality render's surfaces.
void app_update_program_mode();
