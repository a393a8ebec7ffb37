#include "view/view_surface.h"

#include <algorithm>
#include <cmath>

#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "model/element_record.h"
#include "model/element_values.h"
#include "model/model_revision.h"
#include "model/selection.h"
#include "render/high_quality_render.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "render/render_select.h"
#include "render/widget_drawing.h"
#include "render/world_pass.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/draw_batch.h"
#include "runtime/draw_primitives.h"
#include "runtime/draw_quads.h"
#include "runtime/frame_loop.h"
#include "runtime/gpu_state.h"
#include "runtime/hook.h"
#include "runtime/input.h"
#include "runtime/surfaces.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "util/matrices.h"
#include "util/maths_state.h"
#include "util/projection.h"
#include "view/camera.h"
#include "view/icons.h"
#include "view/view.h"
#include "view/view_controls.h"
#include "view/view_pick.h"
#include "view/view_shapes.h"
#include "view/view_state.h"

namespace {

constexpr double marker_radius = 28, select_marker_radius = 16, icon_scale = 2;
constexpr int parent_marker_colour = 0xFF00FF, select_marker_colour = 0xFFFF00;  // magenta, cyan

bool project_failed() { return app_maths()->point3D_project_error > 0.5; }

// A world point in overlay pixels: projected, rounded to whole view pixels, doubled.
point2D overlay_point(const point3D& p) {
    const point2D s = point3D_project(p, view_proj_matrix, render_width, render_height);
    return point2D(std::round(s[0]) * 2, std::round(s[1]) * 2);
}

int tool_icon(int tool) {
    switch (tool) {
        case tool_pivot: return icon_tool_pivot;
        case tool_move: return icon_tool_move;
        case tool_rotate: return icon_tool_rotate;
        case tool_scale: return icon_tool_scale;
        default: return icon_tool_transform;
    }
}

void draw_markers(const ModelElement& el) {
    const WindowState& w = *app_window();
    const ViewState& v = *app_view();
    if (const ModelElement* parent = element_get(el.parent)) {
        const point2D p = overlay_point(matrix_position(parent->matrix));
        if (!project_failed()) {
            draw_circle_ext(p[0], p[1], marker_radius, false, parent_marker_colour, 1);
            draw_image(image_icons, icon_part, p[0], p[1], icon_scale, icon_scale, c_white, 1);
        }
    }

    point2D p;
    if (w.window_busy == "rendercontrolscalexyz") {
        p = v.view_control_scale_coords;
    } else {
        const mat4 m =
            w.tool_selected == tool_pivot && !el.is_part() ? view_pivot_frame(el, false) : view_edit_frame(el);
        p = point3D_project(matrix_position(m), view_proj_matrix, render_width, render_height);
    }
    p = point2D(std::round(p[0]) * 2, std::round(p[1]) * 2);
    if (project_failed()) return;
    if (w.tool_selected == tool_select) {
        draw_circle_ext(p[0], p[1], select_marker_radius, false, select_marker_colour, 1);
    } else {
        draw_circle_ext(p[0], p[1], marker_radius, false, c_background, 1);
        draw_image(image_icons, tool_icon(w.tool_selected), p[0], p[1], icon_scale, icon_scale, c_text_secondary,
                   a_text_secondary);
    }
}

void draw_manipulators(View& view, const ModelElement& el) {
    switch (app_window()->tool_selected) {
        case tool_pivot:
            if (!el.is_part()) view_control_pivot(view);
            break;
        case tool_move: view_control_move(view); break;
        case tool_rotate: view_control_rotate(view); break;
        case tool_scale: view_control_scale(view); break;
        case tool_transform:
            view_control_rotate(view);
            view_control_scale(view);
            view_control_move(view);
            break;
        default: break;
    }
}

// Everything the view's image was drawn from, as it stands now.
ViewPicture picture_now(const WindowState& w) {
    ViewPicture p;
    p.width = w.content_width;
    p.height = w.content_height;
    p.mode = w.program_mode;
    if (const WorkCamera* camera = view_cam())
        p.eye = {camera->id, camera->from, camera->angle_look_xy, camera->angle_look_z, camera->roll};
    p.model = model_revision;
    p.colours = {c_viewport_top, c_viewport_bottom, c_axisred, c_axisgreen, c_axisblue};
    p.time = render_world_moving() ? current_step : 0;
    return p;
}

// The view's image still shows the picture: nothing it was drawn from changed, and its surface
// was neither lost nor resized.
bool picture_stands(const View& view, const ViewPicture& now) {
    return view.picture_drawn && !view.picture_moving && view.picture == now &&
           view.picture_settings == *app_settings() &&
           surface_get_width(view.surface) == int(now.width) && surface_get_height(view.surface) == int(now.height);
}

// What the overlay holds of a drawn rectangle: widened by the texels filtering reaches, to even
// texels (each a pixel of the view), kept within the overlay.
DrawBounds overlay_area_of(const DrawBounds& drawn, int width, int height) {
    if (drawn.empty()) return {};
    const auto even_below = [](float v, int most) { return float(std::clamp(int(std::floor(v / 2)) * 2, 0, most)); };
    const auto even_above = [](float v, int most) { return float(std::clamp(int(std::ceil(v / 2)) * 2, 0, most)); };
    return {even_below(drawn.left - 2, width), even_below(drawn.top - 2, height), even_above(drawn.right + 2, width),
            even_above(drawn.bottom + 2, height)};
}

// Transparent black written over the area of the current target, which the alpha test would
// leave out of a draw.
void clear_area(const DrawBounds& a) {
    const bool alpha_test = gpu_get_alphatestenable();
    const int colour = draw_get_colour();
    const double alpha = draw_get_alpha();
    gpu_set_alphatestenable(false);
    gpu_set_blendmode_ext(bm_one, bm_zero);
    draw_set_colour(c_black);
    draw_set_alpha(0);
    draw_rectangle(a.left, a.top, a.right, a.bottom, false);
    draw_set_colour(colour);
    draw_set_alpha(alpha);
    gpu_set_alphatestenable(alpha_test);
}

// The overlay at twice the view's size; true when it was made or resized, its texels new. A
// resize takes the room of the size before, where a surface made anew costs fresh memory, which
// on a virtual machine is dear at this size.
bool overlay_sized(const WindowState& w) {
    const int width = int(2 * w.content_width), height = int(2 * w.content_height);
    if (surface_exists(render_overlay)) {
        if (surface_get_width(render_overlay) == width && surface_get_height(render_overlay) == height) return false;
        surface_resize(render_overlay, width, height);
        if (surface_exists(render_overlay)) return true;
    }
    // The manipulators are drawn flat: the overlay, four times the view's pixels, needs no depth.
    surface_depth_disable(true);
    render_overlay = surface_create(width, height);
    surface_depth_disable(false);
    return true;
}

// The manipulators, markers and drag tooltip of the edited element on the overlay, at twice the
// view's size, over transparent black: each pixel holds its colour times its coverage and the
// coverage, so that view_overlay_show brings it down smoothed and lays it over the image as if
// it had been drawn there. False when the overlay cannot be made.
bool overlay_draw(View& view) {
    const WindowState& w = *app_window();
    const int overlay_width = int(2 * w.content_width), overlay_height = int(2 * w.content_height);
    const bool made = overlay_sized(w);
    if (!surface_set_target(render_overlay)) return false;
    // The manipulators take a small part of the overlay: only what the last frame drew there is
    // cleared, and only what this one draws is laid over the image.
    if (made) draw_clear_alpha(c_black, 0);
    else if (!view.overlay_area.empty()) clear_area(view.overlay_area);
    draw_bounds_start();
    gpu_set_blendmode_ext_sepalpha(bm_src_alpha, bm_inv_src_alpha, bm_one, bm_inv_src_alpha);
    const ModelElement* el = element_get(el_edit);
    if (el && el->parent != noone && !el->hidden && !el->tree_hidden) {
        draw_manipulators(view, *el);
        // A manipulator may have changed the element's values.
        if ((el = element_get(el_edit))) draw_markers(*el);
        const ViewDragTip tip = view_drag_tip();
        if (!tip.text.empty())
            hook_call(view_tip_hook, "view_tip_hook", tip.text, w.mouse_click_x, w.mouse_click_y, tip.force_right);
        view.control_mouseon_last = view.control_mouseon;
        view.control_mouseon = noone;
    }
    view.overlay_area = overlay_area_of(draw_bounds_stop(), overlay_width, overlay_height);
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
    return !view.overlay_area.empty();
}

}  // namespace

