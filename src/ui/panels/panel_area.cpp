#include "ui/panels/panel_area.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "bridge/frame_clock.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "runtime/input.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/panels/panel_draw.h"
#include "ui/panels/panels.h"
#include "ui/panels/tooltip.h"
#include "util/scalars.h"
#include "view/mouse_box.h"
#include "view/view.h"
#include "view/view_state.h"

namespace {

constexpr double toolbar_height = 36, drop_glow_rise = 0.1, drag_box_alpha = 0.25;

struct Panels {
    Panel *left = nullptr, *left_secondary = nullptr, *right = nullptr, *right_secondary = nullptr;
    std::array<Panel*, 4> all() const { return {left, left_secondary, right_secondary, right}; }
};

Panels panels_from_map() {
    const int map = app_panels()->panel_map;
    if (!ds_map_exists_id(map)) return {};
    return {rec<Panel>(ds_map_find_value(map, "left")), rec<Panel>(ds_map_find_value(map, "left_secondary")),
            rec<Panel>(ds_map_find_value(map, "right")), rec<Panel>(ds_map_find_value(map, "right_secondary"))};
}

double width_of(const Panel* p) { return p ? p->size_real : 0; }
void width_set(Panel* p, double width) {
    if (p) p->size_real = width;
}

// Open, or holding tabs that merely have no room this frame: no place to drop a tab either way.
bool open(const Panel* p) { return p && (p->size_real > 0.5 || p->collapsed); }

// A width read from the settings file was chosen on some other screen: while the view would be
// narrower than its least width, such panels give up width evenly, each down to its least shown
// width (a narrower stored width stays as it is), until the user resizes them. Widths the user
// set in this run are kept as given.
void fit_stored_widths(const Panels& panels, double area_width) {
    double used = 0;
    for (const Panel* p : panels.all())
        if (p) used += p->size_real;
    double excess = used + view_width_min - area_width;
    // Each pass shares the excess among the panels that can still give; one at its floor drops out.
    for (int pass = 0; pass < 4 && excess > 0; ++pass) {
        int givers = 0;
        for (const Panel* p : panels.all())
            if (p && p->size_stored && p->size_real > panel_shown_min) ++givers;
        if (givers == 0) break;
        const double share = std::ceil(excess / givers);  // whole pixels: crisp panel edges
        for (Panel* p : panels.all()) {
            if (!p || !p->size_stored || p->size_real <= panel_shown_min) continue;
            const double give = std::min(share, p->size_real - panel_shown_min);
            p->size_real -= give;
            excess -= give;
        }
    }
}

// Where the panels read from the settings, each as narrow as fit_stored_widths may make it, still
// leave the view less than its least width, the inner ones among them give way whole, one after
// another while that lasts: "left_secondary", "right_secondary", then "left". "right" always
// stays. A panel the user sized in this run pushes none out: widened, it gives up the overflow
// itself, as the fitting below has "left" do.
void collapse_for_view(const Panels& panels, double area_width) {
    for (Panel* p : panels.all())
        if (p) p->collapsed = false;
    for (Panel* p : {panels.left_secondary, panels.right_secondary, panels.left}) {
        double least = view_width_min;
        for (const Panel* q : panels.all())
            if (q && q->size_stored) least += std::min(q->size_real, panel_shown_min);
        if (least <= area_width) return;
        if (p && p->size_stored && p->size_real > 0) {
            p->size_real = 0;
            p->collapsed = true;
        }
    }
}

void resize_step(const Panels& panels) {
    PanelState& ps = *app_panels();
    WindowState& win = *app_window();
    Panel* p = rec<Panel>(ps.panel_resize);
    const double step = keyboard_check(vk_shift) ? 20 : 1;
    const double moved = mouse_x - win.mouse_click_x;
    const double l = width_of(panels.left), ls = width_of(panels.left_secondary), r = width_of(panels.right),
                 rs = width_of(panels.right_secondary);
    double edge_x = 0, size = 0;
    bool found = true;
    if (p && (p == panels.left || p == panels.left_secondary)) {
        edge_x = ps.panel_area_x + l + (p == panels.left ? 0 : ls);
        size = std::max(panel_size_min, snap(ps.panel_resize_size + moved, step));
    } else if (p && (p == panels.right || p == panels.right_secondary)) {
        edge_x = ps.panel_area_x + ps.panel_area_width - r - (p == panels.right ? 0 : rs);
        size = std::max(panel_size_min, snap(ps.panel_resize_size - moved, step));
    } else {
        found = false;
    }
    if (found) {
        win.mouse_cursor = cr_size_we;
        // A press that has not moved leaves a width the window narrowed below the least a drag
        // gives as it is: that least would widen the panel, and the panels beside it would give way.
        const bool kept = moved == 0 && p->size_stored && ps.panel_resize_size < panel_size_min;
        if (!kept) {
            p->size = size;
            p->size_stored = false;
        }
        static std::string tip;
        tip = string(kept ? ps.panel_resize_size : p->size);
        tip += "px";
        tip_set(tip, edge_x, std::max(mouse_y, ps.panel_area_y), 0, 0, false);
    }
    if (!win.mouse_left) app_drag_end();
}

// The panel a dragged tab drops into when the mouse is over no strip: by zones of the view
// area, narrower where the panels beside them are closed, chosen by the mouse's x alone.
Panel* drop_zone_panel(const Panels& panels) {
    const ViewState& v = *app_view();
    const bool both_right = open(panels.right) && open(panels.right_secondary);
    const bool both_left = open(panels.left) && open(panels.left_secondary);
    double left_zone = v.view_area_width, second_zone = v.view_area_width, right_zone = v.view_area_width;
    if (!both_right) left_zone *= 0.5;
    if (!open(panels.left_secondary)) left_zone *= 0.5;
    if (!both_right) second_zone *= 0.5;
    if (!both_left) right_zone *= 0.5;
    if (!open(panels.right_secondary)) right_zone *= 0.5;
    if (mouse_x <= v.view_area_x + left_zone && !open(panels.left)) return panels.left;
    if (mouse_x <= v.view_area_x + second_zone && !open(panels.left_secondary)) return panels.left_secondary;
    if (mouse_x >= v.view_area_x + v.view_area_width - right_zone && !open(panels.right)) return panels.right;
    // A tab dropped into a panel given no room would vanish with it.
    return panels.right_secondary && panels.right_secondary->collapsed ? panels.right : panels.right_secondary;
}

void tab_drag_step(const Panels& panels) {
    PanelState& ps = *app_panels();
    WindowState& win = *app_window();
    panel_move_draw();
    if (ps.tab_move_mouseon_panel == noone) {
        if (Panel* p = drop_zone_panel(panels)) {
            ps.tab_move_mouseon_panel = p->id;
            p->glow = std::min(1.0, p->glow + drop_glow_rise * delta);
        }
    }
    if (win.mouse_left) return;
    // A tab closed while it was dragged has nothing left to drop.
    if (ps.tab_move != noone && rec<Tab>(ps.tab_move))
        panel_tab_list_add(ps.tab_move_mouseon_panel, ps.tab_move_mouseon_position, ps.tab_move);
    app_drag_end();
    with_all<Tab>([](Tab& t) { t.glow = 0; });
    with_all<Panel>([](Panel& p) {
        p.list_glow = 0;
        p.glow = 0;
    });
}

}  // namespace

