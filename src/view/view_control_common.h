// What the manipulators share: their size, axis colours, the fade and the hover, press and
// reset protocol of a handle, the drag bookkeeping and the one bracketed change per drag step.
#pragma once
#include <string_view>

#include "runtime/scripts.h"
#include "util/vectors.h"

struct View;

// The distance from the render's camera to the edited element: handles scale with it.
double view_control_distance();
// Axis 0 red; axis 1 green with z up, else blue; axis 2 the other.
int view_control_axis_colour(int axis);
// The value unless it is 0 or not finite, else 1.
double view_control_divisor(double value);

// What a straight handle from origin to end (world points) does this frame.
struct HandleState {
    bool shown = false;        // drawn and tested at all
    double alpha = 0;          // faded by the angle to the line of sight, 1 while hovered or dragged
    bool white = false;        // hovered last frame or being dragged
    bool dragged = false;      // the drag under way is this handle's
    bool pressed_left = false;  // a left press on it starts a drag
    bool reset = false;         // a right press with Shift resets it
};
// Hidden while faded out, and while any other handle is dragged (with uniform, also during a
// uniform scale drag).
HandleState view_control_handle(View& view, int vid, const point3D& origin, const point3D& end, bool uniform = false);
// A straight handle whose line runs from start to end, measured from origin (world points), in
// its frame's axis: projected, faded, pressed (the drag starts) or reset (reset with the
// element's default and the add flag off, under that axis), and its line drawn from start to end
// in its colour and alpha. False, drawing nothing, when a point lies behind the camera or the
// handle is hidden; otherwise the caller draws its head and ends it with
// view_control_straight_done.
bool view_control_straight(View& view, int vid, int colour, const point3D& origin, const point3D& start,
                           const point3D& end, int axis, bool uniform, void (*reset)(double, double), point2D& a,
                           point2D& b);
// The hover test and trace of the handle drawn from a to b; draw colour white and alpha 1 again.
void view_control_straight_done(View& view, int vid, const point2D& a, const point2D& b);
// A drag of the handle starts: the view owns the mouse under "rendercontrol".
void view_control_press(View& view, int vid, double value, const vec2& screen_axis);
// The pointer within 10 view pixels of the segment: the handle is hovered from the next frame.
void view_control_hover(View& view, int vid, const point2D& a, const point2D& b);
// The trace line "viewcontrol" + the value id, a small box around the point (view pixels).
void view_control_trace(int vid, const point2D& at);
// Whether this view drags one of the handles from first to last under the busy state.
bool view_control_dragging(const View& view, int first, int last, std::string_view busy);
// One step of the drag as one bracketed change under the action (combined with the drag's
// earlier steps): the edited element's value becomes the value snapped, the other selected
// elements move by the same difference.
void view_control_apply(const ScriptRef& action, int vid, double value);
// The drag is over, and its release is no click for the controls drawn after it.
void view_control_end();
