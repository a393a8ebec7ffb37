/*
 * Changes values on the elements of an undo entry and records the old and new ones, so that undo
 * and redo can write them back. el_value_set_start picks or makes the entry and must come before
 * the el_value_set calls, each of which finds its slot and fills it for every row whose element
 * still exists; el_value_set_done then updates the tree once. The calls are tied together by
 * history_data, which names the entry, and by the step cache, which el_value_set_start resets.
 */
#include "model/value_edit.h"

#include <algorithm>

#include "bridge/log.h"
#include "model/history_state.h"
#include "model/model_hooks.h"
#include "model/model_root.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/value_limits.h"

namespace {

// The UV editor's area action, whose steps leave a plane's OFFSET_Y alone.
const ScriptByName action_el_uv_size{"action_el_uv_size"};

// Ids index an element's value array directly, so this check guards each write made here.
bool valid_id(int id) { return id >= 0 && id < element_value_count; }

History* recording() { return rec<History>(history_data); }

// What one step has worked out already, so that each of its calls need not again: the rows'
// elements, and whether the shapes of the selection were flagged for new vertex buffers.
struct Step {
    int entry = noone;
    std::vector<int> rows;
    bool flagged = false;
} step;

Value run_el_value_set(const ScriptArgs& a) {
    if (a.count == 0) el_value_set_replay();
    else el_value_set(int(a.real(0)), a.real(1), a.real(2));
    return {};
}

}  // namespace

constinit const ScriptRef script_el_value_set{"el_value_set", &run_el_value_set};

void el_value_set_start(int action, bool combine) {
    // This follows the selection at every start, but a merged step still writes the rows its entry
    // was made with.
    with_all<ModelElement>([](ModelElement& el) { el.edit = el.selected; });
    model_history_pop();
    History* h = combine ? history_get(0) : nullptr;
    if (h && !(h->par_script == action && h->save_axis_edit == axis_edit)) h = nullptr;
    if (!h) {
        h = model_history_open(script_el_value_set);
        if (!h) {
            history_data = noone;  // no undo history to record into
            return;
        }
        h->par_script = action;
        h->par_set_amount = 0;
        h->el_set_amount = 0;
        with_all<ModelElement>([h](ModelElement& el) {
            if (!el.edit) return;
            h->element_save_id.push_back(el.save_id);
            h->el_set_amount += 1;
        });
        // One list per row, in the order of element_save_id, and empty until el_value_slot widens
        // it: the first index is the row, the second the slot.
        h->set_old_value.resize(h->element_save_id.size());
        h->set_new_value.resize(h->element_save_id.size());
        app_history()->history[0] = h->id;
        log("Action", script_get_name(action));
    }
    history_data = h->id;
    // Counts the slots taken in this step. Back at 0, a merged step that repeats its calls in the
    // same order meets the same slots without a search.
    h->par_set_n = 0;
    // A merged step has the same entry id as the one before, so without this el_value_rows would
    // hand out the earlier lookups.
    step.entry = noone;
    step.flagged = false;
}

const std::vector<int>& el_value_rows(const History& entry) {
    if (step.entry != entry.id) {
        step.entry = entry.id;
        step.rows.clear();
        std::size_t rows = std::min(std::size_t(entry.el_set_amount), entry.element_save_id.size());
        // A missing element keeps its place in the list, since the position is the row number.
        for (std::size_t e = 0; e < rows; ++e) step.rows.push_back(save_id_find(entry.element_save_id[e]));
    }
    return step.rows;
}

History* el_value_slot(int id, std::size_t& slot, bool& fresh) {
    History* h = recording();
    if (!h || !valid_id(id)) return nullptr;
    // Each value id keeps one slot for the life of the entry, so a merged step that writes other
    // ids, or the same ids in another order, never mixes one value's old value into another.
    std::size_t amount = std::size_t(h->par_set_amount);
    // The next slot in order is tried first, then all are searched. If the entry holds POS_X and
    // POS_Y and a merged step begins with POS_Y, slot 0 does not match and the search gives slot
    // 1.
    std::size_t n = std::size_t(h->par_set_n);
    if (n < amount && h->value[n] == id) {
        slot = n;
    } else {
        slot = amount;
        for (std::size_t p = 0; p < amount; ++p)
            if (h->value[p] == id) {
                slot = p;
                break;
            }
    }
    fresh = slot == amount;
    if (fresh) {
        h->value.push_back(id);
        h->par_set_amount += 1;
        // Every row grows with the slot list, so el_value_record can index any row at the new
        // slot.
        for (auto& row : h->set_old_value) row.resize(std::size_t(h->par_set_amount));
        for (auto& row : h->set_new_value) row.resize(std::size_t(h->par_set_amount));
    }
    h->par_set_n += 1;
    return h;
}