void panel_area_draw() {
    PanelState& ps = *app_panels();
    WindowState& win = *app_window();

    static std::string kept_busy;
    const bool masked = ps.menu_panel_ani > 0;
    if (masked) {
        kept_busy = win.window_busy;
        win.window_busy = "menupanel";
    }

    ps.panel_area_x = 0;
    ps.panel_area_y = 0;
    ps.panel_area_width = win.window_width;
    ps.panel_area_height = win.window_height;
    ps.tab_move_mouseon_panel = noone;
    ps.tab_move_mouseon_position = 0;
    ps.panel_area_y += toolbar_height;
    ps.panel_area_height -= toolbar_height;

    const Panels panels = panels_from_map();
    for (Panel* p : panels.all())
        if (p) p->size_real = p->tab_list_amount > 0 ? p->size : 0;
    collapse_for_view(panels, ps.panel_area_width);
    fit_stored_widths(panels, ps.panel_area_width);

    // "left" gives up the whole overflow and may go negative; "right" is never reduced.
    double l = width_of(panels.left), ls = width_of(panels.left_secondary), rs = width_of(panels.right_secondary);
    const double r = width_of(panels.right), wide = ps.panel_area_width;
    l -= std::max(0.0, ls + l + r + rs - wide);
    ls -= std::max(0.0, ls + rs + r - wide);
    ls = std::min(ls, wide);
    rs = std::min(rs, wide);
    width_set(panels.left, l);
    width_set(panels.left_secondary, ls);
    width_set(panels.right_secondary, rs);

    view_area_draw();
    for (Panel* p : {panels.left_secondary, panels.right_secondary, panels.left, panels.right})
        if (p) panel_draw(p->id);

    if (win.window_busy == "panelresize") resize_step(panels);
    if (win.window_busy == "tabmove") tab_drag_step(panels);
    if (win.window_busy == "menupanel") win.window_busy = kept_busy;
}

void panel_move_draw() {
    const PanelState& ps = *app_panels();
    draw_box(mouse_x + ps.tab_move_box_x, mouse_y + ps.tab_move_box_y, ps.tab_move_box_width, ps.tab_move_box_height,
             false, c_accent, drag_box_alpha);
}
