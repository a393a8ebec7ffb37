// The element editor's wind category (the sway axis, and while a shape sways the optional lower
// and upper heights between which it does) and the companion program's category of a part (its
// drawing depth and the flag that opens its position tab there).
#pragma once

void tab_element_editor_wind();
void tab_element_editor_orrelan();
