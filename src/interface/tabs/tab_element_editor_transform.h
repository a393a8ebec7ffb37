// The element editor's transform categories: position, pivot offset, rotation, size and scale of
// the edited element, each row running its element action on every selected element. With no
// edited element a body draws nothing.
#pragma once
#include "interface/tabs/tab_element_editor.h"

void tab_element_editor_position();
void tab_element_editor_offset();
void tab_element_editor_rotation();
void tab_element_editor_size();
void tab_element_editor_scale();

