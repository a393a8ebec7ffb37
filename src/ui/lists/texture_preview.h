// The texture preview of the textures category: the edited texture in a flat box, panned by
// dragging it with the left button and zoomed about the mouse with the wheel once it has been
// clicked. The picture is kept in the preview's own render target and drawn into it again only
// when something changed; every frame shows that target.
#pragma once
#include "runtime/object_types.h"
#include "runtime/records.h"

struct Preview : Record {
    static constexpr int object_index = obj_preview;

    int select = noone;       // the texture to show; the Step sets it from res_edit
    int last_select = noone;  // select at the previous Step: a change fits the new image
    int surface = noone;      // the render target, as large as the box
    bool update = false;      // draw the picture into the target at the next Draw
    bool reset_view = false;  // fit the image into the box at the next redraw that has one
    // Screen pixels per image pixel, and the image point at the box's centre as an offset from
    // the image's centre, in image pixels; each with the goal it eases towards.
    double zoom = 1, goalzoom = 1;
    double xoff = 0, yoff = 0, goalxoff = 0, goalyoff = 0;
    double clickxoff = 0, clickyoff = 0;  // xoff and yoff at the press that started the drag
};

// The Create handler: nothing selected, no target, the view at rest.
void preview_event_create(Record& r);
// Scale 1, centred, nothing easing.
void preview_reset_view(Preview& preview);
// One frame of the preview with the id in the box (x, y, w, h). It reacts only while the
// content area it lies in has the mouse (content_mouseon).
void preview_draw(int preview, double x, double y, double w, double h);
