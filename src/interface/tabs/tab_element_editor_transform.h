// The element editor's transform categories: position, pivot offset, rotation, size and scale of
// the edited element, each row running its element action on every selected element. With no
// edited element a body draws nothing.
#pragma once

void tab_element_editor_position();
void tab_element_editor_offset();
void tab_element_editor_rotation();
void tab_element_editor_size();
void tab_element_editor_scale();

// The model axis that the per-axis control at label position 0, 1 or 2 (x, y, z) edits: the
// labels y and z swap the model's y and z while the interface calls the up axis y.
int element_editor_axis(int label);
