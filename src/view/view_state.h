// The application's 3D view state: the work cameras (a section of their own, which the renderer
// reads), the view's box and record, the divider drag and view of the UV editor and the
// manipulators' drag state, and the fading of the view's floating tool bars.
#pragma once
#include "render/work_camera.h"
#include "runtime/value.h"
#include "util/vectors.h"

struct ViewState : WorkCameraState {
    // The view's box in window pixels, laid out every frame; the display position where a
    // camera drag began, to which the pointer is put back
    double view_area_x = 0, view_area_y = 0, view_area_width = 0, view_area_height = 0;
    double view_click_x = 0, view_click_y = 0;
    int view_main = noone;
    // The UV editor's share of the panel area when a divider drag began
    double uv_editor_resize = 0;
    // The UV editor's view, kept for the run (opening another model keeps it): the zoom (screen
    // pixels per image pixel) and the image point shown at the editor's centre, measured from
    // the image's centre, each with the goal it eases to; the offset when a pan began
    double uv_editor_zoom = 1, uv_editor_goal_zoom = 1;
    double uv_editor_x = 0, uv_editor_y = 0, uv_editor_goal_x = 0, uv_editor_goal_y = 0;
    double uv_editor_click_x = 0, uv_editor_click_y = 0;
    // The image shown last frame; noone until the editor first shows one
    int uv_editor_tex = noone;
    // Last frame: the pointer over the editor, on no handle, without Ctrl; and over each handle
    bool uv_editor_mouseon = false;
    bool uv_editor_xy_mouseon = false, uv_editor_wh_mouseon = false, uv_editor_length_mouseon = false;
    // Where the dragged corner or edge was last put, or the pressed point of a new area (texels)
    double uv_editor_edit_x = 0, uv_editor_edit_y = 0;

    // The handle being dragged (an element value id, -1 for the uniform scale ring, noone for
    // none), the view it was pressed in, and the value gathered so far (clamped, not snapped)
    int view_control_edit = noone, view_control_edit_view = noone;
    double view_control_value = 0;
    // The dragged axis on screen (view pixels), the dragged ring's centre and whether its normal
    // faces away from the camera
    vec2 view_control_vec{0}, view_control_pos{0};
    bool view_control_flip = false;
    // The uniform scale drag: the ring's centre at the press, the factor, the scales at the press
    vec2 view_control_scale_coords{0};
    double view_control_scale_amount = 1;
    vec3 view_control_value_scale{1};

    // Opacity of the view's floating element and snap tool bars and what each fades towards (1 or
    // 0.25); the snap size box of the snap tool bar
    double toolset_alpha = 0.25, toolset_alpha_goal = 0.25;
    double toolset_snap_alpha = 0.25, toolset_snap_alpha_goal = 0.25;
    int tbx_snap_size = noone;
};

// The application's view state; null until the application record exists.
ViewState* app_view();