ViewDragTip view_drag_tip() {
    const WindowState& w = *app_window();
    const ModelElement* el = element_get(el_edit);
    if (!el) return {};
    if (w.window_busy == "rendercontrolscalexyz") {
        const bool z_up = app_settings()->setting_z_is_up;
        const double second = el->value[z_up ? SCA_Y : SCA_Z], third = el->value[z_up ? SCA_Z : SCA_Y];
        return {text_get("tooltipscalexyz", el->value[SCA_X], second, third), false};
    }
    if (w.window_busy != "rendercontrol") return {};
    const int id = app_view()->view_control_edit;
    const char* group = nullptr;
    int axis = 0;
    if (id >= POS_X && id <= POS_Z) {
        group = "position";
        axis = id - POS_X;
    } else if (id >= ROT_X && id <= ROT_Z) {
        group = "rotation";
        axis = id - ROT_X;
    } else if (id >= SCA_X && id <= SCA_Z) {
        group = "scale";
        axis = id - SCA_X;
    } else if (id >= OFFSET_X && id <= OFFSET_Z) {
        group = "pivot";
        axis = id - OFFSET_X;
    }
    if (!group) return {};
    const std::string key = std::string("tooltip") + group + "xyz"[axis];
    return {text_get(key, el->value[id]), true};
}

