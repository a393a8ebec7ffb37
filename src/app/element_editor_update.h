// Bringing the interface into line with the model after the selection, values or names changed.
#pragma once

// Shows or closes the element editor tab and enables the categories that fit the selection.
void app_update_el_edit();
// Enables the element editor's categories that fit the selected kinds and chains the size boxes
// of the edited element.
void app_update_el_edit_select();
// Flags parts without a name and parts sharing a name (letter case counts), and sets the
// model-wide warnings; shapes are never flagged.
void app_update_name_warning();
