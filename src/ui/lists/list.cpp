/*
 * Builds and tears down lists of rows and measures how wide they must be. new_list makes an empty
 * list; the caller then puts its id in list_edit, and each list_add_item call appends there and
 * leaves the new row in listitem_last for follow-up changes. Ownership runs downwards: destroying
 * a list destroys its rows, and destroying a row frees its action lists. Lists and rows refer to
 * one another by id, so lookups check that the record still exists.
 */
#include "ui/lists/list.h"

#include <algorithm>
#include <vector>

#include "runtime/containers.h"
#include "util/strings.h"
#include "view/interface_fonts.h"

int list_edit = noone;
int listitem_last = noone;
Value listitem_value = noone;

namespace {

// A field counts as present when it is true as the runtime counts truth: above 0.5.
bool present(double v) { return v > 0.5; }

// Whole-number division turns stored values into buttons: 14 values make two.
int actions_count(int actions) { return actions == noone ? 0 : ds_list_size(actions) / listitem_action_size; }

}  // namespace

int new_list() {
    List* l = instance_new<List>();
    if (!l) return noone;
    l->item = ds_list_create();
    l->width = 0;
    l->update = false;
    l->get_name = false;
    return l->id;
}

int list_add_item(const std::string& name, const Value& value, const std::string& caption, int thumbnail,
                  int icon_left, int icon_right, int script, bool divider) {
    ListItem* item = instance_new<ListItem>();
    if (!item) return noone;
    item->name = name;
    item->trace_name.clear();
    item->value = value;
    item->caption = caption;
    item->thumbnail = thumbnail;
    item->icon_left = icon_left;
    item->actions_left = noone;
    item->icon_right = icon_right;
    item->actions_right = noone;
    item->script = script;
    item->hover = false;
    item->divider = divider;
    item->disabled = false;
    item->hovertime = 0;
    item->context_menu_name.clear();
    item->context_menu_active = false;
    item->draw_x = item->draw_y = 0;
    // Without a live list in list_edit the row is still made, but no list owns it, so destroying a
    // list will not remove it.
    List* owner = rec<List>(list_edit);
    if (owner) {
        ds_list_add(owner->item, item->id);
        item->list = owner->id;
    } else {
        item->list = noone;
    }
    listitem_last = item->id;
    return item->id;
}

int list_add_item(const std::string& name, const Value& value, const std::string& caption, int thumbnail,
                  int icon_left, int icon_right, int script) {
    return list_add_item(name, value, caption, thumbnail, icon_left, icon_right, script, false);
}

int list_add_item(const std::string& name, const Value& value, const std::string& caption) {
    return list_add_item(name, value, caption, noone, noone, noone, noone, false);
}

void list_add_item_action(int item, const std::string& name, int script, bool active, const Value& value, int icon,
                          const std::string& side, const std::string& tip, int sprite) {
    ListItem* row = rec<ListItem>(item);
    if (!row) return;
    // A reference, so the list made on first use is stored in the row itself, whose Destroy
    // handler then frees it.
    int& actions = side == "right" ? row->actions_right : row->actions_left;
    if (actions == noone) actions = ds_list_create();
    // The values go in the order of the listitem_action_ positions, which readers use as offsets:
    // the second button's script is at 7 + 4 = 11.
    ds_list_add(actions, name);
    ds_list_add(actions, active);
    ds_list_add(actions, value);
    ds_list_add(actions, icon);
    ds_list_add(actions, script);
    ds_list_add(actions, tip);
    ds_list_add(actions, sprite);
}

void list_add_item_action(int item, const std::string& name, int script, bool active, const Value& value, int icon,
                          const std::string& side) {
    list_add_item_action(item, name, script, active, value, icon, side, name, noone);
}

void list_update_width(int list) {
    List* l = rec<List>(list);
    if (!l) return;
    const InterfaceFonts& fonts = *app_fonts();
    double left = 0, right = 0;
    for (int i = 0, n = list_size(list); i < n; ++i) {
        const ListItem* item = list_row(list, i);
        if (!item) continue;
        // A row with a thumbnail, one left button, a left icon and an 80 pixel name needs 12 + 32
        // + 24 + 24 + 80 + 8 = 180. An icon or thumbnail of 0 adds nothing, as draw_list_item
        // draws them from 1 up.
        double w = 12;
        if (present(item->thumbnail)) w += 32;
        w += 24 * actions_count(item->actions_left);
        if (present(item->icon_left)) w += 24;
        w += string_width_font(item->name, fonts.font_value) + 8;
        left = std::max(left, w);
    }
    for (int i = 0, n = list_size(list); i < n; ++i) {
        const ListItem* item = list_row(list, i);
        if (!item) continue;
        double w = 12;
        w += 24 * actions_count(item->actions_right);
        if (present(item->icon_right)) w += 24;
        if (!item->caption.empty()) w += string_width_font(item->caption, fonts.font_caption) + 4;
        right = std::max(right, w);
    }
    // With 180 as the widest left part and 80 as the widest right part the result is 260; no row's
    // own sum can be larger.
    l->width = left + right;
}

void list_destroy(int list) {
    if (rec<List>(list)) instance_destroy(list);
}

int list_draw() { return 0; }

void list_event_destroy(Record& r) {
    auto& l = static_cast<List&>(r);
    if (const std::vector<Value>* rows = ds_list_values(l.item)) {
        // Row handlers touch no list, but a copy keeps the walk safe whatever they do.
        const std::vector<Value> ids = *rows;
        for (const Value& id : ids) instance_destroy(id.id());
    }
    // The field is reset after the free so that the record no longer names a runtime list that is
    // gone.
    ds_list_destroy(l.item);
    l.item = -1;
}

void listitem_event_destroy(Record& r) {
    auto& item = static_cast<ListItem&>(r);
    if (item.actions_left != noone) ds_list_destroy(item.actions_left);
    if (item.actions_right != noone) ds_list_destroy(item.actions_right);
    item.actions_left = item.actions_right = noone;
}

RecordType list_record_type() { return {"obj_list", &record_make<List>, nullptr, list_event_destroy}; }
RecordType listitem_record_type() { return {"obj_listitem", &record_make<ListItem>, nullptr, listitem_event_destroy}; }

int list_size(int list) {
    const List* l = rec<List>(list);
    return l ? ds_list_size(l->item) : 0;
}

// A row destroyed on its own leaves its id in the list, as its Destroy handler does not take it
// out. The lookup then gives null while list_size still counts the row, so callers must test the
// result.
ListItem* list_row(int list, int i) {
    const List* l = rec<List>(list);
    if (!l) return nullptr;
    const std::vector<Value>* rows = ds_list_values(l->item);
    if (!rows || i < 0 || std::size_t(i) >= rows->size()) return nullptr;
    return rec<ListItem>((*rows)[std::size_t(i)]);
}
