/*
 * Adds elements to the model tree and records each addition as one undoable step. A normal run
 * checks its input, opens a history entry through record, makes the elements, notes each with
 * spawn_add and ends in finish_normal_run, which selects the result and refreshes. While the undo
 * or redo flag is set, replay takes over at the top of both actions and works from the entry
 * alone. The entry has to be opened before anything is made, because it captures the selection and
 * save id seed from before the step.
 */
#include "history/element_create_actions.h"

#include <cmath>

#include "bridge/log.h"
#include "bridge/window_state.h"
#include "history/history.h"
#include "history/history_save.h"
#include "history/selection_actions.h"
#include "model/element_tree.h"
#include "model/history_state.h"
#include "model/model_files.h"
#include "model/model_hooks.h"
#include "model/model_root.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "runtime/containers.h"
#include "settings/settings_state.h"

namespace {

// The -1 used when no argument comes is never examined during a replay, since replay returns
// before the kind is checked.
Value run_create(const ScriptArgs& a) {
    action_element_create(a.count > 0 ? int(a.real(0)) : -1);
    return {};
}
Value run_create_menu(const ScriptArgs& a) {
    action_element_create_menu(a.count > 0 ? int(a.real(0)) : -1);
    return {};
}

constinit const ScriptRef element_create_scripts[] = {
    {"action_element_create", &run_create},
    {"action_element_create_menu", &run_create_menu},
};

bool kind_valid(int kind) { return kind >= el_type_part && kind <= el_type_plane_3d; }

// A record without an extend flag is skipped here, and extend_get reports it as closed.
void set_extend(int record, bool open) {
    if (bool* extend = record_extend(record)) *extend = open;
}

bool extend_get(int record) {
    const bool* extend = record_extend(record);
    return extend && *extend;
}

std::string kind_name(int kind) {
    const Value name = ds_list_find_value(el_type_name_list, kind);
    return name.is_text() ? name.str() : std::string();
}

// Slot i of the four lists describes one element. The parent is stored by save id, so it can still
// be found after undo and redo have made its record again.
void spawn_add(History& h, const ModelElement& el, int kind, int parent, bool extend) {
    h.spawn_save_id.push_back(el.save_id);
    h.spawn_save_type.push_back(kind);
    h.spawn_save_par.push_back(save_id_get(parent));
    h.spawn_save_extend.push_back(extend);
    h.spawn_amount += 1;
}

History& record(const ScriptRef& script) {
    History& h = history_set(script);
    h.spawn_amount = 0;
    h.spawn_save_id.clear();
    h.spawn_save_type.clear();
    h.spawn_save_par.clear();
    h.spawn_save_extend.clear();
    history_save_el_select(h);
    return h;
}

// What all three runs end with.
void refresh() {
    el_update_lock_tree(false);
    el_update_hidden_tree(false);
    name_warning_refresh();
    el_update_part(app_root()->id);
    el_edit_refresh();
}

// Opens the Elements category and the new element's parent, selects the element alone and
// records the selection after.
void finish_normal_run(History& h, ModelElement& select, int kind) {
    // The callers read spawn_parent_extend before this opens the parent's row; read afterwards, it
    // would record the row as open whatever it was before.
    elements_category_show();
    set_extend(select.parent, true);
    el_select_single(select);
    history_save_el_select_new(h);
    log("Created", kind_name(kind));
    refresh();
}

void undo_spawn() {
    const History& h = history_replay_entry();
    // Runs backwards so that a shape goes before the part made to hold it: with two spawned
    // elements, slot 1 is destroyed, then slot 0. The parent's row is reset first, while the
    // element's parent can still be read.
    for (int i = h.spawn_amount - 1; i >= 0; --i) {
        if (std::size_t(i) >= h.spawn_save_id.size()) continue;
        ModelElement* el = element_get(save_id_find(h.spawn_save_id[std::size_t(i)]));
        if (!el) continue;
        set_extend(el->parent, h.spawn_parent_extend);
        instance_destroy(el->id);
    }
    history_restore_el_select(h);
    refresh();
}

void redo_spawn() {
    const History& h = history_replay_entry();
    // The elements must exist again before the loop, which looks them up by their save ids.
    history_restore_element();
    for (int i = 0; i < h.spawn_amount && std::size_t(i) < h.spawn_save_id.size(); ++i)
        if (const ModelElement* el = element_get(save_id_find(h.spawn_save_id[std::size_t(i)])))
            set_extend(el->parent, true);
    history_restore_el_select_new(h);
    refresh();
}

// Replays the entry being undone or redone; false when no replay runs.
bool replay() {
    // A replay must not go on into the normal run, where history_set would drop undone entries and
    // start a new one.
    if (app_history()->history_undo) undo_spawn();
    else if (app_history()->history_redo) redo_spawn();
    else return false;
    return true;
}

}  // namespace

