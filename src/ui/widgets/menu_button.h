// The toolbar's first control: the square button that opens and closes the slide-out main menu.
#pragma once

// The button in the box (x, y, w, h): the menu picture while the menu is closed, the close
// picture while it is open or its animation has not yet run back, centred in the box; a
// release over it opens or closes the menu (the panel drawing slides it). No highlight of its own.
void draw_menu_button(double x, double y, double w, double h);
