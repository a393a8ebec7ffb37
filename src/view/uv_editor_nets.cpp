#include "view/uv_editor_nets.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "history/uv_actions.h"
#include "model/element_record.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "render/render_frame.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/hook.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "util/scalars.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"
#include "view/uv_editor.h"
#include "view/view_state.h"

namespace {

constexpr double handle_outer = 12, handle_inner = 8;
constexpr double net_alpha = 0.35, edited_net_alpha = 0.5;

UvNet net_of(const ModelElement& el, double scale, const UvEditorFrame& f) {
    const double k = scale * app_view()->uv_editor_zoom;
    return {f.tex_screen_x + el.uv[0] * k,
            f.tex_screen_y + el.uv[1] * k,
            (el.to_noscale[0] - el.from_noscale[0]) * k,
            (el.to_noscale[1] - el.from_noscale[1]) * k,
            (el.to_noscale[2] - el.from_noscale[2]) * k,
            el.type == "block"};
}

// A block as its side strip and top strip, a plane as its front face.
void net_fill(const UvNet& n, int colour, double alpha) {
    if (!n.block) {
        draw_box(n.u, n.v, n.sx, n.sz, false, colour, alpha);
        return;
    }
    draw_box(n.u - n.sy, n.v, 2 * n.sx + 2 * n.sy, n.sz, false, colour, alpha);
    draw_box(n.u, n.v - n.sy, 2 * n.sx, n.sy, false, colour, alpha);
}

// The nets of the other shapes on the shown image: the selected ones, or all with shared UVs.
void other_nets_draw(const UvEditorFrame& f) {
    static std::vector<int> elements;  // kept, so the walk makes no list a frame
    const int image = app_view()->uv_editor_tex;
    const bool shared = app_settings()->setting_shared_texture_uvs;
    instance_ids(obj_model_element, elements);
    for (int id : elements) {
        const ModelElement* el = element_get(id);
        if (!el || el->is_part() || id == el_edit || !(el->selected || shared)) continue;
        const Texture* tex = rec<Texture>(el->res);
        if (!tex || tex->sprite != image) continue;
        net_fill(net_of(*el, uv_editor_scale(tex->scale), f), c_accent, net_alpha);
    }
}

// Outlines inside each face and the face's name where it fits strictly.
void faces_draw(const UvNet& n, bool mirror) {
    UvFace faces[6];
    const int count = uv_editor_faces(n, mirror, faces);
    draw_set_font(app_fonts()->font_heading);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_colour(c_background);
    for (int i = 0; i < count; ++i) {
        const UvFace& face = faces[i];
        draw_outline(face.x, face.y, face.w, face.h, 1, c_accent_hover, 1, true);
        const std::string& name = text_get(face.key);
        if (string_width(name) < std::fabs(face.w) && string_height(name) < std::fabs(face.h))
            draw_text(face.x + face.w / 2, face.y + face.h / 2, name);
    }
    // Texts drawn later in the frame start from the left and top, as everywhere else.
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    draw_set_colour(c_white);
}

// The two squares of a handle at (hx, hy); the outer one in the background colour while busy.
void handle_squares(double hx, double hy, bool busy) {
    draw_box(hx - 7, hy - 7, handle_outer, handle_outer, false, busy ? c_background : c_accent_hover, 1);
    draw_box(hx - 5, hy - 5, handle_inner, handle_inner, false, c_accent_pressed, 1);
}

struct Handle {
    const char* busy;  // window_busy while dragged, and the trace name
    int cursor;
    const char* tip;
};
constexpr Handle handle_xy{"uveditorcontrolxy", cr_handpoint, "tooltipuveditoreditxy"};
constexpr Handle handle_wh{"uveditorcontrolwh", cr_size_nwse, "tooltipuveditoreditwidthheight"};
constexpr Handle handle_length{"uveditorcontrollength", cr_size_we, "tooltipuveditoreditlength"};

void tip(std::string_view key, double x, double y, bool hover_test) {
    hook_call(uv_editor_tip_hook, "uv_editor_tip_hook", text_get(key), x, y, handle_outer, handle_outer, hover_test);
}

// Draws and tests a handle; a press starts its drag from (start_x, start_y) in texels (the y
// only when keep_y is off). Whether the pointer is over it. A handle zoomed or panned out of the
// editor is drawn clipped away, so it takes the mouse only inside the editor: the control under
// the pointer there (the 3D view above) keeps it.
bool handle_run(const Handle& h, double hx, double hy, double start_x, double start_y, bool keep_y) {
    WindowState& w = *app_window();
    ViewState& v = *app_view();
    handle_squares(hx, hy, w.window_busy == h.busy);
    control_trace(h.busy, hx - 7, hy - 7, handle_outer, handle_outer);
    if (!w.content_mouseon || !app_mouse_box(hx - 7, hy - 7, handle_outer, handle_outer)) return false;
    if (w.mouse_left_pressed) {
        w.window_busy = h.busy;
        w.window_focus = "uveditor";
        v.uv_editor_edit_x = start_x;
        if (!keep_y) v.uv_editor_edit_y = start_y;
    }
    w.mouse_cursor = h.cursor;
    tip(h.tip, hx - 7, hy - 7, true);
    return true;
}

// One step of the running drag, in a frame in which the pointer moved; the pointer's texel
// (mx, my).
void drag_apply(double mx, double my) {
    WindowState& w = *app_window();
    ViewState& v = *app_view();
    const std::string& busy = w.window_busy;
    const bool moved = w.mouse_still == 0 && std::isfinite(mx) && std::isfinite(my);
    if (busy == handle_xy.busy || busy == handle_wh.busy) {
        w.mouse_cursor = busy == handle_xy.busy ? handle_xy.cursor : handle_wh.cursor;
        if (!moved) return;
        if (busy == handle_xy.busy)
            action_el_uv_xy(mx - v.uv_editor_edit_x, my - v.uv_editor_edit_y, 1);
        else
            action_el_uv_width_height(mx - v.uv_editor_edit_x, my - v.uv_editor_edit_y, 1);
        v.uv_editor_edit_x = mx;
        v.uv_editor_edit_y = my;
    } else if (busy == handle_length.busy) {
        w.mouse_cursor = handle_length.cursor;
        if (!moved) return;
        action_el_uv_length(v.uv_editor_edit_x - mx, 1);
        v.uv_editor_edit_x = mx;
    } else if (busy == "uveditorcontrolbox") {
        w.mouse_cursor = cr_default;
        if (!moved || !w.mouse_left) return;
        const double width = mx - v.uv_editor_edit_x;
        action_el_uv_size(point2D(v.uv_editor_edit_x, v.uv_editor_edit_y), vec3(width, width, my - v.uv_editor_edit_y),
                          0);
    }
}

// While Ctrl is held: the preview handle at the pointer's texel, and a press starts a new area
// there.
void area_tool(const UvEditorFrame& f, double mx, double my) {
    WindowState& w = *app_window();
    ViewState& v = *app_view();
    if (w.window_busy != "uveditorcontrolbox" && w.content_mouseon) {
        const double k = v.uv_editor_zoom * f.tex_scale;
        const double hx = f.tex_screen_x + mx * k, hy = f.tex_screen_y + my * k;
        handle_squares(hx, hy, false);
        tip("tooltipuveditorbox", std::floor(hx - 7), std::floor(hy - 7), false);
    }
    w.mouse_cursor = cr_default;
    if (w.mouse_left_pressed && (w.content_mouseon || w.window_busy == "uveditorcontrolbox")) {
        w.window_busy = "uveditorcontrolbox";
        w.window_focus = "uveditor";
        v.uv_editor_edit_x = mx;
        v.uv_editor_edit_y = my;
    }
}

}  // namespace