// The indices follow the row order of element_create_scripts, so reordering the table would record
// steps under the wrong action.
const ScriptRef& script_action_element_create = element_create_scripts[0];
const ScriptRef& script_action_element_create_menu = element_create_scripts[1];

std::span<const ScriptRef> element_create_action_scripts() { return element_create_scripts; }

void action_element_create(int kind) {
    if (replay()) return;
    if (!kind_valid(kind)) {
        log("Element not created, unknown kind", kind);
        return;
    }
    // The entry and up to two elements; running out stops here with a message.
    if (!records_fit(3)) return;
    // Nothing before this line changes the history, so an unknown kind or a lack of room leaves
    // undone steps available for redo.
    History& h = record(script_action_element_create);
    const ModelElement* edit = element_get(el_edit);
    // A shape outside the tree has no part to take a sibling: as if nothing were edited.
    if (edit && !edit->is_part() && !ds_list_exists(record_shape_list(edit->parent))) edit = nullptr;
    ModelElement* made_part = nullptr;
    ModelElement* select = nullptr;
    // A block with nothing edited takes both branches: a part is made, then the block inside it,
    // giving two spawned elements with the block selected. A block with a part edited takes just
    // the second. A part takes just the first, and goes to the root if a shape is edited. So
    // select is set on every path that reaches the end.
    if (kind == el_type_part || !edit) {
        const int parent = edit && edit->is_part() ? edit->id : app_root()->id;
        made_part = element_get(new_element(el_type_part));
        if (!made_part) return;
        spawn_add(h, *made_part, el_type_part, parent, true);
        h.spawn_parent_extend = extend_get(parent);
        select = made_part;
    }
    if (kind != el_type_part) {
        // Without a made part, edit cannot be null here, because the branch above runs whenever
        // nothing is edited.
        const int parent = made_part ? made_part->id : edit->is_part() ? edit->id : edit->parent;
        ModelElement* shape = element_get(new_element(kind));
        if (!shape) return;
        spawn_add(h, *shape, kind, parent, false);
        element_kind_values(*shape, kind);
        el_set_parent(*shape, parent);
        h.spawn_parent_extend = extend_get(parent);
        app_settings()->setting_hide_shapes = false;
        select = shape;
    }
    finish_normal_run(h, *select, kind);
}

void action_element_create_menu(int kind) {
    if (replay()) return;
    const WindowState& window = *app_window();
    const Value& target_value = window.context_menu_value;
    ModelElement* target = target_value.is_number() ? element_get(target_value.id()) : nullptr;
    if (!kind_valid(kind) || !target || !target->is_part()) {
        log("Element not created, no part or kind", kind);
        return;
    }
    // One entry and one element: this action never makes a part to hold a shape.
    if (!records_fit(2)) return;
    const int parent = target->id;
    History& h = record(script_action_element_create_menu);
    ModelElement* el = element_get(new_element(kind));
    if (!el) return;
    spawn_add(h, *el, kind, parent, false);
    h.spawn_parent_extend = extend_get(parent);
    element_kind_values(*el, kind);
    el_set_parent(*el, parent);
    h.spawn_parent_extend = extend_get(parent);
    if (kind != el_type_part) app_settings()->setting_hide_shapes = false;
    finish_normal_run(h, *el, kind);
}
