// Refreshing the element editor after the selection or a value changed.
#pragma once

// Shows or closes the element editor tab and enables the categories that fit the selection.
void app_update_el_edit();
