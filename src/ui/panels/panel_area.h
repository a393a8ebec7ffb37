// The panel area below the toolbar: the four docking panels and the view between them. Each
// frame it gives every panel its width, fits them into the window, draws the view and the
// panels, and carries on the two drags a panel starts: resizing it by its inner edge and
// dropping a dragged tab into a panel.
#pragma once

// Lays out and draws the panel area and runs its drags; the window calls it once a frame.
void panel_area_draw();
// The translucent box of the dragged tab's panel, carried with the mouse where it was grabbed.
void panel_move_draw();
