// The view's image: the render with its outlines and, with a selection in the modelling mode,
// the selection border; and on an overlay of twice the size, brought back down with linear
// filtering over the image, the manipulators, the parent and pivot markers and the drag tooltip.
#pragma once
#include <string>

struct View;

// Draws the image again only when what it shows changed (ViewPicture, the settings), and the
// overlay every frame with a selection in the modelling mode.
void view_update_surface(View& view, int camera);
// Whether the main view's image was drawn coarser while its camera moved, in the last frame,
// and waits for the next to draw it finished.
bool view_picture_moving();
// Lays the part of this frame's overlay that its manipulators took, brought down to the view's
// size with linear filtering, over the view's image drawn at (x, y).
void view_overlay_show(const View& view, double x, double y);

// The tooltip of the drag under way (a manipulator handle or the uniform scale ring): its text,
// and whether it stands to the right of the press point; empty when no drag runs.
struct ViewDragTip {
    std::string text;
    bool force_right = false;
};
ViewDragTip view_drag_tip();
