/*
 * Lays out and runs the 3D view between the side panels, above the UV editor when that is shown.
 * Each frame view_area_draw derives the view's box from the panel widths and the divider fraction,
 * and view_draw publishes it as the window's content box, which view_update and the drawing after
 * it depend on. view_update turns mouse input into clicks, camera turns, camera moves and zoom. A
 * gesture lives in window_busy from press to release, and window_focus ties it to one view.
 */
#include "view/view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/data_assets.h"
#include "render/render.h"
#include "render/render_targets.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/display_mouse.h"
#include "runtime/draw.h"
#include "runtime/frame_loop.h"
#include "runtime/gpu_state.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "settings/panel_records.h"
#include "settings/panel_state.h"
#include "settings/settings_defaults.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "util/strings.h"
#include "view/camera.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"
#include "view/mouse_box.h"
#include "view/view_pick.h"
#include "view/view_state.h"
#include "view/view_surface.h"
#include "view/view_toolbar.h"
#include "view/uv_editor.h"

void (*view_tip_hook)(const std::string& text, double x, double y, bool force_right) = nullptr;

namespace {

// Centred on the divider, so the pointer catches it up to 6 pixels above or below the UV editor's
// top edge.
constexpr double divider_band = 12;
constexpr double bar_margin = 16, bar_thickness = 36, bar_length = 329, bar_gap = 8;
constexpr double zoom_step = 0.25;
// Pointer travel up to which a press still counts as a click; beyond it the press becomes a camera
// rotation.
constexpr double click_reach = 5;

// The panel's shown width; 0 while the panels are not built.
double panel_width(const char* location) {
    // A location without a panel record also counts as 0, so the view simply takes that room.
    const PanelState& panels = *app_panels();
    if (!ds_map_exists_id(panels.panel_map)) return 0;
    const Panel* panel = rec<Panel>(ds_map_find_value(panels.panel_map, location));
    return panel ? panel->size_real : 0;
}

bool has_focus(const View& view) { return app_window()->window_focus == view.focus_name; }

}  // namespace

RecordType view_record_type() { return {"obj_view", &record_make<View>, view_event_create, nullptr}; }

void view_event_create(Record& r) {
    // The cast below is valid only for a record of this type.
    if (r.object_index != obj_view) return;
    View& view = static_cast<View&>(r);
    view.surface = view.surface_select = noone;
    view.picture_drawn = view.overlay_shown = false;
    view.mouseon = false;
    view.control_mouseon = view.control_mouseon_last = noone;
    // The id as text, because window_focus is a string that also holds names such as "uveditor";
    // has_focus compares against this.
    view.focus_name = std::to_string(view.id);
}

void app_startup_interface_views() {
    ViewState& v = *app_view();
    v.view_area_x = v.view_area_y = v.view_area_width = v.view_area_height = 0;
    v.view_click_x = v.view_click_y = 0;
    v.view_main = instance_create(obj_view);
    v.view_control_edit = v.view_control_edit_view = noone;
    v.view_control_vec = vec2(0);
    v.view_control_pos = vec2(0);
    v.view_control_flip = false;
    v.view_control_value = 0;
    v.view_control_scale_coords = vec2(0);
    v.view_control_scale_amount = 1;
    v.view_control_value_scale = vec3(1);
}

// Looked up by id on each call, so the result is null before start-up has made the view or once
// its record is gone.
View* view_main() { return app_view() ? rec<View>(app_view()->view_main) : nullptr; }

bool view_pointer_free() {
    return !app_panels()->popup_mouseon && !app_panels()->snackbar_mouseon && !app_lists()->context_menu_mouseon;
}

void view_draw_pattern(double x, double y, double width, double height) {
    // Rounded up so that a part tile still covers the right and bottom edges; the pattern may
    // therefore reach past the box by less than one tile. A size of zero draws nothing.
    const int across = int(std::ceil(width / preview_pattern_side)),
              down = int(std::ceil(height / preview_pattern_side));
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < down; ++j)
            draw_image(image_preview_pattern, 0, x + preview_pattern_side * i, y + preview_pattern_side * j, 1, 1,
                       c_text_main, 0.05);
}

ViewBox view_toolbar_box(double x, double y, double h) {
    // The upright bar with both margins needs 16 + 329 + 16 = 361 pixels, so a view of that height
    // or less gets the bar lying across its top.
    if (y + bar_margin + bar_length + bar_margin >= y + h)
        return {x + bar_margin, y + bar_margin, bar_length, bar_thickness};
    return {x + bar_margin, y + bar_margin, bar_thickness, bar_length};
}

