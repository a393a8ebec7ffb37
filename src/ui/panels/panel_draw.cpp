#include "ui/panels/panel_draw.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "bridge/frame_clock.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/hook.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/text_drawing.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/panels/panel_content.h"
#include "ui/panels/panels.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"
#include "view/mouse_box.h"

const std::string& (*tab_get_title_hook)(int tab) = nullptr;

namespace {

constexpr double strip_height = 28, close_size = 24, close_room = 26, title_margin = 8;
constexpr double glow_width = 100, glow_alpha = 0.45, panel_shadow_width = 5, edge_width = 5;
constexpr double glow_fall = 0.05, glow_rise = 0.1, drag_distance = 10;

// The strip's working values of one call; kept between calls only for their capacity.
std::vector<const std::string*> titles;
std::vector<double> widths, title_widths;
std::string close_name, resize_name;

// Each tab's title as last cut to its room, cut again only when the title, its measured width or
// the room changes, so an idle strip builds no text.
struct ShortTitle {
    int tab = noone;
    std::string title, shown;
    double measured = 0, room = 0;
};
std::vector<ShortTitle> short_titles;

const std::string& short_title(int tab, const std::string& title, double measured, double room) {
    auto it = std::find_if(short_titles.begin(), short_titles.end(), [tab](const ShortTitle& s) { return s.tab == tab; });
    if (it == short_titles.end()) it = short_titles.insert(short_titles.end(), ShortTitle{tab, {}, {}, -1, -1});
    if (it->title != title || it->measured != measured || it->room != room) {
        it->title = title;
        it->measured = measured;
        it->room = room;
        it->shown = string_limit_line_font(title, room, app_fonts()->font_label);
    }
    return it->shown;
}

// The room of a tab's title: its width less the margins either side and the close button.
double title_room(double tab_width, bool closeable) {
    return tab_width - 2 * title_margin - (closeable ? close_room : 0);
}

const std::string& title_of(int tab) {
    static const std::string none;
    if (tab_get_title_hook) return tab_get_title_hook(tab);
    hook_missing("tab_get_title_hook");
    return none;
}

// "tabclose" + the tab's id, written into one buffer.
std::string_view close_button_name(int tab) {
    char digits[24];
    const std::size_t n = string_write(tab, digits, sizeof digits);
    close_name.assign("tabclose").append(digits, n);
    return close_name;
}

std::string_view resize_edge_name(const std::string& location) {
    resize_name.assign("panelresize ").append(location);
    return resize_name;
}

// The panel panel_map holds under the location; null before the interface has made them.
const Panel* panel_in_map(const char* location) {
    const int map = app_panels()->panel_map;
    return ds_map_exists_id(map) ? rec<Panel>(ds_map_find_value(map, location)) : nullptr;
}

double size_of(const Panel* p) { return p ? p->size_real : 0; }

// A dragged tab's drop targets test the mouse as if the interface were free.
bool drop_target_under_mouse(double x, double y, double w, double h) {
    std::string& busy = app_window()->window_busy;
    busy.clear();
    const bool over = app_mouse_box(x, y, w, h);
    busy = "tabmove";
    return over;
}

// Where the panel stands this frame: docked panels stack from their side inwards.
struct PanelBox {
    double x = 0, y = 0, w = 0, h = 0;
    bool left_side = false;
};

PanelBox panel_box(const Panel& panel) {
    const PanelState& ps = *app_panels();
    const Panel* left = panel_in_map("left");
    const Panel* right = panel_in_map("right");
    PanelBox b;
    b.left_side = &panel == left || &panel == panel_in_map("left_secondary");
    b.x = ps.panel_area_x;
    b.y = ps.panel_area_y;
    b.w = panel.size_real;
    b.h = ps.panel_area_height;
    if (b.left_side)
        b.x += &panel == left ? 0 : size_of(left);
    else
        b.x += ps.panel_area_width - (&panel == right ? 0 : size_of(right)) - b.w;
    return b;
}

// The glow that shows a dragged tab may dock on this side; it fades by itself.
void draw_drop_glow(const Panel& panel, const PanelBox& b) {
    if (panel.glow <= 0) return;
    const double g = panel.glow * glow_alpha;
    if (b.left_side)
        draw_gradient(b.x, b.y, glow_width, b.h, c_accent, g, 0, 0, g);
    else
        draw_gradient(b.x + b.w - glow_width, b.y, glow_width, b.h, c_accent, 0, g, g, 0);
}

// The selected tab's content, below the strip.
void draw_selected_content(int selected_tab, const PanelBox& b, double s) {
    WindowState& win = *app_window();
    win.content_x = b.x;
    win.content_y = b.y + s;
    win.content_width = b.w;
    win.content_height = b.h - s;
    win.content_mouseon = app_mouse_box(win.content_x, win.content_y, win.content_width, win.content_height) &&
                          nothing_above_panels();
    win.content_tab = selected_tab;
    panel_draw_content();
}

// Narrows the widest tabs, down to one common whole width, until the strip fits in w; the
// others keep theirs. Returns the new sum of the widths.
double fit_tabs(double w) {
    const std::size_t amount = widths.size();
    double level = std::floor(w / double(amount));
    // Each pass lets the tabs that fit under the level keep their width and shares what is left
    // among the rest; the level only rises, and stops once no more tabs fit under it.
    for (;;) {
        double kept = 0;
        std::size_t wide = 0;
        for (const double tw : widths) {
            if (tw <= level) kept += tw;
            else ++wide;
        }
        if (wide == 0) break;
        const double next = std::floor((w - kept) / double(wide));
        if (next <= level) break;
        level = next;
    }
    double total = 0;
    for (double& tw : widths) total += tw = std::min(tw, level);
    return total;
}

// Each tab's title and width in the strip; the sum of the widths, never more than w.
double measure_tabs(const Panel& panel, double w) {
    const int amount = panel.tab_list_amount;
    titles.resize(std::size_t(amount));
    widths.resize(std::size_t(amount));
    title_widths.resize(std::size_t(amount));
    const int font = app_fonts()->font_label;
    double total = 0;
    for (int i = 0; i < amount; ++i) {
        const int tab = panel.tab_list[std::size_t(i)];
        const Tab* t = rec<Tab>(tab);
        titles[std::size_t(i)] = &title_of(tab);
        title_widths[std::size_t(i)] = string_width_font(*titles[std::size_t(i)], font);
        double width = title_widths[std::size_t(i)] + 2 * title_margin;
        if (t && t->closeable) width += close_room;
        widths[std::size_t(i)] = std::min(width, w);
        total += widths[std::size_t(i)];
    }
    return total > w ? fit_tabs(w) : total;
}

// Tab moving, while a tab is dragged: the place under the mouse (a tab, or the free strip after
// the last) lights up and becomes where the tab would drop; the light fades when the mouse leaves.
void tab_move_drop_target(const Panel& panel, double& glow, double x, double y, double w, double h, int position) {
    if (app_window()->window_busy == "tabmove" && drop_target_under_mouse(x, y, w, h)) {
        PanelState& ps = *app_panels();
        glow = std::min(1.0, glow + glow_rise * delta);
        ps.tab_move_mouseon_panel = panel.id;
        ps.tab_move_mouseon_position = position;
    }
}

// What the mouse is over in the strip.
struct StripHits {
    int hovered = noone;  // an unselected tab
    bool on_selected = false;
    double selected_x = 0;
};

// The tab strip: titles, close buttons, separators and drop targets. False when a tab was closed,
// which ends the panel's frame.
bool draw_tab_strip(Panel& panel, const PanelBox& b, double s, StripHits& hits) {
    WindowState& win = *app_window();
    const double x = b.x, y = b.y;
    const int font = app_fonts()->font_label;
    hits.selected_x = x;
    double tx = x;
    for (int i = 0; i < panel.tab_list_amount; ++i) {
        const int tab = panel.tab_list[std::size_t(i)];
        Tab* t = rec<Tab>(tab);
        const double tw = widths[std::size_t(i)];
        const bool selected = i == panel.tab_selected;
        const bool closeable = t && t->closeable;
        const double c = closeable ? 1 : 0;
        if (selected) {
            hits.selected_x = tx;
            draw_box(tx, y, tw, s + 1, false, c_background, 1);
        }
        const std::string& title = *titles[std::size_t(i)];
        control_trace(title, tx, y, tw, s);
        const std::string& shown = short_title(tab, title, title_widths[std::size_t(i)], title_room(tw, closeable));
        if (closeable && draw_button_icon(close_button_name(tab), tx + tw - close_room, y + 2, close_size, close_size,
                                          false, icon_tab_close)) {
            tab_close(tab);
            return false;
        }
        draw_label_literal(shown, tx + title_margin, round_even(y + s / 2), fa_left, fa_middle,
                           selected ? c_accent : c_text_secondary, selected ? 1 : a_text_secondary, font);

        if (selected) {
            if (i > 0) draw_box(tx - 1, y, 1, s, false, c_border, a_border);
            draw_box(tx + tw - 1, y, 1, s + 1, false, c_border, a_border);
        } else if (i + 1 != panel.tab_selected) {
            draw_box(tx + tw, y + 2, 1, s - 4, false, c_border, a_border);
        }

        if (app_mouse_box(tx, y, tw, s) &&
            !app_mouse_box(tx + tw - close_room * c, y + 2, close_size * c, close_size)) {
            if (selected) {
                hits.on_selected = true;
            } else {
                hits.hovered = i;
                win.mouse_cursor = cr_handpoint;
            }
        }

        if (t) {
            t->glow = std::max(0.0, t->glow - glow_fall);
            tab_move_drop_target(panel, t->glow, tx, y, tw, s, i);
            if (t->glow > 0) draw_box(tx, y, tw, s, false, c_accent, t->glow * glow_alpha);
        }
        tx += tw;
    }
    return true;
}

// The free strip after the last tab, a drop target of its own.
void draw_strip_end(Panel& panel, const PanelBox& b, double s, double total) {
    panel.list_glow = std::max(0.0, panel.list_glow - glow_fall * delta);
    if (b.w <= total) return;
    tab_move_drop_target(panel, panel.list_glow, b.x + total, b.y, b.w - total, s, panel.tab_list_amount);
    if (panel.list_glow > 0)
        draw_box(b.x + total, b.y, std::min(app_panels()->tab_move_width, b.w - total), s, false, c_accent,
                 panel.list_glow * glow_alpha);
}

// The shadow towards the view; the x of the resize edge along it.
double draw_panel_shadow(const PanelBox& b) {
    if (b.left_side) {
        draw_gradient(b.x + b.w, b.y, panel_shadow_width, b.h, c_black, 0.1, 0, 0, 0.1);
        return b.x + b.w - edge_width;
    }
    draw_gradient(b.x - panel_shadow_width, b.y, panel_shadow_width, b.h, c_black, 0, 0.1, 0.1, 0);
    return b.x;
}

// Resizing: a press on the edge (not while a tab is under the mouse) starts it; the panel area
// carries it on.
void panel_resize_press(Panel& panel, const PanelBox& b, double edge_x, int hovered) {
    WindowState& win = *app_window();
    control_trace(resize_edge_name(panel.location), edge_x, b.y, edge_width, b.h);
    if (!app_mouse_box(edge_x, b.y, edge_width, b.h) || hovered != noone || !nothing_above_panels()) return;
    win.mouse_cursor = cr_size_we;
    if (win.mouse_left_pressed) {
        PanelState& ps = *app_panels();
        win.window_busy = "panelresize";
        ps.panel_resize = panel.id;
        ps.panel_resize_size = panel.size_real;
    }
}

// Tab clicking: a press on a tab selects it and holds it; dragged further than a few pixels it
// leaves the panel and moves with the mouse ("tabmove", which the panel area drops); released,
// it stays.
void tab_click_run(Panel& panel, int selected_tab, const PanelBox& b, const StripHits& hits) {
    WindowState& win = *app_window();
    PanelState& ps = *app_panels();
    if (hits.on_selected && win.mouse_cursor == cr_default && win.mouse_left_pressed) {
        win.window_busy = "tabclick";
        ps.tab_move = selected_tab;
    }
    if (win.window_busy == "tabclick") {
        if (ps.tab_move == noone) {
            win.window_busy.clear();
        } else if (ps.tab_move == selected_tab) {
            if (win.mouse_move > drag_distance) {
                const std::size_t sel = std::size_t(panel.tab_selected);
                const Tab* t = rec<Tab>(selected_tab);
                win.window_busy = "tabmove";
                ps.tab_move_name = short_title(selected_tab, *titles[sel], title_widths[sel],
                                               title_room(widths[sel], t && t->closeable));
                ps.tab_move_x = std::min(b.w - widths[sel], hits.selected_x - b.x);
                ps.tab_move_width = widths[sel];
                ps.tab_move_direction = win.content_direction;
                ps.tab_move_box_x = b.x - mouse_x;
                ps.tab_move_box_y = b.y - mouse_y;
                ps.tab_move_box_width = b.w;
                ps.tab_move_box_height = b.h;
                panel_tab_list_remove(panel.id, selected_tab);
            } else if (!win.mouse_left) {
                win.window_busy.clear();
            }
        }
    }
    if (hits.hovered != noone && win.mouse_left_pressed) {
        panel.tab_selected = hits.hovered;
        win.window_busy = "tabclick";
        ps.tab_move = panel.tab_list[std::size_t(hits.hovered)];
    }
}

}  // namespace