void el_value_set(int id, double value, double add) {
    if (app_history()->history_undo || app_history()->history_redo) {
        el_value_set_replay();
        return;
    }
    // With no entry open the values are left alone too, so none changes without an undo record.
    if (!recording() || !valid_id(id)) return;
    if (el_value_update_vbuffer(id) && !step.flagged) {
        with_all<ModelElement>([](ModelElement& el) {
            if (el.selected && !el.update_vbuffer) element_tree_update_vbuffer(el);
        });
        step.flagged = true;  // the selection stays flagged for the rest of the step
    }
    el_value_record(id, [&](ModelElement& el) {
        const double v = el.value[std::size_t(id)];
        Value old_kept = el_value_get_save_id(id, v);
        // A refused element still fills its slot, with the same value as old and new, so replaying
        // it changes nothing.
        if (!el_value_set_check(el, id)) return std::pair<Value, Value>(old_kept, old_kept);
        // An add of 1 shifts and an add of 0 replaces: with value 5, an old 10 becomes 15 or 5.
        // The limited result is what gets recorded: OPACITY 0.8 with value 0.5 and add 1 reaches
        // 1.3 and is kept as 1.
        const double now = el.value[std::size_t(id)] = el_value_clamp(id, v * add + value, &el);
        return std::pair<Value, Value>(std::move(old_kept), el_value_get_save_id(id, now));
    });
}

void el_value_set_replay() {
    History* h = recording();
    bool undo = app_history()->history_undo;
    if (!h || !(undo || app_history()->history_redo)) return;
    const auto& kept = undo ? h->set_old_value : h->set_new_value;
    std::size_t rows = std::min({std::size_t(h->el_set_amount), h->element_save_id.size(), kept.size()});
    std::size_t slots = std::min(std::size_t(h->par_set_amount), h->value.size());
    for (std::size_t e = 0; e < rows; ++e) {
        ModelElement* el = element_get(save_id_find(h->element_save_id[e]));
        if (!el) continue;
        bool reshaped = false;
        for (std::size_t p = 0; p < slots && p < kept[e].size(); ++p) {
            int id = h->value[p];
            if (!valid_id(id)) continue;
            // Written without el_value_clamp: a bend angle may come back before its limits do, and
            // limiting it by the ones still in place could alter it.
            el->value[std::size_t(id)] = el_value_find_save_id(id, kept[e][p]);
            reshaped = reshaped || el_value_update_vbuffer(id);
        }
        // Once per element, after all its slots, however many of them reshape it.
        if (reshaped) element_tree_update_vbuffer(*el);
    }
    el_update_part(app_root()->id);
    el_edit_refresh();
}

void el_value_set_done() { el_update_part(app_root()->id); }

bool el_value_set_check(const ModelElement& el, int id) {
    // The refusal hangs on the action stored in the open entry, so outside such a step the value
    // passes.
    if (id != OFFSET_Y || el.element_type != element_type_shape || el.type != "plane") return true;
    const History* h = recording();
    return !(h && h->par_script != noone && h->par_script == action_el_uv_size.id());
}

bool el_value_update_vbuffer(int id) {
    // These ranges rely on the order of the value ids; an id added or moved inside one changes
    // what is rebuilt.
    return (id >= POS_X && id <= SCA_Z) || (id >= BEND_LOCK && id <= UV_Y) ||
           (id >= OFFSET_X && id <= WIND_ZMAX) || id == TEXTURE;
}

Value el_value_get_save_id(int id, double value) {
    if (id != TEXTURE) return value;
    if (value == 0) return "none";
    return save_id_get(Value(value));
}

double el_value_find_save_id(int id, const Value& stored) {
    if (id != TEXTURE) return stored.real();
    if (stored.is_text() && stored.str() == "none") return 0;
    return save_id_find(stored);
}
