// The element editor's material category (texture, colour inheritance, blend and mix colours,
// mix amount, opacity and brightness in percent) and appearance category (inflation and the
// flags of how a shape is built and drawn; a plane has three more).
#pragma once

void tab_element_editor_material();
void tab_element_editor_appearance();