bool nothing_above_panels() {
    return !app_panels()->popup_mouseon && !app_panels()->snackbar_mouseon && !app_lists()->context_menu_mouseon;
}

void panel_draw(int panel_id) {
    Panel* panel = rec<Panel>(panel_id);
    if (!panel) return;
    panel->glow = std::max(0.0, panel->glow - glow_fall);
    if (panel->size_real < 1 && real_equal(panel->glow, 0)) return;

    PanelBox b = panel_box(*panel);
    app_window()->content_direction = 0;
    draw_drop_glow(*panel, b);
    if (b.w < 1 || b.h < 1 || panel->tab_list_amount == 0) return;
    b.x = std::floor(b.x);
    b.y = std::floor(b.y);
    b.w = std::ceil(b.w);
    b.h = std::ceil(b.h);

    draw_box(b.x, b.y, b.w, b.h, false, c_background, 1);
    const double s = std::min(b.h, strip_height);
    const int selected_tab = panel->tab_list[std::size_t(panel->tab_selected)];
    draw_selected_content(selected_tab, b, s);

    // The strip lies in the content area from here on, so its titles and close buttons draw.
    WindowState& win = *app_window();
    win.content_y = b.y;
    win.content_mouseon = nothing_above_panels();
    const double total = measure_tabs(*panel, b.w);
    draw_box(b.x, b.y, b.w, s, false, c_background_secondary, 1);
    draw_box(b.x, b.y + s, b.w, 1, false, c_border, a_border);
    StripHits hits;
    if (!draw_tab_strip(*panel, b, s, hits)) return;

    if (b.left_side)
        draw_box(b.x + b.w - 1, b.y, 1, b.h, false, c_border, a_border);
    else
        draw_box(b.x, b.y, 1, b.h, false, c_border, a_border);
    draw_strip_end(*panel, b, s, total);
    if (const Tab* shown = rec<Tab>(selected_tab); shown && shown->glow > 0)
        draw_box(b.x, b.y + s, b.w, b.h - s, false, c_accent, shown->glow * glow_alpha);

    panel_resize_press(*panel, b, draw_panel_shadow(b), hits.hovered);
    tab_click_run(*panel, selected_tab, b, hits);
}