void view_update_surface(View& view, int camera) {
    const WindowState& w = *app_window();
    const ViewPicture now = picture_now(w);
    const bool stands = picture_stands(view, now);
    const bool selection = el_edit_amount > 0 && w.program_mode == program_mode_modeling;
    render_start(view.surface, camera, w.content_width, w.content_height);
    if (stands) {
        // The manipulators project with the camera the image was drawn with.
        render_world_start();
        render_world_done();
        view.picture_model_changed = false;
    } else {
        // A picture that follows the camera's move is one of many: the occlusion is worked out
        // coarser, the colour pass writes the outline's buffers, and the picture is drawn
        // finished in the first frame the camera stands still. So is one of a model changed in
        // frame after frame (a handle dragged, a value dragged or typed), from the second such
        // frame on: a single change is drawn finished at once.
        const bool model_changed = view.picture_drawn && view.picture.model != now.model;
        const bool moving = (view.picture_drawn && !(view.picture.eye == now.eye)) ||
                            (model_changed && view.picture_model_changed);
        view.picture_model_changed = model_changed;
        MovingOutlines outlines{.shapes = moving && view_shape_outline_shown(),
                                .border = moving && selection,
                                .select_mask = view.surface_select};
        view.picture_moving = render_high(true, moving, &outlines);
        view.surface_select = outlines.select_mask;
        view.picture_frame = frames_run;
        const bool shapes = outlines.shapes_drawn || view_shape_outline(outlines.shapes);
        if (selection && !outlines.border_drawn)
            view.surface_select = render_select(view.surface_select, shapes ? view_shape_buffer(outlines.shapes) : noone);
        view.picture = now;
        view.picture_settings = *app_settings();
        view.picture_drawn = true;
    }
    // The overlay is made with the picture, so that the first selection finds it.
    if (!stands && !surface_exists(render_overlay)) overlay_sized(w);
    view.overlay_shown = selection && overlay_draw(view);
    view.surface = render_done();
    // A surface made anew by this render holds the picture only from now on.
    if (!stands && !surface_exists(view.surface)) view.picture_drawn = false;
}

bool view_picture_moving() {
    // A view no longer drawn (the model closed) waits for nothing.
    const View* view = view_main();
    return view && view->picture_drawn && view->picture_moving && frames_run - view->picture_frame <= 1;
}

void view_overlay_show(const View& view, double x, double y) {
    const unsigned texture = surface_get_texture(render_overlay);
    const DrawBounds& a = view.overlay_area;
    if (!texture || a.empty()) return;
    const float width = float(surface_get_width(render_overlay)), height = float(surface_get_height(render_overlay));
    // The overlay holds colour times coverage: laid over the image, keeping its alpha.
    gpu_set_blendmode_ext_sepalpha(bm_one, bm_inv_src_alpha, bm_zero, bm_one);
    gpu_set_tex_filter(true);
    draw_quad_textured(texture, float(x) + a.left / 2, float(y) + a.top / 2, (a.right - a.left) / 2,
                       (a.bottom - a.top) / 2, a.left / width, a.top / height, a.right / width, a.bottom / height,
                       quad_colour(c_white, 1));
    gpu_set_tex_filter(false);
    gpu_set_blendmode(bm_normal);
}
