/*
 * Makes tabs and their categories, puts tabs into and out of their panel's strip, and moves the
 * layout cursor down a tab's content. A tab's show flag and its place in the strip change together
 * here, so that a shown tab is a listed one. For each control, a tab_control call sets the height
 * that tab_next later steps over.
 */
#include "ui/panels/tabs.h"

#include "bridge/log.h"
#include "runtime/containers.h"
#include "settings/panel_state.h"
#include "ui/panels/panels.h"

void tab_event_create(Record& r) {
    auto& t = static_cast<Tab&>(r);
    t.script = noone;
    t.panel = noone;
    t.show = false;
    t.closeable = true;
    t.glow = 0;
    t.category_amount = 0;
    t.category.assign(1, noone);
    t.scrollbar_margin_goal = 0;
    t.scrollbar_margin = 0;
    t.header_script = noone;
}

int new_tab(const Value& location, bool show, int header_script) {
    Tab* t = instance_new<Tab>();
    if (!t) return noone;
    const int map = app_panels()->panel_map;
    // A location of noone asks for no panel; one the map does not know also leaves the tab
    // without.
    if (!(location.is_number() && location.num == noone)) {
        const Value panel = ds_map_exists_id(map) ? ds_map_find_value(map, location) : Value();
        if (rec<Panel>(panel)) t->panel = panel.id();
    }
    t->show = show;
    // Follows from show alone; tab_close does not test it.
    t->closeable = !show;
    t->scroll = instance_create(obj_scrollbar);
    t->header_script = header_script;
    if (show) {
        if (rec<Panel>(t->panel)) {
            panel_tab_list_add(t->panel, rec<Panel>(t->panel)->tab_list_amount, t->id);
        } else {
            // Only code can ask for a shown tab in no panel; it stays hidden rather than lost.
            log("Tab without a panel", location);
            t->show = false;
        }
    }
    return t->id;
}

int tab_add_category(int tab, const std::string& name, int script, bool show) {
    Tab* t = rec<Tab>(tab);
    if (!t) return noone;
    Category* c = instance_new<Category>();
    if (!c) return noone;
    // The list starts with one empty slot, which the first category fills; it grows from the
    // second on.
    if (t->category.size() <= std::size_t(t->category_amount)) t->category.resize(std::size_t(t->category_amount) + 1);
    t->category[std::size_t(t->category_amount)] = c->id;
    t->category_amount += 1;
    c->name = name;
    c->script = script;
    c->show = show;
    c->enabled = true;
    c->copy.reset();
    return c->id;
}

void tab_show(int tab) {
    Tab* t = rec<Tab>(tab);
    if (!t || t->show) return;
    const Panel* panel = rec<Panel>(t->panel);
    if (!panel) return;
    // The tab still names the panel it was closed in, so it returns there, last in the strip and
    // selected.
    panel_tab_list_add(t->panel, panel->tab_list_amount, t->id);
    t->show = true;
}

void tab_close(int tab) {
    Tab* t = rec<Tab>(tab);
    if (!t || !t->show || !rec<Panel>(t->panel)) return;
    panel_tab_list_remove(t->panel, t->id);
    t->show = false;
    // Drops a tab move in progress, whichever tab it was for.
    app_panels()->tab_move = noone;
}

void tab_control(double h) { app_panels()->tab_control_h = h; }
void tab_control_checkbox() { tab_control(28); }
void tab_control_meter() { tab_control(48); }
void tab_control_switch() { tab_control(28); }
void tab_control_color() { tab_control(28); }
void tab_control_togglebutton() { tab_control(56); }
void tab_control_keycontrol() { tab_control(28); }
void tab_control_menu() { tab_control(48); }
// The control's own height plus 20; the plain menu's 48 matches an h of 28.
void tab_control_menu(double h) { tab_control(20 + h); }

void tab_next(double factor) {
    PanelState& p = *app_panels();
    // In a collapsed row the controls may have shifted and narrowed the cursor, so the next row
    // starts from the saved left edge and width.
    if (p.tab_collapse) {
        p.dx = p.dx_start;
        p.dw = p.dw_start;
    }
    // After a checkbox (28) a factor of 1 moves down 36, a factor of 0 just 28.
    p.dy += p.tab_control_h + 8 * factor;
}
