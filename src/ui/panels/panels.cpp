/*
 * Keeps a panel's tabs in an array of which the first tab_list_amount entries count; slots behind
 * them may hold stale ids. Adding and removing shift entries in place, so a reader stops at the
 * count, not at the array's size.
 */
#include "ui/panels/panels.h"

#include <algorithm>

void panel_event_create(Record& r) {
    auto& p = static_cast<Panel&>(r);
    p.size_real = 0;
    p.tab_list_amount = 0;
    p.tab_list.assign(1, noone);
    p.list_glow = 0;
    p.glow = 0;
}

void panel_tab_list_add(int panel, int position, int tab) {
    Panel* p = rec<Panel>(panel);
    if (!p) return;
    const int pos = std::clamp(position, 0, p->tab_list_amount);
    if (int(p->tab_list.size()) <= p->tab_list_amount) p->tab_list.resize(std::size_t(p->tab_list_amount) + 1, noone);
    // Runs from the end down so no entry is overwritten before it is copied: inserting at 1 among
    // three tabs moves 2 to 3, then 1 to 2.
    for (int i = p->tab_list_amount; i > pos; --i) p->tab_list[std::size_t(i)] = p->tab_list[std::size_t(i) - 1];
    p->tab_list[std::size_t(pos)] = tab;
    p->tab_list_amount += 1;
    if (Tab* t = rec<Tab>(tab)) t->panel = panel;
    p->tab_selected = pos;
}

void panel_tab_list_remove(int panel, int tab) {
    Panel* p = rec<Panel>(panel);
    if (!p) return;
    int i = 0;
    while (i < p->tab_list_amount && p->tab_list[std::size_t(i)] != tab) ++i;
    if (i == p->tab_list_amount) return;
    p->tab_list_amount -= 1;
    for (int j = i; j < p->tab_list_amount; ++j) p->tab_list[std::size_t(j)] = p->tab_list[std::size_t(j) + 1];
    // Taking out the last tab leaves -1 selected.
    p->tab_selected = std::min(p->tab_list_amount - 1, p->tab_selected);
}
