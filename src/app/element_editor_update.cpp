#include "app/element_editor_update.h"

#include <string>
#include <unordered_map>

#include "app/app.h"
#include "model/element_record.h"

// The element editor arrives with the interface; until then there is nothing to refresh.
void app_update_el_edit() {}
void app_update_el_edit_select() {}

void app_update_name_warning() {
    App& a = *app;
    a.warning_empty_part_names = false;
    a.warning_same_part_names = false;
    // Counted once, so a model of many parts costs no more than a walk over it.
    std::unordered_map<std::string, int> uses;
    with_all<ModelElement>([&](ModelElement& el) {
        el.name_duplicate = false;
        el.name_empty = false;
        if (el.is_part()) ++uses[el.name];
    });
    with_all<ModelElement>([&](ModelElement& el) {
        if (!el.is_part()) return;
        if (el.name.empty()) {
            el.name_empty = true;
            a.warning_empty_part_names = true;
        } else if (uses[el.name] > 1) {
            el.name_duplicate = true;
            a.warning_same_part_names = true;
        }
    });
}
