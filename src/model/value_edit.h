// Changing element values as one undoable step:
//   el_value_set_start(action, combine);  el_value_set(id, value, add) per value;  el_value_set_done();
// The step is recorded in a value entry of the undo history (history_data): its rows are the
// elements selected when the entry was made, its slots the value ids written, each with the
// first old value and the latest new value of every row. Undo and redo run el_value_set
// without arguments, which writes the old or new values back.
#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/element_record.h"
#include "model/history_record.h"
#include "model/save_ids.h"
#include "runtime/scripts.h"

// Starts a step of the action on the selected elements: continues the newest entry when
// combine is set and it was made by the same action on the same axis_edit, else makes one.
// The undo history lies above: it is reached through model_hooks, which must be installed.
void el_value_set_start(int action, bool combine);
// Sets the value on every element of the step to old * add + value, limited to its range.
// While undo or redo runs, replays history_data instead.
void el_value_set(int id, double value, double add);
// Writes back the old (undo) or new (redo) values of history_data and refreshes the model.
void el_value_set_replay();
// Ends the step: recomputes the model tree.
void el_value_set_done();
// False only for a plane's OFFSET_Y while the UV area tool sets sizes.
bool el_value_set_check(const ModelElement& el, int id);
// True for the value ids whose change reshapes a shape.
bool el_value_update_vbuffer(int id);
// How a value is kept in an undo entry: TEXTURE as its texture's save id ("" for none, "none"
// for 0), every other value as it is.
Value el_value_get_save_id(int id, double value);
// The value back from its kept form.
double el_value_find_save_id(int id, const Value& stored);

// The script undo and redo run for value entries.
extern const ScriptRef script_el_value_set;

// The slot of the step being recorded that the value id writes, made when the entry does not
// hold the id yet (then fresh: old values are taken now). Null when no value step is open.
History* el_value_slot(int id, std::size_t& slot, bool& fresh);
// The elements of the entry's rows (noone where gone), looked up by save id once per step.
const std::vector<int>& el_value_rows(const History& entry);

// Records one slot of the step for the value id: change(element) sets the element's value and
// gives its old and new kept forms. A change that also takes a const Value* gets the kept form
// the element had when a merged step first wrote the slot, or null on that first write. Rows
// whose element is gone are skipped.
template <class Change>
void el_value_record(int id, Change&& change) {
    std::size_t p = 0;
    bool fresh = false;
    History* h = el_value_slot(id, p, fresh);
    if (!h) return;
    const std::vector<int>& rows = el_value_rows(*h);
    for (std::size_t e = 0; e < rows.size(); ++e) {
        ModelElement* el = element_get(rows[e]);
        if (!el) continue;
        std::pair<Value, Value> kept;
        if constexpr (std::is_invocable_v<Change&, ModelElement&, const Value*>)
            kept = change(*el, fresh ? nullptr : &h->set_old_value[e][p]);
        else
            kept = change(*el);
        if (fresh) h->set_old_value[e][p] = std::move(kept.first);
        h->set_new_value[e][p] = std::move(kept.second);
    }
}
