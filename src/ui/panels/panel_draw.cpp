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
        it->shown = string_limit(title, room);
    }
    return it->shown;
}

const std::string& title_of(int tab) {
    static const std::string none;
    return tab_get_title_hook ? tab_get_title_hook(tab) : none;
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

}  // namespace

bool nothing_above_panels() {
    return !app_panels()->popup_mouseon && !app_panels()->snackbar_mouseon && !app_lists()->context_menu_mouseon;
}

void panel_draw(int panel_id) {
    Panel* panel = rec<Panel>(panel_id);
    if (!panel) return;
    PanelState& ps = *app_panels();
    WindowState& win = *app_window();

    panel->glow = std::max(0.0, panel->glow - glow_fall);
    if (panel->size_real < 1 && real_equal(panel->glow, 0)) return;

    const Panel* left = panel_in_map("left");
    const Panel* right = panel_in_map("right");
    const bool left_side = panel == left || panel == panel_in_map("left_secondary");
    double x = ps.panel_area_x, y = ps.panel_area_y, w = panel->size_real, h = ps.panel_area_height;
    if (left_side)
        x += panel == left ? 0 : size_of(left);
    else
        x += ps.panel_area_width - (panel == right ? 0 : size_of(right)) - w;
    win.content_direction = 0;

    if (panel->glow > 0) {
        const double g = panel->glow * glow_alpha;
        if (left_side)
            draw_gradient(x, y, glow_width, h, c_accent, g, 0, 0, g);
        else
            draw_gradient(x + w - glow_width, y, glow_width, h, c_accent, 0, g, g, 0);
    }

    if (w < 1 || h < 1 || panel->tab_list_amount == 0) return;
    x = std::floor(x);
    y = std::floor(y);
    w = std::ceil(w);
    h = std::ceil(h);

    draw_box(x, y, w, h, false, c_background, 1);
    const double s = std::min(h, strip_height);
    win.content_x = x;
    win.content_y = y + s;
    win.content_width = w;
    win.content_height = h - s;
    win.content_mouseon = app_mouse_box(win.content_x, win.content_y, win.content_width, win.content_height) &&
                          nothing_above_panels();
    const int selected_tab = panel->tab_list[std::size_t(panel->tab_selected)];
    win.content_tab = selected_tab;
    panel_draw_content();

    // The strip lies in the content area from here on, so its titles and close buttons draw.
    win.content_y = y;
    win.content_mouseon = nothing_above_panels();

    const int amount = panel->tab_list_amount;
    titles.resize(std::size_t(amount));
    widths.resize(std::size_t(amount));
    title_widths.resize(std::size_t(amount));
    const int font = app_fonts()->font_label;
    double total = 0;
    for (int i = 0; i < amount; ++i) {
        const int tab = panel->tab_list[std::size_t(i)];
        const Tab* t = rec<Tab>(tab);
        titles[std::size_t(i)] = &title_of(tab);
        title_widths[std::size_t(i)] = string_width_font(*titles[std::size_t(i)], font);
        double width = title_widths[std::size_t(i)] + 16;
        if (t && t->closeable) width += close_room;
        widths[std::size_t(i)] = std::min(width, w);
        total += widths[std::size_t(i)];
    }

    draw_box(x, y, w, s, false, c_background_secondary, 1);
    draw_box(x, y + s, w, 1, false, c_border, a_border);

    int hovered = noone;
    bool on_selected = false;
    double selected_x = x;
    double tx = x;
    for (int i = 0; i < amount; ++i) {
        const int tab = panel->tab_list[std::size_t(i)];
        Tab* t = rec<Tab>(tab);
        const double tw = widths[std::size_t(i)];
        const bool selected = i == panel->tab_selected;
        const bool closeable = t && t->closeable;
        const double c = closeable ? 1 : 0;
        if (selected) {
            selected_x = tx;
            draw_box(tx, y, tw, s + 1, false, c_background, 1);
        }
        const std::string& title = *titles[std::size_t(i)];
        control_trace(title, tx, y, tw, s);
        const std::string& shown = short_title(tab, title, title_widths[std::size_t(i)], tw - close_room * c);
        if (closeable && draw_button_icon(close_button_name(tab), tx + tw - close_room, y + 2, close_size, close_size,
                                          false, icon_tab_close)) {
            tab_close(tab);
            return;
        }
        draw_label(shown, tx + title_margin, round_even(y + s / 2), fa_left, fa_middle,
                   selected ? c_accent : c_text_secondary, selected ? 1 : a_text_secondary, font);

        if (selected) {
            if (i > 0) draw_box(tx - 1, y, 1, s, false, c_border, a_border);
            draw_box(tx + tw - 1, y, 1, s + 1, false, c_border, a_border);
        } else if (i + 1 != panel->tab_selected) {
            draw_box(tx + tw, y + 2, 1, s - 4, false, c_border, a_border);
        }

        if (app_mouse_box(tx, y, tw, s) &&
            !app_mouse_box(tx + tw - close_room * c, y + 2, close_size * c, close_size)) {
            if (selected) {
                on_selected = true;
            } else {
                hovered = i;
                win.mouse_cursor = cr_handpoint;
            }
        }

        if (t) {
            t->glow = std::max(0.0, t->glow - glow_fall);
            if (win.window_busy == "tabmove" && drop_target_under_mouse(tx, y, tw, s)) {
                t->glow = std::min(1.0, t->glow + glow_rise * delta);
                ps.tab_move_mouseon_panel = panel->id;
                ps.tab_move_mouseon_position = i;
            }
            if (t->glow > 0) draw_box(tx, y, tw, s, false, c_accent, t->glow * glow_alpha);
        }
        tx += tw;
    }

    if (left_side)
        draw_box(x + w - 1, y, 1, h, false, c_border, a_border);
    else
        draw_box(x, y, 1, h, false, c_border, a_border);

    panel->list_glow = std::max(0.0, panel->list_glow - glow_fall * delta);
    if (w > total) {
        if (win.window_busy == "tabmove" && drop_target_under_mouse(x + total, y, w - total, s)) {
            panel->list_glow = std::min(1.0, panel->list_glow + glow_rise * delta);
            ps.tab_move_mouseon_panel = panel->id;
            ps.tab_move_mouseon_position = amount;
        }
        if (panel->list_glow > 0)
            draw_box(x + total, y, std::min(ps.tab_move_width, w - total), s, false, c_accent,
                     panel->list_glow * glow_alpha);
    }

    if (const Tab* shown = rec<Tab>(selected_tab); shown && shown->glow > 0)
        draw_box(x, y + s, w, h - s, false, c_accent, shown->glow * glow_alpha);

    double edge_x;
    if (left_side) {
        draw_gradient(x + w, y, panel_shadow_width, h, c_black, 0.1, 0, 0, 0.1);
        edge_x = x + w - edge_width;
    } else {
        draw_gradient(x - panel_shadow_width, y, panel_shadow_width, h, c_black, 0, 0.1, 0.1, 0);
        edge_x = x;
    }
    control_trace(resize_edge_name(panel->location), edge_x, y, edge_width, h);
    bool on_edge = false;
    if (app_mouse_box(edge_x, y, edge_width, h) && hovered == noone && nothing_above_panels()) {
        win.mouse_cursor = cr_size_we;
        on_edge = true;
    }

    if (on_edge && win.mouse_left_pressed) {
        win.window_busy = "panelresize";
        ps.panel_resize = panel->id;
        ps.panel_resize_size = panel->size_real;
    }
    if (on_selected && win.mouse_cursor == cr_default && win.mouse_left_pressed) {
        win.window_busy = "tabclick";
        ps.tab_move = selected_tab;
    }
    if (win.window_busy == "tabclick") {
        if (ps.tab_move == noone) {
            win.window_busy.clear();
        } else if (ps.tab_move == selected_tab) {
            if (win.mouse_move > drag_distance) {
                const std::size_t sel = std::size_t(panel->tab_selected);
                const Tab* t = rec<Tab>(selected_tab);
                win.window_busy = "tabmove";
                ps.tab_move_name = short_title(selected_tab, *titles[sel], title_widths[sel],
                                               widths[sel] - (t && t->closeable ? close_room : 0));
                ps.tab_move_x = std::min(w - widths[sel], selected_x - x);
                ps.tab_move_width = widths[sel];
                ps.tab_move_direction = win.content_direction;
                ps.tab_move_box_x = x - mouse_x;
                ps.tab_move_box_y = y - mouse_y;
                ps.tab_move_box_width = w;
                ps.tab_move_box_height = h;
                panel_tab_list_remove(panel->id, selected_tab);
            } else if (!win.mouse_left) {
                win.window_busy.clear();
            }
        }
    }
    if (hovered != noone && win.mouse_left_pressed) {
        panel->tab_selected = hovered;
        win.window_busy = "tabclick";
        ps.tab_move = panel->tab_list[std::size_t(hovered)];
    }
}