// Tries the middle of the view, then beside the tools, then below them. With upright tools at 16
// to 52 and a bar 300 wide, a view 1000 wide centres it at 350. In a view 400 wide the centred
// place, 50, is short of the required 60, so the bar goes beside the tools at 60 and ends at 360,
// within the limit of 384.
ViewBox view_snapbar_box(const ViewBox& tools, double x, double y, double view_width, double width) {
    const ViewBox centred{x + view_width / 2 - width / 2, y + bar_margin, width, bar_thickness};
    if (centred.x >= tools.x + tools.w + bar_gap || centred.x + centred.w + bar_gap <= tools.x) return centred;
    const ViewBox beside{tools.x + tools.w + bar_gap, centred.y, width, bar_thickness};
    if (beside.x + beside.w <= x + view_width - bar_margin) return beside;
    // Below a tool set across the view, where the view holds the whole tool set; a view smaller
    // than that has no room for both anyway, and the bar stays centred over it.
    if (tools.w > tools.h && tools.x + tools.w <= x + view_width)
        return {tools.x, tools.y + tools.h + bar_gap, width, bar_thickness};
    return centred;
}

void view_area_draw() {
    ViewState& v = *app_view();
    WindowState& w = *app_window();
    SettingsState& s = *app_settings();
    const PanelState& panels = *app_panels();
    const bool split = s.setting_show_uv_editor && w.program_mode == program_mode_modeling;

    const double left = panel_width("left"), left_secondary = panel_width("left_secondary"),
                 right_secondary = panel_width("right_secondary"), right = panel_width("right");
    v.view_area_x = panels.panel_area_x + left + left_secondary;
    v.view_area_width = panels.panel_area_width - left - left_secondary - right_secondary - right;
    const double uv_top = panels.panel_area_y + panels.panel_area_height * (1 - s.setting_uv_editor_size);
    const double uv_height = panels.panel_area_height * s.setting_uv_editor_size;

    bool divider = false;
    // Tested before the editor and the view run, so a press here has already filled window_busy
    // when view_update asks for it to be empty, and the view starts no click of its own.
    if (split && app_mouse_box(v.view_area_x, uv_top - divider_band / 2, v.view_area_width, divider_band) &&
        view_pointer_free()) {
        divider = true;
        w.mouse_cursor = cr_size_ns;
        if (w.mouse_left_pressed) {
            w.window_busy = "uveditorresize";
            // The fraction at the press; the drag is measured from it, not from the changing
            // setting, so steps do not add up.
            v.uv_editor_resize = s.setting_uv_editor_size;
        }
    }
    if (split) uv_editor_draw(v.view_area_x, uv_top, v.view_area_width, uv_height);

    v.view_area_y = panels.panel_area_y;
    v.view_area_height = split ? panels.panel_area_height * (1 - s.setting_uv_editor_size) : panels.panel_area_height;
    if (View* view = view_main()) view_draw(*view);
    // Set again because the editor and the view may have chosen their own cursor since.
    if (divider) w.mouse_cursor = cr_size_ns;

    if (w.window_busy == "uveditorresize") {
        w.mouse_cursor = cr_size_ns;
        // A panel area of no height has no fraction to give.
        if (panels.panel_area_height > 0) {
            // Dragging up enlarges the editor: from 0.4 in an area 800 high, 40 pixels up gives
            // 0.4 + 40 / 800 = 0.45. Both boxes were drawn above with the old fraction, so the new
            // one shows in the next frame.
            const double size = v.uv_editor_resize - (mouse_y - w.mouse_click_y) / panels.panel_area_height;
            // Near the middle the divider sticks to exactly half; 80 pixels up in the same example
            // does so.
            if (real_greater(size, 0.485) && real_less(size, 0.515))
                s.setting_uv_editor_size = 0.5;
            else
                s.setting_uv_editor_size = std::clamp(size, uv_editor_size_min, uv_editor_size_max);
        }
        if (!w.mouse_left) {
            w.window_busy.clear();
            app_mouse_clear();
        }
    }
}

