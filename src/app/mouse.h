// The mouse state the controls read, made once per Step from the runtime's mouse; the hit tests
// the controls make with it are in view/mouse_box.h.
#pragma once

// Positions, movement, button edges, wheel, drag distance, stillness; applies the cursor the
// controls asked for in the last Draw and starts a new round of the scroll focus, both only
// after a pass that drew (one that drew nothing leaves the last Draw's standing).
void app_update_mouse();