int uv_editor_faces(const UvNet& n, bool mirror, UvFace (&out)[6]) {
    out[0] = {n.u, n.v, n.sx, n.sz, "uveditorfront"};
    if (!n.block) return 1;
    out[1] = {n.u + n.sx, n.v, n.sy, n.sz, mirror ? "uveditorright" : "uveditorleft"};
    out[2] = {n.u + n.sx + n.sy, n.v, n.sx, n.sz, "uveditorback"};
    out[3] = {n.u - n.sy, n.v, n.sy, n.sz, mirror ? "uveditorleft" : "uveditorright"};
    out[4] = {n.u, n.v - n.sy, n.sx, n.sy, "uveditortop"};
    out[5] = {n.u + n.sx, n.v - n.sy, n.sx, n.sy, "uveditorbottom"};
    return 6;
}

void uv_editor_nets_draw(const UvEditorFrame& f) {
    WindowState& w = *app_window();
    ViewState& v = *app_view();
    render_set_culling(false);
    other_nets_draw(f);

    const ModelElement* el = element_get(el_edit);
    if (!el || el->is_part()) {
        v.uv_editor_mouseon = w.content_mouseon;
        if (v.uv_editor_mouseon) w.mouse_cursor = cr_size_all;
        render_set_culling(true);
        return;
    }

    const UvNet net = net_of(*el, f.tex_scale, f);
    net_fill(net, c_accent, edited_net_alpha);
    faces_draw(net, is_true(el->value[MIRROR_TEXTURE]));
    render_set_culling(true);

    const double u = el->uv[0], uv_v = el->uv[1];
    const double sx = el->to_noscale[0] - el->from_noscale[0], sy = el->to_noscale[1] - el->from_noscale[1],
                 sz = el->to_noscale[2] - el->from_noscale[2];
    v.uv_editor_xy_mouseon = handle_run(handle_xy, net.u, net.v, u, uv_v, false);
    v.uv_editor_wh_mouseon = handle_run(handle_wh, net.u + net.sx, net.v + net.sz, u + sx, uv_v + sz, false);
    // Only a block has a length; a flag left from one would keep the view from the mouse.
    v.uv_editor_length_mouseon =
        net.block && handle_run(handle_length, net.u - net.sy, net.v, u - sy, 0, true);

    const double zoom = v.uv_editor_zoom;
    const double mx = snap((mouse_x - f.tex_screen_x) / zoom / f.tex_scale, 1),
                 my = snap((mouse_y - f.tex_screen_y) / zoom / f.tex_scale, 1);
    const bool control = keyboard_check(vk_control);
    if (control) area_tool(f, mx, my);
    drag_apply(mx, my);

    v.uv_editor_mouseon = w.content_mouseon && !v.uv_editor_xy_mouseon && !v.uv_editor_wh_mouseon &&
                          !v.uv_editor_length_mouseon && !control;
    if (v.uv_editor_mouseon) w.mouse_cursor = cr_size_all;

    const std::string& busy = w.window_busy;
    if ((busy == handle_xy.busy || busy == handle_wh.busy || busy == handle_length.busy) && !w.mouse_left) {
        w.window_busy.clear();
        app_mouse_clear();
    }
    if (busy == "uveditorcontrolbox" && !control) w.window_busy.clear();
}