int view_draw(View& view) {
    const ViewState& v = *app_view();
    WindowState& w = *app_window();
    const double x = std::floor(v.view_area_x), y = std::floor(v.view_area_y), width = std::floor(v.view_area_width),
                 height = std::floor(v.view_area_height);
    // Leaves before the content box is touched and before view_update, so a view without room
    // takes no input.
    if (width < 1 || height < 1) return 0;
    w.content_x = x;
    w.content_y = y;
    w.content_width = width;
    w.content_height = height;
    control_trace("view", x, y, width, height);

    // A soft shadow just below the view, falling on the UV editor, which is drawn by then.
    draw_gradient(x, y + height, width, 5, c_black, 0.1, 0.1, 0, 0);
    const ViewBox tools = view_toolbar_box(x, y, height);
    // Follows the translated label: a text 60 pixels wide gives 42 + 60 + 78 = 180.
    const double snap_width = 42 + string_width_font(text_get("toolsetsnapsize"), app_fonts()->font_emphasis) +
                              10 + 64 + 4;
    const ViewBox snap = view_snapbar_box(tools, x, y, width, snap_width);
    // Where the pointer is now, not where the last frame saw it: a press that comes with a move
    // onto a tool bar is the bar's alone.
    view.mouseon = app_mouse_box(x, y, width, height) && !app_mouse_box(tools.x, tools.y, tools.w, tools.h) &&
                   !app_mouse_box(snap.x, snap.y, snap.w, snap.h);
    // Must be settled before view_update, which starts gestures by it. Unlike view.mouseon, it is
    // also off under a popup, snackbar or context menu.
    w.content_mouseon = view.mouseon && view_pointer_free();

    // The preview's picture may be clear and shows the background and its pattern; the
    // modelling picture, over its sky, covers the whole view.
    const bool preview = w.program_mode == program_mode_preview;
    // Runs ahead of the surface test below, so the fallback background goes by the surface's state
    // after the update.
    view_update(view, noone);
    if (preview || !surface_exists(view.surface)) draw_box(x, y, width, height, false, c_background, 1);
    if (preview) view_draw_pattern(x, y, width, height);
    // The modelling picture is opaque, drawn over its sky: laid without blending (nor the alpha
    // test, which passes all of it), it replaces what is under it without reading it, and hides
    // that from a frame drawn where it changed.
    const bool blend = gpu_get_blendenable(), alpha_test = gpu_get_alphatestenable();
    if (!preview) {
        gpu_set_blendenable(false);
        gpu_set_alphatestenable(false);
    }
    draw_surface_size(view.surface, w.content_x, w.content_y, w.content_width, w.content_height);
    // Puts back the caller's state, whatever it was, before the overlay and the bars are drawn.
    gpu_set_blendenable(blend);
    gpu_set_alphatestenable(alpha_test);
    if (view.overlay_shown) view_overlay_show(view, w.content_x, w.content_y);

    // Darkens the sides to leave a centred square: 1000 by 600 gives two bars of 200 around 600. A
    // view no wider than it is high gets none.
    if (preview && app_settings()->setting_preview_overlay && w.content_width > w.content_height) {
        const double bar = std::fabs(w.content_width - w.content_height) * 0.5;
        draw_box(w.content_x, w.content_y, bar, w.content_height, false, c_black, 0.5);
        draw_box(w.content_x + w.content_width - bar, w.content_y, bar, w.content_height, false, c_black, 0.5);
    }

    view_toolbar_draw(tools.x, tools.y, tools.w, tools.h);
    view_toolbar_snap_draw(snap.x, snap.y, snap.w, snap.h);
    return 0;
}

void view_update(View& view, int camera) {
    view_update_surface(view, camera);

    ViewState& v = *app_view();
    WindowState& w = *app_window();
    WorkCamera* cam = view_cam();

    // A new gesture needs an idle window, so a drag begun elsewhere can cross the view without
    // starting one here.
    if (w.content_mouseon && w.window_busy.empty()) {
        w.mouse_cursor = cr_handpoint;
        if (w.mouse_left_pressed) {
            w.window_busy = "viewclick";
            w.window_focus = view.focus_name;
        }
        // Tested after the left button, so when both are pressed in one frame the camera move
        // wins.
        if (w.mouse_right_pressed) {
            v.view_click_x = display_mouse_get_x();
            v.view_click_y = display_mouse_get_y();
            w.window_busy = "viewmovecamera";
            w.window_focus = view.focus_name;
        }
    }

    if (w.content_mouseon || w.window_busy == "viewrotatecamera") {
        // Claiming the scroll focus below is not enough for the wheel to act at once; the view
        // must already be named in window_scroll_focus_prev.
        const bool held = w.window_scroll_focus_prev == view.focus_name;
        w.window_scroll_focus = view.focus_name;
        // Steps are proportional: a goal of 100 goes to 125 with one notch up in value, then to
        // 93.75 with one down, not back to 100. The clamp also catches a wheel of -4 or less,
        // whose factor is zero or negative.
        if (held && w.mouse_wheel != 0 && cam)
            cam->zoom_goal = std::clamp(cam->zoom_goal * (1 + zoom_step * w.mouse_wheel), cam_near, cam_far);
    }

    // Clicks, drags and smoothing need the window focus; the wheel above does not.
    if (!has_focus(view)) return;

    if (w.window_busy == "viewclick") {
        w.mouse_cursor = cr_handpoint;
        if (w.mouse_move > click_reach) {
            // Taken where the reach is exceeded, not where the button went down. The rotation
            // block below then runs in this same frame.
            v.view_click_x = display_mouse_get_x();
            v.view_click_y = display_mouse_get_y();
            w.window_busy = "viewrotatecamera";
        } else if (!w.mouse_left) {
            view_click(view, camera);
            w.window_busy.clear();
        }
    }

    if (w.window_busy == "viewrotatecamera") {
        w.mouse_cursor = cr_none;
        camera_control_rotate(camera, v.view_click_x, v.view_click_y);
        if (!w.mouse_left) w.window_busy.clear();
    }

    if (w.window_busy == "viewmovecamera") {
        w.mouse_cursor = cr_none;
        camera_control_move(camera, v.view_click_x, v.view_click_y);
        if (!w.mouse_right) {
            // Done once, when the right button is released; a rotation ends without it.
            camera_set_focus();
            w.window_busy.clear();
        }
    }

    // Runs only while an angle offset remains, and not at 30 frames per second or fewer.
    if (cam && (real_not_equal(cam->angle_off_xy, 0) || real_not_equal(cam->angle_off_z, 0)) && fps > 30 &&
        app_settings()->setting_smooth_camera)
        camera_control_smooth();
}
