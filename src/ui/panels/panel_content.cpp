/*
 * Lays a tab out as one vertical flow through the shared cursor in PanelState: the content box
 * sets it, the scroll value shifts it, and the header and category scripts draw from it and move
 * dy down. The furthest dy reached becomes the height given to scrollbar_draw at the end, so the
 * scroll state used at the top is the one from before that call.
 */
#include "ui/panels/panel_content.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/scrollbar.h"
#include "ui/panels/panels.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"

namespace {

// The enabled categories of the contents being drawn, taken once per call. A body may draw
// another content inside its own, so each call keeps its share at the end and gives it back.
std::vector<int> enabled_categories;

// The collapse button's name, made once per category rather than every frame.
const std::string& close_button_name(Category& c) {
    // "close" adds 5 characters. Renaming "audio" to "video" keeps the length at 10, but the
    // prefix test fails and the name is rebuilt.
    if (c.close_name.size() != c.name.size() + 5 || !c.close_name.starts_with(c.name)) c.close_name = c.name + "close";
    return c.close_name;
}

}  // namespace

void panel_draw_content() {
    WindowState& w = *app_window();
    PanelState& p = *app_panels();
    ListState& lists = *app_lists();
    Tab* tab = rec<Tab>(w.content_tab);
    if (!tab) return;
    const Scrollbar* scroll = rec<Scrollbar>(tab->scroll);
    const bool needed = scroll && is_true(scroll->needed);

    p.dx = w.content_x + 12;
    p.dy = w.content_y + 14;
    p.dw = w.content_width - 24;
    p.dh = w.content_height;
    p.tab = w.content_tab;
    double divide_width = w.content_width;

    tab->scrollbar_margin_goal = needed ? 1 : 0;
    // At a delta of 1 this covers a fifth of the gap; from 5 up the divisor stays at 1, so a slow
    // frame lands on the goal instead of passing it.
    tab->scrollbar_margin += (tab->scrollbar_margin_goal - tab->scrollbar_margin) / std::max(1.0, 5 / delta);
    // Within half a pixel the rows take their final width, rather than creeping on frame by frame.
    if (std::fabs(tab->scrollbar_margin_goal - tab->scrollbar_margin) * 12 < 0.5)
        tab->scrollbar_margin = tab->scrollbar_margin_goal;
    divide_width -= 12 * tab->scrollbar_margin;
    p.dw -= 12 * tab->scrollbar_margin;

    if (scroll) p.dy -= scroll->value;
    if (needed && w.content_mouseon) w.window_scroll_focus = ScrollbarIdText(tab->scroll).view();

    p.dx_start = p.dx;
    // Taken after the scroll shift, so heights measured from it don't depend on the scroll
    // position.
    p.dy_start = p.dy;
    p.dw_start = p.dw;
    p.dh_start = p.dh;

    // Marks where this call's share begins; a nested call appends beyond it and cuts back to its
    // own mark.
    const std::size_t first = enabled_categories.size();
    for (int i = 0; i < tab->category_amount; ++i) {
        const int id = tab->category[std::size_t(i)];
        if (const Category* c = rec<Category>(id); c && c->enabled) enabled_categories.push_back(id);
    }
    const std::size_t amount = enabled_categories.size() - first;

    p.dw = std::ceil(p.dw);

    double height = 0;
    if (tab->header_script > 0) {
        script_execute(tab->header_script);
        height = std::max(p.dy - p.dy_start, height);
    }

    const int font = app_fonts()->font_subheading;
    for (std::size_t i = 0; i < amount; ++i) {
        // Read by index each time, because a nested call may grow the vector and move its storage.
        Category* c = rec<Category>(enabled_categories[first + i]);
        if (!c) continue;  // taken away by an earlier body
        tab_control(24);
        draw_label(label_fit(text_get(c->name), p.dw - 20 - 8, font), p.dx, p.dy + 13, fa_left, fa_middle,
                   c_text_tertiary, a_text_tertiary, font);
        // The toggle comes before the body, so a click shows or hides it in this same frame.
        if (draw_button_icon(close_button_name(*c), p.dx + p.dw - 20, p.dy, 24, 24, c->show, noone, noone, false, {},
                             image_arrow_category))
            c->show = !c->show;
        tab_next();

        lists.context_menu_copy_category = c->id;
        if (c->show && c->script > 0) script_execute(c->script);
        // Only gaps between categories get a divider: a body ending at dy 200 puts the next title
        // at 220 and the line at 207.
        if (i + 1 < amount) {
            p.dy += 20;
            draw_divide(w.content_x, p.dy - 13, divide_width - 1);
        }
        lists.context_menu_copy_category = noone;
        // The maximum keeps a script that moves dy back up from shrinking the height.
        height = std::max(p.dy - p.dy_start, height);
    }
    enabled_categories.resize(first);

    scrollbar_draw(tab->scroll, 0, w.content_x + w.content_width - 6 - 3 * tab->scrollbar_margin, w.content_y,
                   w.content_height, height + 15);
}
