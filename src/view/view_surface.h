// The view's image of one frame: the render with its outlines and, with a selection in the
// modelling mode, the selection border and, on an overlay of twice the size brought back down
// with linear filtering, the manipulators, the parent and pivot markers and the drag tooltip.
#pragma once
#include <string>

struct View;

void view_update_surface(View& view, int camera);

// The tooltip of the drag under way (a manipulator handle or the uniform scale ring): its text,
// and whether it stands to the right of the press point; empty when no drag runs.
struct ViewDragTip {
    std::string text;
    bool force_right = false;
};
ViewDragTip view_drag_tip();
